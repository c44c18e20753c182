/*
 * Computes the raw editor's caret after Arrow Left or Right from the caret, the selection and the
 * text length alone.
 */
#include "RawEditorArrowKeys.h"

#include <algorithm>

std::optional<int> RawEditorArrowKeys::caretAfter(int key, Qt::KeyboardModifiers modifiers,
                                                  int cursorPosition, int selectionStart,
                                                  int selectionEnd, int textLength)
{
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        return std::nullopt;
    if (modifiers.testFlag(Qt::ControlModifier))
        return std::nullopt;
    if (cursorPosition < 0)
        return std::nullopt;

    // The anchor is the end of the selection the caret is not at.
    int anchor = cursorPosition;
    // Example: with selection 2..5 and the caret at 2, Left gives anchor 5 and caret 6. With no
    // selection, Right at 0 clamps to 0.
    if (selectionStart != selectionEnd)
        anchor = cursorPosition == selectionStart ? selectionEnd : selectionStart;
    const int step = key == Qt::Key_Left ? 1 : -1;
    return std::clamp(anchor + step, 0, std::max(textLength, 0));
}
