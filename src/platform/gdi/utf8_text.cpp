/*
 * Valid input comes back unchanged. Otherwise the valid runs are copied into storage with the
 * replacement character in place of each byte that g_utf8_validate_len rejects, NUL included;
 * "ab\xFFc" becomes "ab", the replacement character, "c".
 */
#include "platform/gdi/utf8_text.h"

#include <glib.h>

namespace platform {

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

}  // namespace

std::string_view ValidUtf8(std::string_view text, std::string& storage)
{
    const gchar* end = nullptr;
    if (g_utf8_validate_len(text.data(), text.size(), &end)) {
        return text;
    }
    storage.clear();
    storage.reserve(text.size() + 8);
    std::string_view rest = text;
    while (!rest.empty()) {
        if (g_utf8_validate_len(rest.data(), rest.size(), &end)) {
            storage.append(rest);
            break;
        }
        const auto validLength = static_cast<std::size_t>(end - rest.data());
        storage.append(rest.substr(0, validLength));
        storage.append(kReplacementCharacter);
        // Exactly one byte is skipped at the failure point, so each skipped byte gets one
        // replacement.
        rest.remove_prefix(validLength + 1);
    }
    return storage;
}

}  // namespace platform
