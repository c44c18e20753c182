#include "ScreenKeys.h"

#include "AppLogging.h"

#include <QMetaEnum>

namespace ScreenKeysTables {

using Action = ScreenKeys::Action;
using Binding = ScreenKeys::Binding;

// Stage pedals send Page Down and Page Up. Left and Right as on a
// left-to-right page; outcomeOf mirrors them.
constexpr Binding song[] = {
    {Qt::Key_Space, Action::ToggleScroll}, {Qt::Key_Escape, Action::Leave},
    {Qt::Key_Backspace, Action::Leave},    {Qt::Key_Right, Action::NextSong},
    {Qt::Key_Left, Action::PreviousSong},  {Qt::Key_Down, Action::LineDown},
    {Qt::Key_Up, Action::LineUp},          {Qt::Key_PageDown, Action::PageDown},
    {Qt::Key_PageUp, Action::PageUp},
};

constexpr Binding setlist[] = {
    {Qt::Key_Space, Action::ToggleScroll}, {Qt::Key_Escape, Action::Leave},
    {Qt::Key_Backspace, Action::Leave},    {Qt::Key_PageDown, Action::PageDown},
    {Qt::Key_PageUp, Action::PageUp},
};

} // namespace ScreenKeysTables

ScreenKeys::ScreenKeys(QObject *parent)
    : QObject(parent)
{
}

void ScreenKeys::setScreen(Screen screen)
{
    if (m_screen == screen)
        return;
    m_screen = screen;
    Q_EMIT screenChanged();
    checkActions();
}

void ScreenKeys::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    Q_EMIT activeChanged();
}

void ScreenKeys::setMirrored(bool mirrored)
{
    if (m_mirrored == mirrored)
        return;
    m_mirrored = mirrored;
    Q_EMIT mirroredChanged();
}

void ScreenKeys::setActions(const QJSValue &actions)
{
    m_actions = actions;
    Q_EMIT actionsChanged();
    checkActions();
}

std::span<const ScreenKeys::Binding> ScreenKeys::table(Screen screen)
{
    switch (screen) {
    case Screen::Song:
        return ScreenKeysTables::song;
    case Screen::Setlist:
        return ScreenKeysTables::setlist;
    }
    return {};
}

ScreenKeys::Outcome ScreenKeys::outcomeOf(Screen screen, bool active, int key,
                                          Qt::KeyboardModifiers modifiers, bool autoRepeat,
                                          bool mirrored)
{
    // Shift says nothing here, and the keypad bit only where a key sits.
    if (!active || (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return {};
    if (mirrored && key == Qt::Key_Left)
        key = Qt::Key_Right;
    else if (mirrored && key == Qt::Key_Right)
        key = Qt::Key_Left;
    for (const Binding &binding : table(screen)) {
        if (binding.key == key)
            return {true, autoRepeat ? Action::None : binding.action};
    }
    return {};
}

QString ScreenKeys::nameOf(Action action)
{
    QString name = QString::fromLatin1(QMetaEnum::fromType<Action>().valueToKey(int(action)));
    if (!name.isEmpty())
        name[0] = name[0].toLower();
    return name;
}

void ScreenKeys::press(QObject *keyEvent)
{
    if (!keyEvent)
        return;
    const Outcome outcome =
        outcomeOf(m_screen, m_active, keyEvent->property("key").toInt(),
                  Qt::KeyboardModifiers(keyEvent->property("modifiers").toInt()),
                  keyEvent->property("isAutoRepeat").toBool(), m_mirrored);
    keyEvent->setProperty("accepted", outcome.taken);
    if (outcome.action != Action::None)
        perform(outcome.action);
}

void ScreenKeys::componentComplete()
{
    m_complete = true;
    checkActions();
}

// A function the table names but the screen does not give would make its key
// silently dead; say so as the screen loads (tests fail on the warning).
void ScreenKeys::checkActions() const
{
    if (!m_complete)
        return;
    for (const Binding &binding : table(m_screen)) {
        if (!m_actions.property(nameOf(binding.action)).isCallable())
            qCWarning(lcWindow) << "screen keys: no function for" << nameOf(binding.action);
    }
}

void ScreenKeys::perform(Action action)
{
    QJSValue function = m_actions.property(nameOf(action));
    if (!function.isCallable()) {
        qCWarning(lcWindow) << "screen keys: no function for" << nameOf(action);
        return;
    }
    const QJSValue result = function.call();
    if (result.isError())
        qCWarning(lcWindow) << "screen keys:" << nameOf(action) << "failed:" << result.toString();
}
