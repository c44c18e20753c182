// The raw song text in a real TextArea (offscreen, Material, right to left,
// any QML warning a failure): chord marks carry the theme's format and follow
// a theme switch at once, every line runs in its own direction however it
// begins and whatever brought it in, the text stays the user's, and the
// arrow keys move the caret the way they point. Chord marks read left
// to right inside Hebrew through isolates the field holds and nothing that
// leaves it carries: the stored text, carets, the clipboard.

#include "editor/ChordMarkHighlighter.h"
#include "editor/ChordMarkIsolates.h"
#include "editor/RawEditorDocument.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Tunevault_AppPlugin)

using namespace Qt::StringLiterals;

namespace {

// An absolute range of the text and the format drawn over it.
struct FormattedRange
{
    int start = 0;
    int length = 0;
    QTextCharFormat format;
};

QList<FormattedRange> formattedRanges(const QTextDocument &document)
{
    QList<FormattedRange> ranges;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QList<QTextLayout::FormatRange> formats = block.layout()->formats();
        for (const QTextLayout::FormatRange &range : formats)
            ranges.append({block.position() + range.start, range.length, range.format});
    }
    return ranges;
}

QList<Qt::LayoutDirection> blockDirections(const QTextDocument &document)
{
    QList<Qt::LayoutDirection> directions;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        directions.append(block.textDirection());
    return directions;
}

// "RLR": right to left, left to right, right to left.
QList<Qt::LayoutDirection> directionsOf(QStringView letters)
{
    QList<Qt::LayoutDirection> directions;
    for (const QChar letter : letters)
        directions.append(letter == u'L' ? Qt::LeftToRight : Qt::RightToLeft);
    return directions;
}

bool near(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
        && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

int countNear(const QImage &image, QRgb colour, int tolerance)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (near(image.pixel(x, y), colour, tolerance))
                ++count;
        }
    }
    return count;
}

} // namespace

class TestRawEditorDocument : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem *field = nullptr;
    RawEditorDocument *raw = nullptr;

    QTextDocument &document() const
    {
        return *field->property("textDocument").value<QQuickTextDocument *>()->textDocument();
    }

    void setText(const QString &text, int caret = 0) { raw->loadText(text, caret); }
    QString text() const { return raw->storedText(); }
    // The field's own text: the stored one with its marks' isolates.
    QString shown() const { return field->property("text").toString(); }
    int caret() const { return field->property("cursorPosition").toInt(); }
    void placeCaret(int stored)
    {
        QVERIFY(field->setProperty("cursorPosition", raw->displayOffset(stored)));
    }
    void select(int storedStart, int storedEnd)
    {
        QVERIFY(QMetaObject::invokeMethod(field, "select",
                                          Q_ARG(int, raw->displayOffset(storedStart)),
                                          Q_ARG(int, raw->displayOffset(storedEnd))));
    }
    void type(const char *keys)
    {
        for (; *keys; ++keys)
            QTest::keyClick(window.get(), *keys);
    }
    // The field holds the isolates of exactly the stored text's marks, and
    // its caret rests outside every isolate pair.
    void verifySettled() const
    {
        QCOMPARE(shown(), ChordMarkIsolates::displayText(raw->storedText()));
        const QString display = shown();
        QCOMPARE(ChordMarkIsolates::settledOffset(display, caret()), caret());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(u"qrc:/"_s);
        QQmlComponent component(engine.get());
        component.setData(R"(
            import QtQuick
            import QtQuick.Controls
            import Tunevault.App
            Window {
                width: 600; height: 300; visible: true
                color: "white"
                LayoutMirroring.enabled: true
                LayoutMirroring.childrenInherit: true
                TextArea {
                    objectName: "field"
                    id: field
                    anchors.fill: parent
                    focus: true
                    font.pixelSize: 28
                    color: "black"
                    background: null
                    RawEditorDocument {
                        objectName: "raw"
                        id: raw
                        textArea: field
                    }
                    Keys.onPressed: (event) => {
                        if (event.matches(StandardKey.Copy)) {
                            raw.copy()
                            event.accepted = true
                            return
                        }
                        if (event.matches(StandardKey.Cut)) {
                            raw.cut()
                            event.accepted = true
                            return
                        }
                        if (raw.moveCaretByArrow(event.key, event.modifiers))
                            event.accepted = true
                    }
                }
            })",
                          QUrl(u"qrc:/raw_editor_probe.qml"_s));
        if (!component.isReady())
            qWarning() << component.errors();
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY(window);
        field = window->findChild<QQuickItem *>(u"field"_s);
        raw = window->findChild<RawEditorDocument *>(u"raw"_s);
        QVERIFY(field && raw);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QVERIFY(field->hasActiveFocus());
    }

    void init()
    {
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        raw->setDark(true);
    }

    // Each mark, brackets included, is bold in the theme's pair; a "[" left
    // open across a line break and the "]" after a mark stay plain.
    void marksCarryTheThemeFormat_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QRgb>("foreground");
        QTest::addColumn<QRgb>("background");

        QTest::newRow("dark") << true << QRgb(0xFF40C4FF) << QRgb(0x3340C4FF);
        QTest::newRow("light") << false << QRgb(0xFF1565C0) << QRgb(0x262196F3);
    }

    void marksCarryTheThemeFormat()
    {
        QFETCH(bool, dark);
        QFETCH(QRgb, foreground);
        QFETCH(QRgb, background);

        raw->setDark(dark);
        setText(u"שלום [Am]עולם\n[Am\n]\n[[C]][]"_s);

        const QList<FormattedRange> ranges = formattedRanges(document());
        QCOMPARE(ranges.size(), 3);
        // Brackets included, the isolates around them left plain.
        const QStringList expected = {u"[Am]"_s, u"[[C]"_s, u"[]"_s};
        for (qsizetype i = 0; i < ranges.size(); ++i) {
            const FormattedRange &range = ranges.at(i);
            QCOMPARE(shown().mid(range.start, range.length), expected.at(i));
            QCOMPARE(range.format.fontWeight(), int(QFont::Bold));
            QCOMPARE(range.format.foreground().color().rgba(), foreground);
            QCOMPARE(range.format.background().color().rgba(), background);
        }
    }

    // The switch recolours the marks at once, in the document and on
    // screen, without the text being touched.
    void themeSwitchRecoloursAtOnce()
    {
        const QString song = u"[Am]שלום [G]עולם"_s;
        setText(song);
        const QRgb darkText = ChordMarkHighlighter::kDarkText;
        const QRgb lightText = ChordMarkHighlighter::kLightText;
        QImage before = window->grabWindow();
        QVERIFY(countNear(before, darkText, 6) > 20);
        QCOMPARE(countNear(before, lightText, 6), 0);

        QVERIFY(raw->setProperty("dark", false));

        QCOMPARE(formattedRanges(document()).constFirst().format.foreground().color().rgba(),
                 lightText);
        QImage after = window->grabWindow();
        QVERIFY(countNear(after, lightText, 6) > 20);
        QCOMPARE(countNear(after, darkText, 6), 0);
        QCOMPARE(text(), song);
    }

    // Each line is laid out in the direction of its own first letter, the
    // chord marks not counted, and starts at that side's edge; a line with
    // no letter (chords alone, nothing) right to left, as the song.
    void eachLineRunsInItsOwnDirection_data()
    {
        QTest::addColumn<QString>("song");
        QTest::addColumn<QString>("directions"); // "R" or "L" a line

        QTest::newRow("starts with a chord") << u"[Am]שלום [G]עולם\n[C]\n[G]la"_s << u"RRL"_s;
        QTest::newRow("starts with latin") << u"abc\nשלום"_s << u"LR"_s;
        QTest::newRow("starts with hebrew") << u"שלום\n[Am]"_s << u"RR"_s;
        QTest::newRow("chords only") << u"[C] [G]\n[Am]"_s << u"RR"_s;
        QTest::newRow("an English verse in a Hebrew song")
            << u"## בית\n[Am]שלום\n\n## Verse\n[C]Hello [G]world, שלום"_s << u"RRRLL"_s;
        QTest::newRow("a Hebrew word after a Latin chord name") << u"[Bb]שלום [F]world"_s << u"R"_s;
        QTest::newRow("empty") << QString() << u"R"_s;
    }

    void eachLineRunsInItsOwnDirection()
    {
        QFETCH(QString, song);
        QFETCH(QString, directions);

        setText(song);

        QCOMPARE(text(), song);
        QCOMPARE(blockDirections(document()), directionsOf(directions));
        for (QTextBlock block = document().begin(); block.isValid(); block = block.next()) {
            if (block.text().isEmpty())
                continue;
            const QRectF line = block.layout()->lineAt(0).naturalTextRect();
            if (block.textDirection() == Qt::RightToLeft)
                QVERIFY2(qAbs(line.right() - document().textWidth()) < 1, qPrintable(block.text()));
            else
                QVERIFY2(line.left() < 1, qPrintable(block.text()));
        }
    }

    // Lines typed or pasted later take their own direction too, and a line
    // turns when its first letter changes.
    void linesBroughtInLaterTakeTheirOwnDirection()
    {
        setText(u"[Am]שלום"_s, 8);

        // Enter splits a right-to-left line; the new one turns with its
        // first letter.
        QTest::keyClick(window.get(), Qt::Key_Return);
        QCOMPARE(blockDirections(document()), directionsOf(u"RR"_s));
        QTest::keyClick(window.get(), Qt::Key_A);
        QCOMPARE(text(), u"[Am]שלום\na"_s);
        QCOMPARE(blockDirections(document()), directionsOf(u"RL"_s));

        QGuiApplication::clipboard()->setText(u"[C]x\nabc\n[G]"_s);
        QVERIFY(QMetaObject::invokeMethod(field, "paste"));
        const QString pasted = u"[Am]שלום\na[C]x\nabc\n[G]"_s;
        QCOMPARE(text(), pasted);
        QCOMPARE(blockDirections(document()), directionsOf(u"RLLR"_s));
        QCOMPARE(formattedRanges(document()).size(), 3);

        verifySettled();

        // A Hebrew word typed at the start of the Latin line turns it.
        QVERIFY(QMetaObject::invokeMethod(field, "insert", Q_ARG(int, raw->displayOffset(15)),
                                          Q_ARG(QString, u"שיר "_s)));
        QCOMPARE(text(), u"[Am]שלום\na[C]x\nשיר abc\n[G]"_s);
        QCOMPARE(blockDirections(document()), directionsOf(u"RLRR"_s));
    }

    // A document that already holds text when it is attached is highlighted
    // and turned right to left at once; detached, it keeps no colouring.
    void attachingAndDetaching()
    {
        setText(u"[Am]שלום\nabc"_s);
        QQuickTextDocument *textDocument = raw->textDocument();
        raw->setTextDocument(nullptr);
        QVERIFY(formattedRanges(document()).isEmpty());

        QTextBlockFormat automatic;
        automatic.setLayoutDirection(Qt::LayoutDirectionAuto);
        QTextCursor(&document()).setBlockFormat(automatic);
        document().clearUndoRedoStacks(); // as for a text just loaded
        QCOMPARE(document().begin().textDirection(), Qt::LeftToRight);

        RawEditorDocument second;
        second.setDark(false);
        second.setTextDocument(textDocument);
        QCOMPARE(blockDirections(document()), directionsOf(u"RL"_s));
        QCOMPARE(formattedRanges(document()).size(), 1);
        QCOMPARE(formattedRanges(document()).constFirst().format.foreground().color().rgba(),
                 ChordMarkHighlighter::kLightText);
        QCOMPARE(second.storedText(), u"[Am]שלום\nabc"_s);

        second.setTextDocument(nullptr);
        raw->setTextDocument(textDocument);
        QCOMPARE(formattedRanges(document()).size(), 1);
    }

    // Arrow Left and Right move the caret the way they point on screen: in
    // a Hebrew line, an English one, and an English word inside a Hebrew
    // line; Shift extends the selection; with Alt the key is not theirs.
    void arrowKeysMoveTheWayTheyPoint_data()
    {
        QTest::addColumn<QString>("song");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("selected");

        const int left = Qt::Key_Left;
        const int right = Qt::Key_Right;
        QTest::newRow("hebrew, left") << u"שלום"_s << 1 << left << 0 << 2 << QString();
        QTest::newRow("hebrew, right") << u"שלום"_s << 1 << right << 0 << 0 << QString();
        QTest::newRow("english, left") << u"Walking"_s << 1 << left << 0 << 0 << QString();
        QTest::newRow("english, right") << u"Walking"_s << 1 << right << 0 << 2 << QString();
        QTest::newRow("english word in a hebrew line")
            << u"שלום Walking"_s << 7 << left << 0 << 6 << QString();
        QTest::newRow("english line under a hebrew one")
            << u"[Am]שלום\n[C]Walking"_s << 14 << left << 0 << 13 << QString();
        QTest::newRow("shift selects, english")
            << u"Walking"_s << 3 << left << int(Qt::ShiftModifier) << 2 << u"l"_s;
        QTest::newRow("shift selects, hebrew")
            << u"שלום"_s << 1 << left << int(Qt::ShiftModifier) << 2 << u"ל"_s;
        QTest::newRow("alt is not the field's")
            << u"שלום"_s << 1 << left << int(Qt::AltModifier) << 1 << QString();
    }
    void arrowKeysMoveTheWayTheyPoint()
    {
        QFETCH(QString, song);
        QFETCH(int, caret);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, expected);
        QFETCH(QString, selected);
        setText(song, caret);
        QTest::keyClick(window.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(raw->storedCaret(), expected);
        QCOMPARE(field->property("selectedText").toString(), selected);
        QCOMPARE(text(), song);
    }

    // Through a Hebrew line with a chord mark: each press passes one stored
    // character (the invisible isolates stepped over), every place is
    // reached, and the caret stops at each end.
    void arrowKeysCrossAMark()
    {
        const QString song = u"א[C]בג"_s;
        setText(song, 0);
        QList<int> seen;
        for (int press = 0; press < 8; ++press) {
            QTest::keyClick(window.get(), Qt::Key_Left);
            verifySettled();
            seen.append(raw->storedCaret());
        }
        QCOMPARE(seen, (QList<int>{1, 2, 3, 4, 5, 6, 6, 6}));
        for (int press = 0; press < 8; ++press) {
            QTest::keyClick(window.get(), Qt::Key_Right);
            verifySettled();
        }
        QCOMPARE(raw->storedCaret(), 0);
        QCOMPARE(text(), song);
    }

    // Loaded into a Hebrew line, a chord mark's characters are laid out left
    // to right in their own order, while the stored text stays as it was.
    void chordMarkReadsLeftToRight()
    {
        const QString song = u"שלום [F#m7/C#]עולם"_s;
        QSignalSpy stored(raw, &RawEditorDocument::storedTextChanged);
        setText(song, 3);

        QCOMPARE(text(), song);
        QCOMPARE(raw->storedCaret(), 3);
        QCOMPARE(stored.count(), 0); // loading is no edit
        verifySettled();

        const QTextBlock block = document().begin();
        const QTextLine line = block.layout()->lineAt(0);
        const int start = raw->displayOffset(5) + 1; // the "["
        const int end = start + int(QStringView(u"[F#m7/C#]").size());
        QCOMPARE(shown().mid(start, end - start), u"[F#m7/C#]"_s);
        // Each boundary inside the mark lies right of the one before it.
        for (int position = start + 1; position < end - 1; ++position) {
            QVERIFY2(line.cursorToX(position) < line.cursorToX(position + 1),
                     qPrintable(u"at %1"_s.arg(position)));
        }

        // The same text laid out right to left without the isolates breaks
        // that order, which is what they are there for.
        QTextLayout bare(song, document().defaultFont());
        QTextOption rightToLeft;
        rightToLeft.setTextDirection(Qt::RightToLeft);
        bare.setTextOption(rightToLeft);
        bare.beginLayout();
        QTextLine bareLine = bare.createLine();
        bare.endLayout();
        bool ordered = true;
        for (int position = 6; position < 13; ++position)
            ordered = ordered && bareLine.cursorToX(position) < bareLine.cursorToX(position + 1);
        QVERIFY(!ordered);
    }

    // Typing inside a mark and after it, closing a new mark and breaking
    // one: the stored text and caret follow the stored characters, one
    // notification per key, the isolates always around the current marks.
    void typingKeepsMarksIsolated()
    {
        setText(u"שלום [F#m7/C#]עולם"_s);
        QSignalSpy stored(raw, &RawEditorDocument::storedTextChanged);

        placeCaret(8); // after "[F#"
        type("b");
        QCOMPARE(text(), u"שלום [F#bm7/C#]עולם"_s);
        QCOMPARE(raw->storedCaret(), 9);
        QCOMPARE(stored.count(), 1);
        verifySettled();

        placeCaret(15); // after the "]"
        type("x");
        QCOMPARE(text(), u"שלום [F#bm7/C#]xעולם"_s);
        QCOMPARE(raw->storedCaret(), 16);
        QCOMPARE(stored.count(), 2);
        verifySettled();

        // A "]" typed inside the mark closes it there.
        placeCaret(8);
        type("]");
        QCOMPARE(text(), u"שלום [F#]bm7/C#]xעולם"_s);
        QCOMPARE(raw->storedCaret(), 9);
        verifySettled();
        QCOMPARE(shown().count(QChar(ChordMarkIsolates::kLeftToRightIsolate)), 1);

        // A mark typed at the end, key by key.
        placeCaret(int(text().size()));
        type("[G");
        QCOMPARE(shown().count(QChar(ChordMarkIsolates::kLeftToRightIsolate)), 1);
        type("]");
        QCOMPARE(text(), u"שלום [F#]bm7/C#]xעולם[G]"_s);
        QCOMPARE(raw->storedCaret(), int(text().size()));
        QCOMPARE(shown().count(QChar(ChordMarkIsolates::kLeftToRightIsolate)), 2);
        verifySettled();
        QCOMPARE(stored.count(), 6);
        const QList<FormattedRange> ranges = formattedRanges(document());
        QCOMPARE(ranges.size(), 2);
        QCOMPARE(shown().mid(ranges.at(0).start, ranges.at(0).length), u"[F#]"_s);
        QCOMPARE(shown().mid(ranges.at(1).start, ranges.at(1).length), u"[G]"_s);
    }

    // Backspace after a mark and Delete before it take the bracket the user
    // sees, not the isolate beside it; the broken mark loses its isolates.
    void deletingNextToAMark_data()
    {
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("caretAfter");

        QTest::newRow("backspace after") << 10 << int(Qt::Key_Backspace) << u"אב [Am7(bאב"_s << 9;
        QTest::newRow("delete before") << 3 << int(Qt::Key_Delete) << u"אב Am7(b]אב"_s << 3;
        QTest::newRow("backspace before") << 3 << int(Qt::Key_Backspace) << u"אב[Am7(b]אב"_s << 2;
        QTest::newRow("delete after") << 10 << int(Qt::Key_Delete) << u"אב [Am7(b]ב"_s << 10;
    }

    void deletingNextToAMark()
    {
        QFETCH(int, caret);
        QFETCH(int, key);
        QFETCH(QString, after);
        QFETCH(int, caretAfter);
        const QString song = u"אב [Am7(b]אב"_s;
        setText(song, caret);

        QTest::keyClick(window.get(), Qt::Key(key));

        QCOMPARE(text(), after);
        QCOMPARE(raw->storedCaret(), caretAfter);
        verifySettled();
    }

    // A caret put between an isolate and its bracket (a click, Up or Down)
    // moves to where typing cannot split them.
    void caretNeverRestsInsideAPair()
    {
        setText(u"א[C]ב"_s);
        QVERIFY(field->setProperty("cursorPosition", 2)); // isolate | "["
        QCOMPARE(caret(), 1);
        QVERIFY(field->setProperty("cursorPosition", 5)); // "]" | pop
        QCOMPARE(caret(), 6);
        QCOMPARE(raw->storedCaret(), 4);
        type("x");
        QCOMPARE(text(), u"א[C]xב"_s);
    }

    // A paste, a deletion across a mark and typing: each state the stored
    // text it should be, reported once, the isolates settled.
    void pasteDeleteAndType()
    {
        const QString song = u"שלום [F#m7/C#]עולם"_s;
        setText(song, int(song.size()));
        QSignalSpy stored(raw, &RawEditorDocument::storedTextChanged);
        QStringList states = {song};
        QList<int> carets = {int(song.size())};

        // The pasted text holds an isolate of its own, which is dropped.
        QGuiApplication::clipboard()->setText(u"\n[Am]אבג \u2067[D7]דה"_s);
        QVERIFY(QMetaObject::invokeMethod(field, "paste"));
        states << song + u"\n[Am]אבג [D7]דה"_s;
        carets << int(states.last().size());
        QCOMPARE(text(), states.last());
        QCOMPARE(raw->storedCaret(), carets.last());
        QCOMPARE(formattedRanges(document()).size(), 3);
        verifySettled();

        // From inside "שלום" to inside "עולם", across the whole mark.
        select(2, 16);
        QTest::keyClick(window.get(), Qt::Key_Delete);
        states << u"של"_s + states.last().mid(16);
        carets << 2;
        QCOMPARE(text(), states.last());
        QCOMPARE(raw->storedCaret(), 2);
        verifySettled();

        // Each key is a step of its own, a mark forming on the last.
        const QString rest = states.last().mid(2);
        type("[");
        states << u"של["_s + rest;
        type("E");
        states << u"של[E"_s + rest;
        type("]");
        states << u"של[E]"_s + rest;
        QCOMPARE(text(), states.last());
        QCOMPARE(raw->storedCaret(), 5);
        verifySettled();
        QCOMPARE(stored.count(), 5);

        const QList<FormattedRange> ranges = formattedRanges(document());
        QCOMPARE(ranges.size(), 3);
        QCOMPARE(shown().mid(ranges.at(0).start, ranges.at(0).length), u"[E]"_s);
    }

    // Copy and Cut, by key and by call, put the stored text on the clipboard;
    // a cut is one edit of the user's.
    void clipboardGetsTheStoredText()
    {
        const QString song = u"שלום [F#m7/C#]עולם [G]"_s;
        setText(song);
        QSignalSpy stored(raw, &RawEditorDocument::storedTextChanged);

        select(3, 16);
        QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"ם [F#m7/C#]עו"_s);
        QGuiApplication::clipboard()->clear();
        raw->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), u"ם [F#m7/C#]עו"_s);
        QCOMPARE(stored.count(), 0);

        select(14, int(song.size()));
        QTest::keyClick(window.get(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"עולם [G]"_s);
        QCOMPARE(text(), u"שלום [F#m7/C#]"_s);
        QCOMPARE(raw->storedCaret(), 14);
        QCOMPARE(stored.count(), 1);
        verifySettled();
    }
};

QTEST_MAIN(TestRawEditorDocument)
#include "tst_raw_editor_document.moc"
