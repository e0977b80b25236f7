/*
 * Finds character and word boundaries in UTF-8 text by walking sequence lengths from lead bytes.
 * Every public query first snaps its position down with Snap, then steps a character at a time
 * through NextCharacter or PreviousCharacter; word queries compare the kind KindAt gives each
 * character's first byte. Nothing is cached, so each call walks the text again, and CharacterIndex
 * and PositionOfCharacter cost time linear in the position or index.
 */
#include "platform/controls/edit_text_boundaries.h"

#include "platform/base/utf8.h"

#include <cctype>

namespace platform {
namespace {

// Backs up over at most three continuation bytes to a lead byte, then walks forward sequence by
// sequence until one covers the position. When no lead byte is found, the position is returned
// unchanged, so stray continuation bytes act as one-byte characters. Example: in "aé" (61 C3 A9),
// position 2 backs up to 1 and, if Utf8SequenceLength gives 2 there, 1 + 2 = 3 > 2 returns 1.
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
        // The forward walk is needed because the lead byte found may begin a sequence shorter than
        // the distance backed up, leaving the position inside a later character.
        if (next > position) {
            return start;
        }
        start = next;
    }
}

}  // namespace

std::size_t EditTextBoundaries::SnapToBoundary(std::size_t position) const { return Snap(m_text, position); }

std::size_t EditTextBoundaries::NextCharacter(std::size_t position) const
{
    const std::size_t start = SnapToBoundary(position);
    return start >= m_text.size() ? m_text.size() : start + Utf8SequenceLength(m_text, start);
}

std::size_t EditTextBoundaries::PreviousCharacter(std::size_t position) const
{
    const std::size_t start = SnapToBoundary(position);
    // Snapping the byte just before the start lands on the first byte of the character that ends
    // there.
    return start == 0 ? 0 : SnapToBoundary(start - 1);
}

EditTextBoundaries::CharacterKind EditTextBoundaries::KindAt(std::size_t position) const
{
    // Only one byte is read, so callers must pass a position below the text size; any lead byte of
    // a multi-byte character is at least 0x80 and counts as a word letter.
    const auto byte = static_cast<unsigned char>(m_text[position]);
    if (byte == ' ' || byte == '\t') {
        return CharacterKind::Blank;
    }
    if (byte >= 0x80 || std::isalnum(byte) != 0 || byte == '_') {
        return CharacterKind::Word;
    }
    return CharacterKind::Punctuation;
}

// Example in "foo, bar": from 1 the word run stops at the comma, 3, with no blanks to skip; from 3
// the punctuation run ends at 4 and the blank is skipped to 5.
std::size_t EditTextBoundaries::NextWordStart(std::size_t position) const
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

std::size_t EditTextBoundaries::PreviousWordStart(std::size_t position) const
{
    std::size_t walk = SnapToBoundary(position);
    // Blanks are stepped over first so that from just after "foo " the result is the start of
    // "foo", not of the blank.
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

EditTextBoundaries::Range EditTextBoundaries::WordAt(std::size_t position) const
{
    if (m_text.empty()) {
        return {};
    }
    std::size_t at = SnapToBoundary(position);
    if (at >= m_text.size()) {
        // Past the end, the last character is taken, so a position at the end still yields the
        // last word.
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
    // Trailing blanks join only a word or punctuation run; on blanks the range is the blank run
    // alone.
    if (kind != CharacterKind::Blank) {
        while (range.end < m_text.size() && KindAt(range.end) == CharacterKind::Blank) {
            range.end = NextCharacter(range.end);
        }
    }
    return range;
}

std::size_t EditTextBoundaries::CharacterIndex(std::size_t position) const
{
    const std::size_t end = SnapToBoundary(position);
    std::size_t count = 0;
    for (std::size_t walk = 0; walk < end; walk += Utf8SequenceLength(m_text, walk)) {
        ++count;
    }
    return count;
}

std::size_t EditTextBoundaries::PositionOfCharacter(std::size_t index) const
{
    std::size_t walk = 0;
    // An index at or past the character count stops at the text size.
    for (std::size_t count = 0; count < index && walk < m_text.size(); ++count) {
        walk += Utf8SequenceLength(m_text, walk);
    }
    return walk;
}

}  // namespace platform
