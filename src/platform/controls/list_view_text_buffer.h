// Text passed through the list's messages: the caller's NUL-terminated input (where the
// text-callback marker and a null pointer read as no text) and copying out into the
// caller's fixed-size buffer.
#pragma once

#include "platform/controls/list_view.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace platform::list_view_text {

inline std::string_view FromCaller(const char* text)
{
    if (text == nullptr || text == LPSTR_TEXTCALLBACKA) {
        return {};
    }
    return text;
}

// Copies as much as fits (with the terminating NUL) and returns the bytes copied. The
// count is bytes, as callers that grow their buffer until the text fits expect.
inline int CopyToCaller(const std::string& text, char* buffer, int capacity)
{
    if (buffer == nullptr || buffer == LPSTR_TEXTCALLBACKA || capacity <= 0) {
        return 0;
    }
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(capacity) - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

}  // namespace platform::list_view_text
