// Invalidation and painting: every window paints into its top-level window's bitmap, parents
// before children, and only what changed is presented on the host.
#include "platform/core/painter.h"

#include "platform/base/rect_math.h"
#include "platform/core/desktop.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/system_colors.h"

namespace platform {

Painter::Painter(Desktop& desktop, Host& host, const WindowTree& tree) : m_desktop(desktop), m_host(host), m_tree(tree) {}

Painter::~Painter() = default;

void Painter::ExposeTopLevel(Window& top)
{
    // Only the present area grows here. The invalid area is untouched, so no WM_PAINT follows, and
    // the next pass just copies the bitmap's current pixels to the host again.
    top.TopLevelData().presentDirty = UnionRect(top.TopLevelData().presentDirty, top.ClientRect());
    m_paintPending = true;
}


// Each ancestor's client rectangle, moved into top-level coordinates, cuts down the window's own.
// A client of 0,0,100,50 at origin 90,10 inside a parent client of 0,0,150,200 at origin 0,0 gives
// 90,10,150,60.
RECT Painter::VisibleClientInTopLevel(const Window& window) const
{
    const POINT origin = window.ClientOriginInTopLevel();
    RECT visible = OffsetRect(window.ClientRect(), origin.x, origin.y);
    for (const Window* ancestor = window.Parent(); ancestor != nullptr; ancestor = ancestor->Parent()) {
        const POINT ancestorOrigin = ancestor->ClientOriginInTopLevel();
        visible = IntersectRect(visible, OffsetRect(ancestor->ClientRect(), ancestorOrigin.x, ancestorOrigin.y));
    }
    return visible;
}

// Invalid areas and the erase flag only accumulate here. The child test compares the child's
// window rectangle, which is in parent client coordinates, with the area, and a hidden child is
// skipped together with its descendants.
void Painter::InvalidateTree(Window& window, const RECT& clientRect, bool erase)
{
    window.Painting().invalid = UnionRect(window.Painting().invalid, clientRect);
    window.Painting().eraseBackground = window.Painting().eraseBackground || erase;
    for (Window* child : window.Children()) {
        if (!child->IsVisible() || IntersectRect(child->WindowRect(), clientRect).IsEmpty()) {
            continue;
        }
        // The parent paints over the child's whole area, border included.
        InvalidateTree(*child, child->ClientRect(), true);
    }
}

void Painter::InvalidateRect(HWND handle, const RECT* rect, bool erase)
{
    Window* window = m_tree.FromHandle(handle);
    if (window == nullptr) {
        return;
    }
    const RECT client = window->ClientRect();
    // A null rectangle means the whole client area; any other rectangle is clipped to it, so
    // -10,-10,20,20 on a 100 by 50 client becomes 0,0,20,20.
    const RECT area = rect != nullptr ? IntersectRect(*rect, client) : client;
    if (area.IsEmpty()) {
        return;
    }
    InvalidateTree(*window, area, erase);
    m_paintPending = true;
}

// The present area and the pending flag stay as they are, so what was already drawn still reaches
// the host.
void Painter::ValidateAll(HWND handle)
{
    if (Window* window = m_tree.FromHandle(handle)) {
        window->Painting().invalid = {};
        window->Painting().eraseBackground = false;
    }
}

// With redraw off, PaintTree skips the window and its subtree without clearing their invalid
// areas, which keep accumulating meanwhile.
void Painter::SetRedraw(HWND handle, bool redraw)
{
    if (Window* window = m_tree.FromHandle(handle)) {
        window->StoreRedraw(redraw);
    }
}

void Painter::PaintPending()
{
    // The flag is cleared first, so invalidations made by WM_PAINT handlers during this pass set
    // it again for the next call.
    m_paintPending = false;
    // The list is copied and each window is looked up again, because window procedures called
    // while painting may create or destroy windows.
    const std::vector<Window*> tops = m_tree.TopLevels();
    for (Window* top : tops) {
        if (m_tree.FromHandle(top->Handle()) == nullptr || !top->IsVisible() || !top->TopLevelData().pixels) {
            continue;
        }
        PaintTree(*top);
        if (m_tree.FromHandle(top->Handle()) == nullptr) {
            continue;
        }
        // Clipping keeps areas recorded before a shrink from reaching past the bitmap.
        const RECT dirty = IntersectRect(top->TopLevelData().presentDirty, top->ClientRect());
        top->TopLevelData().presentDirty = {};
        if (!dirty.IsEmpty()) {
            m_host.Present(top->TopLevelData().surface, *top->TopLevelData().pixels, dirty);
        }
    }
}

// Parents paint before their children, so children end up drawn over the parent's pixels.
void Painter::PaintTree(Window& window)
{
    if (!window.IsVisible() || !window.IsRedrawEnabled()) {
        return;
    }
    if (!window.Painting().invalid.IsEmpty()) {
        PaintWindow(window);
    }
    // A minimized window shows only what it paints itself (its icon), not its controls.
    if (window.IsTopLevel() && window.TopLevelData().showState == ShowState::Minimized) {
        return;
    }
    const std::vector<Window*> children = window.Children();
    for (Window* child : children) {
        if (m_tree.FromHandle(child->Handle()) != nullptr) {
            PaintTree(*child);
        }
    }
}

// Child windows with a left or top inset get their border drawn here, before WM_PAINT. The
// context's origin is the outer corner, so a client origin of 52,32 with insets 2,2 gives 50,30.
// The clip is the outer rectangle cut to the parent's visible client area.
void Painter::PaintWindow(Window& window)
{
    const HWND handle = window.Handle();
    Window& top = window.TopLevel();
    const RECT insets = window.NonClientInsets();
    if (!window.IsTopLevel() && (insets.left > 0 || insets.top > 0)) {
        const POINT clientOrigin = window.ClientOriginInTopLevel();
        const POINT outerOrigin{clientOrigin.x - insets.left, clientOrigin.y - insets.top};
        RECT outer{0, 0, window.WindowRect().Width(), window.WindowRect().Height()};
        RECT clip = outer;
        if (window.Parent() != nullptr) {
            const RECT parentVisible = VisibleClientInTopLevel(*window.Parent());
            clip = OffsetRect(IntersectRect(OffsetRect(outer, outerOrigin.x, outerOrigin.y), parentVisible),
                              -outerOrigin.x, -outerOrigin.y);
        }
        DeviceContext context(*top.TopLevelData().pixels, outerOrigin, clip);
        if ((window.ExStyle() & WS_EX_CLIENTEDGE) != 0) {
            // BF_ADJUST shrinks outer after each edge, so a later edge or frame is drawn inside
            // the one before it.
            DrawEdge(&context, &outer, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        }
        if ((window.ExStyle() & WS_EX_STATICEDGE) != 0) {
            DrawEdge(&context, &outer, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        }
        if ((window.Style() & WS_BORDER) != 0) {
            FrameSolidRect(&context, outer, GetSysColor(COLOR_WINDOWFRAME));
        }
        top.TopLevelData().presentDirty = UnionRect(top.TopLevelData().presentDirty, OffsetRect(clip, outerOrigin.x, outerOrigin.y));
    }
    m_desktop.SendMessage(handle, WM_PAINT, 0, 0);
    // A window procedure that did not paint must not be asked again and again.
    if (m_tree.FromHandle(handle) != nullptr) {
        window.Painting().invalid = {};
        window.Painting().eraseBackground = false;
    }
}

// The clip is the invalid area moved into top-level coordinates, cut to the visible client area
// and moved back, so rcPaint is in client coordinates. The result is null when there is no window
// or no bitmap.
HDC Painter::BeginPaint(HWND handle, PAINTSTRUCT& paint)
{
    paint = PAINTSTRUCT{};
    Window* window = m_tree.FromHandle(handle);
    if (window == nullptr) {
        return nullptr;
    }
    Window& top = window->TopLevel();
    if (!top.TopLevelData().pixels) {
        return nullptr;
    }
    const POINT origin = window->ClientOriginInTopLevel();
    const RECT invalidInTop =
        IntersectRect(OffsetRect(window->Painting().invalid, origin.x, origin.y), VisibleClientInTopLevel(*window));
    const RECT clip = OffsetRect(invalidInTop, -origin.x, -origin.y);
    // The context lives in m_deviceContexts, keyed by its own address as the HDC, until EndPaint
    // or ReleaseDC removes it.
    auto context = std::make_unique<DeviceContext>(*top.TopLevelData().pixels, origin, clip);
    const HDC dc = context.get();
    m_deviceContexts[dc] = std::move(context);
    paint.hdc = dc;
    paint.rcPaint = clip;
    paint.fErase = window->Painting().eraseBackground ? TRUE : FALSE;
    // These are cleared before WM_ERASEBKGND, so anything the erase handler invalidates is
    // recorded afresh.
    window->Painting().invalid = {};
    window->Painting().eraseBackground = false;
    // fErase stays TRUE only when an erase was requested and WM_ERASEBKGND returned zero.
    if (paint.fErase && m_desktop.SendMessage(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) != 0) {
        paint.fErase = FALSE;
    }
    top.TopLevelData().presentDirty = UnionRect(top.TopLevelData().presentDirty, invalidInTop);
    return dc;
}

void Painter::EndPaint(const PAINTSTRUCT& paint) { m_deviceContexts.erase(paint.hdc); }

// Drawing through this context happens outside WM_PAINT, so the whole visible area is marked for
// presenting and a pass is requested. The invalid state is left untouched.
HDC Painter::GetDC(HWND handle)
{
    Window* window = m_tree.FromHandle(handle);
    if (window == nullptr || !window->TopLevel().TopLevelData().pixels) {
        return nullptr;
    }
    Window& top = window->TopLevel();
    const POINT origin = window->ClientOriginInTopLevel();
    const RECT visible = VisibleClientInTopLevel(*window);
    auto context = std::make_unique<DeviceContext>(*top.TopLevelData().pixels, origin, OffsetRect(visible, -origin.x, -origin.y));
    const HDC dc = context.get();
    m_deviceContexts[dc] = std::move(context);
    top.TopLevelData().presentDirty = UnionRect(top.TopLevelData().presentDirty, visible);
    m_paintPending = true;
    return dc;
}

void Painter::ReleaseDC(HDC dc) { m_deviceContexts.erase(dc); }

// Runs a full pass over every top-level window, not just this one.
void Painter::UpdateWindow(HWND handle)
{
    if (m_tree.FromHandle(handle) != nullptr) {
        PaintPending();
    }
}

}  // namespace platform
