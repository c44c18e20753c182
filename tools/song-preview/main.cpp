// tunevault-song-preview [--song FILE] [--out DIR] [--widths W,...]
//                        [--sizes F,...] [--transpose N] [--text-scale S]
//
// Draws a chord-marked song with ChordSheetItem to PNG files, one per
// theme, width and lyric size, for looking at: DIR/song-<theme>-w<W>-f<F>.png.
// Chords are drawn at 0.85 × the lyric size, as the performance screen
// draws them; size 16 draws them at 14, as the editor's preview does.
// Without --song it draws the sample song beside this file (titles, a chord
// on every syllable, Hebrew with Latin, slash chords, lines that wrap).
//
// The sheet is painted by QPainter in either case, so the offscreen
// platform (the default here) gives the same picture as a screen.

#include "TunevaultPlugins.h"
#include "shell/FrameLoader.h"
#include "song/ChordSheetItem.h"
#include "theme/ThemeController.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QtMath>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

QList<qreal> numbers(const QString &list)
{
    QList<qreal> values;
    for (const QString &part : list.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qreal value = part.trimmed().toDouble(&ok);
        if (ok && value > 0)
            values.append(value);
    }
    return values;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    FrameLoader::prepareApplication(app);

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({u"song"_s, u"A chord-marked song text (UTF-8)."_s, u"file"_s,
                      u":/song-preview/sample-song.txt"_s});
    parser.addOption({u"out"_s, u"Folder for the PNG files."_s, u"dir"_s, u"song-preview"_s});
    parser.addOption({u"widths"_s, u"Widths in logical pixels."_s, u"list"_s, u"360,720,1200"_s});
    parser.addOption({u"sizes"_s, u"Lyric sizes in logical pixels."_s, u"list"_s, u"16,28"_s});
    parser.addOption({u"transpose"_s, u"Semitones for display."_s, u"n"_s, u"0"_s});
    parser.addOption({u"text-scale"_s, u"Application text scale."_s, u"scale"_s, u"1.0"_s});
    parser.process(app);

    QFile file(parser.value(u"song"_s));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "tunevault-song-preview: cannot read %s\n",
                     qPrintable(file.fileName()));
        return 2;
    }
    const QString song = QString::fromUtf8(file.readAll());
    const QList<qreal> widths = numbers(parser.value(u"widths"_s));
    const QList<qreal> sizes = numbers(parser.value(u"sizes"_s));
    const QDir out(parser.value(u"out"_s));
    if (widths.isEmpty() || sizes.isEmpty() || !QDir().mkpath(out.path())) {
        std::fputs("tunevault-song-preview: no widths, no sizes or no output folder\n", stderr);
        return 2;
    }

    ThemeController *theme = ThemeController::instance();
    theme->setTextScale(parser.value(u"text-scale"_s).toDouble());

    QQmlApplicationEngine engine;
    engine.addImportPath(u"qrc:/"_s);
    engine.loadData("import QtQuick\nimport Tunevault.App\n"
                    "Window {\n"
                    "  width: 400; height: 400\n"
                    "  color: Theme.scaffoldBackground\n"
                    "  LayoutMirroring.enabled: true\n"
                    "  LayoutMirroring.childrenInherit: true\n"
                    "  ChordSheetItem {\n"
                    "    objectName: \"sheet\"\n"
                    "    chordColor: Theme.chordColor\n"
                    "    textColor: Theme.onBackground\n"
                    "    textScale: Theme.textScale\n"
                    "  }\n"
                    "}\n");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    auto *sheet = window ? window->findChild<ChordSheetItem *>(u"sheet"_s) : nullptr;
    if (!sheet) {
        std::fputs("tunevault-song-preview: the preview window could not be built\n", stderr);
        return 2;
    }
    sheet->setText(song);
    sheet->setTransposeSteps(parser.value(u"transpose"_s).toInt());
    window->show();

    for (const bool dark : {true, false}) {
        theme->setDark(dark);
        theme->finishTransition();
        for (const qreal size : sizes) {
            sheet->setFontSize(size);
            sheet->setChordFontSize(qFuzzyCompare(size, 16.0) ? 14 : 0.85 * size);
            for (const qreal width : widths) {
                sheet->setWidth(width);
                sheet->setHeight(sheet->implicitHeight());
                window->resize(qRound(width), qCeil(sheet->implicitHeight()));
                QCoreApplication::processEvents();
                const QImage image = window->grabWindow();
                const QString name =
                    out.filePath(u"song-%1-w%2-f%3.png"_s.arg(dark ? u"dark"_s : u"light"_s)
                                     .arg(qRound(width))
                                     .arg(qRound(size)));
                if (image.isNull() || !image.save(name)) {
                    std::fprintf(stderr, "tunevault-song-preview: cannot write %s\n",
                                 qPrintable(name));
                    return 2;
                }
                std::printf("%s\n", qPrintable(name));
            }
        }
    }
    return 0;
}
