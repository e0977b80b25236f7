/*
 * Keeps the edit box's text, anchor and caret and changes the text only through ReplaceSelection;
 * the two deletes first widen an empty selection by one character and then replace it with
 * nothing. Each change calls RememberForUndo before touching the text and AfterChange after it,
 * which keeps the single undo copy and the typing run in step; Undo swaps the live state with that
 * copy.
 */
#include "platform/controls/edit_text_model.h"

#include "platform/base/utf8.h"

#include <algorithm>
#include <utility>

namespace platform {

std::string_view EditTextModel::SelectedText() const
{
    // SelectionStart is never above SelectionEnd, so the length cannot wrap.
    return std::string_view(m_text).substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

void EditTextModel::SetText(std::string_view text)
{
    m_text.assign(text);
    // The old positions may lie past the new text, so both go to the start.
    m_anchor = 0;
    m_caret = 0;
    m_hasUndo = false;
    m_typingRun = false;
}

void EditTextModel::Select(std::size_t anchor, std::size_t caret)
{
    m_anchor = Boundaries().SnapToBoundary(anchor);
    m_caret = Boundaries().SnapToBoundary(caret);
    m_typingRun = false;
}

void EditTextModel::MoveCaret(std::size_t position, bool extend)
{
    m_caret = Boundaries().SnapToBoundary(position);
    if (!extend) {
        m_anchor = m_caret;
    }
    m_typingRun = false;
}

void EditTextModel::RememberForUndo(bool typing)
{
    // While a run of typing continues at the caret where the last keystroke left it, the saved
    // state is kept, so one undo goes back before the first keystroke. Any caret move, selection
    // or non-typing change clears the run.
    const bool continuesTyping = typing && m_typingRun && !HasSelection() && m_caret == m_typingEnd;
    if (continuesTyping) {
        return;
    }
    m_undoText = m_text;
    m_undoAnchor = m_anchor;
    m_undoCaret = m_caret;
    m_hasUndo = true;
}

void EditTextModel::AfterChange(bool typing)
{
    // Bytes joined by an edit may form a different character: keep both ends on boundaries.
    m_anchor = Boundaries().SnapToBoundary(m_anchor);
    m_caret = Boundaries().SnapToBoundary(m_caret);
    m_typingRun = typing;
    m_typingEnd = m_caret;
}

EditTextModel::InsertResult EditTextModel::ReplaceSelection(std::string_view inserted, bool typing)
{
    const std::size_t start = SelectionStart();
    const std::size_t end = SelectionEnd();
    InsertResult result;
    if (!inserted.empty()) {
        const EditTextBoundaries boundaries = Boundaries();
        // Characters left once the selection is removed; room is what the limit allows on top.
        // Example: limit 10, 8 characters, 2 selected: remaining 6, room 4, so inserting "abcdef"
        // keeps "abcd" and sets truncated.
        const std::size_t remaining =
            boundaries.CharacterCount() - (boundaries.CharacterIndex(end) - boundaries.CharacterIndex(start));
        const std::size_t room = m_limit > remaining ? m_limit - remaining : 0;
        std::size_t length = 0;
        for (std::size_t count = 0; count < room && length < inserted.size(); ++count) {
            length += Utf8SequenceLength(inserted, length);
        }
        if (length < inserted.size()) {
            inserted = inserted.substr(0, length);
            result.truncated = true;
        }
    }
    // With no room left and no selection the text stays as it is, though truncated may already be
    // set.
    if (inserted.empty() && start == end) {
        return result;
    }
    RememberForUndo(typing);
    m_text.replace(start, end - start, inserted);
    m_anchor = m_caret = start + inserted.size();
    AfterChange(typing);
    result.changed = true;
    return result;
}

bool EditTextModel::DeleteBackward()
{
    if (!HasSelection()) {
        if (m_caret == 0) {
            return false;
        }
        // Only the anchor moves, so the one character between it and the caret becomes the
        // selection that is then removed.
        m_anchor = Boundaries().PreviousCharacter(m_caret);
    }
    return ReplaceSelection({}).changed;
}

bool EditTextModel::DeleteForward()
{
    if (!HasSelection()) {
        if (m_caret >= m_text.size()) {
            return false;
        }
        m_anchor = Boundaries().NextCharacter(m_caret);
    }
    return ReplaceSelection({}).changed;
}

bool EditTextModel::Undo()
{
    if (!m_hasUndo) {
        return false;
    }
    // Swapping rather than copying keeps the replaced state, so a second Undo redoes the change.
    std::swap(m_text, m_undoText);
    std::swap(m_anchor, m_undoAnchor);
    std::swap(m_caret, m_undoCaret);
    m_typingRun = false;
    return true;
}

}  // namespace platform
