// Which file dialogs a platform gets: the rule over what Qt and the session
// report, never the machine the test runs on.

#include "files/FileDialogChoice.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Platform = FileDialogChoice::Platform;

// Each row builds a Platform for useNativeDialogs; the last test checks localPath on URLs a dialog
// might return.
class TestFileDialogChoice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choice_data()
    {
        // QFETCH in choice() reads these columns by name, so each newRow must stream exactly seven
        // values in this column order.
        QTest::addColumn<QString>("platformName");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<bool>("sandboxed");
        QTest::addColumn<bool>("portal");
        QTest::addColumn<QStringList>("plugins");
        QTest::addColumn<bool>("native");

        const QStringList none;
        // Plugins appear as file names: the GTK theme plus the portal one, versus Plasma's own
        // theme.
        const QStringList gtk{u"libqgtk3.so"_s, u"libqxdgdesktopportal.so"_s};
        const QStringList kde{u"KDEPlasmaPlatformTheme6.so"_s};

        QTest::newRow("Windows") << u"windows"_s << QString() << QString() << false << false << none
                                 << true;
        QTest::newRow("macOS") << u"cocoa"_s << QString() << QString() << false << false << none
                               << true;
        // With offscreen, a GTK theme, a GNOME desktop, a portal and the GTK plugins still give
        // false, so this platform decides alone.
        QTest::newRow("offscreen, even with a theme")
            << u"offscreen"_s << u"gtk3"_s << u"GNOME"_s << false << true << gtk << false;
        QTest::newRow("minimal") << u"minimal"_s << QString() << QString() << false << false << gtk
                                 << false;
        // The GTK plugins are installed, yet with no desktop or theme named the answer is false.
        QTest::newRow("bare X server")
            << u"xcb"_s << QString() << QString() << false << false << gtk << false;
        // The desktop is a colon-separated list; GNOME after "ubuntu:" still matches.
        QTest::newRow("GNOME with Qt's GTK theme")
            << u"wayland"_s << QString() << u"ubuntu:GNOME"_s << false << false << gtk << true;
        QTest::newRow("GNOME without it")
            << u"wayland"_s << QString() << u"GNOME"_s << false << false << none << false;
        QTest::newRow("Plasma with its theme")
            << u"xcb"_s << QString() << u"KDE"_s << false << false << kde << true;
        // A Plasma desktop with only GTK plugins installed gets no native dialogs.
        QTest::newRow("Plasma without it")
            << u"xcb"_s << QString() << u"KDE"_s << false << false << gtk << false;
        QTest::newRow("theme asked for by name")
            << u"xcb"_s << u"gtk3"_s << QString() << false << false << gtk << true;
        // A named theme list like "kde:gtk3" is honoured when its kde entry's plugin is installed.
        QTest::newRow("theme asked for, with fallbacks")
            << u"xcb"_s << u"kde:gtk3"_s << u"GNOME"_s << false << false << kde << true;
        // A theme named explicitly wins over the desktop, even though the Plasma plugin is there.
        QTest::newRow("a theme without dialogs")
            << u"xcb"_s << u"qt6ct"_s << u"KDE"_s << false << false << kde << false;
        // For the portal theme the portal flag decides, not the plugin list.
        QTest::newRow("portal theme, portal there") << u"wayland-egl"_s << u"xdgdesktopportal"_s
                                                    << QString() << false << true << none << true;
        QTest::newRow("portal theme, no portal")
            << u"xcb"_s << u"xdgdesktopportal"_s << QString() << false << false << gtk << false;
        // Sandboxed with a portal gives true without any plugins.
        QTest::newRow("Flatpak") << u"wayland"_s << QString() << u"GNOME"_s << true << true << none
                                 << true;
    }

    void choice()
    {
        QFETCH(QString, platformName);
        QFETCH(QString, theme);
        QFETCH(QString, desktop);
        QFETCH(bool, sandboxed);
        QFETCH(bool, portal);
        QFETCH(QStringList, plugins);
        QFETCH(bool, native);

        const Platform platform{platformName, theme, desktop, sandboxed, portal, plugins};
        QCOMPARE(FileDialogChoice::useNativeDialogs(platform), native);
    }

    void dialogAnswersBecomeLocalPaths()
    {
        // Percent-encoded UTF-8 is decoded into the Unicode file name.
        QCOMPARE(FileDialogChoice::localPath(QUrl(u"file:///home/u/%D7%A9%D7%99%D7%A8.hive"_s)),
                 u"/home/u/שיר.hive"_s);
        // ".." segments are resolved: /tmp/a/../b becomes /tmp/b.
        QCOMPARE(FileDialogChoice::localPath(QUrl(u"file:///tmp/a/../b"_s)), u"/tmp/b"_s);
        // A non-file URL or an empty one yields an empty string.
        QCOMPARE(FileDialogChoice::localPath(QUrl(u"https://example.com/songs.hive"_s)), QString());
        QCOMPARE(FileDialogChoice::localPath(QUrl()), QString());
    }
};

// A GUI-less application, so no display is needed.
QTEST_GUILESS_MAIN(TestFileDialogChoice)
#include "tst_file_dialog_choice.moc"
