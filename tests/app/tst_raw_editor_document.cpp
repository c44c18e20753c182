// The raw song text in a real TextArea (offscreen, Material, right to left,
// any QML warning a failure): chord marks carry the theme's format and follow
// a theme switch at once, every line runs right to left however it begins
// and whatever brought it in, the text and its history stay the user's, and
// the arrow keys move the caret by the editor's rule.

#include "editor/ChordMarkHighlighter.h"
#include "editor/RawEditorDocument.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QQuickWindow>
#include <QRegularExpression>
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

    void setText(const QString &text) { QVERIFY(field->setProperty("text", text)); }
    QString text() const { return field->property("text").toString(); }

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
                        textDocument: field.textDocument
                    }
                    Keys.onPressed: (event) => {
                        const caret = raw.caretForArrowKey(event.key, event.modifiers,
                            field.cursorPosition, field.selectionStart, field.selectionEnd,
                            field.length)
                        if (caret >= 0) {
                            field.cursorPosition = caret
                            event.accepted = true
                        }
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
        const QList<QPair<int, int>> expected = {{5, 4}, {20, 4}, {25, 2}};
        for (qsizetype i = 0; i < ranges.size(); ++i) {
            const FormattedRange &range = ranges.at(i);
            QCOMPARE(qMakePair(range.start, range.length), expected.at(i));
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

    // Whatever the first letter of the text or of a line, every line is laid
    // out right to left and starts at the right edge.
    void everyLineRunsRightToLeft_data()
    {
        QTest::addColumn<QString>("song");

        QTest::newRow("starts with a chord") << u"[Am]שלום [G]עולם\n[C]\n[G]la"_s;
        QTest::newRow("starts with latin") << u"abc\nשלום"_s;
        QTest::newRow("starts with hebrew") << u"שלום\n[Am]"_s;
        QTest::newRow("chords only") << u"[C] [G]\n[Am]"_s;
        QTest::newRow("empty") << QString();
    }

    void everyLineRunsRightToLeft()
    {
        QFETCH(QString, song);

        setText(song);

        QCOMPARE(text(), song);
        const QList<Qt::LayoutDirection> directions = blockDirections(document());
        QCOMPARE(directions, QList<Qt::LayoutDirection>(directions.size(), Qt::RightToLeft));
        for (QTextBlock block = document().begin(); block.isValid(); block = block.next()) {
            if (block.text().isEmpty())
                continue;
            const QRectF line = block.layout()->lineAt(0).naturalTextRect();
            QVERIFY2(qAbs(line.right() - document().textWidth()) < 1, qPrintable(block.text()));
        }
        // Setting the direction is no step of the user's to undo.
        QCOMPARE(field->property("canUndo").toBool(), false);
    }

    // Lines typed or pasted later run right to left too, and undo and redo
    // go through the user's edits only.
    void linesBroughtInLaterRunRightToLeft()
    {
        setText(u"[Am]שלום"_s);
        QVERIFY(field->setProperty("cursorPosition", 8));

        QTest::keyClick(window.get(), Qt::Key_Return);
        QTest::keyClick(window.get(), Qt::Key_A);
        QCOMPARE(text(), u"[Am]שלום\na"_s);

        QGuiApplication::clipboard()->setText(u"[C]x\nabc\n[G]"_s);
        QVERIFY(QMetaObject::invokeMethod(field, "paste"));
        const QString pasted = u"[Am]שלום\na[C]x\nabc\n[G]"_s;
        QCOMPARE(text(), pasted);
        QCOMPARE(blockDirections(document()), QList<Qt::LayoutDirection>(4, Qt::RightToLeft));
        QCOMPARE(formattedRanges(document()).size(), 3);

        QVERIFY(QMetaObject::invokeMethod(field, "undo"));
        QCOMPARE(text(), u"[Am]שלום\na"_s);
        QVERIFY(QMetaObject::invokeMethod(field, "redo"));
        QCOMPARE(text(), pasted);
        QCOMPARE(blockDirections(document()), QList<Qt::LayoutDirection>(4, Qt::RightToLeft));
        QCOMPARE(field->property("canRedo").toBool(), false);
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
        QCOMPARE(blockDirections(document()),
                 (QList<Qt::LayoutDirection>{Qt::RightToLeft, Qt::RightToLeft}));
        QCOMPARE(formattedRanges(document()).size(), 1);
        QCOMPARE(formattedRanges(document()).constFirst().format.foreground().color().rgba(),
                 ChordMarkHighlighter::kLightText);
        QCOMPARE(text(), u"[Am]שלום\nabc"_s);
        QCOMPARE(field->property("canUndo").toBool(), false);

        second.setTextDocument(nullptr);
        raw->setTextDocument(textDocument);
        QCOMPARE(formattedRanges(document()).size(), 1);
    }

    // The QML key handler moves the caret by the editor's rule: Left
    // towards the end, Right towards the start, Shift not selecting.
    void arrowKeysMoveTheCaret()
    {
        setText(u"א[C]בג"_s);
        QVERIFY(field->setProperty("cursorPosition", 1));

        QTest::keyClick(window.get(), Qt::Key_Left);
        QCOMPARE(field->property("cursorPosition").toInt(), 2);
        QTest::keyClick(window.get(), Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(field->property("cursorPosition").toInt(), 3);
        QCOMPARE(field->property("selectedText").toString(), QString());
        QTest::keyClick(window.get(), Qt::Key_Right);
        QTest::keyClick(window.get(), Qt::Key_Right);
        QTest::keyClick(window.get(), Qt::Key_Right);
        QCOMPARE(field->property("cursorPosition").toInt(), 0);
        QTest::keyClick(window.get(), Qt::Key_Right);
        QCOMPARE(field->property("cursorPosition").toInt(), 0);
        QCOMPARE(text(), u"א[C]בג"_s);
    }
};

QTEST_MAIN(TestRawEditorDocument)
#include "tst_raw_editor_document.moc"
