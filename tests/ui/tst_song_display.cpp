// The song display pieces in a real window (offscreen, right to left, the
// Material style, any QML warning a failure): the song renderer draws its
// chords where the layout put them and follows its properties; the song
// card shows its chip row and selection mark by the rules and reports taps;
// the tag chip takes its colours from TagColors.

#include "TunevaultPlugins.h"
#include "shell/FrameLoader.h"
#include "song/ChordSheetItem.h"
#include "song/TagColors.h"
#include "theme/ThemeController.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Song text with a line starting with "##", chord marks in square brackets before words (slash
// chords among them), a line with no chords and a run of marks with no text between them; each
// copy holds 16 chord marks.
const QString kSong = u"## פזמון\n"
                      "[Am]שלום [G]עולם [F#m7/C#]אני הולך [E]אל הים\n"
                      "[C]הרוח [G/B]מנשבת [Am]מעל [Em]הגבעות [F]הירוקות [C]ואני [Dm]שר [G]לה\n"
                      "\n"
                      "אני הולך לבד בלי אקורדים בכלל\n"
                      "[C]לה [G]לה [Am][F]לה"_s;

// A pixel counts as chord ink when red is above 180 and green and blue are both below 90; this
// tolerates the blend of a #FF0000 chord into the background at glyph edges.
bool isRed(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

// Only direct children are counted, matched by class-name prefix because a QML type's C++ class
// name carries a generated suffix after the type name, so chips nested deeper are missed.
int countChildren(QQuickItem *parent, const char *typeName)
{
    int count = 0;
    const QList<QQuickItem *> children = parent->childItems();
    for (QQuickItem *child : children) {
        if (QString::fromLatin1(child->metaObject()->className())
                .startsWith(QLatin1String(typeName)))
            ++count;
    }
    return count;
}

} // namespace

// One engine and one mirrored window serve the whole run; each test places a single item into it,
// and cleanup destroys that item before the next test.
class TestSongDisplay : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow *window = nullptr;
    // Owned here rather than by the window, so resetting it deletes the previous probe item.
    std::unique_ptr<QQuickItem> item;

    // Builds one item from QML and puts it into the window.
    QQuickItem *place(const QString &qml)
    {
        // The three imports are prepended to every snippet; the URL only names the component for
        // errors and relative lookups.
        QQmlComponent component(engine.get());
        component.setData(
            (u"import QtQuick\nimport Tunevault.App\nimport Tunevault.Ui\n"_s + qml).toUtf8(),
            QUrl(u"qrc:/song_display_probe.qml"_s));
        // Errors go out through qWarning, which the fail-on-warning filter turns into a failure;
        // create then yields null and callers' QVERIFY catches it.
        if (!component.isReady())
            qWarning() << component.errors();
        // reset deletes the item from the previous place call before the new one is kept.
        item.reset(qobject_cast<QQuickItem *>(component.create()));
        if (item)
            item->setParentItem(window->contentItem());
        return item.get();
    }

    QQuickItem *named(const QString &name) const
    {
        // findChild searches recursively by objectName; with nothing placed the result is null.
        return item ? item->findChild<QQuickItem *>(name) : nullptr;
    }

    QQuickItem *chipRow() const { return named(u"songCardChips"_s); }

private Q_SLOTS:
    void initTestCase()
    {
        // Repeated in init, because a fail-on-warning filter lasts only for the current test
        // function.
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        FrameLoader::prepareApplication(*qobject_cast<QGuiApplication *>(qApp));
        ThemeController::instance()->setDark(false);
        ThemeController::instance()->finishTransition();

        engine = std::make_unique<QQmlApplicationEngine>();
        // Lets the Tunevault QML modules resolve from the resources.
        engine->addImportPath(u"qrc:/"_s);
        // The window is 1400 high so several tiles of the long sheet fit in one grab, and
        // mirroring makes every placed item lay out right to left.
        engine->loadData("import QtQuick\nimport QtQuick.Controls\nimport Tunevault.App\n"
                         "ApplicationWindow {\n"
                         "  width: 640; height: 1400; visible: true\n"
                         "  color: Theme.scaffoldBackground\n"
                         "  LayoutMirroring.enabled: true\n"
                         "  LayoutMirroring.childrenInherit: true\n"
                         "}\n");
        QCOMPARE(engine->rootObjects().size(), 1);
        window = qobject_cast<QQuickWindow *>(engine->rootObjects().constFirst());
        QVERIFY(window);
        // grabWindow needs an exposed window to return rendered pixels.
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    void init() { QTest::failOnWarning(QRegularExpression(u".*"_s)); }

    void cleanup() { item.reset(); }

    // The renderer sizes itself by the layout and paints every chord inside
    // the box the layout gave it, across tile seams too.
    void rendererPaintsTheLaidOutSheet()
    {
        QString song;
        // Eight copies make the sheet taller than one tile.
        for (int i = 0; i < 8; ++i)
            song += kSong + u'\n';
        auto *renderer = qobject_cast<ChordSheetItem *>(
            place(u"ChordSheetItem { width: 420; fontSize: 22; chordFontSize: 19;"
                  " chordColor: \"#FF0000\"; textColor: Theme.onBackground;"
                  " textScale: Theme.textScale }"_s));
        QVERIFY(renderer);
        renderer->setText(song);

        const ChordSheetLayout &sheet = renderer->sheet();
        // The implicit size is the layout's own: height from the laid-out sheet, width from its
        // unwrapped natural width, which exceeds 420, so lines wrap within the 420 px item.
        QCOMPARE(renderer->implicitHeight(), sheet.size().height());
        QCOMPARE(renderer->implicitWidth(), sheet.naturalWidth());
        QVERIFY(sheet.naturalWidth() > 420);
        QVERIFY(renderer->sheetWidth() <= 420);
        QVERIFY2(sheet.size().height() > ChordSheetItem::kTileHeight,
                 "the sheet should span more than one tile");

        // Without an explicit height the item has none, and nothing of the sheet would be drawn.
        renderer->setHeight(renderer->implicitHeight());
        const QImage image = window->grabWindow();
        QVERIFY(!image.isNull());
        // Run rectangles are in sheet coordinates and the sheet sits against the right edge, so
        // they shift by the slack; e.g. width 420 and sheetWidth 400 shift every run 20 px right.
        const qreal left = renderer->width() - renderer->sheetWidth();
        int chords = 0;
        for (const SheetRun &run : sheet.runs()) {
            if (run.kind != SheetRun::Kind::Chord)
                continue;
            // toAlignedRect rounds outward, so a box never loses a partly covered pixel.
            const QRect box = run.rect.translated(left, 0).toAlignedRect();
            // Stopping at the first run below the grab relies on chord runs coming in
            // top-to-bottom order.
            if (box.bottom() >= image.height())
                break;
            bool inked = false;
            for (int y = box.top(); y <= box.bottom() && !inked; ++y) {
                for (int x = box.left(); x <= box.right() && !inked; ++x)
                    inked = isRed(image.pixel(x, y));
            }
            QVERIFY2(inked,
                     qPrintable(u"no chord ink for %1 at %2,%3"_s.arg(run.text).arg(box.x()).arg(
                         box.y())));
            ++chords;
        }
        // More than 20 means checking went past the first copy's 16 chords, into rows drawn on
        // later tiles.
        QVERIFY(chords > 20);
    }

    void rendererLaysOutAgainOnEveryChange()
    {
        auto *renderer = qobject_cast<ChordSheetItem *>(
            place(u"ChordSheetItem { width: 600; text: \"[Am]שלום [G]עולם\" }"_s));
        QVERIFY(renderer);
        // Counts layouts, so colour changes can be checked for not laying out again.
        QSignalSpy relaid(renderer, &ChordSheetItem::sheetChanged);
        const qreal oneLine = renderer->implicitHeight();

        renderer->setText(u"[Am]שלום [G]עולם\n[C]לה"_s);
        QVERIFY(renderer->implicitHeight() > oneLine);
        const qreal twoLines = renderer->implicitHeight();

        renderer->setFontSize(32);
        QVERIFY(renderer->implicitHeight() > twoLines);

        renderer->setTransposeSteps(2);
        // Two half-tones up turn the first chord, Am, into Bm.
        QCOMPARE(renderer->sheet().runs().constFirst().text, u"Bm"_s);

        const qreal wide = renderer->implicitHeight();
        // At 90 px the two lines must wrap into more rows.
        renderer->setWidth(90);
        QVERIFY(renderer->implicitHeight() > wide);
        QVERIFY(renderer->sheetWidth() <= 90);

        const int layouts = relaid.count();
        renderer->setChordColor(Qt::green);
        renderer->setTextColor(Qt::blue);
        // Colour setters repaint only; the sheet is not laid out again, so the count stays the
        // same.
        QCOMPARE(relaid.count(), layouts);
    }

    // Without a width of its own the renderer takes its natural width: no
    // line wraps.
    void rendererWithoutWidthTakesItsNaturalWidth()
    {
        auto *renderer = qobject_cast<ChordSheetItem *>(
            place(u"ChordSheetItem { text: \"[Am]שלום [G]עולם [F]ועוד\" }"_s));
        QVERIFY(renderer);
        QCOMPARE(renderer->width(), renderer->sheet().naturalWidth());
        QCOMPARE(renderer->sheetWidth(), renderer->width());
        // Every entry of the first row is on sub-row 0: nothing was wrapped onto a second row.
        QCOMPARE(renderer->sheet().rows().constFirst().blockRows, (QList<int>{0, 0, 0}));
    }

    void rendererDefaultsToAmberChords()
    {
        auto *renderer = qobject_cast<ChordSheetItem *>(place(u"ChordSheetItem {}"_s));
        QVERIFY(renderer);
        // ARGB: fully opaque, red FF, green C1, blue 07.
        QCOMPARE(renderer->chordColor(), QColor::fromRgba(0xFFFFC107));
    }

    // The chip row: tags first, then every version, but only when there are
    // tags or more than one version.
    void cardChipRow_data()
    {
        QTest::addColumn<QString>("tags");
        QTest::addColumn<QString>("versions");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("tagChips");
        QTest::addColumn<int>("versionChips");

        // One version and no tags gives no chips at all, so the row is hidden.
        QTest::newRow("no tags, one version") << u"[]"_s << u"[\"רגיל\"]"_s << false << 0 << 0;
        QTest::newRow("no tags, two versions")
            << u"[]"_s << u"[\"רגיל\", \"קל\"]"_s << true << 0 << 2;
        QTest::newRow("tags, one version")
            << u"[{name: \"שמח\", color: \"#FFEB3B\"}, {name: \"ישן\", color: \"\"}]"_s
            << u"[\"רגיל\"]"_s << true << 2 << 1;
        // A tag object with no colour key still becomes a chip.
        QTest::newRow("tag without colour field")
            << u"[{name: \"שמח\"}]"_s << u"[]"_s << true << 1 << 0;
        QTest::newRow("nothing") << u"[]"_s << u"[]"_s << false << 0 << 0;
    }

    void cardChipRow()
    {
        QFETCH(QString, tags);
        QFETCH(QString, versions);
        QFETCH(bool, shown);
        QFETCH(int, tagChips);
        QFETCH(int, versionChips);

        // tags and versions are JavaScript literals pasted straight into the QML text.
        QVERIFY(place(u"SongCard { width: 400; title: \"שיר\"; artist: \"אמן\"; tags: %1;"
                      " versionNames: %2 }"_s.arg(tags, versions)));
        QQuickItem *row = chipRow();
        QVERIFY(row);
        // isVisible is false also when an ancestor is hidden, so this checks what is actually
        // shown.
        QCOMPARE(row->isVisible(), shown);
        QCOMPARE(countChildren(row, "TagChip"), tagChips);
        QCOMPARE(countChildren(row, "VersionChip"), versionChips);
    }

    void cardLeavesOutAnEmptyArtist()
    {
        QVERIFY(place(u"SongCard { width: 400; title: \"שיר\" }"_s));
        QVERIFY(!named(u"songCardArtist"_s)->isVisible());
        QVERIFY(named(u"songCardTitle"_s)->isVisible());
    }

    void cardSelection_data()
    {
        QTest::addColumn<bool>("selectionMode");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("mark"); // "", "empty" or "checked"

        QTest::newRow("not selecting") << false << false << QString();
        QTest::newRow("selecting, not selected") << true << false << u"empty"_s;
        QTest::newRow("selecting, selected") << true << true << u"checked"_s;
    }

    void cardSelection()
    {
        QFETCH(bool, selectionMode);
        QFETCH(bool, selected);
        QFETCH(QString, mark);

        QQuickItem *card = place(u"SongCard { width: 400; title: \"שיר\"; selectionMode: %1;"
                                 " selected: %2 }"_s.arg(selectionMode ? u"true"_s : u"false"_s,
                                                         selected ? u"true"_s : u"false"_s));
        QVERIFY(card);
        QQuickItem *selectionMark = named(u"selectionMark"_s);
        // The mark exists in every row but shows only in selection mode.
        QCOMPARE(selectionMark->isVisible(), !mark.isEmpty());
        if (!mark.isEmpty()) {
            QCOMPARE(named(u"checkedMark"_s)->isVisible(), mark == u"checked");
            QCOMPARE(named(u"emptyMark"_s)->isVisible(), mark == u"empty");
        }
        // The mark takes the start (right) edge; without it the title does.
        // Layouts place their items on the next frame.
        QQuickItem *title = named(u"songCardTitle"_s);
        const auto titleRight = [&] {
            // The title's end edge in card coordinates; mirrored, that is its right edge.
            return title->mapToItem(card, QPointF(title->width(), 0)).x();
        };
        if (mark.isEmpty()) {
            // Without a mark, the title reaches to within 24 px of the card's right edge.
            QTRY_VERIFY(titleRight() > card->width() - 24);
        } else {
            // With a mark, the mark starts right of the title, and the title still ends in the
            // card's right half.
            QTRY_VERIFY(selectionMark->mapToItem(card, QPointF(0, 0)).x() > titleRight());
            QVERIFY(titleRight() > card->width() / 2);
        }

        const QColor primary = ThemeController::instance()->primary();
        const QColor background = card->property("color").value<QColor>();
        if (selected) {
            // rgb() drops alpha, so the hue must equal primary while the alpha alone is checked to
            // be 0.15, within 0.01.
            QCOMPARE(background.rgb(), primary.rgb());
            QVERIFY(std::abs(background.alphaF() - 0.15) < 0.01);
        } else {
            // Full QColor comparison, alpha included: an unselected card is exactly the surface
            // colour.
            QCOMPARE(background, ThemeController::instance()->surface());
        }
    }

    void cardReportsTapAndLongPress()
    {
        QQuickItem *card = place(u"SongCard { width: 400; title: \"שיר\" }"_s);
        QVERIFY(card);
        card->setY(20);
        // The string form of SIGNAL is used because these signals are declared in QML and have no
        // C++ member to point to.
        QSignalSpy tapped(card, SIGNAL(tapped()));
        QSignalSpy longPressed(card, SIGNAL(longPressed()));
        const QPoint centre =
            card->mapToScene(QPointF(card->width() / 2, card->height() / 2)).toPoint();

        // A quick click is a tap and must not count as a long press.
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre);
        QCOMPARE(tapped.count(), 1);
        QCOMPARE(longPressed.count(), 0);

        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, centre);
        // Holding the button past the long-press delay fires it while still pressed; QTRY waits
        // for that timer.
        QTRY_COMPARE(longPressed.count(), 1);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, centre);
        // The release that ends a long press must not add a tap.
        QCOMPARE(tapped.count(), 1);
    }

    void tagChipTakesItsColours_data()
    {
        QTest::addColumn<QString>("tagColor");
        QTest::newRow("light") << u"#FFEB3B"_s;
        QTest::newRow("dark") << u"#1E88E5"_s;
        QTest::newRow("none") << u"red"_s;
    }

    void tagChipTakesItsColours()
    {
        QFETCH(QString, tagColor);
        QQuickItem *chip = place(u"TagChip { name: \"שמח\"; tagColor: \"%1\" }"_s.arg(tagColor));
        QVERIFY(chip);
        const QColor primary = ThemeController::instance()->primary();
        // The expected colours come from the same TagColors functions with the theme primary, so
        // this checks that the chip uses them, not any particular palette.
        QCOMPARE(chip->property("color").value<QColor>(), TagColors::chipFill(tagColor, primary));
        QCOMPARE(named(u"tagChipLabel"_s)->property("color").value<QColor>(),
                 TagColors::chipText(tagColor, primary));
        // The chip is wider than its label, leaving room around the text.
        QVERIFY(chip->implicitWidth() > named(u"tagChipLabel"_s)->implicitWidth());
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSongDisplay)
#include "tst_song_display.moc"
