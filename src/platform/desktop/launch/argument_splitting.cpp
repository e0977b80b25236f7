/*
 * Wraps g_shell_parse_argv, answering blank input with an empty argument list and a parse failure
 * with nothing.
 */
#include "platform/desktop/launch/argument_splitting.h"

#include <glib.h>

namespace platform::launch {

std::optional<std::vector<std::string>> SplitParameters(std::string_view parameters)
{
    const std::string text(parameters);
    // g_shell_parse_argv fails on text with no words, so blank input is answered here as success.
    if (text.find_first_not_of(" \t\n") == std::string::npos) {
        return std::vector<std::string>{};
    }
    gint count = 0;
    gchar** words = nullptr;
    if (!g_shell_parse_argv(text.c_str(), &count, &words, nullptr)) {
        return std::nullopt;
    }
    std::vector<std::string> arguments(words, words + count);
    g_strfreev(words);
    return arguments;
}

}  // namespace platform::launch
