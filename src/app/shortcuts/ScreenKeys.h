#pragma once

#include <QJSValue>
#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <span>

// The fixed keys of a screen that has them (the stage view of one song, the
// set list on stage, a playlist's list of songs): one table of key -> action
// per screen, and the rules the screens' keys follow, kept here once.
//
// The stage's rule: a key counts only while the screen is `active` (until its
// song is there the page is a progress indicator and every key is the
// frame's) and only with neither Ctrl, Alt nor Meta held (those belong to the
// window: Ctrl+Q). A key in the screen's table is then taken; its first press
// acts, the repeats of a held key are taken too but do nothing, so a held key
// acts once. Every other key goes on to the frame (Backspace back, F11,
// Ctrl+Q).
//
// A playlist's list is a list: a held arrow keeps moving, so there repeats
// act; Alt is part of a key there (Alt+Up moves the song), Shift, Ctrl and
// Meta pass the key on. Up and Down act and still go on to the list's own
// navigation, and Enter is taken only when there was a song to open (its
// function answers true), so an unused Enter reaches the frame.
//
// The tables are written for a left-to-right page. On a `mirrored` page
// (right to left) Left and Right trade places, as the page's edge buttons
// do: the arrow that points to where the next song's button sits, the end
// of a line, steps to the next song. Up, Down and the page keys scroll and
// never mirror.
//
// The screen forwards its key presses (`Keys.onPressed: event =>
// keys.press(event)`) and names what each action does in `actions`, an
// object of functions keyed by the action's name ("toggleScroll", "leave",
// ...). A screen that leaves out a function of its table is told at once.
class ScreenKeys : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    /// Whose table is used.
    Q_PROPERTY(Screen screen READ screen WRITE setScreen NOTIFY screenChanged)
    /// Whether the screen takes keys now.
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    /// The functions that carry out the actions, by action name.
    Q_PROPERTY(QJSValue actions READ actions WRITE setActions NOTIFY actionsChanged)
    /// The page is laid out right to left: Left and Right trade places.
    Q_PROPERTY(bool mirrored READ isMirrored WRITE setMirrored NOTIFY mirroredChanged)

public:
    enum class Screen { Song, Setlist, PlaylistSongs };
    Q_ENUM(Screen)

    enum class Action {
        None,
        ToggleScroll,
        Leave,
        NextSong,
        PreviousSong,
        LineDown,
        LineUp,
        PageDown,
        PageUp,
        FollowChoice,
        FirstRow,
        LastRow,
        MoveRowUp,
        MoveRowDown,
        OpenChosen,
    };
    Q_ENUM(Action)

    // Whether a press of a bound key stops at the screen.
    enum class Take {
        No,
        Yes,
        // When its function answers true.
        IfDone,
    };

    struct Binding
    {
        int key;
        Action action;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        Take take = Take::Yes;
    };

    // What a press comes to: whether it is taken (stops here) and what it
    // does (None for a held key's repeat).
    struct Outcome
    {
        Take take = Take::No;
        Action action = Action::None;
        bool operator==(const Outcome &) const = default;
    };

    explicit ScreenKeys(QObject *parent = nullptr);

    Screen screen() const { return m_screen; }
    void setScreen(Screen screen);
    bool isActive() const { return m_active; }
    void setActive(bool active);
    QJSValue actions() const { return m_actions; }
    void setActions(const QJSValue &actions);
    bool isMirrored() const { return m_mirrored; }
    void setMirrored(bool mirrored);

    static std::span<const Binding> table(Screen screen);
    static Outcome outcomeOf(Screen screen, bool active, int key, Qt::KeyboardModifiers modifiers,
                             bool autoRepeat, bool mirrored);
    // "toggleScroll" for ToggleScroll: the key of the function in `actions`.
    static QString nameOf(Action action);

    // Decides on a QML KeyEvent (or any object with its key, modifiers,
    // isAutoRepeat and accepted properties), sets its accepted flag and
    // carries out the action.
    Q_INVOKABLE void press(QObject *keyEvent);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void screenChanged();
    void activeChanged();
    void actionsChanged();
    void mirroredChanged();

private:
    void checkActions() const;
    // Whether the function answered true.
    bool perform(Action action);

    Screen m_screen = Screen::Song;
    bool m_active = false;
    bool m_mirrored = false;
    QJSValue m_actions;
    bool m_complete = false;
};
