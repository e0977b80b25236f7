// Reading the program's INI files the way a test looks at them: a section's lines and an
// integer entry.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace program_e2e {

// The lines of a section of an INI text, in file order, blank lines left out; nullopt when
// the text has no such section.
std::optional<std::vector<std::string>> SectionLines(const std::string& text, const std::string& section);
// An integer entry of a section; nullopt when it is missing or not a number.
std::optional<long> IntegerEntry(const std::string& text, const std::string& section, const std::string& key);

}  // namespace program_e2e
