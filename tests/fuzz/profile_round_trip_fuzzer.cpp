// The round trip: awkward values written to keys a file already has and to new ones read back
// exactly after the file is written and read again, and every line not written to comes back
// byte for byte, in order.
#include "profile_lines.h"

#include "platform/profile/ini_document.h"
#include "platform/profile/ini_syntax.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

namespace {

using platform::ini_syntax::EqualsIgnoringCase;

// Each value imitates profile syntax or stresses storage: blanks at the ends, quotes, an '=', a
// ';' and a '[' at the start, non-ASCII bytes, a lone carriage return and the empty value. Any
// value the library reports as not storable is skipped before writing.
const char* const kAwkwardValues[] = {
    "",         "  both ends  ", "\"quoted\"", "\"", "  \" inner \"  ", "\t tab \t", "a=b", "; not a comment",
    "[not a header]", "\xE6\x97\xA5\xE6\x9C\xAC", "\xA9 stray \xC3", "\"\"", "x\"", "\r",
};

// One SetValue call, as made and in order. A later entry with the same section and key, compared
// ignoring case, replaces the value of an earlier one.
struct Written {
    std::string section;
    std::string key;
    std::string value;
};

// Aborting makes the fuzzer report the input as a crash.
void Check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Input is read in a fixed order: the write count, three choice bytes per write, a free value
    // of up to 16 bytes, then the rest as the profile text. Changing this order changes what every
    // saved input means.
    FuzzedDataProvider provider(data, size);
    const int writes = provider.ConsumeIntegralInRange(1, 6);
    std::vector<std::uint8_t> choices = provider.ConsumeBytes<std::uint8_t>(static_cast<std::size_t>(writes) * 3);
    // When the data runs out the choices are padded with zeros. A zero target then picks an
    // existing key if there is one, and a zero value choice picks the free value.
    choices.resize(static_cast<std::size_t>(writes) * 3);
    const std::string freeValue = provider.ConsumeRandomLengthString(16);
    const std::string text = provider.ConsumeRemainingBytesAsString();

    // Lines, sections and keys come from the independent reader of the original text, taken before
    // any write.
    const std::vector<fuzz::SourceLine> lines = fuzz::SplitLines(text);
    std::vector<std::string_view> sections;
    const std::vector<fuzz::NamedKey> keys = fuzz::KeysOf(lines, sections);

    platform::IniDocument document;
    document.Parse(text);
    std::vector<Written> written;
    for (int index = 0; index < writes; ++index) {
        const std::uint8_t target = choices[static_cast<std::size_t>(index) * 3];
        const std::uint8_t which = choices[static_cast<std::size_t>(index) * 3 + 1];
        const std::uint8_t valueChoice = choices[static_cast<std::size_t>(index) * 3 + 2];
        Written write;
        // An even target overwrites an existing key. For example, target 4 and which 7 with 3 keys
        // pick keys[1].
        if (target % 2 == 0 && !keys.empty()) {
            const fuzz::NamedKey& key = keys[which % keys.size()];
            write.section = key.section;
            write.key = key.key;
        } else {
            // Otherwise a new key is written. It goes to "New section" when there are no sections
            // or target % 4 is 1, and otherwise to an existing section, so target 3 uses
            // sections[which % count]. Only three key names exist, so the same new key can be
            // written twice.
            write.section = sections.empty() || target % 4 == 1 ? "New section" : std::string(sections[which % sections.size()]);
            write.key = "New key " + std::to_string(which % 3);
        }
        // Value choices that are multiples of 8 take the free value; all others index the table.
        write.value = valueChoice % 8 == 0 ? freeValue
                                           : kAwkwardValues[valueChoice % std::size(kAwkwardValues)];
        // A rejected write is neither made nor recorded, so the checks below cover storable writes
        // only.
        if (!platform::ini_syntax::IsStorableSectionName(write.section) ||
            !platform::ini_syntax::IsStorableKeyName(write.key) ||
            !platform::ini_syntax::IsStorableValue(write.value)) {
            continue;
        }
        document.SetValue(write.section, write.key, write.value);
        written.push_back(write);
    }

    // The output is parsed by a fresh document, so the checks test writing and reading back rather
    // than the in-memory state.
    const std::string output = document.Serialize();
    platform::IniDocument reread;
    reread.Parse(output);
    // Searches from the newest write for one with the same section and key, ignoring case. For
    // example, after writes A=x and then a=y, both are expected to read back y.
    auto lastWrite = [&](const Written& write) -> const Written* {
        for (auto later = written.rbegin(); later != written.rend(); ++later) {
            if (EqualsIgnoringCase(later->section, write.section) && EqualsIgnoringCase(later->key, write.key)) {
                return &*later;
            }
        }
        return &write;
    };
    for (const Written& write : written) {
        std::optional<std::string_view> value = reread.FindValue(write.section, write.key);
        Check(value.has_value() && *value == lastWrite(write)->value);
    }

    // Lines of keys we wrote may change; every other line is in the output, in order. The
    // file's last line may gain a line break when something follows it.
    auto wasWritten = [&](const fuzz::NamedKey& key) {
        // Matches ignore case, the same way the lookups compare names.
        for (const Written& write : written) {
            if (EqualsIgnoringCase(write.section, key.section) && EqualsIgnoringCase(write.key, key.key)) {
                return true;
            }
        }
        return false;
    };
    // Only key lines inside a section can be marked. Headers, comments, blank lines and keys
    // before the first header must survive unchanged.
    std::vector<bool> mayChange(lines.size(), false);
    for (const fuzz::NamedKey& key : keys) {
        mayChange[key.line] = mayChange[key.line] || wasWritten(key);
    }
    // SplitLines dropped the byte-order mark from the input, so it is dropped from the output
    // before searching.
    std::string_view rest = output;
    if (rest.starts_with("\xEF\xBB\xBF")) {
        rest.remove_prefix(3);
    }
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (mayChange[index]) {
            continue;
        }
        // A final line without '\n' is compared without its ending, so a break added after it
        // still matches.
        std::string_view expected = lines[index].lastWithoutFullBreak ? lines[index].text : lines[index].whole;
        // Searching instead of matching at the start allows written and new lines to appear
        // between kept lines. Removing everything through each match enforces their order.
        std::size_t found = rest.find(expected);
        Check(found != std::string_view::npos);
        rest.remove_prefix(found + expected.size());
    }
    // With nothing written, even the byte-order mark and the line endings must come back
    // unchanged.
    if (written.empty()) {
        Check(output == text);
    }
    return 0;
}
