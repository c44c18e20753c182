#include "RawEditorDocument.h"

#include "ChordMarkHighlighter.h"
#include "RawEditorArrowKeys.h"

#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

RawEditorDocument::RawEditorDocument(QObject *parent)
    : QObject(parent)
{
}

RawEditorDocument::~RawEditorDocument()
{
    detach();
}

QTextDocument *RawEditorDocument::document() const
{
    return m_textDocument ? m_textDocument->textDocument() : nullptr;
}

void RawEditorDocument::detach()
{
    QObject::disconnect(m_contentsChange);
    // The highlighter belongs to the document; a document that outlives this
    // object must not keep colouring with a theme nobody updates.
    delete m_highlighter.data();
}

void RawEditorDocument::setTextDocument(QQuickTextDocument *textDocument)
{
    if (textDocument == m_textDocument)
        return;
    detach();
    m_textDocument = textDocument;
    if (QTextDocument *doc = document()) {
        m_highlighter = new ChordMarkHighlighter(doc, m_dark);
        m_contentsChange = connect(
            doc, &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { keepRightToLeft(position, position + added); });
        keepRightToLeft(0, doc->characterCount());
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

int RawEditorDocument::caretForArrowKey(int key, int modifiers, int cursorPosition,
                                        int selectionStart, int selectionEnd, int textLength) const
{
    return RawEditorArrowKeys::caretAfter(key, Qt::KeyboardModifiers(modifiers), cursorPosition,
                                          selectionStart, selectionEnd, textLength)
        .value_or(-1);
}

void RawEditorDocument::keepRightToLeft(int from, int to)
{
    QTextDocument *doc = document();
    if (!doc || m_settingDirection)
        return;

    // Typing and Enter keep the direction (a new line takes its format from
    // the line it was split off); what lacks it is a text set anew, pasted
    // lines and the first attachment. Most changes end here.
    QList<int> positions;
    for (QTextBlock block = doc->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (block.blockFormat().layoutDirection() != Qt::RightToLeft)
            positions.append(block.position());
    }
    if (positions.isEmpty())
        return;

    const QScopedValueRollback guard(m_settingDirection, true);
    // A text set anew comes with an empty history (or with undo switched
    // off while it is set): the direction is then put in unrecorded, so Ctrl+Z
    // has nothing to take back. Otherwise (a paste) it joins the edit that
    // brought the lines in and is undone and redone with it; taking it back
    // on its own would only have it set again, which would clear the redo
    // history.
    const bool historyEmpty = !doc->isUndoAvailable() && !doc->isRedoAvailable();
    const bool pauseUndo = doc->isUndoRedoEnabled() && historyEmpty;
    if (pauseUndo)
        doc->setUndoRedoEnabled(false);

    QTextBlockFormat rightToLeft;
    rightToLeft.setLayoutDirection(Qt::RightToLeft);
    QTextCursor cursor(doc);
    if (doc->isUndoRedoEnabled())
        cursor.joinPreviousEditBlock();
    else
        cursor.beginEditBlock();
    for (const int position : std::as_const(positions)) {
        cursor.setPosition(position);
        cursor.mergeBlockFormat(rightToLeft);
    }
    cursor.endEditBlock();

    if (pauseUndo)
        doc->setUndoRedoEnabled(true);
}
