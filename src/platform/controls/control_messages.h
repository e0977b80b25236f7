// What the controls share at their message boundary: telling the parent what happened
// (WM_COMMAND with the control's id and a notification code), copying a text out into a
// caller's fixed-size buffer, and reading a signed 32-bit value from a message parameter.
#pragma once

#include "platform/base/win_types.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

class Window;

// Sends WM_COMMAND (the control's id, `code`) to the control's parent, if it has one.
void NotifyParentCommand(const Window& control, UINT code);

// Copies as much of `text` as fits with its terminating NUL and returns the bytes copied;
// a null buffer or one with no room gets nothing.
std::size_t CopyTextToBuffer(std::string_view text, char* buffer, std::size_t capacity);

// Positions and indexes arrive as 32-bit values where -1 has a meaning of its own; it may
// come as a 32-bit or a pointer-sized value.
long long SignedParameter(std::uintptr_t value);

}  // namespace platform
