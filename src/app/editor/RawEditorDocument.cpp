#include "RawEditorDocument.h"

#include "ChordMarkHighlighter.h"
#include "ChordMarkIsolates.h"
#include "editor/ChordMarkEdits.h"
#include "editor/ChordMarkScanner.h"
#include "text/BidiText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {

void removeAt(QTextCursor &cursor, int position)
{
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

namespace raw_editor_document {

// One cursor stop of the document the way `leftwards` says on screen, by
// the line's own visual order; from a line's edge onto the next line the
// line reads towards. `position` itself at the text's edge.
int visualStep(const QTextDocument &doc, int position, bool leftwards)
{
    const QTextBlock block = doc.findBlock(position);
    if (!block.isValid())
        return position;
    const bool rightToLeft = block.textDirection() == Qt::RightToLeft;
    const bool forward = leftwards == rightToLeft;
    const QTextLayout *layout = block.layout();
    if (layout && layout->lineCount() > 0) {
        const int relative = position - block.position();
        const int moved = leftwards ? layout->leftCursorPosition(relative)
                                    : layout->rightCursorPosition(relative);
        if (moved != relative)
            return block.position() + moved;
    } else {
        // Not laid out yet: the line's own direction, character by character.
        const int next = position + (forward ? 1 : -1);
        if (next >= block.position() && next < block.position() + block.length())
            return next;
    }
    if (forward) {
        const QTextBlock next = block.next();
        return next.isValid() ? next.position() : position;
    }
    const QTextBlock previous = block.previous();
    return previous.isValid() ? previous.position() + previous.length() - 1 : position;
}

} // namespace raw_editor_document

} // namespace

RawEditorDocument::RawEditorDocument(QObject *parent)
    : QObject(parent)
{
}

RawEditorDocument::~RawEditorDocument()
{
    QObject::disconnect(m_caretChange);
    detach();
}

QTextDocument *RawEditorDocument::document() const
{
    return m_textDocument ? m_textDocument->textDocument() : nullptr;
}

QString RawEditorDocument::displayText() const
{
    const QTextDocument *doc = document();
    if (!doc)
        return {};
    // The raw text keeps what toPlainText would change (a no-break space
    // becomes a space there); its offsets are the document's positions.
    QString text = doc->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

int RawEditorDocument::fieldInt(const char *name) const
{
    return m_textArea ? m_textArea->property(name).toInt() : -1;
}

void RawEditorDocument::detach()
{
    QObject::disconnect(m_contentsChange);
    QObject::disconnect(m_contentsChanged);
    // The highlighter belongs to the document; a document that outlives this
    // object must not keep colouring with a theme nobody updates.
    delete m_highlighter.data();
    if (QTextDocument *doc = document())
        doc->setUndoRedoEnabled(m_documentUndo);
}

void RawEditorDocument::setTextArea(QQuickItem *textArea)
{
    if (textArea == m_textArea)
        return;
    QObject::disconnect(m_caretChange);
    m_textArea = textArea;
    if (textArea) {
        const QMetaObject *meta = textArea->metaObject();
        const int signal = meta->indexOfSignal("cursorPositionChanged()");
        if (signal >= 0) {
            m_caretChange =
                connect(textArea, meta->method(signal), this,
                        metaObject()->method(metaObject()->indexOfMethod("settleCaret()")));
        }
        if (auto *textDocument = textArea->property("textDocument").value<QQuickTextDocument *>())
            setTextDocument(textDocument);
    }
    Q_EMIT textAreaChanged();
}

void RawEditorDocument::setTextDocument(QQuickTextDocument *textDocument)
{
    if (textDocument == m_textDocument)
        return;
    detach();
    m_textDocument = textDocument;
    m_display = displayText();
    m_stored = ChordMarkIsolates::storedText(m_display);
    if (QTextDocument *doc = document()) {
        m_documentUndo = doc->isUndoRedoEnabled();
        doc->setUndoRedoEnabled(false);
        m_highlighter = new ChordMarkHighlighter(doc, m_dark);
        // The text is settled once the document has told everyone of the
        // user's edit: edits made while it reports a change (contentsChange)
        // are reported to nobody, so the highlighter would colour stale
        // offsets.
        m_contentsChange = connect(
            doc, &QTextDocument::contentsChange, this, [this](int position, int, int added) {
                m_changedFrom = m_changedFrom < 0 ? position : std::min(m_changedFrom, position);
                m_changedTo = std::max(m_changedTo, position + added);
            });
        m_contentsChanged = connect(doc, &QTextDocument::contentsChanged, this,
                                    &RawEditorDocument::onContentsChanged);
        m_changedFrom = 0;
        m_changedTo = doc->characterCount();
        onContentsChanged();
    }
    Q_EMIT textDocumentChanged();
}

void RawEditorDocument::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    if (m_highlighter)
        m_highlighter->setDark(dark);
    Q_EMIT darkChanged();
}

void RawEditorDocument::loadText(const QString &storedText, int storedCaret)
{
    QTextDocument *doc = document();
    if (!doc)
        return;
    const QString display =
        ChordMarkIsolates::displayText(ChordMarkIsolates::storedText(storedText));
    {
        const QScopedValueRollback loading(m_loading, true);
        // Through the field when there is one, so that it resets its own
        // state (caret, selection, input method) as for any text it is given.
        if (m_textArea)
            m_textArea->setProperty("text", display);
        else
            doc->setPlainText(display);
    }
    m_display = displayText();
    m_stored = ChordMarkIsolates::storedText(m_display);
    if (m_textArea) {
        m_textArea->setProperty("cursorPosition",
                                ChordMarkIsolates::displayOffset(m_display, storedCaret));
    }
}

QString RawEditorDocument::storedText() const
{
    return ChordMarkIsolates::storedText(displayText());
}

int RawEditorDocument::storedCaret() const
{
    if (!m_textArea)
        return -1;
    return ChordMarkIsolates::storedOffset(displayText(), fieldInt("cursorPosition"));
}

int RawEditorDocument::storedOffset(int displayOffset) const
{
    return ChordMarkIsolates::storedOffset(displayText(), displayOffset);
}

int RawEditorDocument::displayOffset(int storedOffset) const
{
    return ChordMarkIsolates::displayOffset(displayText(), storedOffset);
}

void RawEditorDocument::copy() const
{
    const int start = fieldInt("selectionStart");
    const int end = fieldInt("selectionEnd");
    if (start < 0 || end <= start)
        return;
    QGuiApplication::clipboard()->setText(
        ChordMarkIsolates::storedText(QStringView(displayText()).mid(start, end - start)));
}

void RawEditorDocument::cut()
{
    QTextDocument *doc = document();
    const int start = fieldInt("selectionStart");
    const int end = fieldInt("selectionEnd");
    if (!doc || start < 0 || end <= start || m_textArea->property("readOnly").toBool())
        return;
    copy();
    QTextCursor cursor(doc);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

bool RawEditorDocument::moveCaretByArrow(int key, int modifiers)
{
    const auto held = Qt::KeyboardModifiers(modifiers);
    if ((key != Qt::Key_Left && key != Qt::Key_Right) || !m_textArea || !document()
        || (held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const bool leftwards = key == Qt::Key_Left;
    const int caret = fieldInt("cursorPosition");
    const int start = fieldInt("selectionStart");
    const int end = fieldInt("selectionEnd");
    if (held.testFlag(Qt::ShiftModifier)) {
        // The anchor stays; the caret end moves.
        QMetaObject::invokeMethod(m_textArea, "moveCursorSelection",
                                  Q_ARG(int, stepOnScreen(caret, leftwards)));
        return true;
    }
    int target = 0;
    if (start != end) {
        // A selection collapses to its edge on the arrow's side of the line.
        const bool rightToLeft = document()->findBlock(caret).textDirection() == Qt::RightToLeft;
        target = leftwards == rightToLeft ? end : start;
    } else {
        target = stepOnScreen(caret, leftwards);
    }
    m_textArea->setProperty("cursorPosition", target);
    return true;
}

int RawEditorDocument::stepOnScreen(int position, bool leftwards) const
{
    const QTextDocument *doc = document();
    const QString display = displayText();
    const int stored = ChordMarkIsolates::storedOffset(display, position);
    // Cursor stops at an isolate are no stored character: step on until one
    // was passed.
    int at = position;
    for (qsizetype guard = 0; guard <= display.size(); ++guard) {
        const int next = raw_editor_document::visualStep(*doc, at, leftwards);
        if (next == at)
            return position;
        at = next;
        if (ChordMarkIsolates::storedOffset(display, at) != stored)
            break;
    }
    // A chord mark inside a Hebrew line is a left-to-right island whose two
    // ends are one stored offset apart from the letters beside it: the
    // visual order would jump into its far end and back out where it came
    // in. Across a mark the caret goes by the line's own direction instead,
    // a character a press, so every place in it is reached.
    const int reached = ChordMarkIsolates::storedOffset(display, at);
    const int low = std::min(stored, reached);
    const int high = std::max(stored, reached);
    const QString text = ChordMarkIsolates::storedText(display);
    const QList<ChordMark> marks = ChordMarkScanner::findAll(text);
    const bool crossesMark = std::any_of(marks.cbegin(), marks.cend(), [&](const ChordMark &mark) {
        return low < mark.end && mark.start < high;
    });
    if (reached != stored && crossesMark) {
        const bool rightToLeft = doc->findBlock(position).textDirection() == Qt::RightToLeft;
        const int step = leftwards == rightToLeft ? 1 : -1;
        return ChordMarkIsolates::displayOffset(
            display, std::clamp(stored + step, 0, static_cast<int>(text.size())));
    }
    return ChordMarkIsolates::settledOffset(display, at);
}

void RawEditorDocument::onContentsChanged()
{
    QTextDocument *doc = document();
    if (!doc || m_adjusting)
        return;
    {
        const QScopedValueRollback guard(m_adjusting, true);
        if (!m_loading)
            mendMirroredMark(*doc);
        if (settleIsolates(*doc))
            keepLineDirections(0, doc->characterCount());
        else if (m_changedFrom >= 0)
            keepLineDirections(m_changedFrom, m_changedTo);
    }
    m_changedFrom = m_changedTo = -1;
    m_display = displayText();
    const QString stored = ChordMarkIsolates::storedText(m_display);
    if (stored != m_stored) {
        m_stored = stored;
        if (!m_loading)
            Q_EMIT storedTextChanged();
    }
    settleCaret();
}

void RawEditorDocument::mendMirroredMark(QTextDocument &doc)
{
    // Only a single bracket typed can close a mirrored mark.
    const QString display = displayText();
    const QString stored = ChordMarkIsolates::storedText(display);
    if (stored.size() != m_stored.size() + 1)
        return;
    qsizetype typedAt = 0;
    while (typedAt < m_stored.size() && stored.at(typedAt) == m_stored.at(typedAt))
        ++typedAt;
    if (QStringView(stored).sliced(typedAt + 1) != QStringView(m_stored).sliced(typedAt))
        return;
    const std::optional<EditedText> mended = ChordMarkEdits::mendMirroredMark(stored, typedAt);
    if (!mended)
        return;
    // The field's index of each stored character (isolates skipped).
    const auto displayIndex = [&display](qsizetype storedIndex) {
        qsizetype seen = -1;
        for (qsizetype at = 0; at < display.size(); ++at) {
            if (!ChordMarkIsolates::isIsolate(display.at(at)) && ++seen == storedIndex)
                return int(at);
        }
        return -1;
    };
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    for (qsizetype at = 0; at < stored.size(); ++at) {
        if (mended->text.at(at) == stored.at(at))
            continue;
        const int position = displayIndex(at);
        cursor.setPosition(position);
        cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
        cursor.insertText(QString(mended->text.at(at)));
    }
    cursor.endEditBlock();
}

bool RawEditorDocument::settleIsolates(QTextDocument &doc)
{
    QString display = displayText();
    // Only a key can delete a lone isolate; a text set anew is settled as it
    // comes.
    const std::optional<int> bracket =
        !m_loading ? ChordMarkIsolates::bracketBehindDeletedIsolate(m_display, display)
                   : std::nullopt;
    QList<ChordMarkIsolates::Edit> edits;
    if (!bracket) {
        edits = ChordMarkIsolates::settlingEdits(display);
        if (edits.isEmpty())
            return false;
    }

    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    if (bracket) {
        // The user deleted a character nobody sees; what was meant is the
        // bracket beside it, which breaks the mark.
        removeAt(cursor, *bracket);
        display = displayText();
        edits = ChordMarkIsolates::settlingEdits(display);
    }
    for (const ChordMarkIsolates::Edit &isolate : std::as_const(edits)) {
        if (isolate.kind == ChordMarkIsolates::Edit::Insert) {
            cursor.setPosition(isolate.position);
            cursor.insertText(QString(isolate.character));
        } else {
            removeAt(cursor, isolate.position);
        }
    }
    cursor.endEditBlock();
    return true;
}

void RawEditorDocument::keepLineDirections(int from, int to)
{
    QTextDocument *doc = document();
    if (!doc)
        return;

    // Each line reads in the direction of its own first letter, the chord
    // marks' isolated contents not counted; a line with none (chords alone,
    // an empty line) right to left, as the song around it. Only the lines a
    // change touched can have changed their first letter, and a line split
    // off by Enter takes its format from the line it came from: most changes
    // end here with nothing to set.
    QList<std::pair<int, Qt::LayoutDirection>> changes;
    for (QTextBlock block = doc->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        const Qt::LayoutDirection wanted = BidiText::directionOf(block.text(), Qt::RightToLeft);
        if (block.blockFormat().layoutDirection() != wanted)
            changes.append({block.position(), wanted});
    }
    if (changes.isEmpty())
        return;

    // How the text is shown, never a step of the history (which records
    // the stored text only).
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    for (const auto &[position, direction] : std::as_const(changes)) {
        QTextBlockFormat format;
        format.setLayoutDirection(direction);
        cursor.setPosition(position);
        cursor.mergeBlockFormat(format);
    }
    cursor.endEditBlock();
}

void RawEditorDocument::settleCaret()
{
    if (!m_textArea || m_adjusting || !document())
        return;
    // A selection is the user's to make, edge by edge.
    if (fieldInt("selectionStart") != fieldInt("selectionEnd"))
        return;
    const int caret = fieldInt("cursorPosition");
    const int settled = ChordMarkIsolates::settledOffset(displayText(), caret);
    if (settled != caret)
        m_textArea->setProperty("cursorPosition", settled);
}
