// The parsed contents of one profile (INI) file, kept line by line so that a rewrite gives
// back every line it did not change exactly as it was: comments, blank lines, unknown
// lines, other sections, the order of keys and each line's own line ending. A line we change
// keeps its ending; a line we add takes the ending of the file's first line.
//
// Section and key names match ignoring ASCII case and surrounding blanks. A lookup takes
// constant time on average; parsing and rewriting are linear; deleting a section costs its
// own lines only.
// Replaced and deleted lines stay behind as unused text until the next Parse, which is why
// WastedBytes tells the owner when re-parsing the rewritten text is worth it.
//
// The document does no validation: names and values must already be storable (see
// ini_syntax.h). Views it returns stay valid until the next change or Parse.
#pragma once

#include "platform/profile/ini_syntax.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class IniDocument {
public:
    enum class LineEnding { Lf, CrLf };

    IniDocument() { m_blocks.emplace_back(); }
    // Lines are views into the document's own text, so it stays where it was made.
    IniDocument(const IniDocument&) = delete;
    IniDocument& operator=(const IniDocument&) = delete;

    void Parse(std::string text);
    [[nodiscard]] std::string Serialize() const;

    [[nodiscard]] std::optional<std::string_view> FindValue(std::string_view section,
                                                            std::string_view key) const;
    [[nodiscard]] bool HasSection(std::string_view section) const;

    // Each returns whether the text of the document changed.
    bool SetValue(std::string_view section, std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);

    [[nodiscard]] LineEnding Ending() const { return m_lineEnding; }
    [[nodiscard]] std::size_t WastedBytes() const { return m_wastedBytes; }

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    // What ends a line in the file. Only the last line can end in nothing or in a lone
    // carriage return; inside the file a carriage return not followed by a line feed is text.
    enum class Terminator : std::uint8_t { None, Cr, Lf, CrLf };

    struct Line {
        std::string_view text;
        std::uint32_t equalsPosition = kNone;  // kNone for anything but a key line
        std::uint32_t next = kNone;
        bool removed = false;
        Terminator terminator = Terminator::Lf;
    };
    // A section header with the lines up to the next header; block 0 holds the lines
    // before the first header. A name may head several blocks: they form one section.
    struct Block {
        std::string_view header;
        Terminator headerTerminator = Terminator::Lf;
        std::uint32_t section = kNone;
        std::uint32_t nextOfSection = kNone;
        std::uint32_t first = kNone;
        std::uint32_t last = kNone;
        std::uint32_t lastKey = kNone;
        bool removed = false;
    };
    using KeyIndex = std::unordered_map<std::string_view, std::uint32_t, ini_syntax::CaseInsensitiveHash,
                                        ini_syntax::CaseInsensitiveEqual>;
    // A short section is scanned: its lines sit together in memory, which beats a hash
    // lookup into a table of every key in the file. A long one gets its own key index.
    static constexpr std::uint32_t kLongestScannedSection = 16;
    struct Section {
        std::string_view name;
        std::uint32_t firstBlock = kNone;
        std::uint32_t lastBlock = kNone;
        std::uint32_t lineCount = 0;  // removed lines included, as a scan still passes them
        bool hasDuplicateKeys = false;  // kept only with a key index
        std::unique_ptr<KeyIndex> keyIndex;
    };

    [[nodiscard]] static std::string_view KeyNameOf(const Line& line);
    [[nodiscard]] std::uint32_t FindSection(std::string_view name) const;
    [[nodiscard]] std::uint32_t FindKeyLine(std::uint32_t section, std::string_view key) const;
    std::uint32_t AddBlock(std::string_view header, Terminator terminator, std::string_view sectionName);
    [[nodiscard]] Terminator NewLineTerminator() const;
    void AppendLine(std::uint32_t block, Line line);
    void InsertKeyLine(std::uint32_t section, Line line);
    void CountLine(std::uint32_t section);
    void IndexKeyLine(std::uint32_t section, std::uint32_t line);
    void BuildKeyIndex(std::uint32_t section);
    std::string_view Own(std::string text);
    void ParseLine(std::string_view text, Terminator terminator, std::uint32_t& currentBlock);

    std::string m_source;
    std::deque<std::string> m_ownedTexts;
    std::size_t m_ownedBytes = 0;
    std::size_t m_wastedBytes = 0;
    std::vector<Line> m_lines;
    std::vector<Block> m_blocks;  // never empty: block 0 is always there
    std::vector<Section> m_sections;
    std::unordered_map<std::string_view, std::uint32_t, ini_syntax::CaseInsensitiveHash,
                       ini_syntax::CaseInsensitiveEqual>
        m_sectionsByName;
    LineEnding m_lineEnding = LineEnding::Lf;
    bool m_byteOrderMark = false;
};

}  // namespace platform
