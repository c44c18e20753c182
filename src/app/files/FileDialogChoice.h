#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QUrl>

// Which file dialogs the program shows (QML singleton `FileDialogs`): the
// platform's own, through QtQuick.Dialogs, where the platform has one, and
// the program's FileChooserDialog where it has none. QtQuick.Dialogs never
// says which it will get: without a native dialog it quietly falls back to
// Qt's own, which is English and outside the theme, the one case the
// program's chooser exists for. So the choice is made here, once, from what
// Qt and the session report, and every screen that asks for a file (the
// song import and export, the backup and restore) follows it.
class FileDialogChoice : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(FileDialogs)
    QML_SINGLETON

    /// True where the platform's own dialogs are used.
    Q_PROPERTY(bool native READ isNative CONSTANT)

public:
    // What the choice is made from.
    struct Platform
    {
        QString platformName;       // QGuiApplication::platformName(): "windows", "xcb", ...
        QString platformTheme;      // QT_QPA_PLATFORMTHEME as set (Qt's theme plugin by name)
        QString desktop;            // XDG_CURRENT_DESKTOP
        bool sandboxed = false;     // inside Flatpak or Snap, where Qt uses the portal
        bool portalService = false; // the desktop portal can be started on the session bus
        QStringList themePlugins;   // Qt's platform theme plugins present, by file name
    };

    // No default argument: Qt 6.4 would prefer a default constructor over
    // create() and build a second object.
    explicit FileDialogChoice(QObject *parent);
    static FileDialogChoice *create(QQmlEngine *, QJSEngine *);

    // The rule, without a window: Windows and macOS always have dialogs; a
    // Linux or BSD desktop has them when the theme plugin Qt loads there
    // (named by QT_QPA_PLATFORMTHEME, else the desktop's own) is installed
    // and brings them (GTK, KDE), or is the desktop portal's and the portal
    // is there; the offscreen, minimal and embedded platforms never do.
    static bool useNativeDialogs(const Platform &platform);
    // The running program's platform, as Qt and the environment tell it.
    static Platform current();

    bool isNative() const { return m_native; }

    /// A dialog's answer (a file: URL) as a local path; "" for anything else.
    Q_INVOKABLE static QString localPath(const QUrl &url);
    /// A local path as a URL for a dialog's folder or suggested file.
    Q_INVOKABLE static QUrl urlOf(const QString &path);
    /// Where a dialog opens the first time: the user's home folder.
    Q_INVOKABLE static QUrl startFolder();

private:
    bool m_native;
};
