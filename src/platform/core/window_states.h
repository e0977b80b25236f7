// Changes to one window's geometry, show state, text, font, enabling and icons, with what
// each change costs the others: the parent repainted where the window was, the surface of a
// top-level window following, the focus leaving a window that is hidden or disabled, and the
// WM_MOVE, WM_SIZE, WM_SHOWWINDOW and WM_ENABLE messages the window is told.
#pragma once

#include "platform/core/focus_activation.h"
#include "platform/core/painter.h"
#include "platform/core/show_states.h"
#include "platform/core/window_tree.h"

#include <string>

namespace platform {

class Desktop;

class WindowStates {
public:
    WindowStates(Desktop& desktop, Host& host, const WindowTree& tree, Painter& painter,
                 FocusAndActivation& focusing, TopLevelShowStates& showStates);

    // SWP_* flags: NOMOVE, NOSIZE, NOREDRAW, SHOWWINDOW, HIDEWINDOW.
    void SetWindowRect(HWND handle, const RECT& rect, UINT flags);
    // Answers whether the window was visible before.
    bool ShowWindow(HWND handle, int command);
    void SetWindowText(HWND handle, const std::string& text);
    void SetWindowFont(HWND handle, HFONT font);
    // Answers whether the window was disabled before.
    bool EnableWindow(HWND handle, bool enable);
    void SetTopLevelIcon(HWND handle, bool big, HICON icon);
    [[nodiscard]] HICON TopLevelIcon(HWND handle, bool big) const;

private:
    Desktop& m_desktop;
    Host& m_host;
    const WindowTree& m_tree;
    Painter& m_painter;
    FocusAndActivation& m_focusing;
    TopLevelShowStates& m_showStates;
};

}  // namespace platform
