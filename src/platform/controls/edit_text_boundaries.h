// Character and word boundaries in a line of UTF-8 text, for an edit box's caret moves and
// selections. Every position handed in is first moved down to the nearest character
// boundary; bytes that do not form valid UTF-8 count as characters of one byte each. Words
// are runs of letters and digits (every non-ASCII character counts as a letter), runs of
// punctuation, and runs of blanks.
//
// It only looks at the text, which must outlive it.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

class EditTextBoundaries {
public:
    struct Range {
        std::size_t start = 0;
        std::size_t end = 0;
    };

    explicit EditTextBoundaries(std::string_view text) : m_text(text) {}

    [[nodiscard]] std::size_t SnapToBoundary(std::size_t position) const;
    [[nodiscard]] std::size_t NextCharacter(std::size_t position) const;
    [[nodiscard]] std::size_t PreviousCharacter(std::size_t position) const;
    // Start of the next word (past the current word and the blanks after it).
    [[nodiscard]] std::size_t NextWordStart(std::size_t position) const;
    // Start of the word before the position (blanks before it are skipped first).
    [[nodiscard]] std::size_t PreviousWordStart(std::size_t position) const;
    // The word around a position together with the blanks that follow it; on blanks, the
    // run of blanks.
    [[nodiscard]] Range WordAt(std::size_t position) const;
    [[nodiscard]] std::size_t CharacterCount() const { return CharacterIndex(m_text.size()); }
    // How many characters lie before a position, and the position of the n-th character.
    [[nodiscard]] std::size_t CharacterIndex(std::size_t position) const;
    [[nodiscard]] std::size_t PositionOfCharacter(std::size_t index) const;

private:
    enum class CharacterKind { Blank, Word, Punctuation };
    [[nodiscard]] CharacterKind KindAt(std::size_t position) const;

    std::string_view m_text;
};

}  // namespace platform
