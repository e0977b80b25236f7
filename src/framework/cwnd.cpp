/*
 * Attaches CWnd objects to platform windows as their message hooks, finding windows by handle on
 * the current desktop, and routes each hooked message through WindowProc. DispatchToMap walks the
 * message maps from the object's own class to its bases and calls the first matching entry;
 * unmatched messages go to Default, which replays the message being routed to the window's own
 * procedure. m_current holds that message during each routed call, so Default is meaningful only
 * from inside a handler. Every handle lookup answers null when there is no current desktop.
 */
#include "framework/cwnd.h"

#include "framework/cmenu.h"
#include "platform/core/desktop.h"
#include "platform/protocol/message_box_protocol.h"

#include <utility>

namespace {

platform::Window* WindowOf(HWND handle)
{
    platform::Desktop* desktop = platform::Desktop::CurrentOrNull();
    return desktop != nullptr ? desktop->FromHandle(handle) : nullptr;
}

}  // namespace

const framework::MessageMap* CWnd::GetThisMessageMap()
{
    static const framework::MessageMap map{nullptr, nullptr, 0};
    return &map;
}

const framework::MessageMap* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    // The hook is cleared only if it is still this object, so a window already handed to another
    // hook is left alone.
    if (platform::Window* window = PlatformWindow(); window != nullptr && window->Hook() == this) {
        window->SetHook(nullptr);
    }
}

platform::Window* CWnd::PlatformWindow() const { return m_hWnd != nullptr ? WindowOf(m_hWnd) : nullptr; }

CWnd* CWnd::FromHandle(HWND window)
{
    platform::Window* found = WindowOf(window);
    if (found == nullptr) {
        return nullptr;
    }
    // A hook that is not a CWnd, or no hook, gives null.
    return dynamic_cast<CWnd*>(found->Hook());
}

BOOL CWnd::SubclassWindow(HWND window)
{
    platform::Window* found = WindowOf(window);
    // A window that already has any hook, this object included, is refused, so a control can be
    // bound to one object only.
    if (found == nullptr || found->Hook() != nullptr) {
        return FALSE;
    }
    found->SetHook(this);
    m_hWnd = window;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    return parent != nullptr ? SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id))) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    if (platform::Window* window = PlatformWindow(); window != nullptr && window->Hook() == this) {
        window->SetHook(nullptr);
    }
    return std::exchange(m_hWnd, nullptr);
}

CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }

CWnd* CWnd::SetFocus() const { return FromHandle(::SetFocus(m_hWnd)); }

CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }

void CWnd::ScreenToClient(RECT* rect) const
{
    // Both corners are converted separately and the rectangle rebuilt from them.
    POINT topLeft{rect->left, rect->top};
    POINT bottomRight{rect->right, rect->bottom};
    ::ScreenToClient(m_hWnd, &topLeft);
    ::ScreenToClient(m_hWnd, &bottomRight);
    *rect = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

HICON CWnd::SetIcon(HICON icon, BOOL big) const
{
    return reinterpret_cast<HICON>(SendMessage(WM_SETICON, big != FALSE ? ICON_BIG : ICON_SMALL,
                                               reinterpret_cast<LPARAM>(icon)));
}

int CWnd::MessageBox(const char* text, const char* caption, UINT type) const
{
    return ::MessageBoxA(m_hWnd, text, caption, type);
}

BOOL CWnd::DestroyWindow() { return ::DestroyWindow(m_hWnd); }

CMenu* CWnd::GetSystemMenu(BOOL revert) const
{
    // One CMenu per window object is reused: the returned pointer stays the same across calls and
    // only its handle is updated, so it must not outlive this object.
    const HMENU menu = ::GetSystemMenu(m_hWnd, revert);
    if (menu == nullptr) {
        return nullptr;
    }
    if (!m_systemMenu) {
        m_systemMenu = std::make_unique<CMenu>();
    }
    m_systemMenu->m_hMenu = menu;
    return m_systemMenu.get();
}

LRESULT CWnd::HookedWindowProc(platform::Window& window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A window hooked before its handle was stored, for example during creation, learns its handle
    // from the first routed message.
    if (m_hWnd == nullptr) {
        m_hWnd = window.Handle();
    }
    // Saving and restoring the current message keeps Default correct when a handler sends another
    // message to this window and so re-enters here.
    const CurrentMessage saved = m_current;
    m_current = {message, wParam, lParam};
    const LRESULT result = WindowProc(message, wParam, lParam);
    m_current = saved;
    return result;
}

void CWnd::WindowDestroyed(platform::Window& /*window*/)
{
    // The handle is cleared before PostNcDestroy, and nothing touches the object after that call.
    m_hWnd = nullptr;
    PostNcDestroy();
}

LRESULT CWnd::Default()
{
    platform::Window* window = PlatformWindow();
    if (window == nullptr) {
        // With no platform window, for example after destruction, Default answers 0.
        return 0;
    }
    return window->CallWindowProc(m_current.message, m_current.wParam, m_current.lParam);
}

bool CWnd::DispatchToMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    UINT code = 0;
    UINT id = 0;
    framework::EntryKind kind = framework::EntryKind::Message;
    // WM_COMMAND is matched by control id and notification code from wParam; example: wParam
    // 0x000003E9 gives id 1001 and code 0, which is what an ON_COMMAND(1001, ...) entry holds.
    if (message == WM_COMMAND) {
        kind = framework::EntryKind::Command;
        id = LOWORD(wParam);
        code = HIWORD(wParam);
    } else if (message == WM_NOTIFY) {
        // A WM_NOTIFY without a header cannot be matched and falls through to Default.
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header == nullptr) {
            return false;
        }
        kind = framework::EntryKind::Notify;
        id = static_cast<UINT>(header->idFrom);
        code = header->code;
    }
    // Tables are searched from the most derived class to CWnd, whose table is empty and has no
    // base, which ends the walk; within a table the first matching entry in written order wins.
    for (const framework::MessageMap* map = GetMessageMap(); map != nullptr;
         map = map->base != nullptr ? map->base() : nullptr) {
        for (std::size_t index = 0; index < map->count; ++index) {
            const framework::MessageMapEntry& entry = map->entries[index];
            if (entry.kind != kind) {
                continue;
            }
            // Message entries compare only the message; Command and Notify entries need both id
            // and code to match.
            const bool matches = kind == framework::EntryKind::Message
                                     ? entry.message == message
                                     : entry.id == id && entry.code == code;
            if (matches) {
                // The result starts at 0 so handlers that set nothing, such as ON_COMMAND ones,
                // return 0.
                result = 0;
                entry.invoke(*this, wParam, lParam, result);
                return true;
            }
        }
    }
    return false;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    LRESULT ignored = 0;
    // For commands, the handler's result is dropped and the message returns 0 when handled.
    return DispatchToMap(WM_COMMAND, wParam, lParam, ignored) ? TRUE : FALSE;
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return DispatchToMap(WM_NOTIFY, wParam, lParam, *result) ? TRUE : FALSE;
}

BOOL CWnd::OnChildNotify(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT* /*result*/) { return FALSE; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    switch (message) {
    case WM_COMMAND:
        if (OnCommand(wParam, lParam) != FALSE) {
            return 0;
        }
        break;
    case WM_NOTIFY:
        if (OnNotify(wParam, lParam, &result) != FALSE) {
            return result;
        }
        break;
    case WM_DRAWITEM: {
        // An owner-draw request answers TRUE when handled, either by the parent's map or by the
        // child's own object through OnChildNotify; otherwise it goes to Default.
        if (DispatchToMap(message, wParam, lParam, result)) {
            return TRUE;
        }
        const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (CWnd* child = draw != nullptr ? FromHandle(draw->hwndItem) : nullptr) {
            if (child->OnChildNotify(message, wParam, lParam, &result) != FALSE) {
                return TRUE;
            }
        }
        break;
    }
    default:
        if (DispatchToMap(message, wParam, lParam, result)) {
            return result;
        }
        break;
    }
    // Every message that no map entry handled ends here, including commands and notifications.
    return Default();
}
