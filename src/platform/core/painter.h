// The painting of one desktop's windows: what is invalid, asking each window to paint it
// into its top-level window's bitmap (parents before children, borders by the painter), and
// presenting on the host only what changed.
#pragma once

#include "platform/core/messages.h"
#include "platform/core/window_tree.h"

#include <memory>
#include <unordered_map>

namespace platform {

class Desktop;
class DeviceContext;

class Painter {
public:
    Painter(Desktop& desktop, Host& host, const WindowTree& tree);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void InvalidateRect(HWND handle, const RECT* rect, bool erase);
    void ValidateAll(HWND handle);
    void SetRedraw(HWND handle, bool redraw);
    // The host lost the top-level window's pixels: present all of them again.
    void ExposeTopLevel(Window& top);
    [[nodiscard]] bool HasPending() const { return m_paintPending; }
    // Paints everything invalid and presents what changed.
    void PaintPending();
    // Paints at once whatever is pending, when the window is one of ours.
    void UpdateWindow(HWND handle);
    HDC BeginPaint(HWND handle, PAINTSTRUCT& paint);
    void EndPaint(const PAINTSTRUCT& paint);
    HDC GetDC(HWND handle);
    void ReleaseDC(HDC dc);

private:
    [[nodiscard]] RECT VisibleClientInTopLevel(const Window& window) const;
    void InvalidateTree(Window& window, const RECT& clientRect, bool erase);
    void PaintTree(Window& window);
    void PaintWindow(Window& window);

    Desktop& m_desktop;
    Host& m_host;
    const WindowTree& m_tree;
    bool m_paintPending = false;
    std::unordered_map<HDC, std::unique_ptr<DeviceContext>> m_deviceContexts;
};

}  // namespace platform
