// The default handling of every message a window procedure does not handle itself:
// text and font storage, painting and erasing, closing, the system commands (minimize,
// maximize, restore, close, the window menu), context-menu bubbling and Alt+F4.
#pragma once

#include "platform/base/win_types.h"

namespace platform {

class Window;

LRESULT DefaultWindowProc(Window& window, UINT message, WPARAM wParam, LPARAM lParam);

// Opens the window menu of a top-level window at a screen point and carries out the
// chosen command as WM_SYSCOMMAND. Set by the menu control; nothing happens until then.
using WindowMenuHandler = void (*)(HWND window, POINT screenPoint);
void SetWindowMenuHandler(WindowMenuHandler handler);

}  // namespace platform
