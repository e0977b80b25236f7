// Any bytes as a profile file: every key it names can be read, and a document nobody changed
// is written back byte for byte.
#include "profile_lines.h"

#include "platform/profile/ini_document.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::IniDocument document;
    document.Parse(text);

    std::vector<std::string_view> sections;
    const std::vector<fuzz::NamedKey> keys = fuzz::KeysOf(fuzz::SplitLines(text), sections);
    for (std::string_view section : sections) {
        if (!document.HasSection(section)) {
            std::abort();
        }
    }
    for (const fuzz::NamedKey& key : keys) {
        std::optional<std::string_view> value = document.FindValue(key.section, key.key);
        if (!value || value->size() > text.size()) {
            std::abort();
        }
    }
    if (document.Serialize() != text) {
        std::abort();
    }
    return 0;
}
