// Invalidation and painting: every window paints into its top-level window's bitmap, parents
// before children, and only what changed is presented on the host.
#include "platform/core/desktop.h"
#include "platform/base/rect_math.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/system_colors.h"

namespace platform {

// Returns the part of the window's client area that shows through all of its ancestors, in the
// top-level window's client coordinates. The client rectangle is moved by the window's client
// origin, then cut by each ancestor's client rectangle moved the same way. For example, a child
// whose client spans x 10..210 inside a parent whose client spans x 0..150 keeps only x 10..150.
RECT Desktop::VisibleClientInTopLevel(const Window& window) const
{
    const POINT origin = window.ClientOriginInTopLevel();
    RECT visible = OffsetRect(window.ClientRect(), origin.x, origin.y);
    for (const Window* ancestor = window.Parent(); ancestor != nullptr; ancestor = ancestor->Parent()) {
        const POINT ancestorOrigin = ancestor->ClientOriginInTopLevel();
        visible = IntersectRect(visible, OffsetRect(ancestor->ClientRect(), ancestorOrigin.x, ancestorOrigin.y));
    }
    return visible;
}

// Adds clientRect, in the window's client coordinates, to the window's invalid area. It then
// recurses into every visible child that the rectangle overlaps. The erase flag is only raised
// here and never cleared, so an earlier erase request survives a later one without erase.
void Desktop::InvalidateTree(Window& window, const RECT& clientRect, bool erase)
{
    window.m_invalid = UnionRect(window.m_invalid, clientRect);
    window.m_eraseBackground = window.m_eraseBackground || erase;
    for (Window* child : window.m_children) {
        // Hidden children and children outside the area keep their invalid state unchanged.
        if (!child->IsVisible() || IntersectRect(child->m_rect, clientRect).IsEmpty()) {
            continue;
        }
        // The parent paints over the child's whole area, border included.
        InvalidateTree(*child, child->ClientRect(), true);
    }
}

// A null rect means the whole client area; any other rect is clipped to it. Unknown handles and
// empty results do nothing. Nothing is painted here: setting m_paintPending leaves the painting to
// a later PaintPending.
void Desktop::InvalidateRect(HWND handle, const RECT* rect, bool erase)
{
    Window* window = FromHandle(handle);
    if (window == nullptr) {
        return;
    }
    const RECT client = window->ClientRect();
    const RECT area = rect != nullptr ? IntersectRect(*rect, client) : client;
    if (area.IsEmpty()) {
        return;
    }
    InvalidateTree(*window, area, erase);
    m_paintPending = true;
}

// Clears this window's invalid area and erase flag only; its children keep theirs.
void Desktop::ValidateAll(HWND handle)
{
    if (Window* window = FromHandle(handle)) {
        window->m_invalid = {};
        window->m_eraseBackground = false;
    }
}

// Paints every pending area on every top-level window, not just this window's.
void Desktop::UpdateWindow(HWND handle)
{
    if (FromHandle(handle) != nullptr) {
        PaintPending();
    }
}

// With redraw off, PaintTree skips this window and its whole subtree without clearing their
// invalid areas, so they paint on the first paint round after redraw is turned back on.
void Desktop::SetRedraw(HWND handle, bool redraw)
{
    if (Window* window = FromHandle(handle)) {
        window->m_redraw = redraw;
    }
}

// The pending flag is cleared before painting, so invalidations made by window procedures during
// this round raise it again for the next one. The loop works on a copy of the top-level list
// because procedures may create or destroy windows while they paint. Each entry is looked up by
// handle before painting and again after.
void Desktop::PaintPending()
{
    m_paintPending = false;
    const std::vector<Window*> tops = m_topLevels;
    for (Window* top : tops) {
        // Windows destroyed meanwhile, hidden windows and windows without a bitmap are skipped.
        if (FromHandle(top->Handle()) == nullptr || !top->IsVisible() || !top->m_pixels) {
            continue;
        }
        PaintTree(*top);
        if (FromHandle(top->Handle()) == nullptr) {
            continue;
        }
        // Only what was drawn since the last present, clipped to the client area, goes to the
        // host; the dirty area is reset even when nothing is sent.
        const RECT dirty = IntersectRect(top->m_presentDirty, top->ClientRect());
        top->m_presentDirty = {};
        if (!dirty.IsEmpty()) {
            m_host.Present(top->m_surface, *top->m_pixels, dirty);
        }
    }
}

void Desktop::PaintTree(Window& window)
{
    // Parents paint before children, so children draw over the parent's pixels in the shared
    // bitmap.
    if (!window.IsVisible() || !window.m_redraw) {
        return;
    }
    if (!window.m_invalid.IsEmpty()) {
        PaintWindow(window);
    }
    // A minimized window shows only what it paints itself (its icon), not its controls.
    if (window.IsTopLevel() && window.m_showState == ShowState::Minimized) {
        return;
    }
    // Iterates over a copy and checks each child by handle, since a child's WM_PAINT may destroy
    // siblings.
    const std::vector<Window*> children = window.m_children;
    for (Window* child : children) {
        if (FromHandle(child->Handle()) != nullptr) {
            PaintTree(*child);
        }
    }
}

// A child with a left or top inset first gets its frame drawn into the top-level bitmap at its
// outer origin, clipped to the parent's visible client area, and that area is marked for
// presenting; WM_PAINT comes afterwards. Example: client origin (20,30) with 2-pixel insets gives
// outer origin (18,28).
void Desktop::PaintWindow(Window& window)
{
    const HWND handle = window.Handle();
    Window& top = window.TopLevel();
    const RECT insets = window.NonClientInsets();
    if (!window.IsTopLevel() && (insets.left > 0 || insets.top > 0)) {
        const POINT clientOrigin = window.ClientOriginInTopLevel();
        const POINT outerOrigin{clientOrigin.x - insets.left, clientOrigin.y - insets.top};
        RECT outer{0, 0, window.m_rect.Width(), window.m_rect.Height()};
        RECT clip = outer;
        if (window.m_parent != nullptr) {
            const RECT parentVisible = VisibleClientInTopLevel(*window.m_parent);
            // The outer rectangle moves to top-level coordinates to be intersected with the
            // parent's visible area, then moves back to the outer coordinates the context uses.
            clip = OffsetRect(IntersectRect(OffsetRect(outer, outerOrigin.x, outerOrigin.y), parentVisible),
                              -outerOrigin.x, -outerOrigin.y);
        }
        DeviceContext context(*top.m_pixels, outerOrigin, clip);
        // BF_ADJUST shrinks outer by each edge it draws, so a later edge or border falls inside
        // the earlier one.
        if ((window.m_exStyle & WS_EX_CLIENTEDGE) != 0) {
            DrawEdge(&context, &outer, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        }
        if ((window.m_exStyle & WS_EX_STATICEDGE) != 0) {
            DrawEdge(&context, &outer, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        }
        if ((window.m_style & WS_BORDER) != 0) {
            FrameSolidRect(&context, outer, GetSysColor(COLOR_WINDOWFRAME));
        }
        top.m_presentDirty = UnionRect(top.m_presentDirty, OffsetRect(clip, outerOrigin.x, outerOrigin.y));
    }
    SendMessage(handle, WM_PAINT, 0, 0);
    // A window procedure that did not paint must not be asked again and again.
    if (FromHandle(handle) != nullptr) {
        window.m_invalid = {};
        window.m_eraseBackground = false;
    }
}

// The device context draws into the top-level bitmap at the window's client origin. Its clip is
// the invalid area cut to the visible client area. The context lives in m_deviceContexts until
// EndPaint. Invalid area and erase flag are cleared here, so the window is not asked to paint the
// same area again. A nonzero answer to WM_ERASEBKGND reports fErase as FALSE. Unknown windows and
// top-levels without a bitmap get null and a zeroed PAINTSTRUCT.
HDC Desktop::BeginPaint(HWND handle, PAINTSTRUCT& paint)
{
    paint = PAINTSTRUCT{};
    Window* window = FromHandle(handle);
    if (window == nullptr) {
        return nullptr;
    }
    Window& top = window->TopLevel();
    if (!top.m_pixels) {
        return nullptr;
    }
    const POINT origin = window->ClientOriginInTopLevel();
    const RECT invalidInTop =
        IntersectRect(OffsetRect(window->m_invalid, origin.x, origin.y), VisibleClientInTopLevel(*window));
    // rcPaint and the clip are in the window's client coordinates.
    const RECT clip = OffsetRect(invalidInTop, -origin.x, -origin.y);
    auto context = std::make_unique<DeviceContext>(*top.m_pixels, origin, clip);
    const HDC dc = context.get();
    m_deviceContexts[dc] = std::move(context);
    paint.hdc = dc;
    paint.rcPaint = clip;
    paint.fErase = window->m_eraseBackground ? TRUE : FALSE;
    window->m_invalid = {};
    window->m_eraseBackground = false;
    if (paint.fErase && SendMessage(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) != 0) {
        paint.fErase = FALSE;
    }
    // The painted area is marked for the next present.
    top.m_presentDirty = UnionRect(top.m_presentDirty, invalidInTop);
    return dc;
}

// Destroys the context BeginPaint stored; an unknown hdc erases nothing.
void Desktop::EndPaint(HWND /*handle*/, const PAINTSTRUCT& paint) { m_deviceContexts.erase(paint.hdc); }

// Unlike BeginPaint, the clip is the whole visible client area, not just the invalid part. The
// whole area is marked for presenting and a paint round is requested, so drawing done outside
// WM_PAINT reaches the host on the next PaintPending.
HDC Desktop::GetDC(HWND handle)
{
    Window* window = FromHandle(handle);
    if (window == nullptr || !window->TopLevel().m_pixels) {
        return nullptr;
    }
    Window& top = window->TopLevel();
    const POINT origin = window->ClientOriginInTopLevel();
    const RECT visible = VisibleClientInTopLevel(*window);
    auto context = std::make_unique<DeviceContext>(*top.m_pixels, origin, OffsetRect(visible, -origin.x, -origin.y));
    const HDC dc = context.get();
    m_deviceContexts[dc] = std::move(context);
    top.m_presentDirty = UnionRect(top.m_presentDirty, visible);
    m_paintPending = true;
    return dc;
}

// Destroys the context GetDC stored; an unknown dc erases nothing.
void Desktop::ReleaseDC(HWND /*handle*/, HDC dc) { m_deviceContexts.erase(dc); }

}  // namespace platform
