/*
 * Routes every message for the user through one shared object: each report is logged, kept as the
 * last message and emitted as reported. Failures join a prefix to a description isolated by
 * BidiText, and once watch has connected a Settings object, its write failures take the same path.
 */
#include "UserMessages.h"

#include "AppLogging.h"
#include "state/settings/Settings.h"
#include "text/BidiText.h"

#include <QCoreApplication>

UserMessages::UserMessages(QObject *parent)
    : QObject(parent)
{
}

UserMessages *UserMessages::instance()
{
    // Parented to the application object, so it is deleted along with it; the function-local
    // static is built on the first call only.
    static UserMessages *messages = new UserMessages(QCoreApplication::instance());
    return messages;
}

UserMessages *UserMessages::create(QQmlEngine *, QJSEngine *)
{
    UserMessages *messages = instance();
    // CppOwnership stops the QML engine from deleting the shared object when it collects garbage.
    QJSEngine::setObjectOwnership(messages, QJSEngine::CppOwnership);
    return messages;
}

void UserMessages::report(const QString &message)
{
    qCInfo(lcMessages) << "shown to the user:" << message;
    m_last = message;
    Q_EMIT reported(message);
}

void UserMessages::reportFailure(const QString &prefix, const std::exception &error)
{
    // The description is often the system's English after a Hebrew prefix:
    // sealed in, its full stop stays at its own end.
    reportFailure(prefix, QString::fromUtf8(error.what()));
}

void UserMessages::watch(Settings &settings)
{
    // UniqueConnection makes repeated calls connect only once, so each refusal is reported a
    // single time.
    connect(&settings, &Settings::writeFailed, this, &UserMessages::reportSettingNotStored,
            Qt::UniqueConnection);
}

void UserMessages::reportSettingNotStored(const QString &reason)
{
    reportFailure(tr("ההגדרה לא נשמרה: "), reason);
}

void UserMessages::reportFailure(const QString &prefix, const QString &description)
{
    report(prefix + BidiText::isolate(description));
}
