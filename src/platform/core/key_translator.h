// Turns the host's key events into key messages: WM_KEYDOWN / WM_SYSKEYDOWN and their ups
// with the repeat, extended, context (Alt) and transition bits, the left and right modifier
// keys folded into VK_SHIFT / VK_CONTROL / VK_MENU, and one WM_CHAR per typed character.
//
// The translator keeps the key state as of the end of the queue (what the next event's
// message kinds depend on); the state GetKeyState reports moves as each message is handled.
#pragma once

#include "platform/base/win_types.h"
#include "platform/core/messages.h"
#include "platform/host/host.h"

#include <array>
#include <vector>

namespace platform {

class KeyTranslator {
public:
    // The messages for one key event, without a window (the target is chosen when handled).
    std::vector<MSG> Translate(const KeyEvent& event, DWORD time);

private:
    std::array<bool, 256> m_down{};
};

}  // namespace platform
