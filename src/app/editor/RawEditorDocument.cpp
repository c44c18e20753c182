#include "RawEditorDocument.h"

#include "ChordMarkHighlighter.h"
#include "ChordMarkIsolates.h"
#include "RawEditorArrowKeys.h"
#include "text/BidiText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

void removeAt(QTextCursor &cursor, int position)
{
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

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
    clearHistory();
}

void RawEditorDocument::clearHistory()
{
    if (m_undo.isEmpty() && m_redo.isEmpty())
        return;
    m_undo.clear();
    m_redo.clear();
    Q_EMIT historyChanged();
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
    clearHistory();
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

int RawEditorDocument::caretForArrowKey(int key, int modifiers, int cursorPosition,
                                        int selectionStart, int selectionEnd, int textLength) const
{
    if (!document()) {
        return RawEditorArrowKeys::caretAfter(key, Qt::KeyboardModifiers(modifiers), cursorPosition,
                                              selectionStart, selectionEnd, textLength)
            .value_or(-1);
    }
    // The rule counts stored characters; the field counts isolates too.
    const QString display = displayText();
    const auto stored = [&display](int offset) {
        return offset < 0 ? offset : ChordMarkIsolates::storedOffset(display, offset);
    };
    const std::optional<int> caret = RawEditorArrowKeys::caretAfter(
        key, Qt::KeyboardModifiers(modifiers), stored(cursorPosition), stored(selectionStart),
        stored(selectionEnd), stored(int(display.size())));
    return caret ? ChordMarkIsolates::displayOffset(display, *caret) : -1;
}

void RawEditorDocument::onContentsChanged()
{
    QTextDocument *doc = document();
    if (!doc || m_adjusting)
        return;
    {
        const QScopedValueRollback guard(m_adjusting, true);
        if (settleIsolates(*doc))
            keepLineDirections(0, doc->characterCount());
        else if (m_changedFrom >= 0)
            keepLineDirections(m_changedFrom, m_changedTo);
    }
    m_changedFrom = m_changedTo = -1;
    m_display = displayText();
    const QString stored = ChordMarkIsolates::storedText(m_display);
    if (stored != m_stored) {
        if (!m_loading && !m_replaying) {
            // The one stretch that differs is the user's change.
            const qsizetype common = std::min(stored.size(), m_stored.size());
            qsizetype prefix = 0;
            while (prefix < common && stored[prefix] == m_stored[prefix])
                ++prefix;
            qsizetype suffix = 0;
            while (suffix < common - prefix
                   && stored[stored.size() - 1 - suffix] == m_stored[m_stored.size() - 1 - suffix])
                ++suffix;
            m_undo.append({int(prefix), m_stored.mid(prefix, m_stored.size() - prefix - suffix),
                           stored.mid(prefix, stored.size() - prefix - suffix)});
            m_redo.clear();
            Q_EMIT historyChanged();
        }
        m_stored = stored;
        if (!m_loading)
            Q_EMIT storedTextChanged();
    }
    settleCaret();
}

void RawEditorDocument::undo()
{
    if (m_undo.isEmpty())
        return;
    const Change change = m_undo.takeLast();
    m_redo.append(change);
    replaceStored(change.position, int(change.inserted.size()), change.removed);
    Q_EMIT historyChanged();
}

void RawEditorDocument::redo()
{
    if (m_redo.isEmpty())
        return;
    const Change change = m_redo.takeLast();
    m_undo.append(change);
    replaceStored(change.position, int(change.removed.size()), change.inserted);
    Q_EMIT historyChanged();
}

// Puts `text` in place of a stretch of the stored text, touching only the
// part of the field that differs, so the view keeps its place.
void RawEditorDocument::replaceStored(int position, int length, const QString &text)
{
    QTextDocument *doc = document();
    if (!doc)
        return;
    const QString before = displayText();
    QString stored = ChordMarkIsolates::storedText(before);
    stored.replace(position, length, text);
    const QString after = ChordMarkIsolates::displayText(stored);

    const qsizetype common = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < common && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < common - prefix
           && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    {
        const QScopedValueRollback replaying(m_replaying, true);
        QTextCursor cursor(doc);
        cursor.setPosition(int(prefix));
        cursor.setPosition(int(before.size() - suffix), QTextCursor::KeepAnchor);
        cursor.insertText(after.mid(prefix, after.size() - prefix - suffix));
    }
    if (m_textArea) {
        m_textArea->setProperty("cursorPosition", ChordMarkIsolates::displayOffset(
                                                      displayText(), position + int(text.size())));
    }
}

bool RawEditorDocument::settleIsolates(QTextDocument &doc)
{
    QString display = displayText();
    // Only a key can delete a lone isolate; a text set anew is settled as it
    // comes.
    const std::optional<int> bracket =
        !m_loading && !m_replaying
            ? ChordMarkIsolates::bracketBehindDeletedIsolate(m_display, display)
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
