/*
 * Reads other clients' windows and acts on them through the test client's own X connection. It
 * queries the window tree and properties such as _NET_WM_NAME, WM_STATE, _NET_ACTIVE_WINDOW and
 * _NET_FRAME_EXTENTS. WindowsTitled walks the tree from the root and matches each child through
 * Title, and OuterRectOnScreen builds on ClientRectOnScreen and FrameExtents. The actions sync or
 * flush their requests so that they have reached the server when they return.
 */
#include "desktop_view.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace program_e2e {

namespace {

// The root's children are the first level and their children the second, so a client reparented
// under a frame is found at the second level.
constexpr int kSearchDepth = 3;
// The source indication sent with _NET_ACTIVE_WINDOW; EWMH reads 2 as a request from a pager.
constexpr long kSourcePager = 2;

// Children come in XQueryTree's stacking order, bottom first; the result is empty when the query
// fails.
std::vector<Window> ChildrenOf(Display* display, Window parent)
{
    Window root = 0;
    Window ignoredParent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> result;
    if (XQueryTree(display, parent, &root, &ignoredParent, &children, &count) != 0 && children != nullptr) {
        result.assign(children, children + count);
    }
    if (children != nullptr) {
        XFree(children);
    }
    return result;
}

}  // namespace

// An empty name counts as no title, so a search for the empty string matches nothing.
std::optional<std::string> DesktopView::Title(Window window)
{
    std::string title = m_client.Utf8Property(window, "_NET_WM_NAME");
    if (title.empty()) {
        title = m_client.Latin1Property(window, XA_WM_NAME);
    }
    return title.empty() ? std::nullopt : std::optional<std::string>(title);
}

std::vector<Window> DesktopView::WindowsTitled(const std::string& title)
{
    std::vector<Window> found;
    std::vector<Window> level{m_client.Root()};
    // Breadth-first, one level per pass; every child goes to the next level, a match included, so
    // windows under a matching one are searched too.
    for (int depth = 0; depth < kSearchDepth && !level.empty(); ++depth) {
        std::vector<Window> next;
        for (const Window parent : level) {
            for (const Window child : ChildrenOf(m_client.XDisplay(), parent)) {
                if (Title(child) == title) {
                    found.push_back(child);
                }
                next.push_back(child);
            }
        }
        level = std::move(next);
    }
    return found;
}

std::optional<long> DesktopView::WmState(Window window)
{
    // Only the first long of WM_STATE, the state itself, is used.
    const std::vector<long> state = m_client.Longs(window, "WM_STATE");
    return state.empty() ? std::nullopt : std::optional<long>(state[0]);
}

bool DesktopView::IsShownNormally(Window window)
{
    // Requires both viewability on the server and NormalState from the window manager; an
    // iconified window is in IconicState and fails.
    return m_client.Viewable(window) && WmState(window) == NormalState;
}

bool DesktopView::IsWithdrawn(Window window)
{
    const std::optional<long> state = WmState(window);
    // A window the window manager never gave WM_STATE counts as withdrawn once it is not viewable.
    return !m_client.Viewable(window) && (!state || *state == WithdrawnState);
}

Window DesktopView::ActiveWindow()
{
    const std::vector<long> active = m_client.Longs(m_client.Root(), "_NET_ACTIVE_WINDOW");
    return active.empty() ? 0 : static_cast<Window>(active[0]);
}

bool DesktopView::HasKeyboardFocus(Window window)
{
    Window focus = 0;
    int revert = 0;
    // Only the exact focus window matches; focus on a child, PointerRoot or None does not.
    XGetInputFocus(m_client.XDisplay(), &focus, &revert);
    return focus == window;
}

std::optional<RECT> DesktopView::FrameExtents(Window window)
{
    const std::vector<long> extents = m_client.Longs(window, "_NET_FRAME_EXTENTS");
    // _NET_FRAME_EXTENTS holds left, right, top, bottom; any other count means not set yet.
    if (extents.size() != 4) {
        return std::nullopt;
    }
    // Reordered into RECT's left, top, right, bottom: extents {2, 2, 24, 2} become RECT{2, 24, 2,
    // 2}.
    return RECT{static_cast<LONG>(extents[0]), static_cast<LONG>(extents[2]), static_cast<LONG>(extents[1]),
                static_cast<LONG>(extents[3])};
}

std::optional<RECT> DesktopView::ClientRectOnScreen(Window window)
{
    return m_client.RectOnRoot(window);
}

std::optional<RECT> DesktopView::OuterRectOnScreen(Window window)
{
    const std::optional<RECT> client = ClientRectOnScreen(window);
    const std::optional<RECT> frame = FrameExtents(window);
    if (!client || !frame) {
        return std::nullopt;
    }
    // Each side moves out by its frame width: client {100, 50, 300, 250} with frame {2, 24, 2, 2}
    // gives {98, 26, 302, 252}.
    return RECT{client->left - frame->left, client->top - frame->top, client->right + frame->right,
                client->bottom + frame->bottom};
}

SIZE DesktopView::ScreenSize()
{
    Display* display = m_client.XDisplay();
    return SIZE{DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display))};
}

Picture DesktopView::Capture(Window window, int width, int height)
{
    Picture picture;
    XImage* image = XGetImage(m_client.XDisplay(), window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    // A failed XGetImage gives a 0×0 picture.
    if (image == nullptr) {
        return picture;
    }
    picture.width = width;
    picture.height = height;
    picture.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Masked to the low 24 bits, the 0xRRGGBB part that Picture keeps.
            picture.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
        }
    }
    XDestroyImage(image);
    return picture;
}

void DesktopView::Iconify(Window window)
{
    Display* display = m_client.XDisplay();
    XIconifyWindow(display, window, DefaultScreen(display));
    // Sync so the request has reached the server before the caller checks WM_STATE.
    m_client.Sync();
}

void DesktopView::SendDeleteWindow(Window window)
{
    // With no event mask the event goes to the client that created the window.
    m_client.SendClientMessage(window, window, NoEventMask, "WM_PROTOCOLS",
                               {static_cast<long>(m_client.Intern("WM_DELETE_WINDOW")), CurrentTime});
}

Window DesktopView::ShowOtherWindow(const std::string& title)
{
    const Window window = m_client.CreateWindow(title, 10, 40, 120, 80);
    XMapWindow(m_client.XDisplay(), window);
    // Synced after mapping so the window manager has the window before the activation request
    // names it.
    m_client.Sync();
    m_client.SendClientMessage(window, m_client.Root(), SubstructureRedirectMask | SubstructureNotifyMask,
                               "_NET_ACTIVE_WINDOW", {kSourcePager, CurrentTime, 0});
    return window;
}

void DesktopView::DestroyWindow(Window window)
{
    XDestroyWindow(m_client.XDisplay(), window);
    m_client.Sync();
}

}  // namespace program_e2e
