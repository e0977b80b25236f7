#include "platform/profile/ini_document.h"

#include <algorithm>

namespace platform {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

void IniDocument::Parse(std::string text)
{
    source_ = std::move(text);
    ownedTexts_.clear();
    ownedBytes_ = 0;
    wastedBytes_ = 0;
    lines_.clear();
    blocks_.clear();
    blocks_.emplace_back();
    sections_.clear();
    sectionsByName_.clear();
    lineEnding_ = LineEnding::Lf;
    byteOrderMark_ = false;

    std::string_view rest = source_;
    if (rest.starts_with(kByteOrderMark)) {
        byteOrderMark_ = true;
        rest.remove_prefix(kByteOrderMark.size());
    }
    std::size_t firstBreak = rest.find('\n');
    if (firstBreak != std::string_view::npos && firstBreak > 0 && rest[firstBreak - 1] == '\r') {
        lineEnding_ = LineEnding::CrLf;
    }
    std::size_t lineCount = static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\n')) + 1;
    lines_.reserve(lineCount);

    std::uint32_t currentBlock = 0;
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        ParseLine(line, currentBlock);
    }
}

void IniDocument::ParseLine(std::string_view text, std::uint32_t& currentBlock)
{
    std::size_t start = 0;
    while (start < text.size() && ini_syntax::IsBlank(text[start])) {
        ++start;
    }
    if (start < text.size() && text[start] == '[') {
        std::string_view name = text.substr(start + 1);
        name = ini_syntax::TrimBlanks(name.substr(0, name.find(']')));
        currentBlock = AddBlock(text, name);
        return;
    }
    Line line{.text = text};
    std::size_t equals = text.find('=');
    bool isKey = currentBlock != 0 && equals != std::string_view::npos &&
                 (start >= text.size() || text[start] != ';');
    if (!isKey) {
        AppendLine(currentBlock, line);
        return;
    }
    line.equalsPosition = static_cast<std::uint32_t>(equals);
    auto index = static_cast<std::uint32_t>(lines_.size());
    AppendLine(currentBlock, line);
    blocks_[currentBlock].lastKey = index;
    IndexKeyLine(blocks_[currentBlock].section, index);
}

std::string IniDocument::Serialize() const
{
    std::string_view ending = lineEnding_ == LineEnding::CrLf ? "\r\n" : "\n";
    std::string out;
    out.reserve(source_.size() + ownedBytes_ - wastedBytes_ + lines_.size() + blocks_.size());
    if (byteOrderMark_) {
        out += kByteOrderMark;
    }
    for (std::size_t index = 0; index < blocks_.size(); ++index) {
        const Block& block = blocks_[index];
        if (block.removed) {
            continue;
        }
        if (index != 0) {
            out += block.header;
            out += ending;
        }
        for (std::uint32_t line = block.first; line != kNone; line = lines_[line].next) {
            if (!lines_[line].removed) {
                out += lines_[line].text;
                out += ending;
            }
        }
    }
    return out;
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
    const Line& line = lines_[index];
    return ini_syntax::DecodeValue(line.text.substr(line.equalsPosition + 1));
}

bool IniDocument::HasSection(std::string_view section) const { return FindSection(section) != kNone; }

bool IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
    std::uint32_t sectionIndex = FindSection(section);
    if (sectionIndex == kNone) {
        std::string_view header = Own("[" + std::string(section) + "]");
        AddBlock(header, header.substr(1, section.size()));
        sectionIndex = static_cast<std::uint32_t>(sections_.size() - 1);
    }
    if (std::uint32_t index = FindKeyLine(sectionIndex, key); index != kNone) {
        Line& line = lines_[index];
        if (ini_syntax::DecodeValue(line.text.substr(line.equalsPosition + 1)) == value) {
            return false;
        }
        std::string_view name = KeyNameOf(line);
        std::string text = std::string(name) + "=" + ini_syntax::EncodeValue(value);
        wastedBytes_ += line.text.size();
        line.text = Own(std::move(text));
        line.equalsPosition = static_cast<std::uint32_t>(name.size());
        return true;
    }
    InsertKeyLine(sectionIndex, Line{.text = Own(std::string(key) + "=" + ini_syntax::EncodeValue(value)),
                                     .equalsPosition = static_cast<std::uint32_t>(key.size())});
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
    Section& entry = sections_[sectionIndex];
    lines_[index].removed = true;
    wastedBytes_ += lines_[index].text.size();
    if (entry.keyIndex) {
        entry.keyIndex->erase(key);
        if (!entry.hasDuplicateKeys) {
            return true;
        }
    }
    // A shadowed second line of the same key would otherwise come back into view.
    for (std::uint32_t block = entry.firstBlock; block != kNone; block = blocks_[block].nextOfSection) {
        for (std::uint32_t other = blocks_[block].first; other != kNone; other = lines_[other].next) {
            Line& line = lines_[other];
            if (!line.removed && line.equalsPosition != kNone &&
                ini_syntax::EqualsIgnoringCase(KeyNameOf(line), key)) {
                line.removed = true;
                wastedBytes_ += line.text.size();
            }
        }
    }
    return true;
}

bool IniDocument::DeleteSection(std::string_view section)
{
    auto found = sectionsByName_.find(ini_syntax::TrimBlanks(section));
    if (found == sectionsByName_.end()) {
        return false;
    }
    Section& entry = sections_[found->second];
    for (std::uint32_t block = entry.firstBlock; block != kNone; block = blocks_[block].nextOfSection) {
        blocks_[block].removed = true;
        wastedBytes_ += blocks_[block].header.size();
        for (std::uint32_t index = blocks_[block].first; index != kNone; index = lines_[index].next) {
            if (!lines_[index].removed) {
                lines_[index].removed = true;
                wastedBytes_ += lines_[index].text.size();
            }
        }
    }
    entry.keyIndex.reset();
    sectionsByName_.erase(found);
    return true;
}

std::string_view IniDocument::KeyNameOf(const Line& line)
{
    return ini_syntax::TrimBlanks(line.text.substr(0, line.equalsPosition));
}

std::uint32_t IniDocument::FindSection(std::string_view name) const
{
    auto found = sectionsByName_.find(ini_syntax::TrimBlanks(name));
    return found == sectionsByName_.end() ? kNone : found->second;
}

std::uint32_t IniDocument::FindKeyLine(std::uint32_t section, std::string_view key) const
{
    const Section& entry = sections_[section];
    if (entry.keyIndex) {
        auto found = entry.keyIndex->find(key);
        return found == entry.keyIndex->end() ? kNone : found->second;
    }
    for (std::uint32_t block = entry.firstBlock; block != kNone; block = blocks_[block].nextOfSection) {
        for (std::uint32_t index = blocks_[block].first; index != kNone; index = lines_[index].next) {
            const Line& line = lines_[index];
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
    Section& entry = sections_[section];
    if (!entry.keyIndex) {
        return;
    }
    auto [found, added] = entry.keyIndex->try_emplace(KeyNameOf(lines_[line]), line);
    if (!added && found->second != line) {
        entry.hasDuplicateKeys = true;
    }
}

void IniDocument::CountLine(std::uint32_t section)
{
    Section& entry = sections_[section];
    if (++entry.lineCount > kLongestScannedSection && !entry.keyIndex) {
        BuildKeyIndex(section);
    }
}

void IniDocument::BuildKeyIndex(std::uint32_t section)
{
    Section& entry = sections_[section];
    entry.keyIndex = std::make_unique<KeyIndex>();
    entry.hasDuplicateKeys = false;
    for (std::uint32_t block = entry.firstBlock; block != kNone; block = blocks_[block].nextOfSection) {
        for (std::uint32_t index = blocks_[block].first; index != kNone; index = lines_[index].next) {
            const Line& line = lines_[index];
            if (!line.removed && line.equalsPosition != kNone &&
                !entry.keyIndex->try_emplace(KeyNameOf(line), index).second) {
                entry.hasDuplicateKeys = true;
            }
        }
    }
}

std::uint32_t IniDocument::AddBlock(std::string_view header, std::string_view sectionName)
{
    auto blockIndex = static_cast<std::uint32_t>(blocks_.size());
    Block block{.header = header};
    auto [entry, created] =
        sectionsByName_.try_emplace(sectionName, static_cast<std::uint32_t>(sections_.size()));
    if (created) {
        Section& section = sections_.emplace_back();
        section.name = sectionName;
        section.firstBlock = blockIndex;
        section.lastBlock = blockIndex;
    } else {
        Section& section = sections_[entry->second];
        blocks_[section.lastBlock].nextOfSection = blockIndex;
        section.lastBlock = blockIndex;
    }
    block.section = entry->second;
    blocks_.push_back(block);
    return blockIndex;
}

void IniDocument::AppendLine(std::uint32_t block, Line line)
{
    auto index = static_cast<std::uint32_t>(lines_.size());
    lines_.push_back(line);
    Block& target = blocks_[block];
    if (target.last == kNone) {
        target.first = index;
    } else {
        lines_[target.last].next = index;
    }
    target.last = index;
    if (target.section != kNone) {
        CountLine(target.section);
    }
}

void IniDocument::InsertKeyLine(std::uint32_t section, Line line)
{
    // After the section's last key, so blank lines and comments that close it stay at its end.
    auto index = static_cast<std::uint32_t>(lines_.size());
    Block& target = blocks_[sections_[section].firstBlock];
    if (target.lastKey == kNone) {
        line.next = target.first;
        target.first = index;
    } else {
        line.next = lines_[target.lastKey].next;
        lines_[target.lastKey].next = index;
    }
    if (line.next == kNone) {
        target.last = index;
    }
    target.lastKey = index;
    lines_.push_back(line);
    CountLine(section);
    IndexKeyLine(section, index);
}

std::string_view IniDocument::Own(std::string text)
{
    ownedBytes_ += text.size();
    return ownedTexts_.emplace_back(std::move(text));
}

}  // namespace platform
