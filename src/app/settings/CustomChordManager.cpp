/*
 * Gives the custom chords screen the library's chords as id-and-name maps and turns its add,
 * rename, remove and move actions into CustomChordEditing calls. Each write runs inside write(),
 * which reports a std::exception through UserMessages instead of letting it reach QML.
 */
#include "CustomChordManager.h"

#include "UserMessages.h"
#include "state/AppState.h"
#include "state/custom_chords/CustomChordEditing.h"

#include <QCoreApplication>

#include <exception>

using namespace Qt::StringLiterals;

CustomChordManager::CustomChordManager(QObject *parent)
    : QObject(parent)
    , m_library(AppState::instance().library())
{
    connect(&m_library, &SongLibrary::customChordsChanged, this,
            &CustomChordManager::chordsChanged);
    connect(&m_library, &SongLibrary::statusChanged, this, &CustomChordManager::statusChanged);
    // Called after the connections, so a status change signalled by the load reaches the screen.
    m_library.ensureLoaded();
}

QVariantList CustomChordManager::chords() const
{
    QVariantList out;
    for (const auto &chord : m_library.customChords())
        out.append(QVariantMap{{u"id"_s, chord->id}, {u"name"_s, chord->name}});
    return out;
}

template <typename Write>
void CustomChordManager::write(Write &&action)
{
    // The action runs at once, inside this call, so its lambdas may capture arguments by
    // reference; exceptions not derived from std::exception pass through.
    try {
        action();
    } catch (const std::exception &e) {
        UserMessages::instance()->reportFailure(
            QCoreApplication::translate("CustomChordManager", "שגיאה בשמירת האקורד: "), e);
    }
}

void CustomChordManager::add(const QString &name)
{
    write([&] { CustomChordEditing::add(m_library, name); });
}

void CustomChordManager::rename(const QString &chordId, const QString &name)
{
    write([&] { CustomChordEditing::rename(m_library, chordId, name); });
}

void CustomChordManager::remove(const QString &chordId)
{
    write(
        [&] { CustomChordEditing::remove(m_library, AppState::instance().shortcuts(), chordId); });
}

void CustomChordManager::move(int from, int to)
{
    write([&] { CustomChordEditing::move(m_library, from, to); });
}

QString CustomChordManager::deleteQuestion(const QString &name) const
{
    return CustomChordEditing::deleteQuestion(name);
}
