// Text passed through the list's messages: the caller's NUL-terminated input (where the
// text-callback marker and a null pointer read as no text) and copying out into the
// caller's fixed-size buffer.
#pragma once

#include "platform/controls/control_messages.h"
#include "platform/protocol/list_view_protocol.h"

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
inline int CopyToCaller(std::string_view text, char* buffer, int capacity)
{
    if (buffer == LPSTR_TEXTCALLBACKA || capacity <= 0) {
        return 0;
    }
    return static_cast<int>(CopyTextToBuffer(text, buffer, static_cast<std::size_t>(capacity)));
}

}  // namespace platform::list_view_text
