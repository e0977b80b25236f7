// A dialog procedure for tests: runs an action when a command arrives from one control, as a
// program's dialog opens another dialog or a menu from a button. Everything else goes to the
// dialog's own procedure.
#pragma once

#include "platform/core/messages.h"
#include "platform/core/window.h"

#include <functional>
#include <utility>

namespace test_support {

class CommandHook final : public platform::MessageHook {
public:
    CommandHook(int controlId, std::function<void(HWND dialog)> action)
        : m_controlId(controlId), m_action(std::move(action))
    {
    }

    LRESULT HookedWindowProc(platform::Window& window, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && LOWORD(wParam) == m_controlId) {
            m_action(window.Handle());
            return 0;
        }
        return window.CallWindowProc(message, wParam, lParam);
    }
    void WindowDestroyed(platform::Window& /*window*/) override {}

private:
    int m_controlId;
    std::function<void(HWND dialog)> m_action;
};

}  // namespace test_support
