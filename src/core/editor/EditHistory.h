#pragma once

#include <QList>
#include <QString>

#include <optional>

// The undo history of one version's text while the song editor is open.
//
// A step is one stretch of the text given way to another, and it may carry
// the version's key entry too (a transposition moves both). What counts as
// a step:
// - Typing is gathered into word-sized steps: a character typed right after
//   the previous one joins its step, until a word with the spaces after it
//   is complete; Backspace and Delete gather the same way. A caret moved
//   elsewhere (closeTyping) ends the gathering.
// - Anything else (a chord from the bar, a nudge, a transposition, a paste,
//   a cut, typing over a selection) is a step of its own.
//
// undo() and redo() answer the text to show and store, with its caret. They
// check that the text is still what the history left: a text changed behind
// the history's back (another window, a version replaced) empties it rather
// than undo the wrong characters.
class EditHistory
{
public:
    // A key entry of the version: none, or the key text ("" included).
    using KeyEntry = std::optional<QString>;

    enum class Kind {
        Typing, // joins the step before it where the rule allows
        Whole,  // always a step of its own
    };

    struct Restored
    {
        QString text;
        qsizetype caret = 0;
        // Set when the step moved the key: the entry the version is to have.
        std::optional<KeyEntry> key;
    };

    // The change from `before` to `after` as one step, or joined to the
    // last. No step for equal texts (a key change alone is a step too).
    void record(const QString &before, const QString &after, Kind kind);
    void recordWithKey(const QString &before, const QString &after, const KeyEntry &keyBefore,
                       const KeyEntry &keyAfter);
    // The next typing starts a step of its own.
    void closeTyping() { m_open = false; }
    // The caret went to `caret` without a change of the text: typing there
    // starts a step of its own, unless the caret is where typing left it.
    void caretMoved(qsizetype caret);

    bool canUndo() const { return !m_undo.isEmpty(); }
    bool canRedo() const { return !m_redo.isEmpty(); }
    // Nothing when there is no step, or `current` is not the text the step
    // left (the history is then emptied).
    std::optional<Restored> undo(const QString &current);
    std::optional<Restored> redo(const QString &current);
    // Forgets the step redo() would make again: a step taken back to be
    // made another way.
    void dropRedo();
    void clear();

    // The oldest steps go beyond this many.
    static constexpr qsizetype kMaxSteps = 500;

private:
    struct Step
    {
        qsizetype position = 0;
        QString removed;
        QString inserted;
        bool keyMoved = false;
        KeyEntry keyBefore;
        KeyEntry keyAfter;
    };

    static std::optional<Step> difference(const QString &before, const QString &after);
    bool joins(const Step &step) const;
    void push(Step step, bool open);

    QList<Step> m_undo;
    QList<Step> m_redo;
    bool m_open = false; // the last step still gathers typing
};
