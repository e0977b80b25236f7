#include "platform/core/desktop.h"

#include "platform/controls/standard_controls.h"
#include "platform/core/dialog_keyboard.h"
#include "platform/base/rect_math.h"
#include "platform/base/virtual_keys.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/font.h"
#include "platform/gdi/system_colors.h"

#include <algorithm>
#include <cassert>
#include <cctype>

namespace platform {
namespace {

thread_local Desktop* t_current = nullptr;

std::string LowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::uintptr_t HandleValue(HWND handle) { return reinterpret_cast<std::uintptr_t>(handle); }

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
    return SC_CLOSE;
}

std::optional<WindowManagerRequest> RequestOfSystemCommand(WPARAM command)
{
    // The low four bits of a system command are the platform's own.
    switch (command & 0xFFF0) {
    case SC_CLOSE:
        return WindowManagerRequest::Close;
    case SC_MINIMIZE:
        return WindowManagerRequest::Minimize;
    case SC_MAXIMIZE:
        return WindowManagerRequest::Maximize;
    case SC_RESTORE:
        return WindowManagerRequest::Restore;
    default:
        return std::nullopt;
    }
}

UINT MouseMessageOf(TrayClick click)
{
    switch (click) {
    case TrayClick::LeftDown:
        return WM_LBUTTONDOWN;
    case TrayClick::LeftUp:
        return WM_LBUTTONUP;
    case TrayClick::LeftDoubleClick:
        return WM_LBUTTONDBLCLK;
    case TrayClick::RightDown:
        return WM_RBUTTONDOWN;
    case TrayClick::RightUp:
        return WM_RBUTTONUP;
    case TrayClick::RightDoubleClick:
        return WM_RBUTTONDBLCLK;
    }
    return WM_LBUTTONDOWN;
}

}  // namespace

// ---- Construction and the current desktop ----

Desktop::Desktop(Host& host) : m_host(host), m_previousCurrent(t_current)
{
    t_current = this;
    m_keyFilter = [this](MSG& message) { return FilterDialogKey(*this, message); };
    RegisterStandardControls(*this);
}

Desktop::~Desktop()
{
    // Windows still alive at the end vanish without messages, as at the end of a process.
    m_sessionEnded = true;
    while (!m_topLevels.empty()) {
        DestroyWindow(m_topLevels.back()->Handle());
    }
    m_graveyard.clear();
    if (t_current == this) {
        t_current = m_previousCurrent;
    }
}

Desktop& Desktop::Current()
{
    assert(t_current != nullptr && "no desktop exists on this thread");
    return *t_current;
}

Desktop* Desktop::CurrentOrNull() { return t_current; }

Desktop::Scope::Scope(Desktop& desktop) : m_previous(t_current) { t_current = &desktop; }
Desktop::Scope::~Scope() { t_current = m_previous; }

// ---- Window classes and the tree ----

void Desktop::RegisterWindowClass(const std::string& className, WindowFactory factory)
{
    m_classes[LowerCase(className)] = std::move(factory);
}

HWND Desktop::NewHandle()
{
    m_nextHandle += 4;
    return reinterpret_cast<HWND>(m_nextHandle);
}

Window* Desktop::FromHandle(HWND handle) const
{
    const auto found = m_windows.find(HandleValue(handle));
    if (found == m_windows.end() || found->second->m_destroying) {
        return nullptr;
    }
    return found->second.get();
}

std::optional<ForeignWindow> Desktop::ForeignFromHandle(HWND handle) const
{
    const auto found = m_foreign.find(HandleValue(handle));
    if (found == m_foreign.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::vector<Window*> Desktop::TopLevelWindows() const { return m_topLevels; }

HWND Desktop::CreateWindowOfClass(const CreateParams& params)
{
    const auto found = m_classes.find(LowerCase(params.className));
    if (found == m_classes.end()) {
        return nullptr;
    }
    return CreateWindowObject(found->second(), params);
}

HWND Desktop::CreateWindowObject(std::unique_ptr<Window> owned, const CreateParams& params)
{
    Window* parent = params.parent != nullptr ? FromHandle(params.parent) : nullptr;
    if (params.parent != nullptr && parent == nullptr) {
        return nullptr;
    }
    Window& window = *owned;
    const HWND handle = NewHandle();
    m_windows.emplace(HandleValue(handle), std::move(owned));
    window.m_desktop = this;
    window.m_handle = handle;
    window.m_parent = parent;
    window.m_owner = parent == nullptr ? FromHandle(params.owner) : nullptr;
    window.m_style = params.style & ~WS_VISIBLE;
    window.m_exStyle = params.exStyle;
    window.m_controlId = params.controlId;
    window.m_text = params.text;
    window.m_font = params.font != nullptr ? params.font : (parent != nullptr ? parent->m_font : nullptr);
    window.m_rect = params.rect;

    if (parent != nullptr) {
        parent->m_children.push_back(&window);
    } else {
        m_topLevels.push_back(&window);
        SurfaceOptions options;
        const bool popup = (params.style & WS_POPUP) != 0 && (params.style & WS_CAPTION) != WS_CAPTION;
        options.kind = popup ? SurfaceKind::Popup
                             : (window.m_owner != nullptr ? SurfaceKind::Dialog : SurfaceKind::Application);
        options.title = params.text;
        options.clientRect = params.rect;
        options.owner = window.m_owner != nullptr ? window.m_owner->m_surface : kNoSurface;
        options.resizable = (params.style & WS_THICKFRAME) != 0;
        options.minimizeBox = (params.style & WS_MINIMIZEBOX) != 0 && (params.style & WS_SYSMENU) != 0;
        options.maximizeBox = (params.style & WS_MAXIMIZEBOX) != 0 && (params.style & WS_SYSMENU) != 0;
        window.m_surface = m_host.CreateSurface(options);
        window.m_showState = ShowState::Normal;
        window.m_normalRect = params.rect;
        const RECT client = window.ClientRect();
        window.m_pixels = std::make_unique<Bitmap>(client.Width(), client.Height());
        const RECT insets = window.NonClientInsets();
        m_host.SetSurfaceRect(window.m_surface, {params.rect.left + insets.left, params.rect.top + insets.top,
                                                 params.rect.right - insets.right,
                                                 params.rect.bottom - insets.bottom});
        if ((params.style & WS_DISABLED) != 0) {
            m_host.SetSurfaceEnabled(window.m_surface, false);
        }
    }

    window.OnCreated();
    window.Dispatch(WM_CREATE, 0, 0);
    if (FromHandle(handle) == nullptr) {
        return nullptr;
    }
    if ((params.style & WS_VISIBLE) != 0) {
        ShowWindow(handle, parent != nullptr ? SW_SHOWNA : SW_SHOW);
    }
    return handle;
}

void Desktop::DestroyWindow(HWND handle)
{
    Window* window = FromHandle(handle);
    if (window == nullptr) {
        return;
    }
    if (window->IsTopLevel() && m_capture != nullptr) {
        Window* captured = FromHandle(m_capture);
        if (captured != nullptr && &captured->TopLevel() == window) {
            ReleaseCapture();
        }
    }
    // Owned top-level windows (dialogs, popups) go first.
    if (window->IsTopLevel()) {
        std::vector<HWND> owned;
        for (Window* top : m_topLevels) {
            if (top->m_owner == window) {
                owned.push_back(top->Handle());
            }
        }
        for (HWND ownedHandle : owned) {
            DestroyWindow(ownedHandle);
        }
    }
    if (window->IsShowing() && window->Parent() != nullptr) {
        const RECT area = window->WindowRect();
        InvalidateRect(window->Parent()->Handle(), &area, true);
    }
    DestroyTree(*window);

    if (window->m_parent != nullptr) {
        auto& siblings = window->m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    } else {
        m_topLevels.erase(std::remove(m_topLevels.begin(), m_topLevels.end(), window), m_topLevels.end());
        if (m_active == handle) {
            m_active = nullptr;
            if (!m_sessionEnded) {
                ActivateNextTopLevel(window);
            }
        }
    }
}

void Desktop::DestroyTree(Window& window)
{
    const HWND handle = window.Handle();
    if (!m_sessionEnded) {
        window.Dispatch(WM_DESTROY, 0, 0);
    }
    // Children are destroyed after their parent has seen WM_DESTROY.
    while (!window.m_children.empty()) {
        Window* child = window.m_children.back();
        window.m_children.pop_back();
        child->m_parent = nullptr;
        DestroyTree(*child);
    }
    window.m_destroying = true;
    if (window.m_hook != nullptr) {
        MessageHook* hook = window.m_hook;
        window.m_hook = nullptr;
        hook->WindowDestroyed(window);
    }
    if (m_focus == handle) {
        m_focus = nullptr;
    }
    if (m_capture == handle) {
        m_capture = nullptr;
    }
    m_timers.KillAllOf(handle);
    if (window.m_surface != kNoSurface) {
        m_host.DestroySurface(window.m_surface);
        window.m_surface = kNoSurface;
    }
    auto found = m_windows.find(HandleValue(handle));
    if (found != m_windows.end()) {
        // Freed when no window procedure is running any more: the window may be destroying
        // itself from inside one of its own handlers.
        m_graveyard.push_back(std::move(found->second));
        m_windows.erase(found);
    }
}

void Desktop::ActivateNextTopLevel(const Window* leaving)
{
    // Activation passes to the owner, as when a dialog closes, or else to the most recent
    // other window that can take it.
    Window* owner = leaving != nullptr ? leaving->m_owner : nullptr;
    if (owner != nullptr && FromHandle(owner->Handle()) != nullptr && owner->IsVisible() && owner->IsEnabled() &&
        owner->m_showState != ShowState::Minimized) {
        ActivateWindow(owner->Handle());
        return;
    }
    for (auto top = m_topLevels.rbegin(); top != m_topLevels.rend(); ++top) {
        Window& candidate = **top;
        const bool popup = (candidate.m_style & WS_POPUP) != 0 && (candidate.m_style & WS_CAPTION) != WS_CAPTION;
        if (&candidate != leaving && candidate.IsVisible() && candidate.IsEnabled() && !popup &&
            candidate.m_showState != ShowState::Minimized) {
            ActivateWindow(candidate.Handle());
            return;
        }
    }
}

HWND Desktop::FindWindowByTitle(const std::string& title)
{
    for (Window* top : m_topLevels) {
        if (top->m_text == title) {
            return top->Handle();
        }
    }
    const std::optional<ForeignWindow> foreign = m_host.FindForeignWindow(title);
    if (!foreign) {
        return nullptr;
    }
    for (const auto& [value, known] : m_foreign) {
        if (known == *foreign) {
            return reinterpret_cast<HWND>(value);
        }
    }
    const HWND handle = NewHandle();
    m_foreign.emplace(HandleValue(handle), *foreign);
    return handle;
}

// ---- Messages ----

LRESULT Desktop::SendMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* window = FromHandle(handle);
    if (window == nullptr) {
        return 0;
    }
    ++m_dispatchDepth;
    const LRESULT result = window->Dispatch(message, wParam, lParam);
    --m_dispatchDepth;
    return result;
}

bool Desktop::PostMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const auto foreign = ForeignFromHandle(handle)) {
        const auto request = message == WM_SYSCOMMAND ? RequestOfSystemCommand(wParam) : std::nullopt;
        if (request) {
            m_host.PostForeignSystemCommand(*foreign, *request);
        }
        return request.has_value();
    }
    if (handle != nullptr && FromHandle(handle) == nullptr) {
        return false;
    }
    m_queue.push_back({MSG{handle, message, wParam, lParam, static_cast<DWORD>(m_host.NowMilliseconds())}, kNoSurface, {}});
    m_host.Wake();
    return true;
}

void Desktop::PostQuitMessage(int exitCode)
{
    m_quitRequested = true;
    m_quitCode = exitCode;
    m_host.Wake();
}

void Desktop::DispatchMessage(MSG& message)
{
    const bool keyMessage = message.message >= WM_KEYDOWN && message.message <= WM_SYSCHAR;
    if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
        m_keysDown[message.wParam & 0xFF] = true;
    } else if (message.message == WM_KEYUP || message.message == WM_SYSKEYUP) {
        m_keysDown[message.wParam & 0xFF] = false;
    }
    if (keyMessage && m_keyFilter && m_keyFilter(message)) {
        return;
    }
    SendMessage(message.hwnd, message.message, message.wParam, message.lParam);
}

bool Desktop::PumpOne()
{
    if (m_dispatchDepth == 0) {
        m_graveyard.clear();
    }
    const bool hadEvents = m_host.PollEvents(*this);
    if (!m_queue.empty()) {
        QueuedMessage queued = m_queue.front();
        m_queue.pop_front();
        if (queued.mouse) {
            RouteMouse(*queued.mouse);
        } else {
            if (queued.keySurface != kNoSurface) {
                queued.message.hwnd = KeyTarget(queued.keySurface);
            }
            DispatchMessage(queued.message);
        }
        return true;
    }
    if (m_paintPending) {
        PaintPending();
        return true;
    }
    if (DispatchDueTimer()) {
        return true;
    }
    return hadEvents;
}

void Desktop::RunUntil(const std::function<bool()>& keepRunning)
{
    while (keepRunning() && !m_quitRequested) {
        if (PumpOne()) {
            continue;
        }
        std::optional<std::uint64_t> timeout;
        if (const auto due = NextTimerDue()) {
            const std::uint64_t now = m_host.NowMilliseconds();
            timeout = *due > now ? *due - now : 0;
        }
        m_host.WaitForEvents(timeout, *this);
    }
}

void Desktop::PumpAll()
{
    while (PumpOne()) {
    }
}

// ---- Host events ----

void Desktop::OnHostEvent(const HostEvent& event)
{
    std::visit(
        [this](const auto& concrete) {
            using Event = std::decay_t<decltype(concrete)>;
            if constexpr (std::is_same_v<Event, KeyEvent>) {
                OnKey(concrete);
            } else if constexpr (std::is_same_v<Event, MouseEvent>) {
                OnMouse(concrete);
            } else if constexpr (std::is_same_v<Event, SurfaceChangedEvent>) {
                OnSurfaceChanged(concrete);
            } else if constexpr (std::is_same_v<Event, SystemCommandEvent>) {
                OnSystemCommand(concrete);
            } else if constexpr (std::is_same_v<Event, FocusEvent>) {
                OnFocus(concrete);
            } else if constexpr (std::is_same_v<Event, ExposeEvent>) {
                OnExpose(concrete);
            } else if constexpr (std::is_same_v<Event, HotkeyEvent>) {
                OnHotkey(concrete);
            } else if constexpr (std::is_same_v<Event, TrayEvent>) {
                OnTray(concrete);
            } else {
                OnEndSession();
            }
        },
        event);
}

Window* Desktop::WindowOfSurface(SurfaceId surface) const
{
    for (Window* top : m_topLevels) {
        if (top->m_surface == surface) {
            return top;
        }
    }
    return nullptr;
}

HWND Desktop::KeyTarget(SurfaceId surface) const
{
    Window* top = WindowOfSurface(surface);
    if (top == nullptr || !top->IsEnabled()) {
        return nullptr;
    }
    Window* focused = FromHandle(m_focus);
    return focused != nullptr && &focused->TopLevel() == top ? m_focus : top->Handle();
}

void Desktop::OnKey(const KeyEvent& event)
{
    // The state as of the end of the queue decides the message kinds and flags; the state
    // GetKeyState reports moves as each message is handled.
    const UINT key = event.virtualKey & 0xFF;
    m_queuedKeysDown[key] = event.down;
    auto setGeneric = [this](UINT generic, UINT left, UINT right) {
        m_queuedKeysDown[generic] = m_queuedKeysDown[left] || m_queuedKeysDown[right];
    };
    if (key == VK_LSHIFT || key == VK_RSHIFT) {
        setGeneric(VK_SHIFT, VK_LSHIFT, VK_RSHIFT);
    } else if (key == VK_LCONTROL || key == VK_RCONTROL) {
        setGeneric(VK_CONTROL, VK_LCONTROL, VK_RCONTROL);
    } else if (key == VK_LMENU || key == VK_RMENU) {
        setGeneric(VK_MENU, VK_LMENU, VK_RMENU);
    }

    // The window that takes the key is chosen when its message is handled (KeyTarget): a
    // key before it may move the focus.
    const SurfaceId surface = event.surface;
    UINT virtualKey = key;
    if (key == VK_LSHIFT || key == VK_RSHIFT) {
        virtualKey = VK_SHIFT;
    } else if (key == VK_LCONTROL || key == VK_RCONTROL) {
        virtualKey = VK_CONTROL;
    } else if (key == VK_LMENU || key == VK_RMENU) {
        virtualKey = VK_MENU;
    }
    const bool alt = m_queuedKeysDown[VK_MENU];
    const bool control = m_queuedKeysDown[VK_CONTROL];
    const bool system = (alt && !control) || virtualKey == VK_F10 || (virtualKey == VK_MENU);
    LPARAM flags = 1;
    if (event.extended) {
        flags |= LPARAM{1} << 24;
    }
    if (alt) {
        flags |= LPARAM{1} << 29;
    }
    if (event.repeat || !event.down) {
        flags |= LPARAM{1} << 30;
    }
    if (!event.down) {
        flags |= LPARAM{1} << 31;
    }
    const UINT message = event.down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    m_queue.push_back({MSG{nullptr, message, virtualKey, flags, static_cast<DWORD>(m_host.NowMilliseconds())}, surface, {}});
    if (event.down && !event.text.empty() && !control && !alt) {
        // One WM_CHAR per character; wParam carries the Unicode code point.
        std::size_t index = 0;
        const std::string& text = event.text;
        while (index < text.size()) {
            const auto lead = static_cast<unsigned char>(text[index]);
            std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
            length = std::min(length, text.size() - index);
            std::uint32_t codePoint = length == 1 ? lead : lead & (0x3F >> (length - 1));
            for (std::size_t continuation = 1; continuation < length; ++continuation) {
                codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[index + continuation]) & 0x3F);
            }
            m_queue.push_back(
                {MSG{nullptr, WM_CHAR, codePoint, flags, static_cast<DWORD>(m_host.NowMilliseconds())}, surface, {}});
            index += length;
        }
    }
}

Window* Desktop::ChildAtPoint(Window& parent, POINT clientPoint, POINT& localPoint) const
{
    for (auto child = parent.m_children.rbegin(); child != parent.m_children.rend(); ++child) {
        Window& candidate = **child;
        if (!candidate.IsVisible() || !candidate.m_rect.Contains(clientPoint)) {
            continue;
        }
        if (!candidate.IsEnabled()) {
            return nullptr;
        }
        const RECT insets = candidate.NonClientInsets();
        const POINT inner{clientPoint.x - candidate.m_rect.left - insets.left,
                          clientPoint.y - candidate.m_rect.top - insets.top};
        if (Window* deeper = ChildAtPoint(candidate, inner, localPoint)) {
            return deeper;
        }
        localPoint = inner;
        return &candidate;
    }
    localPoint = clientPoint;
    return &parent;
}

void Desktop::OnMouse(const MouseEvent& event)
{
    // Routed when handled: a press before it may have taken the capture.
    m_queue.push_back({MSG{}, kNoSurface, event});
}

void Desktop::RouteMouse(const MouseEvent& event)
{
    Window* top = WindowOfSurface(event.surface);
    if (top == nullptr) {
        return;
    }
    Window* target = nullptr;
    POINT local = event.point;
    if (Window* captured = FromHandle(m_capture)) {
        target = captured;
        const POINT origin = captured->ClientOriginOnScreen();
        const POINT topOrigin = top->ClientOriginOnScreen();
        local = {event.point.x + topOrigin.x - origin.x, event.point.y + topOrigin.y - origin.y};
    } else {
        if (!top->IsEnabled()) {
            return;
        }
        target = ChildAtPoint(*top, event.point, local);
        if (target == nullptr) {
            return;
        }
    }
    if ((event.action == MouseAction::Down || event.action == MouseAction::DoubleClick) &&
        m_active != top->Handle() && m_capture == nullptr) {
        ActivateWindow(top->Handle());
    }
    WPARAM keys = 0;
    if (event.shift) {
        keys |= MK_SHIFT;
    }
    if (event.control) {
        keys |= MK_CONTROL;
    }
    UINT message = WM_MOUSEMOVE;
    const bool right = event.button == MouseButton::Right;
    const bool middle = event.button == MouseButton::Middle;
    switch (event.action) {
    case MouseAction::Move:
        message = WM_MOUSEMOVE;
        break;
    case MouseAction::Down:
        message = right ? WM_RBUTTONDOWN : middle ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
        keys |= right ? MK_RBUTTON : MK_LBUTTON;
        break;
    case MouseAction::DoubleClick:
        message = right ? WM_RBUTTONDBLCLK : middle ? WM_MBUTTONDOWN : WM_LBUTTONDBLCLK;
        keys |= right ? MK_RBUTTON : MK_LBUTTON;
        break;
    case MouseAction::Up:
        message = right ? WM_RBUTTONUP : middle ? WM_MBUTTONUP : WM_LBUTTONUP;
        break;
    case MouseAction::Wheel: {
        Window* focused = FromHandle(m_focus);
        Window* wheelTarget = focused != nullptr ? focused : target;
        const POINT screen{top->ClientOriginOnScreen().x + event.point.x,
                           top->ClientOriginOnScreen().y + event.point.y};
        SendMessage(wheelTarget->Handle(), WM_MOUSEWHEEL,
                    MAKEWPARAM(static_cast<WORD>(keys), static_cast<WORD>(static_cast<std::int16_t>(event.wheelDelta))),
                    MAKEPOINTLPARAM(screen.x, screen.y));
        return;
    }
    }
    SendMessage(target->Handle(), message, keys, MAKEPOINTLPARAM(local.x, local.y));
}

void Desktop::OnSurfaceChanged(const SurfaceChangedEvent& event)
{
    Window* top = WindowOfSurface(event.surface);
    if (top == nullptr) {
        return;
    }
    const RECT insets = top->NonClientInsets();
    const RECT outer{event.clientRect.left - insets.left, event.clientRect.top - insets.top,
                     event.clientRect.right + insets.right, event.clientRect.bottom + insets.bottom};
    const bool stateChanged = event.state != ShowState::Hidden && event.state != top->m_showState;
    const bool sizeChanged = outer.Width() != top->m_rect.Width() || outer.Height() != top->m_rect.Height();
    const bool moved = outer.left != top->m_rect.left || outer.top != top->m_rect.top;
    if (stateChanged) {
        if (event.state == ShowState::Minimized && top->m_showState != ShowState::Minimized) {
            top->m_stateBeforeMinimize = top->m_showState;
        }
        top->m_showState = event.state;
    }
    if (event.state != ShowState::Minimized) {
        top->m_rect = outer;
        if (top->m_showState == ShowState::Normal) {
            top->m_normalRect = outer;
        }
    }
    if (sizeChanged && event.state != ShowState::Minimized) {
        ResizeBitmap(*top);
        InvalidateRect(top->Handle(), nullptr, true);
    }
    if (moved && event.state != ShowState::Minimized) {
        SendMessage(top->Handle(), WM_MOVE, 0, MAKEPOINTLPARAM(event.clientRect.left, event.clientRect.top));
    }
    if (stateChanged || (sizeChanged && event.state != ShowState::Minimized)) {
        SendSizeMessage(*top);
    }
}

void Desktop::OnSystemCommand(const SystemCommandEvent& event)
{
    if (Window* top = WindowOfSurface(event.surface)) {
        PostMessage(top->Handle(), WM_SYSCOMMAND, SystemCommandOf(event.request), 0);
    }
}

void Desktop::OnFocus(const FocusEvent& event)
{
    Window* top = WindowOfSurface(event.surface);
    if (top == nullptr) {
        return;
    }
    if (event.focused) {
        if (!top->IsEnabled()) {
            // A window behind a modal dialog hands the activation to the dialog.
            for (auto other = m_topLevels.rbegin(); other != m_topLevels.rend(); ++other) {
                if ((*other)->m_owner == top && (*other)->IsVisible() && (*other)->IsEnabled()) {
                    ActivateWindow((*other)->Handle());
                    return;
                }
            }
            return;
        }
        m_activationFromHost = true;
        ActivateWindow(top->Handle());
        m_activationFromHost = false;
    } else if (m_active == top->Handle()) {
        Window* focused = FromHandle(m_focus);
        top->m_focusBeforeDeactivate = (focused != nullptr && &focused->TopLevel() == top) ? m_focus : nullptr;
        m_active = nullptr;
        SendMessage(top->Handle(), WM_ACTIVATE, WA_INACTIVE, 0);
        SetFocus(nullptr);
    }
}

void Desktop::OnExpose(const ExposeEvent& event)
{
    if (Window* top = WindowOfSurface(event.surface)) {
        const RECT client = top->ClientRect();
        top->m_presentDirty = UnionRect(top->m_presentDirty, client);
        m_paintPending = true;
    }
}

void Desktop::OnHotkey(const HotkeyEvent& event)
{
    const auto found = m_hotkeyOwners.find(event.id);
    if (found != m_hotkeyOwners.end()) {
        PostMessage(found->second, WM_HOTKEY, static_cast<WPARAM>(event.id), 0);
    }
}

void Desktop::OnTray(const TrayEvent& event)
{
    if (m_trayOwner != nullptr) {
        PostMessage(m_trayOwner, m_trayCallbackMessage, m_trayIconId, static_cast<LPARAM>(MouseMessageOf(event.click)));
    }
}

void Desktop::OnEndSession()
{
    std::vector<HWND> tops;
    for (Window* top : m_topLevels) {
        tops.push_back(top->Handle());
    }
    for (HWND top : tops) {
        if (SendMessage(top, WM_QUERYENDSESSION, 0, 0) == 0) {
            return;
        }
    }
    for (HWND top : tops) {
        SendMessage(top, WM_ENDSESSION, TRUE, 0);
    }
    // The session is over: windows now vanish as at the end of a process, without the
    // closing handlers running a second time.
    m_sessionEnded = true;
    PostQuitMessage(0);
}

// ---- System hotkeys and the tray ----

bool Desktop::RegisterHotKey(HWND owner, int id, UINT modifiers, UINT virtualKey)
{
    if (m_hotkeyOwners.contains(id) || FromHandle(owner) == nullptr) {
        return false;
    }
    if (!m_host.GrabHotkey(id, modifiers, virtualKey)) {
        return false;
    }
    m_hotkeyOwners[id] = owner;
    return true;
}

bool Desktop::UnregisterHotKey(HWND owner, int id)
{
    const auto found = m_hotkeyOwners.find(id);
    if (found == m_hotkeyOwners.end() || found->second != owner) {
        return false;
    }
    m_host.ReleaseHotkey(id);
    m_hotkeyOwners.erase(found);
    return true;
}

void Desktop::SetTrayTarget(HWND owner, UINT iconId, UINT callbackMessage)
{
    m_trayOwner = owner;
    m_trayIconId = iconId;
    m_trayCallbackMessage = callbackMessage;
}

// ---- Timers ----

std::uintptr_t Desktop::SetTimer(HWND handle, std::uintptr_t id, UINT milliseconds)
{
    m_timers.Set(handle, id, milliseconds, m_host.NowMilliseconds());
    return id;
}

bool Desktop::KillTimer(HWND handle, std::uintptr_t id) { return m_timers.Kill(handle, id); }

bool Desktop::DispatchDueTimer()
{
    const std::optional<TimerTable::Fired> fired = m_timers.TakeDue(m_host.NowMilliseconds());
    if (!fired) {
        return false;
    }
    SendMessage(fired->window, WM_TIMER, fired->id, 0);
    return true;
}

// ---- Keyboard state ----

bool Desktop::IsKeyDown(UINT virtualKey) const { return virtualKey < 256 && m_keysDown[virtualKey]; }

SIZE Desktop::DialogBaseUnits() const
{
    const HFONT font = DefaultGuiFont();
    return font->DialogBaseUnits();
}

}  // namespace platform
