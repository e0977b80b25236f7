/*
 * Implements the Host interface over one Xlib connection. Keyboard, hotkey, clipboard, tray,
 * foreign-window, surface and launch helpers share that connection, and an EventDispatcher turns X
 * events into host events. Each PollEvents drains the wake pipe, runs ready GLib sources and
 * queues tray clicks. It then delivers queued events, then X events, then tray reachability
 * changes and a one-time display-loss notice. WaitForEvents sleeps on the wake pipe, the X socket
 * and GLib's descriptors only when that first turn delivered nothing. Most setters check the
 * connection first and do nothing once it is lost.
 */
#include "platform/host/x11/x11_host.h"

#include "platform/desktop/launch/launcher.h"

#include "platform/host/x11/x11_instance_claim.h"
#include "platform/host/x11/x11_properties.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>

#include <algorithm>
#include <climits>
#include <poll.h>

namespace platform::x11 {

namespace {

// X events handled per PollEvents, so a flood of them cannot starve posted messages and
// timers; the rest wait for the next turn of the loop.
constexpr int kEventsPerPoll = 256;

// Returns the XKB event base so the dispatcher can recognise keyboard events, or -1 when the
// server lacks XKB. It also selects new-keyboard and keymap change events on the core keyboard.
int OpenKeyboardExtension(Display* display)
{
    int opcode = 0;
    int eventBase = 0;
    int errorBase = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    if (XkbQueryExtension(display, &opcode, &eventBase, &errorBase, &major, &minor) == 0) {
        return -1;
    }
    // Held keys then repeat as presses without releases, which tells a repeat from a press.
    Bool supported = False;
    XkbSetDetectableAutoRepeat(display, True, &supported);
    const unsigned long changes = XkbNewKeyboardNotifyMask | XkbMapNotifyMask;
    XkbSelectEvents(display, XkbUseCoreKbd, changes, changes);
    return eventBase;
}

Window CreateSelectionWindow(const Connection& connection)
{
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    // A 1x1 input-only window placed off-screen at -10,-10 that listens only for property changes.
    // It is not mapped in this file and backs both the clipboard and the single-instance claim.
    return XCreateWindow(connection.XDisplay(), connection.Root(), -10, -10, 1, 1, 0, CopyFromParent, InputOnly,
                         CopyFromParent, CWEventMask, &attributes);
}

}  // namespace

std::unique_ptr<X11Host> X11Host::Open(const char* displayName, std::string* errorOut)
{
    std::unique_ptr<Connection> connection = Connection::Open(displayName, errorOut);
    if (connection == nullptr) {
        return nullptr;
    }
    const int xkbEventBase = OpenKeyboardExtension(connection->XDisplay());
    return std::unique_ptr<X11Host>(new X11Host(std::move(connection), xkbEventBase));
}

// The initialiser list runs in declaration order. So the connection, display and keyboard map
// exist before the key translator, hotkeys, clipboard and tray that take them. The dispatcher,
// declared after all of these and the surface table, receives references to them.
X11Host::X11Host(std::unique_ptr<Connection> connection, int xkbEventBase)
    : m_connection(std::move(connection)), m_display(m_connection->XDisplay()),
      m_start(std::chrono::steady_clock::now()), m_keyboard(m_display), m_keys(m_display, m_keyboard),
      m_hotkeys(*m_connection, m_keyboard), m_selectionWindow(CreateSelectionWindow(*m_connection)),
      m_clipboard(*m_connection, m_selectionWindow), m_tray(*m_connection), m_foreign(*m_connection),
      m_launched(*m_connection),
      m_dispatcher(HostParts{*m_connection, m_keyboard, m_keys, m_hotkeys, m_clipboard, m_tray.XEmbed(), m_foreign, m_surfaces,
                             m_launched, [this] { return NowMilliseconds(); }},
                   xkbEventBase)
{
    m_wake.ListenForTerminationSignals();
    // Sends the window creation and event selections made above before the first wait.
    XFlush(m_display);
}

X11Host::~X11Host()
{
    // Surfaces and the tray icon are removed before the selection window. That window is destroyed
    // only while the server is still reachable.
    m_surfaces.Clear();
    m_tray.Remove();
    if (!m_connection->Lost()) {
        XDestroyWindow(m_display, m_selectionWindow);
    }
}

std::uint64_t X11Host::NowMilliseconds() const
{
    // Milliseconds since this host was created, measured on the monotonic clock so that wall-clock
    // changes do not move timers.
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start).count());
}

bool X11Host::PollEvents(HostEventSink& sink)
{
    const WakePipe::Drained drained = m_wake.Drain();
    // A termination signal is queued rather than sent at once, so it goes out in order with the
    // other pending events.
    if (drained.terminated) {
        m_pending.emplace_back(EndSessionEvent{});
    }
    // Stays true across calls until WaitForEvents resets it, so a wake seen in either of its two
    // polls counts.
    m_woken = m_woken || drained.woken;
    m_glib.DispatchReady();
    for (const TrayEvent& click : m_tray.TakeClicks()) {
        m_pending.emplace_back(click);
    }
    bool delivered = false;
    while (!m_pending.empty()) {
        // Each event is copied and removed before the sink runs, so no reference into the deque is
        // held while the sink executes.
        const HostEvent event = m_pending.front();
        m_pending.pop_front();
        sink.OnHostEvent(event);
        delivered = true;
    }
    if (DeliverXEvents(sink)) {
        delivered = true;
    }
    // A tray that started, restarted or went away since the last look.
    if (m_trayAdded && m_tray.Reachable() != m_trayReportedReachable) {
        m_trayReportedReachable = !m_trayReportedReachable;
        sink.OnHostEvent(TrayReachabilityEvent{m_trayReportedReachable});
        delivered = true;
    }
    // Reported once: later turns see the flag and stay quiet while the connection remains lost.
    if (m_connection->Lost() && !m_connectionLossReported) {
        m_connectionLossReported = true;
        sink.OnHostEvent(EndSessionEvent{.displayLost = true});
        delivered = true;
    }
    return delivered;
}

void X11Host::WaitForEvents(std::optional<std::uint64_t> timeoutMilliseconds, HostEventSink& sink)
{
    // A wake-up that came before the wait (a message posted, a signal) ends it at once.
    m_woken = false;
    if (PollEvents(sink) || m_woken) {
        return;
    }
    // Longer timeouts are clamped to INT_MAX because poll takes an int, and no timeout becomes -1,
    // which waits indefinitely.
    const int timeout = timeoutMilliseconds ? static_cast<int>(std::min<std::uint64_t>(*timeoutMilliseconds, INT_MAX)) : -1;
    // A zero timeout asks only for the non-blocking pass above.
    if (timeout == 0) {
        return;
    }
    // Events already read into Xlib's queue leave the socket quiet, which is why the queue
    // was drained above before waiting on the socket.
    std::vector<pollfd> descriptors{{m_wake.ReadDescriptor(), POLLIN, 0},
                                    {m_connection->Lost() ? -1 : ConnectionNumber(m_display), POLLIN, 0}};
    // GLib's descriptors are appended after the wake pipe and the X socket, so Finish reads
    // results from index 2 on.
    const std::size_t glibFirst = descriptors.size();
    int waitMilliseconds = timeout;
    m_glib.Prepare(descriptors, waitMilliseconds);
    // The following PollEvents finds whatever became ready. The slot of a lost connection holds
    // -1, which poll skips.
    poll(descriptors.data(), descriptors.size(), waitMilliseconds);
    // Finish must follow every Prepare so that the context acquired there is released.
    m_glib.Finish(descriptors, glibFirst);
    PollEvents(sink);
}

void X11Host::Wake()
{
    m_wake.Wake();
}

bool X11Host::DeliverXEvents(HostEventSink& sink)
{
    bool delivered = false;
    std::vector<HostEvent> events;
    // Takes at most kEventsPerPoll events, and only while XPending reports events, so XNextEvent
    // never blocks here.
    for (int handled = 0; handled < kEventsPerPoll && !m_connection->Lost() && XPending(m_display) > 0; ++handled) {
        XEvent event{};
        XNextEvent(m_display, &event);
        events.clear();
        m_dispatcher.Dispatch(event, events);
        // The sink may run a nested loop or destroy surfaces; the events were made before.
        for (const HostEvent& hostEvent : events) {
            sink.OnHostEvent(hostEvent);
            delivered = true;
        }
    }
    if (!m_connection->Lost()) {
        // Sends whatever requests the dispatcher or the sink issued while handling the events.
        XFlush(m_display);
    }
    return delivered;
}

SurfaceId X11Host::CreateSurface(const SurfaceOptions& options)
{
    if (m_connection->Lost()) {
        // kNoSurface tells the caller that no window was made once the display is gone.
        return kNoSurface;
    }
    return m_surfaces.Add(*m_connection, options);
}

void X11Host::DestroySurface(SurfaceId surface)
{
    // A destroyed surface must not keep the pointer grab, so the grab is released before removal.
    if (m_capture == surface) {
        ReleaseMouse();
    }
    m_surfaces.Remove(surface);
}

void X11Host::SetSurfaceTitle(SurfaceId surface, std::string_view title)
{
    if (Surface* found = m_surfaces.Find(surface); found != nullptr && !m_connection->Lost()) {
        found->SetTitle(title);
    }
}

void X11Host::SetSurfaceIcon(SurfaceId surface, HICON icon)
{
    if (Surface* found = m_surfaces.Find(surface); found != nullptr && !m_connection->Lost()) {
        found->SetIcon(icon);
    }
}

void X11Host::SetSurfaceRect(SurfaceId surface, const RECT& clientRect)
{
    if (Surface* found = m_surfaces.Find(surface); found != nullptr && !m_connection->Lost()) {
        found->SetRect(clientRect);
    }
}

void X11Host::SetSurfaceState(SurfaceId surface, ShowState state)
{
    if (Surface* found = m_surfaces.Find(surface); found != nullptr && !m_connection->Lost()) {
        found->SetState(state, NowMilliseconds());
        // Now, not with whatever the program does next (loading a long hotkey file).
        XFlush(m_display);
    }
}

void X11Host::SetSurfaceMinimumSize(SurfaceId surface, SIZE clientSize)
{
    if (Surface* found = m_surfaces.Find(surface); found != nullptr && !m_connection->Lost()) {
        found->SetMinimumSize(clientSize);
    }
}

void X11Host::SetSurfaceEnabled(SurfaceId surface, bool enabled)
{
    // Unlike the other setters, this one runs even after the connection is lost.
    if (Surface* found = m_surfaces.Find(surface)) {
        found->SetEnabled(enabled);
    }
}

void X11Host::ActivateSurface(SurfaceId surface)
{
    if (Surface* found = m_surfaces.Find(surface); found != nullptr && !m_connection->Lost()) {
        found->Activate();
    }
}

void X11Host::BeginInteractiveFrameChange(SurfaceId surface, InteractiveFrameChange change)
{
    if (Surface* found = m_surfaces.Find(surface); found != nullptr && !m_connection->Lost()) {
        found->BeginInteractiveFrameChange(change);
    }
}

RECT X11Host::FrameExtents(SurfaceId surface) const
{
    const Surface* found = m_surfaces.Find(surface);
    // An unknown surface yields an all-zero rectangle.
    return found != nullptr ? found->FrameExtents() : RECT{};
}

void X11Host::Present(SurfaceId surface, const Bitmap& pixels, const RECT& dirty)
{
    if (Surface* found = m_surfaces.Find(surface); found != nullptr && !m_connection->Lost()) {
        found->Present(pixels, dirty);
    }
}

void X11Host::CaptureMouse(SurfaceId surface)
{
    const Surface* found = m_surfaces.Find(surface);
    if (found == nullptr || m_connection->Lost()) {
        return;
    }
    // Events go to the capturing surface, in its coordinates, wherever the pointer is.
    const int status = XGrabPointer(m_display, found->XWindow(), False,
                                    ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                                    GrabModeAsync, None, None, CurrentTime);
    // Only a successful grab is remembered; a refused one also clears any earlier capture.
    m_capture = status == GrabSuccess ? surface : kNoSurface;
    XFlush(m_display);
}

void X11Host::ReleaseMouse()
{
    if (m_capture != kNoSurface && !m_connection->Lost()) {
        XUngrabPointer(m_display, CurrentTime);
        XFlush(m_display);
    }
    m_capture = kNoSurface;
}

SIZE X11Host::ScreenSize() const
{
    if (!m_connection->Lost()) {
        // Reads the window manager's work area as x, y, width and height. Only a four-value reply
        // with positive width and height is used, so 0,32,1920,1048 gives 1920x1048.
        const auto area = ReadLongs(m_display, m_connection->Root(), m_connection->KnownAtoms().netWorkarea,
                                    XA_CARDINAL, 4);
        if (area && area->size() == 4 && (*area)[2] > 0 && (*area)[3] > 0) {
            return SIZE{static_cast<LONG>((*area)[2]), static_cast<LONG>((*area)[3])};
        }
    }
    // Without a usable work area, the full screen size is the answer, including after the
    // connection is lost.
    const int screen = m_connection->Screen();
    return SIZE{DisplayWidth(m_display, screen), DisplayHeight(m_display, screen)};
}

void X11Host::Beep(UINT /*type*/)
{
    if (!m_connection->Lost()) {
        XBell(m_display, 0);
        XFlush(m_display);
    }
}

std::string X11Host::ClipboardText()
{
    return m_clipboard.Text();
}

void X11Host::SetClipboardText(std::string_view text)
{
    m_clipboard.SetText(text);
}

bool X11Host::IsKeyDown(UINT virtualKey) const
{
    return !m_connection->Lost() && m_keys.IsKeyDown(virtualKey);
}

int X11Host::Launch(const LaunchRequest& request)
{
    const launch::LaunchOutcome outcome = launch::LaunchOnDesktop(request);
    // A result above 32 counts as success. Only then, with a real process id, are the id and
    // requested window state recorded with the launch time.
    if (outcome.result > 32 && outcome.pid > 0 && !m_connection->Lost()) {
        m_launched.Expect(outcome.pid, request.windowState, NowMilliseconds());
    }
    return outcome.result;
}

bool X11Host::GrabHotkey(int id, UINT modifiers, UINT virtualKey)
{
    return m_hotkeys.Grab(id, modifiers, virtualKey);
}

void X11Host::SendHotkeyGrabs(std::span<const HotkeyGrab> grabs)
{
    m_hotkeys.SendAll(grabs);
}

std::vector<bool> X11Host::CollectHotkeyGrabs()
{
    return m_hotkeys.CollectAll();
}

bool X11Host::CanDeliverHotkey(UINT modifiers, UINT virtualKey) const
{
    return m_hotkeys.CanDeliver(modifiers, virtualKey);
}

void X11Host::ReleaseHotkey(int id)
{
    m_hotkeys.Release(id);
}

std::optional<ForeignWindow> X11Host::FindForeignWindow(std::string_view title)
{
    // Excludes our own surfaces, the selection window and the XEmbed icon, so a surface sharing
    // the target's title is never returned instead.
    return m_foreign.Find(title, [this](Window window) { return IsOwnWindow(window); });
}

void X11Host::ActivateForeignWindow(ForeignWindow window)
{
    m_foreign.Activate(window);
}

bool X11Host::IsForeignWindowMinimized(ForeignWindow window)
{
    return m_foreign.IsMinimized(window);
}

void X11Host::PostForeignSystemCommand(ForeignWindow window, WindowManagerRequest request)
{
    m_foreign.PostSystemCommand(window, request);
}

bool X11Host::AddTrayIcon(HICON icon, std::string_view tip)
{
    const bool added = m_tray.Add(icon, tip);
    if (added) {
        m_trayAdded = true;
        // Reachability is recorded when the icon is added, so PollEvents reports only later
        // changes.
        m_trayReportedReachable = m_tray.Reachable();
    }
    return added;
}

bool X11Host::ModifyTrayIcon(HICON icon, std::string_view tip)
{
    return m_tray.Modify(icon, tip);
}

void X11Host::RemoveTrayIcon()
{
    m_tray.Remove();
    // With m_trayAdded false, PollEvents stops reporting reachability changes.
    m_trayAdded = false;
}

std::uint64_t X11Host::NativeWindow(SurfaceId surface) const
{
    const Surface* found = m_surfaces.Find(surface);
    // 0 for an unknown surface.
    return found != nullptr ? found->XWindow() : 0;
}

bool X11Host::ClaimSingleInstance(std::string_view name)
{
    // The clipboard's window owns the claim too: it refuses every request for a selection
    // other than the clipboard, which is all anyone may ask of this one.
    return ClaimInstanceSelection(*m_connection, m_selectionWindow, name);
}

bool X11Host::IsOwnWindow(Window window) const
{
    // The tray check skips window 0 because IconWindow returns 0 when there is no XEmbed icon.
    return m_surfaces.FindByWindow(window) != nullptr || window == m_selectionWindow ||
           (window != 0 && window == m_tray.XEmbed().IconWindow());
}

}  // namespace platform::x11
