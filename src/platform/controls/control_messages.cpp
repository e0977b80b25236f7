/*
 * Stateless helpers for a control's message boundary: a WM_COMMAND notification to the parent, a
 * bounded text copy for WM_GETTEXT-style replies, and reading a signed 32-bit parameter.
 */
#include "platform/controls/control_messages.h"

#include "platform/core/desktop.h"
#include "platform/core/window.h"

#include <algorithm>
#include <cstring>

namespace platform {

void NotifyParentCommand(const Window& control, UINT code)
{
    const Window* parent = control.Parent();
    if (parent == nullptr) {
        return;
    }
    // The id and the code are each cut to 16 bits for the low and high words of WPARAM, and LPARAM
    // carries the control's own handle.
    control.GetDesktop().SendMessage(parent->Handle(), WM_COMMAND,
                                     MAKEWPARAM(static_cast<WORD>(control.ControlId()), static_cast<WORD>(code)),
                                     reinterpret_cast<LPARAM>(control.Handle()));
}

std::size_t CopyTextToBuffer(std::string_view text, char* buffer, std::size_t capacity)
{
    if (buffer == nullptr || capacity == 0) {
        return 0;
    }
    // One byte is kept for the NUL: the text "hello" with capacity 4 copies "hel" and returns 3.
    const std::size_t count = std::min(text.size(), capacity - 1);
    if (count > 0) {
        std::memcpy(buffer, text.data(), count);
    }
    buffer[count] = '\0';
    return count;
}

// Only the low 32 bits count, so 0xFFFFFFFF becomes -1 whether it arrived in a 32-bit or a 64-bit
// parameter.
long long SignedParameter(std::uintptr_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

}  // namespace platform
