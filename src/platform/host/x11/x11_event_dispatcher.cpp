/*
 * Routes each X event to the handler for its type and appends the resulting host events to `out`,
 * in order. The constructor fills a table indexed by core event type, and XKB events, whose code
 * is given separately, are checked before that table. Input events reach only known, enabled
 * surfaces. Structure, property and focus events reach any known surface, or the tray icon when
 * they are about its window. Key events on the root go to the hotkey grabs, and changes to the
 * keyboard mapping refresh the keyboard map and grab the hotkeys again.
 */
#include "platform/host/x11/x11_event_dispatcher.h"


#include <X11/XKBlib.h>

namespace platform::x11 {

namespace {

// One wheel notch is 120: Button4 gives +120 and Button5 gives -120.
constexpr int kWheelStep = 120;

// The position is relative to the event's window. Only Shift and Control are carried over; other
// modifiers in `state` are dropped.
MouseEvent MouseAt(SurfaceId surface, MouseAction action, int x, int y, unsigned int state)
{
    MouseEvent mouse;
    mouse.surface = surface;
    mouse.action = action;
    mouse.point = POINT{x, y};
    mouse.shift = (state & ShiftMask) != 0;
    mouse.control = (state & ControlMask) != 0;
    return mouse;
}

// Only buttons 1 to 3 are mouse buttons. Buttons 4 and 5 are handled as the wheel before this is
// called, and any higher button yields nullopt and is dropped.
std::optional<MouseButton> ButtonOf(unsigned int button)
{
    switch (button) {
    case Button1:
        return MouseButton::Left;
    case Button2:
        return MouseButton::Middle;
    case Button3:
        return MouseButton::Right;
    default:
        return std::nullopt;
    }
}

// Focus that moves because of a grab (our own hotkeys take the keyboard for a moment) or
// within the window is no change of the active window.
bool IsRealFocusChange(const XFocusChangeEvent& event)
{
    // What passes is mode Normal or WhileGrabbed together with detail Ancestor, Virtual, Nonlinear
    // or NonlinearVirtual.
    return event.mode != NotifyGrab && event.mode != NotifyUngrab && event.detail != NotifyInferior &&
           event.detail != NotifyPointer && event.detail != NotifyPointerRoot && event.detail != NotifyDetailNone;
}

}  // namespace

// Entries left unset stay nullptr because m_handlers is value-initialized, so Dispatch ignores
// those event types.
EventDispatcher::EventDispatcher(const HostParts& parts, int xkbEventBase)
    : m_parts(parts), m_xkbEventBase(xkbEventBase)
{
    m_handlers[KeyPress] = &EventDispatcher::OnKeyPress;
    m_handlers[KeyRelease] = &EventDispatcher::OnKeyRelease;
    m_handlers[ButtonPress] = &EventDispatcher::OnButtonPress;
    m_handlers[ButtonRelease] = &EventDispatcher::OnButtonRelease;
    m_handlers[MotionNotify] = &EventDispatcher::OnMotion;
    m_handlers[FocusIn] = &EventDispatcher::OnFocusIn;
    m_handlers[FocusOut] = &EventDispatcher::OnFocusOut;
    m_handlers[Expose] = &EventDispatcher::OnExpose;
    m_handlers[ConfigureNotify] = &EventDispatcher::OnConfigure;
    m_handlers[ReparentNotify] = &EventDispatcher::OnReparent;
    m_handlers[MapNotify] = &EventDispatcher::OnMap;
    m_handlers[DestroyNotify] = &EventDispatcher::OnDestroy;
    m_handlers[PropertyNotify] = &EventDispatcher::OnProperty;
    m_handlers[ClientMessage] = &EventDispatcher::OnClientMessage;
    m_handlers[SelectionRequest] = &EventDispatcher::OnSelectionRequest;
    m_handlers[SelectionClear] = &EventDispatcher::OnSelectionClear;
    m_handlers[MappingNotify] = &EventDispatcher::OnMapping;
}

void EventDispatcher::Dispatch(XEvent& event, std::vector<HostEvent>& out)
{
    // An m_xkbEventBase of -1 turns this check off. XKB events are told apart by their xkb_type in
    // OnKeyboardExtension.
    if (m_xkbEventBase >= 0 && event.type == m_xkbEventBase) {
        OnKeyboardExtension(event, out);
        return;
    }
    // Guards the table index: any other event code outside the core range is dropped.
    if (event.type < 0 || event.type >= LASTEvent) {
        return;
    }
    if (const Handler handler = m_handlers[static_cast<std::size_t>(event.type)]; handler != nullptr) {
        (this->*handler)(event, out);
    }
}

void EventDispatcher::OnKeyPress(XEvent& event, std::vector<HostEvent>& out)
{
    m_parts.connection.NoteUserTime(event.xkey.time);
    // Key events reported on the root count as hotkeys. A press that matches no hotkey produces
    // nothing and is not translated as text.
    if (event.xkey.window == m_parts.connection.Root()) {
        if (const std::optional<int> id = m_parts.hotkeys.OnKeyPress(event.xkey)) {
            out.emplace_back(HotkeyEvent{*id});
        }
        return;
    }
    // A key on an unknown or disabled window is dropped, but its time has already been noted
    // above.
    if (const Surface* surface = InputSurface(event.xkey.window)) {
        out.emplace_back(m_parts.keys.Translate(event.xkey, surface->Id()));
    }
}

void EventDispatcher::OnKeyRelease(XEvent& event, std::vector<HostEvent>& out)
{
    // Releases update only the server timestamp; only presses count as the user's last action.
    m_parts.connection.NoteTimestamp(event.xkey.time);
    if (event.xkey.window == m_parts.connection.Root()) {
        m_parts.hotkeys.OnKeyRelease(event.xkey);
        return;
    }
    if (const Surface* surface = InputSurface(event.xkey.window)) {
        out.emplace_back(m_parts.keys.Translate(event.xkey, surface->Id()));
    }
}

void EventDispatcher::OnButtonPress(XEvent& event, std::vector<HostEvent>& out)
{
    const XButtonEvent& button = event.xbutton;
    m_parts.connection.NoteUserTime(button.time);
    // Both presses and releases on the tray icon go to the tray, which decides whether they become
    // a TrayEvent.
    if (button.window == m_parts.tray.IconWindow()) {
        if (const std::optional<TrayEvent> tray = m_parts.tray.OnButton(button)) {
            out.emplace_back(*tray);
        }
        return;
    }
    const Surface* surface = InputSurface(button.window);
    if (surface == nullptr) {
        return;
    }
    // The wheel acts on press only. Releases of Button4 and Button5 map to no button in
    // OnButtonRelease and so produce nothing.
    if (button.button == Button4 || button.button == Button5) {
        MouseEvent wheel = MouseAt(surface->Id(), MouseAction::Wheel, button.x, button.y, button.state);
        wheel.wheelDelta = button.button == Button4 ? kWheelStep : -kWheelStep;
        out.emplace_back(wheel);
        return;
    }
    const std::optional<MouseButton> which = ButtonOf(button.button);
    if (!which) {
        return;
    }
    // The time is cut to 32 bits for ClickTracker. A press it takes as a second click is sent as
    // DoubleClick instead of Down, never as both.
    const bool doubleClick = m_clicks.IsDoubleClick(surface->Id(), button.button,
                                                    static_cast<std::uint32_t>(button.time), button.x, button.y);
    MouseEvent mouse = MouseAt(surface->Id(), doubleClick ? MouseAction::DoubleClick : MouseAction::Down, button.x,
                               button.y, button.state);
    mouse.button = *which;
    out.emplace_back(mouse);
}

void EventDispatcher::OnButtonRelease(XEvent& event, std::vector<HostEvent>& out)
{
    const XButtonEvent& button = event.xbutton;
    m_parts.connection.NoteTimestamp(button.time);
    if (button.window == m_parts.tray.IconWindow()) {
        if (const std::optional<TrayEvent> tray = m_parts.tray.OnButton(button)) {
            out.emplace_back(*tray);
        }
        return;
    }
    const Surface* surface = InputSurface(button.window);
    const std::optional<MouseButton> which = ButtonOf(button.button);
    if (surface == nullptr || !which) {
        return;
    }
    MouseEvent mouse = MouseAt(surface->Id(), MouseAction::Up, button.x, button.y, button.state);
    mouse.button = *which;
    out.emplace_back(mouse);
}

void EventDispatcher::OnMotion(XEvent& event, std::vector<HostEvent>& out)
{
    // Only the newest position of a burst matters.
    Display* display = m_parts.connection.XDisplay();
    // Each match overwrites `event` with a newer motion for the same window, so the loop ends on
    // the latest one. Motion for other windows and all other events stay queued.
    while (XCheckTypedWindowEvent(display, event.xmotion.window, MotionNotify, &event) != 0) {
    }
    m_parts.connection.NoteTimestamp(event.xmotion.time);
    if (const Surface* surface = InputSurface(event.xmotion.window)) {
        out.emplace_back(
            MouseAt(surface->Id(), MouseAction::Move, event.xmotion.x, event.xmotion.y, event.xmotion.state));
    }
}

void EventDispatcher::OnFocusIn(XEvent& event, std::vector<HostEvent>& out)
{
    // Focus is reported for disabled surfaces too; only input events require Enabled.
    const Surface* surface = m_parts.surfaces.FindByWindow(event.xfocus.window);
    if (surface != nullptr && IsRealFocusChange(event.xfocus)) {
        out.emplace_back(FocusEvent{surface->Id(), true});
    }
}

void EventDispatcher::OnFocusOut(XEvent& event, std::vector<HostEvent>& out)
{
    const Surface* surface = m_parts.surfaces.FindByWindow(event.xfocus.window);
    if (surface != nullptr && IsRealFocusChange(event.xfocus)) {
        // Once focus leaves, the releases of keys still down go to another window, so the
        // translator forgets them before the focus loss is reported.
        m_parts.keys.ForgetHeldKeys();
        out.emplace_back(FocusEvent{surface->Id(), false});
    }
}

void EventDispatcher::OnExpose(XEvent& event, std::vector<HostEvent>& out)
{
    // The tray icon window is checked before the surface table, here and in the configure,
    // reparent and map handlers.
    if (event.xexpose.window == m_parts.tray.IconWindow()) {
        m_parts.tray.OnExpose(event.xexpose);
    } else if (Surface* surface = m_parts.surfaces.FindByWindow(event.xexpose.window)) {
        surface->OnExpose(event.xexpose, out);
    }
}

void EventDispatcher::OnConfigure(XEvent& event, std::vector<HostEvent>& out)
{
    if (event.xconfigure.window == m_parts.tray.IconWindow()) {
        m_parts.tray.OnConfigure(event.xconfigure);
    } else if (Surface* surface = m_parts.surfaces.FindByWindow(event.xconfigure.window)) {
        surface->OnConfigure(event.xconfigure, out);
    }
}

void EventDispatcher::OnReparent(XEvent& event, std::vector<HostEvent>&)
{
    if (event.xreparent.window == m_parts.tray.IconWindow()) {
        m_parts.tray.OnReparent(event.xreparent);
    } else if (Surface* surface = m_parts.surfaces.FindByWindow(event.xreparent.window)) {
        surface->OnReparent(event.xreparent);
    }
}

void EventDispatcher::OnMap(XEvent& event, std::vector<HostEvent>&)
{
    // Only the tray uses MapNotify; surfaces get nothing from it.
    if (event.xmap.window == m_parts.tray.IconWindow()) {
        m_parts.tray.OnMap(event.xmap);
    }
}

void EventDispatcher::OnDestroy(XEvent& event, std::vector<HostEvent>&)
{
    // Every DestroyNotify goes to the tray, which decides whether the destroyed window concerns
    // it.
    m_parts.tray.OnDestroy(event.xdestroywindow);
}

void EventDispatcher::OnProperty(XEvent& event, std::vector<HostEvent>& out)
{
    const XPropertyEvent& property = event.xproperty;
    m_parts.connection.NoteTimestamp(property.time);
    if (property.window == m_parts.connection.Root()) {
        // A change to the check window means a window manager came or went. A change to the client
        // list is passed on with the current time from parts.now.
        if (property.atom == m_parts.connection.KnownAtoms().netSupportingWmCheck) {
            m_parts.connection.RefreshWindowManager();
        } else if (property.atom == m_parts.connection.KnownAtoms().netClientList) {
            m_parts.launched.OnClientListChanged(m_parts.now());
        }
    } else if (Surface* surface = m_parts.surfaces.FindByWindow(property.window)) {
        surface->OnProperty(property, m_parts.now(), out);
    }
}

void EventDispatcher::OnClientMessage(XEvent& event, std::vector<HostEvent>& out)
{
    XClientMessageEvent& message = event.xclient;
    const Atoms& atoms = m_parts.connection.KnownAtoms();
    if (message.window == m_parts.connection.Root()) {
        if (message.message_type == atoms.manager) {
            m_parts.tray.OnManagerAnnounced(message);
        }
        return;
    }
    const Surface* surface = m_parts.surfaces.FindByWindow(message.window);
    if (surface == nullptr) {
        return;
    }
    // System-command messages are checked first and are accepted even for a disabled surface,
    // unlike WM_DELETE_WINDOW below.
    if (const std::optional<WindowManagerRequest> request = m_parts.foreign.ReceivedSystemCommand(message)) {
        out.emplace_back(SystemCommandEvent{surface->Id(), *request});
        return;
    }
    // WM_PROTOCOLS messages carry the protocol atom in data.l[0], which is read only for 32-bit
    // format.
    if (message.message_type != atoms.wmProtocols || message.format != 32) {
        return;
    }
    const auto protocol = static_cast<Atom>(message.data.l[0]);
    // A close request for a disabled surface is dropped without a reply.
    if (protocol == atoms.wmDeleteWindow && surface->Enabled()) {
        out.emplace_back(SystemCommandEvent{surface->Id(), WindowManagerRequest::Close});
    } else if (protocol == atoms.netWmPing) {
        // The window manager checks that we are alive: the ping goes back to the root.
        message.window = m_parts.connection.Root();
        // The received event is sent back with only its window changed, so the data and timestamp
        // from the window manager stay intact.
        XSendEvent(m_parts.connection.XDisplay(), m_parts.connection.Root(), False,
                   SubstructureNotifyMask | SubstructureRedirectMask, &event);
    }
}

void EventDispatcher::OnSelectionRequest(XEvent& event, std::vector<HostEvent>&)
{
    m_parts.clipboard.OnSelectionRequest(event.xselectionrequest);
}

void EventDispatcher::OnSelectionClear(XEvent& event, std::vector<HostEvent>&)
{
    m_parts.clipboard.OnSelectionClear(event.xselectionclear);
}

void EventDispatcher::OnMapping(XEvent& event, std::vector<HostEvent>&)
{
    // Updates Xlib's cached core mapping. A change to the pointer mapping leaves the keys alone.
    XRefreshKeyboardMapping(&event.xmapping);
    if (event.xmapping.request != MappingPointer) {
        KeyboardChanged();
    }
}

void EventDispatcher::OnKeyboardExtension(XEvent& event, std::vector<HostEvent>&)
{
    // XKB events share XEvent storage and carry their subtype in xkb_type. Subtypes other than the
    // two below are ignored.
    const auto& any = reinterpret_cast<const XkbAnyEvent&>(event);
    if (any.xkb_type == XkbMapNotify) {
        XkbRefreshKeyboardMapping(reinterpret_cast<XkbMapNotifyEvent*>(&event));
        KeyboardChanged();
    } else if (any.xkb_type == XkbNewKeyboardNotify) {
        KeyboardChanged();
    }
}

Surface* EventDispatcher::InputSurface(Window window) const
{
    Surface* surface = m_parts.surfaces.FindByWindow(window);
    return surface != nullptr && surface->Enabled() ? surface : nullptr;
}

void EventDispatcher::KeyboardChanged()
{
    // Runs for both core MappingNotify and XKB map changes: first the keyboard map is refreshed,
    // then the hotkeys are grabbed again.
    m_parts.keyboard.Refresh();
    m_parts.hotkeys.GrabAgain();
}

}  // namespace platform::x11
