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

// Up and Down are the list's own navigation: they go on to it, and the
// screen only shows the row they chose.
constexpr Binding playlistSongs[] = {
    {Qt::Key_Up, Action::FollowChoice, Qt::NoModifier, ScreenKeys::Take::No},
    {Qt::Key_Down, Action::FollowChoice, Qt::NoModifier, ScreenKeys::Take::No},
    {Qt::Key_Home, Action::FirstRow},
    {Qt::Key_End, Action::LastRow},
    {Qt::Key_Up, Action::MoveRowUp, Qt::AltModifier},
    {Qt::Key_Down, Action::MoveRowDown, Qt::AltModifier},
    {Qt::Key_Return, Action::OpenChosen, Qt::NoModifier, ScreenKeys::Take::IfDone},
    {Qt::Key_Enter, Action::OpenChosen, Qt::NoModifier, ScreenKeys::Take::IfDone},
};

constexpr Qt::KeyboardModifiers heldKeys =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// The modifiers a screen reads as part of a key; the rest (the keypad bit
// always, Shift on stage) say nothing. Any other held modifier makes the key
// no key of the table.
Qt::KeyboardModifiers significantModifiers(ScreenKeys::Screen screen)
{
    if (screen == ScreenKeys::Screen::PlaylistSongs)
        return heldKeys;
    return heldKeys & ~Qt::KeyboardModifiers(Qt::ShiftModifier);
}

// On stage a held key acts once; in a list it keeps moving.
bool repeatsAct(ScreenKeys::Screen screen)
{
    return screen == ScreenKeys::Screen::PlaylistSongs;
}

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
    case Screen::PlaylistSongs:
        return ScreenKeysTables::playlistSongs;
    }
    return {};
}

ScreenKeys::Outcome ScreenKeys::outcomeOf(Screen screen, bool active, int key,
                                          Qt::KeyboardModifiers modifiers, bool autoRepeat,
                                          bool mirrored)
{
    if (!active)
        return {};
    if (mirrored && key == Qt::Key_Left)
        key = Qt::Key_Right;
    else if (mirrored && key == Qt::Key_Right)
        key = Qt::Key_Left;
    const Qt::KeyboardModifiers held = modifiers & ScreenKeysTables::significantModifiers(screen);
    for (const Binding &binding : table(screen)) {
        if (binding.key != key || binding.modifiers != held)
            continue;
        if (autoRepeat && !ScreenKeysTables::repeatsAct(screen))
            return {binding.take == Take::No ? Take::No : Take::Yes, Action::None};
        return {binding.take, binding.action};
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
    const bool done = outcome.action != Action::None && perform(outcome.action);
    keyEvent->setProperty("accepted",
                          outcome.take == Take::Yes || (outcome.take == Take::IfDone && done));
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

bool ScreenKeys::perform(Action action)
{
    QJSValue function = m_actions.property(nameOf(action));
    if (!function.isCallable()) {
        qCWarning(lcWindow) << "screen keys: no function for" << nameOf(action);
        return false;
    }
    const QJSValue result = function.call();
    if (result.isError()) {
        qCWarning(lcWindow) << "screen keys:" << nameOf(action) << "failed:" << result.toString();
        return false;
    }
    return result.toBool();
}
