/*
 * Turns each host event into desktop work. Keys and mouse input are posted to the queue; surface,
 * focus and expose events go straight to the show-state, focus and painting parts. Window-manager
 * requests become posted WM_SYSCOMMAND messages, and hotkey and tray events become posted messages
 * when they map to one. The last cursor position is tracked in screen coordinates from mouse and
 * tray events.
 */
#include "platform/core/host_event_translator.h"

#include "platform/core/desktop.h"

#include <type_traits>
#include <variant>

namespace platform {
namespace {

UINT SystemCommandOf(WindowManagerRequest request)
{
    switch (request) {
    case WindowManagerRequest::Close:
        return SC_CLOSE;
    case WindowManagerRequest::Minimize:
        return SC_MINIMIZE;
    case WindowManagerRequest::Maximize:
        return SC_MAXIMIZE;
    case WindowManagerRequest::Restore:
        return SC_RESTORE;
    }
    // Reached only for a value outside the enumerators; it falls back to close.
    return SC_CLOSE;
}

}  // namespace

HostEventTranslator::HostEventTranslator(Desktop& desktop, Host& host, Parts parts)
    : m_desktop(desktop), m_host(host), m_parts(parts)
{
}

void HostEventTranslator::OnHostEvent(const HostEvent& event)
{
    std::visit(
        [this](const auto& concrete) {
            using Event = std::decay_t<decltype(concrete)>;
            if constexpr (std::is_same_v<Event, KeyEvent>) {
                OnKey(concrete);
            } else if constexpr (std::is_same_v<Event, MouseEvent>) {
                if (const Window* top = m_parts.tree.TopLevelOfSurface(concrete.surface)) {
                    const POINT origin = top->ClientOriginOnScreen();
                    // Client point plus the window's client origin: origin (100, 50) and point
                    // (10, 20) give a cursor of (110, 70). An unknown surface leaves the cursor
                    // unchanged, but the event is still posted.
                    m_cursor = {origin.x + concrete.point.x, origin.y + concrete.point.y};
                }
                // Routed when handled: a press before it may have taken the capture.
                m_parts.queue.PostMouse(concrete);
            } else if constexpr (std::is_same_v<Event, SurfaceChangedEvent>) {
                m_parts.showStates.OnSurfaceChanged(concrete);
            } else if constexpr (std::is_same_v<Event, SystemCommandEvent>) {
                OnSystemCommand(concrete);
            } else if constexpr (std::is_same_v<Event, FocusEvent>) {
                m_parts.focusing.OnHostFocus(concrete);
            } else if constexpr (std::is_same_v<Event, ExposeEvent>) {
                OnExpose(concrete);
            } else if constexpr (std::is_same_v<Event, HotkeyEvent> || std::is_same_v<Event, TrayReachabilityEvent>) {
                PostRouted(m_parts.hotkeysAndTray.MessageFor(concrete));
            } else if constexpr (std::is_same_v<Event, TrayEvent>) {
                m_cursor = concrete.screenPoint;
                PostRouted(m_parts.hotkeysAndTray.MessageFor(concrete));
            } else {
                // Any alternative not matched above ends the session.
                m_desktop.EndSession(concrete);
            }
        },
        event);
}

void HostEventTranslator::OnKey(const KeyEvent& event)
{
    // The window that takes the key is chosen when its message is handled (KeyTarget): a
    // key before it may move the focus.
    for (const MSG& message : m_keyTranslator.Translate(event, static_cast<DWORD>(m_host.NowMilliseconds()))) {
        m_parts.queue.PostKey(message, event.surface);
    }
}

void HostEventTranslator::OnSystemCommand(const SystemCommandEvent& event)
{
    if (Window* top = m_parts.tree.TopLevelOfSurface(event.surface)) {
        // Posted with lParam 0; requests for surfaces that no top-level window owns are ignored.
        m_desktop.PostMessage(top->Handle(), WM_SYSCOMMAND, SystemCommandOf(event.request), 0);
    }
}

void HostEventTranslator::OnExpose(const ExposeEvent& event)
{
    if (Window* top = m_parts.tree.TopLevelOfSurface(event.surface)) {
        m_parts.painter.ExposeTopLevel(*top);
    }
}

void HostEventTranslator::PostRouted(const std::optional<MSG>& message)
{
    // No message was mapped for the event, so nothing is posted.
    if (message) {
        m_desktop.PostMessage(message->hwnd, message->message, message->wParam, message->lParam);
    }
}

}  // namespace platform
