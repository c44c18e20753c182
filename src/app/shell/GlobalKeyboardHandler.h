#pragma once

#include <QPointer>
#include <QQuickItem>

class AppRouter;

// Wraps the screen area and turns Backspace into "back one screen". It sees
// only the keys that the focused element below it left unused, and never
// takes focus itself.
//
// A key goes back only when all of these hold: it is a key press (not a
// release, not an auto-repeat: holding Backspace goes back exactly once), it
// is Backspace, the focused element is not a text field (where Backspace
// edits text), and the router has a screen below the current one. Every
// other key is passed on, to the window keys around it.
class GlobalKeyboardHandler : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    /// The router to go back through.
    Q_PROPERTY(AppRouter *router READ router WRITE setRouter NOTIFY routerChanged)

public:
    explicit GlobalKeyboardHandler(QQuickItem *parent = nullptr);

    AppRouter *router() const { return m_router; }
    void setRouter(AppRouter *router);

    // Whether Backspace belongs to `item` for editing: an editable
    // TextInput/TextEdit (TextField and TextArea are both).
    static bool isTextEntry(const QQuickItem *item);

    // The decision, apart from delivery; `focused` is the window's active
    // focus item. True when the event was used to go back.
    bool handleKeyPress(QKeyEvent *event, const QQuickItem *focused);

Q_SIGNALS:
    void routerChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<AppRouter> m_router;
};
