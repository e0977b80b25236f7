// One painting of a window, from BeginPaint to EndPaint: the painting begins when the scope
// is made and ends when it goes away, on whichever path the painting function returns by.
#pragma once

#include "platform/core/messages.h"
#include "platform/base/win_types.h"

namespace platform {

class Desktop;
class Window;

class PaintScope {
public:
    explicit PaintScope(const Window& window);
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

    // Null when there is nothing to paint on (the window has no pixels yet).
    [[nodiscard]] HDC Dc() const { return m_dc; }
    [[nodiscard]] const PAINTSTRUCT& Paint() const { return m_paint; }

private:
    Desktop& m_desktop;
    HWND m_window;
    PAINTSTRUCT m_paint;
    HDC m_dc;
};

}  // namespace platform
