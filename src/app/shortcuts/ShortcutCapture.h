#pragma once

#include "data/records/ShortcutDefinition.h"

#include <QQuickItem>
#include <QString>

#include <optional>

// The box of the shortcut capture dialog that takes the new key
// combination. It holds the keyboard focus while the dialog is open and
// takes every key press, listening or not (listening only changes what the
// dialog shows):
//  - a key's repeats and its release are passed on;
//  - Control, Shift, Alt or AltGr pressed alone is passed on, so the
//    combination is taken when its key comes;
//  - any other key, Esc, Enter and Tab included, becomes the capture: the
//    shortcut's id and label with this key (ShortcutKeys) and Ctrl, Alt and
//    Shift as held. Listening ends; a later key replaces the capture.
// Esc is a capture, not a close: the box takes the press before it can
// reach the dialog, and claims every key it takes before any
// application-wide shortcut.
class ShortcutCapture : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    /// The shortcut being changed.
    Q_PROPERTY(QString shortcutId READ shortcutId NOTIFY shortcutChanged)
    Q_PROPERTY(QString label READ label NOTIFY shortcutChanged)
    /// Waiting for keys: the box's frame and caption say so.
    Q_PROPERTY(bool listening READ isListening WRITE setListening NOTIFY listeningChanged)
    /// A combination has been captured ("שמור" is enabled only then).
    Q_PROPERTY(bool hasCapture READ hasCapture NOTIFY captureChanged)
    /// What the box shows: the captured combination, else the shortcut's
    /// own; "לא מוגדר" for no key.
    Q_PROPERTY(QString shownKeys READ shownKeys NOTIFY captureChanged)

public:
    explicit ShortcutCapture(QQuickItem *parent = nullptr);

    QString shortcutId() const { return m_shortcut.id; }
    QString label() const { return m_shortcut.label; }
    bool isListening() const { return m_listening; }
    void setListening(bool listening);
    bool hasCapture() const { return m_captured.has_value(); }
    QString shownKeys() const;

    // Starts over for this shortcut: nothing captured, not listening.
    Q_INVOKABLE void start(const QString &shortcutId, const QString &label, qint64 logicalKey,
                           bool ctrl, bool alt, bool shift);
    std::optional<ShortcutDefinition> captured() const { return m_captured; }

    // The decision, apart from delivery: true when the press was taken.
    bool handleKeyPress(const QKeyEvent &event);

Q_SIGNALS:
    void shortcutChanged();
    void listeningChanged();
    void captureChanged();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    static bool takes(const QKeyEvent &event);

    ShortcutDefinition m_shortcut{QString(), QString(), 0};
    std::optional<ShortcutDefinition> m_captured;
    bool m_listening = false;
};
