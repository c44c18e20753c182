/*
 * Keeps undo and redo stacks of steps, where each step is a position with the removed and inserted
 * strings and possibly a key change. record and recordWithKey turn a before/after pair into a step
 * through difference. While m_open says the last step is still gathering, joins decides whether a
 * typing step merges into it. undo and redo replay a step only after checking that the current
 * text still holds that step's result, then move the step to the other stack. Any new or merged
 * change empties the redo stack.
 */
#include "EditHistory.h"

#include <algorithm>

namespace {

namespace edit_history {

// One character as the keyboard gives it: a code unit, or a surrogate pair.
bool isOneCharacter(const QString &text)
{
    return text.size() == 1
        || (text.size() == 2 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate());
}

// Text ending in whitespace that also holds a non-space, such as "cat " but not " " or "cat": a
// word with the spaces after it is complete.
bool endsWord(const QString &text)
{
    return !text.isEmpty() && text.back().isSpace()
        && std::any_of(text.cbegin(), text.cend(), [](QChar c) { return !c.isSpace(); });
}

// The Backspace counterpart: after erasing "cat" and then the space before it, the removed text is
// " cat", which starts with a space and holds a word.
bool startsWord(const QString &text)
{
    return !text.isEmpty() && text.front().isSpace()
        && std::any_of(text.cbegin(), text.cend(), [](QChar c) { return !c.isSpace(); });
}

} // namespace edit_history

} // namespace

std::optional<EditHistory::Step> EditHistory::difference(const QString &before,
                                                         const QString &after)
{
    if (before == after)
        return std::nullopt;
    // The suffix scan stops at common - prefix, so prefix and suffix never overlap. For "aa" to
    // "aaa", prefix is 2 and suffix is 0, giving an insertion of "a" at 2.
    const qsizetype common = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < common && before.at(prefix) == after.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < common - prefix
           && before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
        ++suffix;
    // A surrogate pair is never cut in two by the stretch's edges.
    if (prefix > 0 && prefix < after.size() && after.at(prefix).isLowSurrogate())
        --prefix;
    if (suffix > 0 && before.size() - suffix < before.size()
        && before.at(before.size() - suffix).isLowSurrogate() && prefix < before.size() - suffix)
        --suffix;
    Step step;
    step.position = prefix;
    step.removed = before.mid(prefix, before.size() - prefix - suffix);
    step.inserted = after.mid(prefix, after.size() - prefix - suffix);
    return step;
}

bool EditHistory::joins(const Step &step) const
{
    using namespace edit_history;
    // Only an open last step gathers more typing, and a step that moved the key never does.
    if (!m_open || m_undo.isEmpty())
        return false;
    const Step &last = m_undo.constLast();
    if (last.keyMoved)
        return false;
    // A one-character insertion joins only where the last insertion ended. It does not join when
    // that insertion already ends a word and this character is not a space: after "a " a typed "b"
    // opens a new step, while another space still joins.
    if (step.removed.isEmpty() && isOneCharacter(step.inserted) && last.removed.isEmpty()) {
        // Typed on at the end of the step, until a new word begins.
        return step.position == last.position + last.inserted.size()
            && !(endsWord(last.inserted) && !step.inserted.front().isSpace());
    }
    // A one-character removal after a removal-only step. Backspace is recognised by the character
    // lying just before last.position, Delete by the same position.
    if (step.inserted.isEmpty() && isOneCharacter(step.removed) && last.inserted.isEmpty()) {
        // Backspace: the character before the step's start.
        if (step.position + step.removed.size() == last.position)
            return !(startsWord(last.removed) && !step.removed.front().isSpace());
        // Delete: the character after it.
        if (step.position == last.position)
            return !(endsWord(last.removed) && !step.removed.front().isSpace());
    }
    return false;
}

// Every new entry discards redo, drops the oldest step once there are more than kMaxSteps, and
// uses `open` to say whether typing may still join it.
void EditHistory::push(Step step, bool open)
{
    m_redo.clear();
    m_undo.append(std::move(step));
    if (m_undo.size() > kMaxSteps)
        m_undo.removeFirst();
    m_open = open;
}

void EditHistory::record(const QString &before, const QString &after, Kind kind)
{
    std::optional<Step> step = difference(before, after);
    if (!step)
        return;
    // Merging mirrors joins. An insertion is appended. A Backspace removal, positioned before the
    // step, moves the start back and is prepended. A Delete removal is appended.
    if (kind == Kind::Typing && joins(*step)) {
        Step &last = m_undo.last();
        if (step->removed.isEmpty()) {
            last.inserted += step->inserted;
        } else if (step->position < last.position) {
            last.position = step->position;
            last.removed.prepend(step->removed);
        } else {
            last.removed += step->removed;
        }
        m_redo.clear();
        return;
    }
    push(std::move(*step), kind == Kind::Typing);
}

void EditHistory::recordWithKey(const QString &before, const QString &after,
                                const KeyEntry &keyBefore, const KeyEntry &keyAfter)
{
    if (keyBefore == keyAfter) {
        record(before, after, Kind::Whole);
        return;
    }
    // Equal texts give an empty step here rather than none, so a key change alone can still be
    // undone.
    Step step = difference(before, after).value_or(Step{});
    step.keyMoved = true;
    step.keyBefore = keyBefore;
    step.keyAfter = keyAfter;
    push(std::move(step), false);
}

std::optional<EditHistory::Restored> EditHistory::undo(const QString &current)
{
    if (m_undo.isEmpty())
        return std::nullopt;
    const Step &step = m_undo.constLast();
    // The step's inserted text must still stand at its position. If it does not, the history is
    // emptied instead of the wrong characters being replaced.
    if (QStringView(current).mid(step.position, step.inserted.size()) != step.inserted
        || step.position + step.inserted.size() > current.size()) {
        clear();
        return std::nullopt;
    }
    Restored restored;
    restored.text = current;
    restored.text.replace(step.position, step.inserted.size(), step.removed);
    // The caret goes after the restored text: undoing an insertion of "ab" at 5 that removed "x"
    // leaves the caret at 6.
    restored.caret = step.position + step.removed.size();
    if (step.keyMoved)
        restored.key = step.keyBefore;
    m_redo.append(m_undo.takeLast());
    m_open = false;
    return restored;
}

std::optional<EditHistory::Restored> EditHistory::redo(const QString &current)
{
    if (m_redo.isEmpty())
        return std::nullopt;
    const Step &step = m_redo.constLast();
    if (QStringView(current).mid(step.position, step.removed.size()) != step.removed
        || step.position + step.removed.size() > current.size()) {
        clear();
        return std::nullopt;
    }
    Restored restored;
    restored.text = current;
    restored.text.replace(step.position, step.removed.size(), step.inserted);
    restored.caret = step.position + step.inserted.size();
    if (step.keyMoved)
        restored.key = step.keyAfter;
    m_undo.append(m_redo.takeLast());
    m_open = false;
    return restored;
}

void EditHistory::caretMoved(qsizetype caret)
{
    if (!m_open || m_undo.isEmpty())
        return;
    const Step &last = m_undo.constLast();
    // Gathering continues only while the caret sits at the end of the last insertion, where the
    // next typed character would join it.
    if (caret != last.position + last.inserted.size())
        m_open = false;
}

void EditHistory::dropRedo()
{
    m_redo.clear();
}

void EditHistory::clear()
{
    m_undo.clear();
    m_redo.clear();
    m_open = false;
}
