/*
 * Drives one top-level X window for a surface. The constructor creates the window on the
 * connection's true-colour visual and writes its window-manager properties. The setters rewrite
 * those properties or send EWMH client messages to the root, and the On* handlers turn X events
 * for the window into host events. Show state goes through a SurfaceStateTracker: SetState records
 * the request first, then either acts on the window directly (popups, or no window manager) or
 * asks the window manager. OnProperty feeds back the WM_STATE and _NET_WM_STATE it reads. Present
 * keeps a server-side pixmap of the last picture, and OnExpose copies from it before reporting
 * only what it does not cover.
 */
#include "platform/host/x11/x11_surface.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/icon.h"
#include "platform/host/x11/x11_properties.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <climits>

namespace platform::x11 {

namespace {

constexpr unsigned long kDialogFace = 0xC0C0C0;  // shown until the first picture arrives
// How long the constructor blocks for the window manager's answer to a frame-extents request
// before reading whatever the property holds.
constexpr int kFrameExtentsWaitMilliseconds = 200;
// Action values of a _NET_WM_STATE client message.
constexpr long kNetWmStateRemove = 0;
constexpr long kNetWmStateAdd = 1;
// Source indications in EWMH messages: the pager value goes with activation and state requests,
// the application value with move/resize.
constexpr long kSourcePager = 2;
constexpr long kSourceApplication = 1;
constexpr long kMoveResizeSizeKeyboard = 9;
constexpr long kMoveResizeMoveKeyboard = 10;

// Clamps a width or height to what X accepts for a window, at least 1 (X rejects zero-sized
// windows) and at most SHRT_MAX; e.g. a width of 0 or -5 becomes 1.
unsigned int Side(LONG length)
{
    return static_cast<unsigned int>(std::clamp<LONG>(length, 1, SHRT_MAX));
}

// Overlap of two rects, or an all-zero RECT when they don't meet; e.g. {0,0,10,10} and {5,5,20,20}
// give {5,5,10,10}, while {0,0,5,5} and {6,6,9,9} give {6,6,5,5}, which is empty and becomes {}.
RECT Intersect(const RECT& first, const RECT& second)
{
    RECT result{std::max(first.left, second.left), std::max(first.top, second.top),
                std::min(first.right, second.right), std::min(first.bottom, second.bottom)};
    return result.IsEmpty() ? RECT{} : result;
}

// Creates the window on the root at the client rect, with depth 24 and the connection's
// true-colour visual. Because that visual may differ from the root's, a matching colormap and
// border pixel are given. Popups get override_redirect so no window manager frames or places them,
// plus save_under. The event mask covers exposure, keys, buttons, motion, structure, focus and
// property changes, which is everything the On* handlers read.
Window CreateTopLevelWindow(const Connection& connection, const SurfaceOptions& options)
{
    const bool popup = options.kind == SurfaceKind::Popup;
    XSetWindowAttributes attributes{};
    attributes.background_pixel = kDialogFace;
    attributes.border_pixel = 0;
    attributes.colormap = connection.TrueColorColormap();
    attributes.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | StructureNotifyMask | FocusChangeMask | PropertyChangeMask;
    attributes.override_redirect = popup ? True : False;
    attributes.save_under = popup ? True : False;
    const RECT& rect = options.clientRect;
    return XCreateWindow(connection.XDisplay(), connection.Root(), rect.left, rect.top, Side(rect.Width()),
                         Side(rect.Height()), 0, 24, InputOutput, connection.TrueColorVisual(),
                         CWBackPixel | CWBorderPixel | CWColormap | CWEventMask | CWOverrideRedirect | CWSaveUnder,
                         &attributes);
}

}  // namespace

// m_hints is built from m_window in the initializer list, which only works because m_window is
// declared before m_hints.
Surface::Surface(Connection& connection, SurfaceId id, const SurfaceOptions& options, Window ownerWindow)
    : m_connection(connection), m_display(connection.XDisplay()), m_id(id), m_options(options),
      m_window(CreateTopLevelWindow(connection, options)), m_hints(m_display, m_window, connection.KnownAtoms()),
      m_rect(options.clientRect), m_reportedRect(options.clientRect)
{
    // Until a ReparentNotify says otherwise the window sits on the root; OnConfigure compares
    // against this to decide whether coordinates need translating.
    m_parent = connection.Root();
    m_gc = XCreateGC(m_display, m_window, 0, nullptr);
    // Without this, every XCopyArea from the backing pixmap would queue GraphicsExpose or NoExpose
    // events for the window.
    XSetGraphicsExposures(m_display, m_gc, False);

    m_hints.SetClassAndProtocols();
    m_hints.SetWindowType(options.kind);
    // A popup gets a title only when one is given; a normal window always gets both name
    // properties, even empty ones.
    if (!options.title.empty() || !IsPopup()) {
        SetTitle(options.title);
    }
    // All of this is written before the window is first mapped in SetState, because the window
    // manager reads these properties at map time.
    if (!IsPopup()) {
        if (ownerWindow != 0) {
            XSetTransientForHint(m_display, m_window, ownerWindow);
        }
        m_hints.SetFrameFunctions(options);
        SetNormalHints();
        m_hints.SetInitialState(NormalState);
        // Blocks up to kFrameExtentsWaitMilliseconds so that FrameExtents has the frame size
        // before the layer places the window.
        RequestFrameExtents();
    }
    XFlush(m_display);
}

Surface::~Surface()
{
    // On a lost connection these only free Xlib's own memory; nothing is sent.
    if (m_backing != 0) {
        XFreePixmap(m_display, m_backing);
    }
    XFreeGC(m_display, m_gc);
    XDestroyWindow(m_display, m_window);
    XFlush(m_display);
}

void Surface::SetTitle(std::string_view title)
{
    const Atoms& atoms = m_connection.KnownAtoms();
    // _NET_WM_NAME always carries the UTF-8 title.
    WriteBytes(m_display, m_window, atoms.netWmName, atoms.utf8String, title);
    // WM_NAME is Latin-1 by its definition; a title beyond Latin-1 goes there as UTF-8,
    // which is what readers of WM_NAME expect today.
    const std::string latin1 = Utf8ToLatin1(title);
    // The round trip tells whether the title fits Latin-1: only a title whose Latin-1 form
    // converts back to the same UTF-8 goes out as STRING.
    if (Latin1ToUtf8(latin1) == title) {
        WriteBytes(m_display, m_window, XA_WM_NAME, XA_STRING, latin1);
    } else {
        WriteBytes(m_display, m_window, XA_WM_NAME, atoms.utf8String, title);
    }
    XFlush(m_display);
}

void Surface::SetIcon(HICON icon)
{
    const Atoms& atoms = m_connection.KnownAtoms();
    // A null icon removes the property, leaving the window manager's default icon.
    if (icon == nullptr) {
        XDeleteProperty(m_display, m_window, atoms.netWmIcon);
        return;
    }
    std::vector<long> data;
    // _NET_WM_ICON is a flat list holding, for each size, the width, the height and then
    // width*height ARGB pixels; e.g. sizes 16 and 32 give 2+256+2+1024 = 1284 values.
    for (const int size : icon->Sizes()) {
        const std::vector<std::uint32_t> pixels = icon->PixelsArgb(size);
        // A size whose pixel count doesn't match is skipped, since a short entry would misalign
        // every entry after it.
        if (pixels.size() != static_cast<std::size_t>(size) * static_cast<std::size_t>(size)) {
            continue;
        }
        data.push_back(size);
        data.push_back(size);
        data.insert(data.end(), pixels.begin(), pixels.end());
    }
    WriteLongs(m_display, m_window, atoms.netWmIcon, XA_CARDINAL, data);
    XFlush(m_display);
}

void Surface::SetRect(const RECT& clientRect)
{
    // Both rects take the new value, so the ConfigureNotify that answers this move matches
    // m_reportedRect and is not reported back as a user change.
    m_rect = clientRect;
    m_reportedRect = clientRect;
    if (!IsPopup()) {
        // The size hints are built from m_rect, so they are rewritten before the move.
        SetNormalHints();
    }
    XMoveResizeWindow(m_display, m_window, m_rect.left, m_rect.top, Side(m_rect.Width()), Side(m_rect.Height()));
    XFlush(m_display);
}

void Surface::SetMinimumSize(SIZE clientSize)
{
    m_minimumSize = clientSize;
    // A popup has no size hints, so it only stores the minimum.
    if (!IsPopup()) {
        SetNormalHints();
        XFlush(m_display);
    }
}

void Surface::SetState(ShowState state, std::uint64_t now)
{
    // The window manager carries out requests in order, so the state last asked for is
    // where the window will be when this request is carried out; what it reported so far
    // may lag behind.
    const ShowState current = m_state.Requested();
    // The request is recorded before acting, so that the property changes it causes are matched
    // against it in OnProperty.
    m_state.Request(state, now);
    // Without a window manager nothing reports the change later, so the tracker observes the
    // target at once and the request never stays unsettled.
    if (IsPopup() || !m_connection.WindowManagerRunning()) {
        ApplyStateWithoutWindowManager(state);
        m_state.Observe(state, now);
    } else {
        ApplyState(state, current);
    }
    XFlush(m_display);
}

void Surface::Activate()
{
    // With a window manager, activation is a _NET_ACTIVE_WINDOW request carrying the last server
    // timestamp. Otherwise the window raises and focuses itself, but only while it is viewable,
    // since XSetInputFocus on an unviewable window is an X error.
    if (m_connection.WindowManagerRunning() && !IsPopup()) {
        m_connection.SendToRoot(m_window, m_connection.KnownAtoms().netActiveWindow,
                                {kSourcePager, static_cast<long>(m_connection.LastTimestamp()), 0, 0, 0});
    } else if (IsMapped()) {
        XRaiseWindow(m_display, m_window);
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
    }
    XFlush(m_display);
}

void Surface::BeginInteractiveFrameChange(InteractiveFrameChange change)
{
    // A minimized or maximized window has no place or size of its own to change.
    if (IsPopup() || !m_connection.WindowManagerRunning() || m_state.Requested() != ShowState::Normal ||
        m_state.Observed() != ShowState::Normal || !IsMapped()) {
        return;
    }
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int buttons = 0;
    // The pointer's root position is the start point that the move/resize message carries.
    XQueryPointer(m_display, m_connection.Root(), &root, &child, &rootX, &rootY, &windowX, &windowY, &buttons);
    // The keyboard variants take no button, which is why the button field below is 0.
    const long direction = change == InteractiveFrameChange::Size ? kMoveResizeSizeKeyboard : kMoveResizeMoveKeyboard;
    m_connection.SendToRoot(m_window, m_connection.KnownAtoms().netWmMoveResize,
                            {rootX, rootY, direction, 0, kSourceApplication});
    XFlush(m_display);
}

void Surface::Present(const Bitmap& pixels, const RECT& dirty)
{
    const int width = pixels.Width();
    const int height = pixels.Height();
    // An empty or dataless bitmap is ignored and leaves the previous picture in place.
    if (width <= 0 || height <= 0 || pixels.Data() == nullptr) {
        return;
    }
    // Dirty clipped to the bitmap.
    RECT area = Intersect(dirty, RECT{0, 0, width, height});
    // A new pixmap's contents are undefined, so whenever it is created the whole bitmap is
    // uploaded whatever the dirty rect; e.g. after a resize from 100x80 to 120x80, a dirty
    // {0,0,10,10} becomes {0,0,120,80}.
    if (m_backing == 0 || m_backingWidth != width || m_backingHeight != height) {
        if (m_backing != 0) {
            XFreePixmap(m_display, m_backing);
        }
        m_backing = XCreatePixmap(m_display, m_window, static_cast<unsigned>(width), static_cast<unsigned>(height), 24);
        m_backingWidth = width;
        m_backingHeight = height;
        area = RECT{0, 0, width, height};
    }
    // Reached when the size is unchanged and the dirty rect lies outside the bitmap.
    if (area.IsEmpty()) {
        return;
    }
    // The bitmap's 0x00RRGGBB words in native order are the visual's ZPixmap pixels.
    XImage image{};
    image.width = width;
    image.height = height;
    image.format = ZPixmap;
    // XPutImage only reads the image data, so casting away const does not let the bitmap change.
    image.data = reinterpret_cast<char*>(const_cast<std::uint8_t*>(pixels.Data()));
    // The byte order matches the host, so the server reads each word as it sits in memory.
    image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = 32;
    image.depth = 24;
    // The stride may exceed width*4; a nonzero bytes_per_line is taken as given.
    image.bytes_per_line = pixels.Stride();
    image.bits_per_pixel = 32;
    image.red_mask = 0xFF0000;
    image.green_mask = 0x00FF00;
    image.blue_mask = 0x0000FF;
    // XInitImage returns 0 when the fields describe an impossible image.
    if (XInitImage(&image) == 0) {
        return;
    }
    // Only the dirty area is uploaded into the pixmap and then copied to the window; the pixmap
    // keeps the rest for later exposes.
    XPutImage(m_display, m_backing, m_gc, &image, area.left, area.top, area.left, area.top,
              static_cast<unsigned>(area.Width()), static_cast<unsigned>(area.Height()));
    XCopyArea(m_display, m_backing, m_window, m_gc, area.left, area.top, static_cast<unsigned>(area.Width()),
              static_cast<unsigned>(area.Height()), area.left, area.top);
    XFlush(m_display);
}

void Surface::OnExpose(const XExposeEvent& event, std::vector<HostEvent>& out)
{
    // Before the first Present the backing size is 0x0, so covered is empty and the whole exposure
    // is reported. E.g. if a 200x100 window with a 150x100 picture is fully exposed, {0,0,150,100}
    // is copied and an expose is reported.
    const RECT exposed{event.x, event.y, event.x + event.width, event.y + event.height};
    const RECT covered = Intersect(exposed, RECT{0, 0, m_backingWidth, m_backingHeight});
    if (!covered.IsEmpty()) {
        XCopyArea(m_display, m_backing, m_window, m_gc, covered.left, covered.top,
                  static_cast<unsigned>(covered.Width()), static_cast<unsigned>(covered.Height()), covered.left,
                  covered.top);
    }
    // Any exposed part the pixmap doesn't cover needs the layer to repaint it.
    if (covered != exposed) {
        m_exposePending = true;
    }
    // One ExposeEvent is sent per series, on its last event (count 0), however many parts were
    // uncovered.
    if (event.count == 0 && m_exposePending) {
        m_exposePending = false;
        out.emplace_back(ExposeEvent{m_id});
    }
}

void Surface::OnConfigure(const XConfigureEvent& event, std::vector<HostEvent>& out)
{
    int x = event.x;
    int y = event.y;
    // A real ConfigureNotify inside a frame is relative to the frame; the window manager's
    // synthetic one, and any without a frame, are in root coordinates.
    if (event.send_event == False && m_parent != m_connection.Root()) {
        Window child = 0;
        // A false return means the window is not on the root's screen; the event is then dropped.
        if (XTranslateCoordinates(m_display, m_window, m_connection.Root(), 0, 0, &x, &y, &child) == 0) {
            return;
        }
    }
    // m_rect is always the client rect in root coordinates.
    m_rect = RECT{x, y, x + event.width, y + event.height};
    // Only a rect that differs from the last one set or reported goes out, which suppresses the
    // echo of SetRect; popups never report.
    if (m_rect != m_reportedRect && !IsPopup()) {
        m_reportedRect = m_rect;
        out.emplace_back(SurfaceChangedEvent{m_id, m_rect, m_state.Reported()});
    }
}

void Surface::OnProperty(const XPropertyEvent& event, std::uint64_t now, std::vector<HostEvent>& out)
{
    const Atoms& atoms = m_connection.KnownAtoms();
    // Frame extents are read for every surface, popups included.
    if (event.atom == atoms.netFrameExtents) {
        ReadFrameExtents();
        return;
    }
    // Show state matters only for a managed window; without a window manager SetState has already
    // observed its own change.
    if ((event.atom != atoms.wmState && event.atom != atoms.netWmState) || IsPopup() ||
        !m_connection.WindowManagerRunning()) {
        return;
    }
    // The tracker decides whether this state was the layer's own doing. A user's change yields a
    // SystemCommandEvent, and a state the layer doesn't know yet yields a SurfaceChangedEvent.
    const SurfaceStateTracker::Outcome outcome = m_state.Observe(ReadState(), now);
    if (outcome.request) {
        out.emplace_back(SystemCommandEvent{m_id, *outcome.request});
    }
    if (outcome.report) {
        m_reportedRect = m_rect;
        out.emplace_back(SurfaceChangedEvent{m_id, m_rect, m_state.Reported()});
    }
}

void Surface::SetNormalHints()
{
    m_hints.SetSizeHints(m_rect, m_minimumSize, m_options.resizable);
}

void Surface::RequestMaximized(bool maximized)
{
    const Atoms& atoms = m_connection.KnownAtoms();
    // Both maximized axes are added or removed in one message, matching ReadState, which counts a
    // window as maximized only with both.
    m_connection.SendToRoot(m_window, atoms.netWmState,
                            {maximized ? kNetWmStateAdd : kNetWmStateRemove,
                             static_cast<long>(atoms.netWmStateMaximizedVertical),
                             static_cast<long>(atoms.netWmStateMaximizedHorizontal), kSourcePager, 0});
}

void Surface::RequestFrameExtents()
{
    // When the window manager doesn't answer this request, the wait would always run the full
    // timeout, so it is skipped and m_frameExtents keeps its value.
    if (!m_connection.WindowManagerAnswersFrameExtents()) {
        return;
    }
    const Atom extents = m_connection.KnownAtoms().netFrameExtents;
    m_connection.SendToRoot(m_window, m_connection.KnownAtoms().netRequestFrameExtents, {0, 0, 0, 0, 0});
    const Window window = m_window;
    XEvent answer{};
    m_connection.WaitForEvent(
        [window, extents](const XEvent& event) {
            return event.type == PropertyNotify && event.xproperty.window == window && event.xproperty.atom == extents;
        },
        kFrameExtentsWaitMilliseconds, answer);
    // Read whether the wait matched or timed out; on a timeout the property may still hold an
    // earlier answer.
    ReadFrameExtents();
}

void Surface::ReadFrameExtents()
{
    const auto extents = ReadLongs(m_display, m_window, m_connection.KnownAtoms().netFrameExtents, XA_CARDINAL, 4);
    if (extents && extents->size() == 4) {
        // Each side is clamped to 0..SHRT_MAX, so negative or huge values cannot skew placement.
        const auto side = [](long value) { return static_cast<LONG>(std::clamp<long>(value, 0, SHRT_MAX)); };
        // _NET_FRAME_EXTENTS is ordered left, right, top, bottom and is rearranged into RECT
        // order; e.g. {4,4,24,4} becomes {4,24,4,4}.
        const RECT read{side((*extents)[0]), side((*extents)[2]), side((*extents)[1]), side((*extents)[3])};
        // The window manager zeroes the extents of a window it lets go of when it is hidden;
        // the frame comes back when it is shown again, and placing it meanwhile needs that frame.
        if (read == RECT{} && m_state.Requested() == ShowState::Hidden) {
            return;
        }
        m_frameExtents = read;
    }
}

void Surface::ApplyState(ShowState target, ShowState current)
{
    if (target == ShowState::Hidden) {
        // Withdrawing rather than plainly unmapping makes the window manager drop the window, so
        // WM_STATE turns to Withdrawn or goes away.
        XWithdrawWindow(m_display, m_window, m_connection.Screen());
        return;
    }
    if (current == ShowState::Hidden) {
        // A withdrawn window is mapped afresh: the window manager reads the position, the
        // initial state and the maximized state from the properties.
        SetNormalHints();
        m_hints.SetInitialState(target == ShowState::Minimized ? IconicState : NormalState);
        m_hints.SetMaximized(target == ShowState::Maximized);
        // The user time lets the window manager judge whether the new window may take focus;
        // CurrentTime means none is known, so the property is left as it is.
        if (const Time userTime = m_connection.LastUserTime(); userTime != CurrentTime) {
            WriteLongs(m_display, m_window, m_connection.KnownAtoms().netWmUserTime, XA_CARDINAL,
                       {static_cast<long>(userTime)});
        }
        XMapWindow(m_display, m_window);
        return;
    }
    switch (target) {
    case ShowState::Minimized:
        // XIconifyWindow asks the window manager through WM_CHANGE_STATE; the window stays mapped
        // until the manager acts.
        XIconifyWindow(m_display, m_window, m_connection.Screen());
        break;
    case ShowState::Normal:
    case ShowState::Maximized:
        // Leaving Minimized always re-sends the maximized state, since the comparison alone would
        // see no change for Normal; e.g. Minimized to Normal maps the window and removes
        // maximization, while Normal to Normal sends nothing.
        if (current == ShowState::Minimized) {
            XMapWindow(m_display, m_window);
        }
        if ((current == ShowState::Maximized) != (target == ShowState::Maximized) ||
            current == ShowState::Minimized) {
            RequestMaximized(target == ShowState::Maximized);
        }
        break;
    case ShowState::Hidden:
        break;
    }
}

void Surface::ApplyStateWithoutWindowManager(ShowState target)
{
    // With nobody else to keep WM_STATE, the surface keeps it, so that another process
    // asking whether it is minimized gets the truth; it is written before the window
    // changes, so that nobody sees the new map state with the old WM_STATE.
    if (!IsPopup()) {
        const Atoms& atoms = m_connection.KnownAtoms();
        if (target == ShowState::Hidden) {
            XDeleteProperty(m_display, m_window, atoms.wmState);
        } else {
            const long state = target == ShowState::Minimized ? IconicState : NormalState;
            WriteLongs(m_display, m_window, atoms.wmState, atoms.wmState, {state, 0});
        }
    }
    // Without a window manager there is nothing to iconify into, so minimized is simply unmapped
    // like hidden.
    if (target == ShowState::Hidden || target == ShowState::Minimized) {
        XUnmapWindow(m_display, m_window);
    } else {
        XMapRaised(m_display, m_window);
    }
}

ShowState Surface::ReadState() const
{
    const Atoms& atoms = m_connection.KnownAtoms();
    const auto wmState = ReadLongs(m_display, m_window, atoms.wmState, atoms.wmState, 2);
    // A missing, empty or Withdrawn WM_STATE means Hidden; Iconic means Minimized, whatever
    // _NET_WM_STATE says.
    if (!wmState || wmState->empty() || (*wmState)[0] == WithdrawnState) {
        return ShowState::Hidden;
    }
    if ((*wmState)[0] == IconicState) {
        return ShowState::Minimized;
    }
    // Up to 64 atoms are read; any beyond that are not looked at.
    constexpr long kMostStates = 64;
    const auto states = ReadLongs(m_display, m_window, atoms.netWmState, XA_ATOM, kMostStates);
    const auto has = [&](Atom atom) {
        // A missing _NET_WM_STATE counts as holding no atoms, which yields Normal.
        return states && std::find(states->begin(), states->end(), static_cast<long>(atom)) != states->end();
    };
    if (has(atoms.netWmStateHidden)) {
        return ShowState::Minimized;
    }
    if (has(atoms.netWmStateMaximizedVertical) && has(atoms.netWmStateMaximizedHorizontal)) {
        return ShowState::Maximized;
    }
    return ShowState::Normal;
}

bool Surface::IsMapped() const
{
    XWindowAttributes attributes{};
    // A round trip to the server; IsViewable also requires every ancestor, such as the frame, to
    // be mapped.
    return XGetWindowAttributes(m_display, m_window, &attributes) != 0 && attributes.map_state == IsViewable;
}

}  // namespace platform::x11

