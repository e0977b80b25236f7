/*
 * Scans INI text line by line without trimming: SectionLines gathers a section's non-blank lines
 * and IntegerEntry parses one key among them.
 */
#include "ini_entries.h"

#include <charconv>
#include <sstream>

namespace program_e2e {

std::optional<std::vector<std::string>> SectionLines(const std::string& text, const std::string& section)
{
    std::optional<std::vector<std::string>> lines;
    bool inside = false;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        // CR LF line ends lose the CR.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.starts_with('[')) {
            // Any line starting with '[' ends the current section; a section given twice is merged
            // into one list.
            inside = line == "[" + section + "]";
            if (inside && !lines) {
                lines.emplace();
            }
        } else if (inside && !line.empty()) {
            lines->push_back(line);
        }
    }
    return lines;
}

std::optional<long> IntegerEntry(const std::string& text, const std::string& section, const std::string& key)
{
    const auto lines = SectionLines(text, section);
    if (!lines) {
        return std::nullopt;
    }
    for (const std::string& line : *lines) {
        // Only the first key= line counts: "Run=2x" or "Run=" give nullopt even if a later Run
        // line holds a number, and "Run = 2" is not found.
        if (line.starts_with(key + "=")) {
            const char* first = line.data() + key.size() + 1;
            const char* last = line.data() + line.size();
            long value = 0;
            const auto [end, error] = std::from_chars(first, last, value);
            if (error == std::errc() && end == last) {
                return value;
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace program_e2e
