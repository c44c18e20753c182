// How large a song can be drawn on one screen: sizes, columns and the cut
// between sections, for a short, a medium and a very long song on a large
// and a small screen, checked against the layout itself.

#include "shell/FrameLoader.h"
#include "song/SheetFit.h"

#include <QGuiApplication>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal kRatio = 0.85;

// `sections` sections of `lines` chord lines each, with a blank line after
// every section, as songs are written.
QString song(int sections, int lines)
{
    QStringList text;
    for (int s = 0; s < sections; ++s) {
        text.append(u"## בית %1"_s.arg(s + 1));
        for (int l = 0; l < lines; ++l)
            text.append(u"[Am]ערב יורד על [F]הגבעות [G]הרחוקות [E7]שלום"_s);
        text.append(QString());
    }
    return text.join(u'\n');
}

ChordSheetLayout::Options base(const QString &text)
{
    ChordSheetLayout::Options options;
    options.text = text;
    return options;
}

qreal heightAt(const QString &text, qreal size, qreal width)
{
    ChordSheetLayout::Options options = base(text);
    options.fontSize = size;
    options.chordFontSize = kRatio * size;
    options.width = width;
    return ChordSheetLayout::layout(options).size().height();
}

qreal columnWidth(QSizeF area, qsizetype columns)
{
    return (area.width() - (columns - 1) * SheetFit::kColumnGap) / columns;
}

// Whether the song's sections, kept in order and whole, go into `count`
// columns of the area at `size`. Filling each column while the next section
// still fits needs the fewest columns there are, so this is the answer.
bool fitsIn(const QString &text, qreal size, int count, QSizeF area)
{
    const qreal width = columnWidth(area, count);
    int used = 0;
    QStringList column;
    for (const QString &section : SheetFit::sections(text)) {
        QStringList tried = column;
        tried.append(section);
        if (heightAt(tried.join(u'\n'), size, width) <= area.height()) {
            column = tried;
            continue;
        }
        if (heightAt(section, size, width) > area.height())
            return false;
        ++used;
        column = {section};
    }
    return used + (column.isEmpty() ? 0 : 1) <= count;
}

} // namespace

class TestSheetFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The bundled Rubik, loaded as the application loads it.
        FrameLoader::prepareApplication(*qobject_cast<QGuiApplication *>(qApp));
    }

    void sections_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("one header") << u"## א\nשורה"_s << QStringList{u"## א\nשורה"_s};
        QTest::newRow("text before the first header")
            << u"[Am]\n## א\nב\n\n## ג\nד\n"_s
            << QStringList{u"[Am]"_s, u"## א\nב\n"_s, u"## ג\nד\n"_s};
        QTest::newRow("no header") << u"א\nב"_s << QStringList{u"א\nב"_s};
        QTest::newRow("empty") << QString() << QStringList{QString()};
    }

    void sections()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QCOMPARE(SheetFit::sections(text), expected);
        QCOMPARE(SheetFit::sections(text).join(u'\n'), text);
    }

    // Whatever the song and screen: every column fits the height, and the
    // columns are cut between sections and give the song back in order.
    void fits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<int>("minSize"); // legible at a music stand
        QTest::addColumn<int>("columns");

        // The stage view's song area at 1920x1080 and 1280x800.
        const QSizeF large(1920, 1016);
        const QSizeF small(1280, 736);
        QTest::newRow("short 1920") << song(1, 4) << large << 60 << 1;
        QTest::newRow("short 1280") << song(1, 4) << small << 40 << 1;
        QTest::newRow("medium 1920") << song(6, 5) << large << 24 << 3;
        QTest::newRow("medium 1280") << song(6, 5) << small << 18 << 3;
        QTest::newRow("long 1920") << song(9, 5) << large << 16 << 3;
        QTest::newRow("long 1280") << song(9, 5) << small << 11 << 3;
    }

    void fits()
    {
        QFETCH(QString, text);
        QFETCH(QSizeF, area);
        QFETCH(int, minSize);
        QFETCH(int, columns);

        const SheetFit::Result result = SheetFit::fit(base(text), kRatio, area);
        QVERIFY(!result.scrolls);
        QVERIFY2(result.fontSize >= minSize, qPrintable(QString::number(result.fontSize)));
        QCOMPARE(result.columns.size(), columns);
        QCOMPARE(result.columns.join(u'\n'), text);
        const qreal width = columnWidth(area, result.columns.size());
        for (const QString &column : result.columns) {
            QVERIFY(column.startsWith(u"##"_s));
            QVERIFY(heightAt(column, result.fontSize, width) <= area.height());
        }
        // The largest: one pixel more fits in no number of columns, and at
        // this size fewer columns do not fit.
        for (int count = 1;
             count <= SheetFit::kMaxColumns && result.fontSize < SheetFit::kMaxFontSize; ++count)
            QVERIFY2(!fitsIn(text, result.fontSize + 1, count, area),
                     qPrintable(QString::number(count)));
        if (result.columns.size() > 1)
            QVERIFY(
                !fitsIn(text, result.fontSize, static_cast<int>(result.columns.size()) - 1, area));
    }

    // A short song is large on a big screen, in one column.
    void aShortSongIsLargeInOneColumn()
    {
        const SheetFit::Result result = SheetFit::fit(base(song(1, 4)), kRatio, {1920, 1016});
        QCOMPARE(result.columns.size(), 1);
        QVERIFY(result.fontSize >= 48);
    }

    // A medium song takes more than one column on a wide screen, at a size
    // larger than the stage view's default of 18.
    void aMediumSongTakesColumns()
    {
        const SheetFit::Result result = SheetFit::fit(base(song(6, 5)), kRatio, {1920, 1016});
        QVERIFY(result.columns.size() >= 2);
        QVERIFY(result.fontSize > 18);
    }

    // One section taller than the screen at the smallest size: nothing
    // fits; the whole song in one column as large as its widest line
    // allows, to scroll.
    void aVeryLongSongFitsTheWidthAndScrolls_data()
    {
        QTest::addColumn<QSizeF>("area");
        QTest::newRow("1920") << QSizeF(1920, 1016);
        QTest::newRow("1280") << QSizeF(1280, 736);
    }

    void aVeryLongSongFitsTheWidthAndScrolls()
    {
        QFETCH(QSizeF, area);
        const QString text = song(1, 200);
        const SheetFit::Result result = SheetFit::fit(base(text), kRatio, area);
        QVERIFY(result.scrolls);
        QCOMPARE(result.columns, QStringList{text});
        ChordSheetLayout::Options options = base(text);
        options.fontSize = result.fontSize;
        options.chordFontSize = kRatio * result.fontSize;
        QVERIFY(ChordSheetLayout::layout(options).naturalWidth() <= area.width());
        QVERIFY(result.fontSize > SheetFit::kMinFontSize);
        // And no larger: a pixel more and the widest line would wrap.
        options.fontSize += 1;
        options.chordFontSize = kRatio * options.fontSize;
        QVERIFY(result.fontSize == SheetFit::kMaxFontSize
                || ChordSheetLayout::layout(options).naturalWidth() > area.width());
    }
};

QTEST_MAIN(TestSheetFit)
#include "tst_sheet_fit.moc"
