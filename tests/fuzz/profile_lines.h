// The sections and keys a fuzzer's input names, found by reading its lines the way a profile
// file is read, so that the targets can look up every key without the document listing them.
#pragma once

#include "platform/profile/ini_syntax.h"

#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

struct SourceLine {
    std::string_view text;        // without its line ending
    std::string_view whole;       // with it
    bool lastWithoutFullBreak = false;
};

struct NamedKey {
    std::string_view section;
    std::string_view key;
    std::size_t line = 0;
};

inline std::vector<SourceLine> SplitLines(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    std::vector<SourceLine> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        SourceLine line;
        line.whole = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
        line.text = text.substr(0, end);
        line.lastWithoutFullBreak = end == std::string_view::npos;
        if (!line.text.empty() && line.text.back() == '\r') {
            line.text.remove_suffix(1);
        }
        text.remove_prefix(line.whole.size());
        lines.push_back(line);
    }
    return lines;
}

// Every key line with its section (lines before the first header belong to no section).
inline std::vector<NamedKey> KeysOf(const std::vector<SourceLine>& lines, std::vector<std::string_view>& sections)
{
    std::vector<NamedKey> keys;
    bool inSection = false;
    std::string_view section;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        std::string_view text = lines[index].text;
        std::size_t start = text.find_first_not_of(" \t");
        if (start != std::string_view::npos && text[start] == '[') {
            std::string_view name = text.substr(start + 1);
            section = platform::ini_syntax::TrimBlanks(name.substr(0, name.find(']')));
            sections.push_back(section);
            inSection = true;
            continue;
        }
        std::size_t equals = text.find('=');
        if (inSection && equals != std::string_view::npos && (start == std::string_view::npos || text[start] != ';')) {
            keys.push_back({section, platform::ini_syntax::TrimBlanks(text.substr(0, equals)), index});
        }
    }
    return keys;
}

}  // namespace fuzz
