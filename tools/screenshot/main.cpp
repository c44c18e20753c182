// tunevault-screenshot --route PATH --theme dark|light --out FILE [--size WxH]
//                      [--text-scale S] [--wait MS] [--exit-dialog]
//                      [--file-chooser open|save]
//
// Builds the real frame, opens PATH, waits for transitions to settle and
// saves the window as a PNG. Run it under xvfb-run for a faithful picture
// (the offscreen platform drops Material shadows); scripts/render-route.sh
// does that for both themes.
//
// For screens that show songs: --import FILE stores the songs of a song file
// (tools/screenshot/stage-sample.json, say) in the data folder first;
// --extra JSON travels with the route (the performance list: {"songIds":
// [...], "currentIndex": 1}); --set PATH=VALUE (repeatable) sets a property
// of the opened screen, PATH dotted from the screen (session.fontSize=36).
// --custom-chord NAME (repeatable) stores a chord of the user's own, for the
// editor's chord bar. --playlist ID:NAME:SONGS (repeatable) stores a
// playlist: SONGS is "*" for every stored song or ids joined by ",", each
// optionally "id@version" to record the version it plays, then "^N" for its
// key in the set (semitones) and "~NOTE" for its note, in that order.

#include "TunevaultPlugins.h"
#include "data/database/DatabaseManager.h"
#include "data/records/RecordId.h"
#include "data/repositories/CustomChordRepository.h"
#include "data/repositories/PlaylistRepository.h"
#include "data/repositories/SongRepository.h"
#include "data/repositories/TagRepository.h"
#include "exchange/SongExchange.h"
#include "files/FolderListing.h"
#include "router/AppRouter.h"
#include "shell/FrameLoader.h"
#include "state/AppState.h"
#include "state/settings/Settings.h"
#include "theme/ThemeController.h"

#include <QCommandLineParser>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// A home folder of made-up files for the file chooser to show, so a picture
// never shows the user's own files. Returns the folder the chooser opens in.
QString makeSampleHome(const QString &root)
{
    const QString home = root + u"/home"_s;
    const QString songs = home + u"/Documents/שירים"_s;
    const QStringList folders{home + u"/Downloads"_s, home + u"/Desktop"_s,
                              songs + u"/ארכיון"_s,   songs + u"/Backups 2025"_s,
                              songs + u"/חזרות"_s,    songs + u"/.cache"_s};
    for (const QString &folder : folders)
        QDir().mkpath(folder);
    struct Sample
    {
        QString name;
        qint64 size;
        QDate modified;
    };
    const Sample files[] = {
        {u"שירי חנוכה.json"_s, 3300, QDate(2026, 12, 14)},
        {u"ערב שירה - קיבוץ.json"_s, 49'000, QDate(2026, 11, 2)},
        {u"songs-2.json"_s, 820, QDate(2025, 6, 30)},
        {u"songs-10.json"_s, 1'600'000, QDate(2026, 1, 9)},
        {u"all the songs of the library, exported before the big move to the new "
         "computer.json"_s,
         12'400, QDate(2026, 3, 21)},
        {u"notes.txt"_s, 100, QDate(2026, 3, 21)},
        {u".hidden.json"_s, 100, QDate(2026, 3, 21)},
    };
    for (const Sample &sample : files) {
        QFile file(songs + u'/' + sample.name);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(QByteArray(sample.size, ' '));
            // Written out first, or closing would stamp the time again.
            file.flush();
            file.setFileTime(QDateTime(sample.modified, QTime(12, 0)),
                             QFileDevice::FileModificationTime);
        }
    }
    // The chooser's places and home come from here, not from the user's.
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + u"/.config"_s));
    return songs;
}

// Puts a file chooser over the frame and opens it for `mode` in `folder`.
bool openFileChooser(QQmlApplicationEngine &engine, QQuickWindow *window, const QString &mode,
                     const QString &folder)
{
    QQmlComponent component(&engine);
    component.setData("import Tunevault.Ui\nFileChooserDialog {}\n",
                      QUrl(u"qrc:/screenshot_file_chooser.qml"_s));
    // Parented to the window before it completes, so it finds the overlay.
    QObject *chooser = component.beginCreate(engine.rootContext());
    if (!chooser) {
        std::fprintf(stderr, "tunevault-screenshot: %s\n", qPrintable(component.errorString()));
        return false;
    }
    chooser->setParent(window);
    component.completeCreate();
    // Away from the dialog, so no row shows the hover tint.
    QCursor::setPos(window->screen(), window->mapToGlobal(QPoint(0, window->height() - 1)));
    FolderListing::rememberFolder(folder);
    QTimer::singleShot(200, chooser, [chooser, mode] {
        if (mode == u"save"_s) {
            QMetaObject::invokeMethod(chooser, "chooseSaveFile", Q_ARG(QVariant, u"ייצוא שירים"_s),
                                      Q_ARG(QVariant, u"שירים מיוצאים"_s),
                                      Q_ARG(QVariant, u"json"_s), Q_ARG(QVariant, QVariant()));
        } else {
            QMetaObject::invokeMethod(chooser, "chooseOpenFilesAndFolders",
                                      Q_ARG(QVariant, u"בחר קבצי שירים או תיקיות לייבוא"_s),
                                      Q_ARG(QVariant, u"json cho txt"_s),
                                      Q_ARG(QVariant, QVariant()));
        }
    });
    return true;
}

} // namespace

namespace {

QQuickItem *findItem(QQuickItem *item, const QString &objectName)
{
    if (!item || item->objectName() == objectName)
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}

// "a.b.c=value" on the screen: the object at a.b, its property c.
bool setScreenProperty(QObject *screen, const QString &assignment)
{
    const qsizetype eq = assignment.indexOf(u'=');
    if (!screen || eq <= 0)
        return false;
    const QStringList path = assignment.left(eq).split(u'.');
    QObject *target = screen;
    for (qsizetype i = 0; target && i + 1 < path.size(); ++i)
        target = target->property(path.at(i).toUtf8().constData()).value<QObject *>();
    return target
        && target->setProperty(path.constLast().toUtf8().constData(), assignment.mid(eq + 1));
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    FrameLoader::prepareApplication(app);

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({u"route"_s, u"The path to open."_s, u"path"_s, u"/"_s});
    parser.addOption({u"theme"_s, u"dark or light."_s, u"theme"_s, u"dark"_s});
    parser.addOption({u"out"_s, u"The PNG file to write."_s, u"file"_s});
    parser.addOption({u"size"_s, u"Window size."_s, u"WxH"_s, u"1280x800"_s});
    parser.addOption({u"text-scale"_s, u"Interface text scale."_s, u"scale"_s, u"1.0"_s});
    parser.addOption({u"wait"_s, u"Settling time in ms."_s, u"ms"_s, u"700"_s});
    parser.addOption({u"exit-dialog"_s, u"Open the exit dialog (as Ctrl+Q does)."_s});
    parser.addOption(
        {u"file-chooser"_s, u"Open the file chooser (open or save) on sample files."_s, u"mode"_s});
    parser.addOption(
        {u"data-dir"_s, u"Data folder to show (default: an empty temporary one)."_s, u"dir"_s});
    parser.addOption(
        {u"import"_s, u"Store the songs of this song file first (repeatable)."_s, u"file"_s});
    parser.addOption(
        {u"playlist"_s, u"Store a playlist ID:NAME:SONGS (repeatable)."_s, u"playlist"_s});
    parser.addOption({u"custom-chord"_s, u"Store a custom chord of this name first."_s, u"name"_s});
    parser.addOption({u"extra"_s, u"The route's extra, a JSON object."_s, u"json"_s});
    parser.addOption({u"set"_s, u"Set a property of the opened screen."_s, u"path=value"_s});
    parser.addOption({u"eval"_s,
                      u"Run a QML expression in the frame once it is shown, e.g. "
                      "\"Library.toggleSelectAll()\" (may be repeated)."_s,
                      u"expression"_s});
    parser.process(app);

    const QString out = parser.value(u"out"_s);
    const QStringList size = parser.value(u"size"_s).split(u'x');
    const QString chooserMode = parser.value(u"file-chooser"_s);
    if (out.isEmpty() || size.size() != 2) {
        std::fputs("tunevault-screenshot: --out FILE is required and --size is WxH\n", stderr);
        return 2;
    }
    if (parser.isSet(u"file-chooser"_s) && chooserMode != u"open"_s && chooserMode != u"save"_s) {
        std::fputs("tunevault-screenshot: --file-chooser is open or save\n", stderr);
        return 2;
    }

    // Never the user's own data unless asked: a picture must not change it.
    QTemporaryDir scratch;
    DatabaseManager::setDataFolderOverride(parser.isSet(u"data-dir"_s) ? parser.value(u"data-dir"_s)
                                                                       : scratch.path());
    for (const QString &importPath : parser.values(u"import"_s)) {
        QFile file(importPath);
        try {
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error(file.errorString().toStdString());
            SongExchange::importBytes(file.readAll(), SongRepository(), TagRepository());
        } catch (const std::exception &e) {
            std::fprintf(stderr, "tunevault-screenshot: cannot import %s: %s\n",
                         qPrintable(file.fileName()), e.what());
            return 2;
        }
    }
    for (const QString &option : parser.values(u"playlist"_s)) {
        const QStringList parts = option.split(u':');
        if (parts.size() != 3) {
            std::fprintf(stderr, "tunevault-screenshot: --playlist is ID:NAME:SONGS\n");
            return 2;
        }
        QStringList ids;
        OrderedStringMap versions;
        const QStringList entries =
            parts.at(2) == u"*"_s ? QStringList() : parts.at(2).split(u',', Qt::SkipEmptyParts);
        if (parts.at(2) == u"*"_s) {
            for (const auto &song : SongRepository().getAll())
                ids.append(song->id);
        }
        QMap<QString, int> keys;
        OrderedStringMap notes;
        for (const QString &entry : entries) {
            const QStringList withNote = entry.split(u'~');
            const QStringList withKey = withNote.first().split(u'^');
            const QStringList idAndVersion = withKey.first().split(u'@');
            const QString id = idAndVersion.first();
            ids.append(id);
            if (idAndVersion.size() > 1)
                versions.insert(id, idAndVersion.at(1));
            if (withKey.size() > 1)
                keys.insert(id, withKey.at(1).toInt());
            if (withNote.size() > 1)
                notes.insert(id, withNote.at(1));
        }
        PlaylistRepository().save(Playlist(parts.at(0), {.name = parts.at(1),
                                                         .songIds = ids,
                                                         .songVersions = versions,
                                                         .songTranspositions = keys,
                                                         .songNotes = notes}));
    }
    const QStringList customChords = parser.values(u"custom-chord"_s);
    for (qsizetype i = 0; i < customChords.size(); ++i)
        CustomChordRepository().save(CustomChord(RecordId::generate(), customChords.at(i), i));
    QVariant extra;
    if (parser.isSet(u"extra"_s)) {
        const QJsonDocument json = QJsonDocument::fromJson(parser.value(u"extra"_s).toUtf8());
        if (!json.isObject()) {
            std::fputs("tunevault-screenshot: --extra is a JSON object\n", stderr);
            return 2;
        }
        extra = json.toVariant();
    }
    // Through the settings, as the theme toggle does, so everything that
    // shows the mode agrees (the scratch folder takes the write). The theme
    // follows them from here on; the text scale asked for is drawn without
    // being stored.
    Settings &settings = AppState::instance().settings();
    if (settings.isDarkThemeChosen() != (parser.value(u"theme"_s) != u"light"_s))
        settings.toggleThemeMode();
    ThemeController::instance()->follow(settings);
    ThemeController::instance()->setTextScale(parser.value(u"text-scale"_s).toDouble());

    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;
    try {
        window = FrameLoader::loadRootView(engine);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tunevault-screenshot: %s\n", e.what());
        return 2;
    }
    window->resize(size[0].toInt(), size[1].toInt());
    window->show();

    const QString route = parser.value(u"route"_s);
    if (route != u"/"_s)
        AppRouter::instance()->push(route, extra);
    for (const QString &assignment : parser.values(u"set"_s)) {
        QQuickItem *stack = findItem(window->contentItem(), u"pageStack"_s);
        QObject *screen = stack ? stack->property("currentItem").value<QObject *>() : nullptr;
        if (!setScreenProperty(screen, assignment)) {
            std::fprintf(stderr, "tunevault-screenshot: cannot set %s\n", qPrintable(assignment));
            return 2;
        }
    }

    if (parser.isSet(u"exit-dialog"_s)) {
        QTimer::singleShot(200, window, [window] {
            QMetaObject::invokeMethod(window, "confirmAndExit", Q_ARG(QVariant, QVariant()));
        });
    }

    const QStringList expressions = parser.values(u"eval"_s);
    bool evalFailed = false;
    if (!expressions.isEmpty()) {
        // After the songs are in (they load once the first frame is shown),
        // with the pointer on the bare middle of the app bar, so no card
        // shows the hover tint.
        QCursor::setPos(window->screen(), window->mapToGlobal(QPoint(window->width() / 2, 2)));
        QTimer::singleShot(300, window, [window, expressions, &evalFailed] {
            for (const QString &expression : expressions) {
                QQmlExpression run(qmlContext(window), window, expression);
                run.evaluate();
                if (run.hasError()) {
                    std::fprintf(stderr, "tunevault-screenshot: %s\n",
                                 qPrintable(run.error().toString()));
                    evalFailed = true;
                }
            }
        });
    }

    QTemporaryDir sampleRoot;
    if (parser.isSet(u"file-chooser"_s)
        && !openFileChooser(engine, window, chooserMode, makeSampleHome(sampleRoot.path()))) {
        return 2;
    }

    int exitCode = 0;
    QTimer::singleShot(parser.value(u"wait"_s).toInt(), &app, [&] {
        const QImage image = window->grabWindow();
        if (image.isNull() || !image.save(out)) {
            std::fprintf(stderr, "tunevault-screenshot: cannot write %s\n", qPrintable(out));
            exitCode = 2;
        }
        app.quit();
    });
    app.exec();
    return evalFailed ? 2 : exitCode;
}
