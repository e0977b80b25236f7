/*
 * Implements the value encoding and the name checks: DecodeValue trims blanks and strips one pair
 * of enclosing quotes, and EncodeValue adds a pair exactly when decoding would otherwise change
 * the value, so decoding an encoded storable value gives it back.
 */
#include "platform/profile/ini_syntax.h"

namespace platform::ini_syntax {

namespace {

bool IsEnclosedInQuotes(std::string_view text)
{
    // At least two characters, so a lone '"' is not read as both the opening and the closing mark.
    return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

bool HasLineBreakOrNul(std::string_view text)
{
    // The explicit length keeps the NUL in the set; built from the literal alone, the view would
    // stop before it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool IsStorableName(std::string_view name)
{
    // A ']' would end a header early and an '=' would split a key line in the wrong place.
    if (HasLineBreakOrNul(name) || name.find_first_of("]=") != std::string_view::npos) {
        return false;
    }
    // Surrounding blanks are ignored when names are matched, so a name keeping them would not read
    // back as written; the empty name passes.
    return name.empty() || (!IsBlank(name.front()) && !IsBlank(name.back()));
}

}  // namespace

std::size_t HashIgnoringCase(std::string_view text, std::size_t seed)
{
    // FNV-1a over the case-folded bytes, mixed with the seed.
    std::size_t hash = 14695981039346656037ULL ^ (seed * 0x9E3779B97F4A7C15ULL);
    for (char character : text) {
        hash ^= static_cast<unsigned char>(FoldCase(character));
        hash *= 1099511628211ULL;
    }
    return hash;
}

std::string_view DecodeValue(std::string_view rawValue)
{
    std::string_view value = TrimBlanks(rawValue);
    if (IsEnclosedInQuotes(value)) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

std::string EncodeValue(std::string_view value)
{
    // For example " x" becomes "\" x\"", and "\"a\"" becomes "\"\"a\"\"", which decodes back to
    // "\"a\""; the empty value is written as nothing.
    bool needsQuotes = !value.empty() &&
                       (IsBlank(value.front()) || IsBlank(value.back()) || IsEnclosedInQuotes(value));
    if (!needsQuotes) {
        return std::string(value);
    }
    std::string encoded;
    encoded.reserve(value.size() + 2);
    encoded += '"';
    encoded += value;
    encoded += '"';
    return encoded;
}

bool IsStorableValue(std::string_view value) { return !HasLineBreakOrNul(value); }

bool IsStorableSectionName(std::string_view name) { return IsStorableName(name); }

bool IsStorableKeyName(std::string_view name)
{
    // A key line starting like a header or a comment would not read back as a key.
    if (!name.empty() && (name.front() == '[' || name.front() == ';')) {
        return false;
    }
    return IsStorableName(name);
}

}  // namespace platform::ini_syntax
