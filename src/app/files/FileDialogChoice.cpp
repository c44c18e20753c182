/*
 * Decides once, when the QML singleton is built, whether the program shows the platform's own file
 * dialogs or its own chooser. current() gathers a Platform snapshot from Qt, the environment and
 * the file system. useNativeDialogs() applies the rule to that snapshot alone, so it can be called
 * with any hand-built Platform. The remaining static helpers convert between the file: URLs
 * dialogs use and plain local paths.
 */
#include "FileDialogChoice.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// Looks for the portal's D-Bus service file in the user's writable data folder first, then in each
// XDG_DATA_DIRS entry, or in the two default folders when that variable is unset or empty; it
// stops at the first folder that has it.
bool portalCanStart()
{
    QStringList dataDirs = qEnvironmentVariable("XDG_DATA_DIRS").split(u':', Qt::SkipEmptyParts);
    if (dataDirs.isEmpty())
        dataDirs = {u"/usr/local/share"_s, u"/usr/share"_s};
    dataDirs.prepend(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    for (const QString &dir : dataDirs) {
        if (QFileInfo::exists(
                QDir(dir).filePath(u"dbus-1/services/org.freedesktop.portal.Desktop.service"_s)))
            return true;
    }
    return false;
}

// The theme Qt loads on this desktop when the environment names none.
QString desktopTheme(const QString &desktops, bool sandboxed)
{
    if (sandboxed)
        return u"xdgdesktopportal"_s;
    // The list is compared in lower case and the first known entry wins: "X-Cinnamon:GNOME" gives
    // gtk3 from its first part. A list with no known desktop gives an empty theme, which
    // useNativeDialogs answers with false.
    for (const QString &desktop : desktops.toLower().split(u':', Qt::SkipEmptyParts)) {
        if (desktop == u"kde"_s)
            return u"kde"_s;
        if (desktop == u"gnome"_s || desktop == u"unity"_s || desktop == u"x-cinnamon"_s
            || desktop == u"mate"_s || desktop == u"xfce"_s || desktop == u"budgie"_s)
            return u"gtk3"_s;
    }
    return {};
}

} // namespace

// Computed once here; the native property is CONSTANT, so later environment changes are never
// seen.
FileDialogChoice::FileDialogChoice(QObject *parent)
    : QObject(parent)
    , m_native(useNativeDialogs(current()))
{
}

FileDialogChoice *FileDialogChoice::create(QQmlEngine *, QJSEngine *)
{
    // One per engine is enough: the answer is the same for the whole run.
    return new FileDialogChoice(nullptr);
}

bool FileDialogChoice::useNativeDialogs(const Platform &platform)
{
    const QString name = platform.platformName.toLower();
    if (name == u"windows"_s || name == u"cocoa"_s)
        return true;
    if (name != u"xcb"_s && !name.startsWith(u"wayland"_s))
        return false; // offscreen, minimal, vnc, eglfs, linuxfb: no desktop at all
    // The variable may list fallbacks ("kde:gtk3"); the first is the one
    // asked for.
    QString theme = platform.platformTheme.section(u':', 0, 0).trimmed().toLower();
    // Only an unset or blank first part falls back to the desktop: "KDE:gtk3" gives "kde", and the
    // desktop is not consulted.
    if (theme.isEmpty())
        theme = desktopTheme(platform.desktop, platform.sandboxed);
    // Matches any part of a plugin file name, ignoring case, so a file such as libqgtk3.so counts
    // as gtk3.
    const auto installed = [&platform](QStringView part) {
        for (const QString &plugin : platform.themePlugins) {
            if (plugin.contains(part, Qt::CaseInsensitive))
                return true;
        }
        return false;
    };
    // For portal themes only the portal service decides; inside a sandbox that is always true.
    if (theme == u"xdgdesktopportal"_s || theme == u"flatpak"_s || theme == u"snap"_s)
        return platform.portalService;
    if (theme == u"gtk3"_s || theme == u"gtk"_s)
        return installed(u"gtk3");
    if (theme == u"kde"_s)
        return installed(u"kde") || installed(u"plasma");
    return false; // the generic theme, qt6ct and the like bring no dialogs
}

FileDialogChoice::Platform FileDialogChoice::current()
{
    Platform platform;
    platform.platformName = QGuiApplication::platformName();
    platform.platformTheme = qEnvironmentVariable("QT_QPA_PLATFORMTHEME");
    platform.desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    platform.sandboxed =
        QFileInfo::exists(u"/.flatpak-info"_s) || qEnvironmentVariableIsSet("SNAP");
    // Inside Flatpak or Snap the service files are not searched; being sandboxed alone counts as
    // having the portal.
    platform.portalService = platform.sandboxed || portalCanStart();
    platform.themePlugins =
        QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath) + u"/platformthemes"_s)
            .entryList(QDir::Files);
    return platform;
}

QString FileDialogChoice::localPath(const QUrl &url)
{
    // Non-file URLs give an empty string; cleanPath collapses "." and ".." parts and doubled
    // separators.
    return url.isLocalFile() ? QDir::cleanPath(url.toLocalFile()) : QString();
}

QUrl FileDialogChoice::urlOf(const QString &path)
{
    return QUrl::fromLocalFile(path);
}

QUrl FileDialogChoice::startFolder()
{
    return QUrl::fromLocalFile(QDir::homePath());
}
