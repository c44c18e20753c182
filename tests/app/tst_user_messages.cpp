// Failures that start outside any action the user took still reach the
// one message path: a setting the store refused to keep.

#include "UserMessages.h"
#include "data/database/DatabaseManager.h"
#include "state/settings/Settings.h"
#include "state/settings/SettingsBox.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestUserMessages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aRefusedSettingIsToldOnce()
    {
        QTemporaryDir dir;
        DatabaseManager::setDataFolderOverride(dir.path());
        DatabaseManager::closeAll();
        Settings settings;
        // The frame may be loaded more than once in a process (tests do):
        // each report must still show once.
        UserMessages::instance()->watch(settings);
        UserMessages::instance()->watch(settings);
        QSignalSpy reported(UserMessages::instance(), &UserMessages::reported);

        settings.setFontScale(1.1);
        QCOMPARE(reported.count(), 0);

        SettingsBox::open();
        QVERIFY(QFile::remove(QDir(dir.path()).filePath(u"settings.hive"_s)));
        settings.setFontScale(1.2);
        QCOMPARE(reported.count(), 1);
        const QString message = reported.at(0).at(0).toString();
        QVERIFY2(message.startsWith(u"ההגדרה לא נשמרה: "_s), qPrintable(message));
        QVERIFY2(message.contains(u"settings"_s), qPrintable(message));
        DatabaseManager::closeAll();
    }
};

QTEST_GUILESS_MAIN(TestUserMessages)
#include "tst_user_messages.moc"
