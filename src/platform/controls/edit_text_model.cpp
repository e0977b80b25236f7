#include "platform/controls/edit_text_model.h"

#include "platform/base/utf8.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace platform {
namespace {

std::size_t Snap(std::string_view text, std::size_t position)
{
    if (position >= text.size()) {
        return text.size();
    }
    // A byte that is not a continuation byte always starts a character; no character is
    // longer than four bytes, so one of the last four bytes up to `position` decides.
    std::size_t start = position;
    std::size_t back = 0;
    while (IsContinuationByte(text[start])) {
        if (start == 0 || back == 3) {
            return position;
        }
        --start;
        ++back;
    }
    while (true) {
        const std::size_t next = start + Utf8SequenceLength(text, start);
        if (next > position) {
            return start;
        }
        start = next;
    }
}

}  // namespace

std::string_view EditTextModel::SelectedText() const
{
    return std::string_view(m_text).substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

void EditTextModel::SetText(std::string_view text)
{
    m_text.assign(text);
    m_anchor = 0;
    m_caret = 0;
    m_hasUndo = false;
    m_typingRun = false;
}

void EditTextModel::Select(std::size_t anchor, std::size_t caret)
{
    m_anchor = SnapToBoundary(anchor);
    m_caret = SnapToBoundary(caret);
    m_typingRun = false;
}

void EditTextModel::MoveCaret(std::size_t position, bool extend)
{
    m_caret = SnapToBoundary(position);
    if (!extend) {
        m_anchor = m_caret;
    }
    m_typingRun = false;
}

void EditTextModel::RememberForUndo(bool typing)
{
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
    m_anchor = SnapToBoundary(m_anchor);
    m_caret = SnapToBoundary(m_caret);
    m_typingRun = typing;
    m_typingEnd = m_caret;
}

EditTextModel::InsertResult EditTextModel::ReplaceSelection(std::string_view inserted, bool typing)
{
    const std::size_t start = SelectionStart();
    const std::size_t end = SelectionEnd();
    InsertResult result;
    if (!inserted.empty()) {
        const std::size_t remaining = CharacterCount() - (CharacterIndex(end) - CharacterIndex(start));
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
        m_anchor = PreviousCharacter(m_caret);
    }
    return ReplaceSelection({}).changed;
}

bool EditTextModel::DeleteForward()
{
    if (!HasSelection()) {
        if (m_caret >= m_text.size()) {
            return false;
        }
        m_anchor = NextCharacter(m_caret);
    }
    return ReplaceSelection({}).changed;
}

bool EditTextModel::Undo()
{
    if (!m_hasUndo) {
        return false;
    }
    std::swap(m_text, m_undoText);
    std::swap(m_anchor, m_undoAnchor);
    std::swap(m_caret, m_undoCaret);
    m_typingRun = false;
    return true;
}

// ---- Boundaries ----

std::size_t EditTextModel::SnapToBoundary(std::size_t position) const { return Snap(m_text, position); }

std::size_t EditTextModel::NextCharacter(std::size_t position) const
{
    const std::size_t start = SnapToBoundary(position);
    return start >= m_text.size() ? m_text.size() : start + Utf8SequenceLength(m_text, start);
}

std::size_t EditTextModel::PreviousCharacter(std::size_t position) const
{
    const std::size_t start = SnapToBoundary(position);
    return start == 0 ? 0 : SnapToBoundary(start - 1);
}

EditTextModel::CharacterKind EditTextModel::KindAt(std::size_t position) const
{
    const auto byte = static_cast<unsigned char>(m_text[position]);
    if (byte == ' ' || byte == '\t') {
        return CharacterKind::Blank;
    }
    if (byte >= 0x80 || std::isalnum(byte) != 0 || byte == '_') {
        return CharacterKind::Word;
    }
    return CharacterKind::Punctuation;
}

std::size_t EditTextModel::NextWordStart(std::size_t position) const
{
    std::size_t walk = SnapToBoundary(position);
    if (walk >= m_text.size()) {
        return m_text.size();
    }
    const CharacterKind kind = KindAt(walk);
    if (kind != CharacterKind::Blank) {
        while (walk < m_text.size() && KindAt(walk) == kind) {
            walk = NextCharacter(walk);
        }
    }
    while (walk < m_text.size() && KindAt(walk) == CharacterKind::Blank) {
        walk = NextCharacter(walk);
    }
    return walk;
}

std::size_t EditTextModel::PreviousWordStart(std::size_t position) const
{
    std::size_t walk = SnapToBoundary(position);
    while (walk > 0 && KindAt(PreviousCharacter(walk)) == CharacterKind::Blank) {
        walk = PreviousCharacter(walk);
    }
    if (walk == 0) {
        return 0;
    }
    const CharacterKind kind = KindAt(PreviousCharacter(walk));
    while (walk > 0 && KindAt(PreviousCharacter(walk)) == kind) {
        walk = PreviousCharacter(walk);
    }
    return walk;
}

EditTextModel::Range EditTextModel::WordAt(std::size_t position) const
{
    if (m_text.empty()) {
        return {};
    }
    std::size_t at = SnapToBoundary(position);
    if (at >= m_text.size()) {
        at = PreviousCharacter(m_text.size());
    }
    const CharacterKind kind = KindAt(at);
    Range range{at, at};
    while (range.start > 0 && KindAt(PreviousCharacter(range.start)) == kind) {
        range.start = PreviousCharacter(range.start);
    }
    while (range.end < m_text.size() && KindAt(range.end) == kind) {
        range.end = NextCharacter(range.end);
    }
    if (kind != CharacterKind::Blank) {
        while (range.end < m_text.size() && KindAt(range.end) == CharacterKind::Blank) {
            range.end = NextCharacter(range.end);
        }
    }
    return range;
}

std::size_t EditTextModel::CharacterIndex(std::size_t position) const
{
    const std::size_t end = SnapToBoundary(position);
    std::size_t count = 0;
    for (std::size_t walk = 0; walk < end; walk += Utf8SequenceLength(m_text, walk)) {
        ++count;
    }
    return count;
}

std::size_t EditTextModel::PositionOfCharacter(std::size_t index) const
{
    std::size_t walk = 0;
    for (std::size_t count = 0; count < index && walk < m_text.size(); ++count) {
        walk += Utf8SequenceLength(m_text, walk);
    }
    return walk;
}

}  // namespace platform
