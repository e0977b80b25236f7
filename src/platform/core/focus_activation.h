// Keyboard focus and activation of one desktop: which top-level window is active, which
// window has the keyboard focus, where the focus returns when a window is activated again,
// and where activation goes when the active window closes, hides or the host moves it.
#pragma once

#include "platform/core/window_tree.h"

namespace platform {

class Desktop;

class FocusAndActivation {
public:
    FocusAndActivation(Desktop& desktop, Host& host, const WindowTree& tree);

    [[nodiscard]] HWND Focus() const { return m_focus; }
    [[nodiscard]] HWND Active() const { return m_active; }
    // The focus when it lies in this top-level window's tree, or none.
    [[nodiscard]] HWND FocusWithin(const Window& top) const;

    HWND SetFocus(HWND handle);
    void Activate(HWND handle);
    // The top-level window, when active, stops being so and gives up the keyboard focus.
    void Deactivate(Window& top, bool rememberFocus);
    // Activation passes to the leaving window's owner, or the most recent other window.
    void ActivateNext(const Window* leaving);
    void OnHostFocus(const FocusEvent& event);

    // A window is being destroyed: it quietly stops being the focus or the active window.
    void WindowGone(HWND handle);
    void ActiveWindowGone(const Window& top, bool activateNext);
    // The window is hidden: the focus leaves it and its children.
    void FocusOutOf(const Window& window);

private:
    Desktop& m_desktop;
    Host& m_host;
    const WindowTree& m_tree;
    HWND m_focus = nullptr;
    HWND m_active = nullptr;
    bool m_activationFromHost = false;
};

}  // namespace platform
