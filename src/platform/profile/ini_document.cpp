/*
 * Keeps an INI file as a list of lines that are views into the parsed source or into texts the
 * document owns, so Serialize reproduces untouched lines byte for byte, with each line's own
 * terminator and any byte order mark. Lines are grouped into blocks, one per section header plus
 * block 0 for what precedes the first header; repeated headers of one name chain their blocks into
 * one section. Edits never move text: they mark lines or blocks removed, point a line at new text,
 * or link a new line in, while m_ownedBytes and m_wastedBytes keep the output size estimate. Key
 * lookups scan a section's lines until it grows past kLongestScannedSection, and after that use a
 * key index kept up to date.
 */
#include "platform/profile/ini_document.h"

#include <algorithm>

namespace platform {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

// Resets every field first, so a document can be parsed again; the text is moved in, and all line
// views point into it.
void IniDocument::Parse(std::string text)
{
    m_source = std::move(text);
    m_ownedTexts.clear();
    m_ownedBytes = 0;
    m_wastedBytes = 0;
    m_lines.clear();
    m_blocks.clear();
    m_blocks.emplace_back();
    m_sections.clear();
    m_sectionsByName.clear();
    m_lineEnding = LineEnding::Lf;
    m_byteOrderMark = false;

    std::string_view rest = m_source;
    if (rest.starts_with(kByteOrderMark)) {
        m_byteOrderMark = true;
        rest.remove_prefix(kByteOrderMark.size());
    }
    // A carriage return before the first line feed makes CrLf the ending for new lines; any other
    // file gets Lf.
    std::size_t firstBreak = rest.find('\n');
    if (firstBreak != std::string_view::npos && firstBreak > 0 && rest[firstBreak - 1] == '\r') {
        m_lineEnding = LineEnding::CrLf;
    }
    std::size_t lineCount = static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\n')) + 1;
    m_lines.reserve(lineCount);

    std::uint32_t currentBlock = 0;
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // A last line without a line feed gets None. A carriage return before a feed makes CrLf,
        // so Cr can only mark a final line that ends in a lone carriage return.
        Terminator terminator = end == std::string_view::npos ? Terminator::None : Terminator::Lf;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
            terminator = terminator == Terminator::Lf ? Terminator::CrLf : Terminator::Cr;
        }
        ParseLine(line, terminator, currentBlock);
    }
}

void IniDocument::ParseLine(std::string_view text, Terminator terminator, std::uint32_t& currentBlock)
{
    std::size_t start = 0;
    while (start < text.size() && ini_syntax::IsBlank(text[start])) {
        ++start;
    }
    // A header's name runs to the first ] or, lacking one, to the line's end, and is trimmed: [
    // Main ] x names Main.
    if (start < text.size() && text[start] == '[') {
        std::string_view name = text.substr(start + 1);
        name = ini_syntax::TrimBlanks(name.substr(0, name.find(']')));
        currentBlock = AddBlock(text, terminator, name);
        return;
    }
    Line line{.text = text, .terminator = terminator};
    std::size_t equals = text.find('=');
    // Only lines inside a section can be keys; a line with no = or whose first non-blank is ; is
    // kept as plain text.
    bool isKey = currentBlock != 0 && equals != std::string_view::npos &&
                 (start >= text.size() || text[start] != ';');
    if (!isKey) {
        AppendLine(currentBlock, line);
        return;
    }
    line.equalsPosition = static_cast<std::uint32_t>(equals);
    auto index = static_cast<std::uint32_t>(m_lines.size());
    AppendLine(currentBlock, line);
    m_blocks[currentBlock].lastKey = index;
    // lastKey marks where SetValue links new keys into this block.
    IndexKeyLine(m_blocks[currentBlock].section, index);
}

std::string IniDocument::Serialize() const
{
    std::string out;
    // Owned text minus replaced or removed text, plus room for two terminator bytes per line and
    // per header.
    out.reserve(m_source.size() + m_ownedBytes - m_wastedBytes + 2 * (m_lines.size() + m_blocks.size()));
    if (m_byteOrderMark) {
        out += kByteOrderMark;
    }
    // The file's last line may end in nothing or a lone carriage return; when we write more
    // after it, it gets a full line ending first.
    Terminator previous = Terminator::Lf;
    // For example, a file ending in x with no line break, followed by an added section, gives x,
    // then the file's line ending, then the header.
    auto emit = [&](std::string_view text, Terminator terminator) {
        if (previous == Terminator::None) {
            out += m_lineEnding == LineEnding::CrLf ? "\r\n" : "\n";
        } else if (previous == Terminator::Cr) {
            out += '\n';
        }
        out += text;
        switch (terminator) {
        case Terminator::None: break;
        case Terminator::Cr: out += '\r'; break;
        case Terminator::Lf: out += '\n'; break;
        case Terminator::CrLf: out += "\r\n"; break;
        }
        previous = terminator;
    };
    for (std::size_t index = 0; index < m_blocks.size(); ++index) {
        const Block& block = m_blocks[index];
        if (block.removed) {
            continue;
        }
        // Block 0 has no header line.
        if (index != 0) {
            emit(block.header, block.headerTerminator);
        }
        // The order follows the next links, not the line vector, so lines inserted later come out
        // where they were linked.
        for (std::uint32_t line = block.first; line != kNone; line = m_lines[line].next) {
            if (!m_lines[line].removed) {
                emit(m_lines[line].text, m_lines[line].terminator);
            }
        }
    }
    return out;
}

IniDocument::Terminator IniDocument::NewLineTerminator() const
{
    return m_lineEnding == LineEnding::CrLf ? Terminator::CrLf : Terminator::Lf;
}

std::optional<std::string_view> IniDocument::FindValue(std::string_view section, std::string_view key) const
{
    std::uint32_t sectionIndex = FindSection(section);
    if (sectionIndex == kNone) {
        return std::nullopt;
    }
    std::uint32_t index = FindKeyLine(sectionIndex, ini_syntax::TrimBlanks(key));
    if (index == kNone) {
        return std::nullopt;
    }
    const Line& line = m_lines[index];
    // The value is everything after the line's first =, decoded by ini_syntax.
    return ini_syntax::DecodeValue(line.text.substr(line.equalsPosition + 1));
}

bool IniDocument::HasSection(std::string_view section) const { return FindSection(section) != kNone; }

bool IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
    std::uint32_t sectionIndex = FindSection(section);
    if (sectionIndex == kNone) {
        // A missing section is added as a new header at the end of the file; its name is a view
        // into that owned header text.
        std::string_view header = Own("[" + std::string(section) + "]");
        AddBlock(header, NewLineTerminator(), header.substr(1, section.size()));
        sectionIndex = static_cast<std::uint32_t>(m_sections.size() - 1);
    }
    if (std::uint32_t index = FindKeyLine(sectionIndex, key); index != kNone) {
        Line& line = m_lines[index];
        // An unchanged value leaves the line alone and returns false, so true means the text
        // changed.
        if (ini_syntax::DecodeValue(line.text.substr(line.equalsPosition + 1)) == value) {
            return false;
        }
        // The key keeps its existing spelling and case, but blanks around it and around the old
        // value are dropped: ' Name = old' becomes Name=new.
        std::string_view name = KeyNameOf(line);
        std::string text = std::string(name) + "=" + ini_syntax::EncodeValue(value);
        // The old text is no longer emitted, so it counts as wasted in the size estimate.
        m_wastedBytes += line.text.size();
        line.text = Own(std::move(text));
        line.equalsPosition = static_cast<std::uint32_t>(name.size());
        return true;
    }
    InsertKeyLine(sectionIndex, Line{.text = Own(std::string(key) + "=" + ini_syntax::EncodeValue(value)),
                                     .equalsPosition = static_cast<std::uint32_t>(key.size()),
                                     .terminator = NewLineTerminator()});
    return true;
}

bool IniDocument::DeleteKey(std::string_view section, std::string_view key)
{
    std::uint32_t sectionIndex = FindSection(section);
    if (sectionIndex == kNone) {
        return false;
    }
    key = ini_syntax::TrimBlanks(key);
    std::uint32_t index = FindKeyLine(sectionIndex, key);
    if (index == kNone) {
        return false;
    }
    Section& entry = m_sections[sectionIndex];
    m_lines[index].removed = true;
    m_wastedBytes += m_lines[index].text.size();
    // With an index and no duplicate keys, the line just removed was the only one, so the scan
    // below is skipped.
    if (entry.keyIndex) {
        entry.keyIndex->erase(key);
        if (!entry.hasDuplicateKeys) {
            return true;
        }
    }
    // A shadowed second line of the same key would otherwise come back into view.
    for (std::uint32_t block = entry.firstBlock; block != kNone; block = m_blocks[block].nextOfSection) {
        for (std::uint32_t other = m_blocks[block].first; other != kNone; other = m_lines[other].next) {
            Line& line = m_lines[other];
            if (!line.removed && line.equalsPosition != kNone &&
                ini_syntax::EqualsIgnoringCase(KeyNameOf(line), key)) {
                line.removed = true;
                m_wastedBytes += line.text.size();
            }
        }
    }
    return true;
}

bool IniDocument::DeleteSection(std::string_view section)
{
    auto found = m_sectionsByName.find(ini_syntax::TrimBlanks(section));
    if (found == m_sectionsByName.end()) {
        return false;
    }
    // The Section entry stays in m_sections so the indices that blocks hold remain valid; only the
    // name lookup forgets it, and a later SetValue of that name adds a fresh section at the end.
    Section& entry = m_sections[found->second];
    for (std::uint32_t block = entry.firstBlock; block != kNone; block = m_blocks[block].nextOfSection) {
        m_blocks[block].removed = true;
        m_wastedBytes += m_blocks[block].header.size();
        for (std::uint32_t index = m_blocks[block].first; index != kNone; index = m_lines[index].next) {
            if (!m_lines[index].removed) {
                m_lines[index].removed = true;
                m_wastedBytes += m_lines[index].text.size();
            }
        }
    }
    entry.keyIndex.reset();
    m_sectionsByName.erase(found);
    return true;
}

std::string_view IniDocument::KeyNameOf(const Line& line)
{
    return ini_syntax::TrimBlanks(line.text.substr(0, line.equalsPosition));
}

std::uint32_t IniDocument::FindSection(std::string_view name) const
{
    auto found = m_sectionsByName.find(ini_syntax::TrimBlanks(name));
    return found == m_sectionsByName.end() ? kNone : found->second;
}

// Both paths find the key's first line in file order: the scan returns the first match, and the
// index keeps the first line it was given.
std::uint32_t IniDocument::FindKeyLine(std::uint32_t section, std::string_view key) const
{
    const Section& entry = m_sections[section];
    if (entry.keyIndex) {
        auto found = entry.keyIndex->find(key);
        return found == entry.keyIndex->end() ? kNone : found->second;
    }
    for (std::uint32_t block = entry.firstBlock; block != kNone; block = m_blocks[block].nextOfSection) {
        for (std::uint32_t index = m_blocks[block].first; index != kNone; index = m_lines[index].next) {
            const Line& line = m_lines[index];
            if (!line.removed && line.equalsPosition != kNone &&
                ini_syntax::EqualsIgnoringCase(KeyNameOf(line), key)) {
                return index;
            }
        }
    }
    return kNone;
}

void IniDocument::IndexKeyLine(std::uint32_t section, std::uint32_t line)
{
    Section& entry = m_sections[section];
    if (!entry.keyIndex) {
        return;
    }
    auto [found, added] = entry.keyIndex->try_emplace(KeyNameOf(m_lines[line]), line);
    // A line already indexed under its own number is not a duplicate: CountLine may have just
    // built the index with this very line in it.
    if (!added && found->second != line) {
        entry.hasDuplicateKeys = true;
    }
}

void IniDocument::CountLine(std::uint32_t section)
{
    Section& entry = m_sections[section];
    // Once a section has more than kLongestScannedSection lines it is indexed, and it stays
    // indexed as lines are added.
    if (++entry.lineCount > kLongestScannedSection && !entry.keyIndex) {
        BuildKeyIndex(section);
    }
}

void IniDocument::BuildKeyIndex(std::uint32_t section)
{
    Section& entry = m_sections[section];
    entry.keyIndex = std::make_unique<KeyIndex>();
    entry.hasDuplicateKeys = false;
    for (std::uint32_t block = entry.firstBlock; block != kNone; block = m_blocks[block].nextOfSection) {
        for (std::uint32_t index = m_blocks[block].first; index != kNone; index = m_lines[index].next) {
            const Line& line = m_lines[index];
            if (!line.removed && line.equalsPosition != kNone &&
                !entry.keyIndex->try_emplace(KeyNameOf(line), index).second) {
                entry.hasDuplicateKeys = true;
            }
        }
    }
}

std::uint32_t IniDocument::AddBlock(std::string_view header, Terminator terminator, std::string_view sectionName)
{
    auto blockIndex = static_cast<std::uint32_t>(m_blocks.size());
    Block block{.header = header, .headerTerminator = terminator};
    // A header seen before adds this block to that section's chain, so [a] ... [b] ... [a] make
    // one section a of two blocks.
    auto [entry, created] =
        m_sectionsByName.try_emplace(sectionName, static_cast<std::uint32_t>(m_sections.size()));
    if (created) {
        Section& section = m_sections.emplace_back();
        section.name = sectionName;
        section.firstBlock = blockIndex;
        section.lastBlock = blockIndex;
    } else {
        Section& section = m_sections[entry->second];
        m_blocks[section.lastBlock].nextOfSection = blockIndex;
        section.lastBlock = blockIndex;
    }
    block.section = entry->second;
    m_blocks.push_back(block);
    return blockIndex;
}

void IniDocument::AppendLine(std::uint32_t block, Line line)
{
    auto index = static_cast<std::uint32_t>(m_lines.size());
    m_lines.push_back(line);
    Block& target = m_blocks[block];
    // An empty block gets the line as its first; otherwise the line is linked after the block's
    // last.
    if (target.last == kNone) {
        target.first = index;
    } else {
        m_lines[target.last].next = index;
    }
    target.last = index;
    // Lines of a block with no section are not counted toward any key index.
    if (target.section != kNone) {
        CountLine(target.section);
    }
}

void IniDocument::InsertKeyLine(std::uint32_t section, Line line)
{
    // After the section's last key, so blank lines and comments that close it stay at its end.
    auto index = static_cast<std::uint32_t>(m_lines.size());
    // New keys always go into the section's first block.
    Block& target = m_blocks[m_sections[section].firstBlock];
    // With no key yet, the line becomes the block's first, ahead of any comments in it.
    if (target.lastKey == kNone) {
        line.next = target.first;
        target.first = index;
    } else {
        line.next = m_lines[target.lastKey].next;
        m_lines[target.lastKey].next = index;
    }
    // A line linked at the end becomes the block's last, so AppendLine continues after it.
    if (line.next == kNone) {
        target.last = index;
    }
    target.lastKey = index;
    m_lines.push_back(line);
    CountLine(section);
    // The line is counted first, so an index built by CountLine already holds it before
    // IndexKeyLine sees it.
    IndexKeyLine(section, index);
}

// Stores the text in m_ownedTexts, which Parse clears, and returns a view of the stored copy; its
// size feeds the Serialize estimate.
std::string_view IniDocument::Own(std::string text)
{
    m_ownedBytes += text.size();
    return m_ownedTexts.emplace_back(std::move(text));
}

}  // namespace platform
