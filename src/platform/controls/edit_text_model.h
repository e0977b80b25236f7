// The text of a single-line edit box with its caret, selection, length limit and one level of
// undo, without any window or drawing.
//
// Positions are byte offsets into UTF-8 text and always lie on character boundaries: every
// position handed in is moved down to the nearest boundary (EditTextBoundaries), so no
// operation ever splits a character.
// The limit counts characters; an insertion that would pass it is cut at a character boundary.
#pragma once

#include "platform/controls/edit_text_boundaries.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class EditTextModel {
public:
    static constexpr std::size_t kDefaultLimit = 32767;
    static constexpr std::size_t kMaximumLimit = 0x7FFFFFFE;

    struct InsertResult {
        bool changed = false;    // the text is different afterwards
        bool truncated = false;  // part of the insertion was refused by the limit
    };

    [[nodiscard]] const std::string& Text() const { return m_text; }
    [[nodiscard]] std::size_t Caret() const { return m_caret; }
    [[nodiscard]] std::size_t Anchor() const { return m_anchor; }
    [[nodiscard]] std::size_t SelectionStart() const { return m_anchor < m_caret ? m_anchor : m_caret; }
    [[nodiscard]] std::size_t SelectionEnd() const { return m_anchor < m_caret ? m_caret : m_anchor; }
    [[nodiscard]] bool HasSelection() const { return m_anchor != m_caret; }
    [[nodiscard]] std::string_view SelectedText() const;

    [[nodiscard]] std::size_t Limit() const { return m_limit; }
    // 0 means the largest limit.
    void SetLimit(std::size_t limit) { m_limit = limit == 0 ? kMaximumLimit : limit; }

    // Replaces the whole text, ignoring the limit; the caret goes to the start and the undo
    // step is forgotten.
    void SetText(std::string_view text);
    // Selects from `anchor` to `caret` (each clamped to the text and moved to a boundary).
    void Select(std::size_t anchor, std::size_t caret);
    void SelectAll() { Select(0, m_text.size()); }
    // Moves the caret; with `extend` the anchor stays, so the selection grows or shrinks.
    void MoveCaret(std::size_t position, bool extend);

    // Replaces the selection with `inserted`, cut to what the limit leaves room for.
    // Characters typed one after another (`typing`) make a single undo step.
    InsertResult ReplaceSelection(std::string_view inserted, bool typing = false);
    // Deletes the selection, or else the character before (backward) or after the caret.
    bool DeleteBackward();
    bool DeleteForward();

    [[nodiscard]] bool CanUndo() const { return m_hasUndo; }
    // Swaps the text with the state before the last change, so a second undo redoes it.
    bool Undo();
    void ForgetUndo() { m_hasUndo = false; }

    [[nodiscard]] EditTextBoundaries Boundaries() const { return EditTextBoundaries(m_text); }

private:
    void RememberForUndo(bool typing);
    void AfterChange(bool typing);

    std::string m_text;
    std::size_t m_anchor = 0;
    std::size_t m_caret = 0;
    std::size_t m_limit = kDefaultLimit;

    std::string m_undoText;
    std::size_t m_undoAnchor = 0;
    std::size_t m_undoCaret = 0;
    bool m_hasUndo = false;
    // Characters typed one after another make one undo step.
    bool m_typingRun = false;
    std::size_t m_typingEnd = 0;
};

}  // namespace platform
