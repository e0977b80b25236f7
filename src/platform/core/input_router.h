// Where input goes: a key to the focus within its surface's window, the mouse to the child
// under the pointer (or to the window holding the capture) with the button messages and
// their flags, and the keyboard state as this desktop's messages saw it.
#pragma once

#include "platform/core/focus_activation.h"
#include "platform/core/window_tree.h"

#include <array>

namespace platform {

class Desktop;

class InputRouter {
public:
    InputRouter(Desktop& desktop, Host& host, const WindowTree& tree, FocusAndActivation& focusing);

    // The window a key for this surface goes to now; none when the window takes no input.
    [[nodiscard]] HWND KeyTarget(SurfaceId surface) const;
    // Sends the mouse event to its window, activating the window on a press.
    void RouteMouse(const MouseEvent& event);

    [[nodiscard]] HWND Capture() const { return m_capture; }
    HWND SetCapture(HWND handle);
    void ReleaseCapture();
    // The capture ends with its top-level window, and quietly with the window itself.
    void TopLevelClosing(const Window& top);
    void WindowGone(const Window& window);

    // A key message is being handled: GetKeyState moves with it.
    void NoteKeyMessage(const MSG& message);
    [[nodiscard]] bool IsKeyDown(UINT virtualKey) const { return virtualKey < 256 && m_keysDown[virtualKey]; }

private:
    [[nodiscard]] Window* ChildAtPoint(Window& parent, POINT clientPoint, POINT& localPoint) const;

    Desktop& m_desktop;
    Host& m_host;
    const WindowTree& m_tree;
    FocusAndActivation& m_focusing;
    HWND m_capture = nullptr;
    std::array<bool, 256> m_keysDown{};
};

}  // namespace platform
