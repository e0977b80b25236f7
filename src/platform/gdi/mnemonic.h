// The '&' mnemonic convention of control and menu labels.
//
// In a label, '&' marks the next character as the access key, shown underlined; "&&" is a
// literal '&'. Drawing strips the markers; dialogs and menus use the key to find the control
// that Alt+letter reaches.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

struct MnemonicText {
    static constexpr std::size_t kNone = std::string::npos;
    std::string text;                        // the label as shown, markers removed
    std::size_t underlineOffset = kNone;     // byte offset of the marked character in `text`
    std::size_t underlineLength = 0;         // its length in bytes (a whole UTF-8 character)
};

// Only the first marked character counts; a lone '&' at the end is dropped.
MnemonicText ParseMnemonic(std::string_view label);

// The access key of a label, lower-cased, or 0 when it has none.
char32_t MnemonicKey(std::string_view label);

}  // namespace platform
