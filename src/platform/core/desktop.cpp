/*
 * Runs one desktop: a window tree, a message queue, painting, timers, focus and input state, all
 * driven by a host that supplies surfaces, events and the clock. PumpOne does one unit of work in
 * a fixed order (queued message, pending paint, due timer), and RunUntil alternates it with
 * waiting on the host. Windows are destroyed parent first and owned windows before their owner,
 * then buried and freed only when no dispatch is running. A thread-local pointer names the current
 * desktop; construction and Scope set it and restore the one before.
 */
#include "platform/core/desktop.h"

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


// Only these four commands can be forwarded to a foreign window; any other command answers
// nullopt.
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

}  // namespace

// ---- Construction and the current desktop ----

Desktop::Desktop(Host& host) : m_host(host), m_previousCurrent(t_current)
{
    t_current = this;
    // Key messages pass through the dialog keyboard handling before they are dispatched (see
    // DispatchMessage).
    m_keyFilter = [this](MSG& message) { return FilterDialogKey(*this, message); };
}

Desktop::~Desktop()
{
    // Windows still alive at the end vanish without messages, as at the end of a process.
    m_sessionEnded = true;
    // m_sessionEnded is set first, so no WM_DESTROY is sent. DestroyWindow unlinks each window, so
    // taking the last top-level window each time empties the list.
    while (!m_tree.TopLevels().empty()) {
        DestroyWindow(m_tree.TopLevels().back()->Handle());
    }
    m_tree.SweepGraveyard();
    // Restores the previous desktop only while this one is still current, so a later desktop or
    // Scope is not undone.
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
    m_tree.RegisterClass(className, std::move(factory));
}

HWND Desktop::CreateWindowOfClass(const CreateParams& params)
{
    std::unique_ptr<Window> window = m_tree.MakeWindowOfClass(params.className);
    // An unregistered class name creates nothing and returns null.
    return window != nullptr ? CreateWindowObject(std::move(window), params) : nullptr;
}

HWND Desktop::CreateWindowObject(std::unique_ptr<Window> owned, const CreateParams& params)
{
    Window* window = m_tree.Adopt(std::move(owned), *this, params);
    if (window == nullptr) {
        return nullptr;
    }
    const HWND handle = window->Handle();
    if (window->IsTopLevel()) {
        m_showStates.CreateSurface(*window, params);
    }
    WindowTree::FinishCreating(*window);
    window->Dispatch(WM_CREATE, 0, 0);
    // The WM_CREATE handler may destroy the window, so the handle is looked up again and null is
    // returned when it is gone.
    if (FromHandle(handle) == nullptr) {
        return nullptr;
    }
    if ((params.style & WS_VISIBLE) != 0) {
        // Children are shown without activation (SW_SHOWNA), top-level windows with SW_SHOW.
        m_states.ShowWindow(handle, window->IsTopLevel() ? SW_SHOW : SW_SHOWNA);
    }
    return handle;
}

void Desktop::DestroyWindow(HWND handle)
{
    Window* window = FromHandle(handle);
    if (window == nullptr) {
        return;
    }
    if (window->IsTopLevel()) {
        m_input.TopLevelClosing(*window);
    }
    // Owned top-level windows (dialogs, popups) go first.
    if (window->IsTopLevel()) {
        // Owned windows go before their owner, each through this same function.
        for (HWND ownedHandle : m_tree.OwnedBy(*window)) {
            DestroyWindow(ownedHandle);
        }
    }
    // The area a visible child covered is invalidated in its parent, so the parent is redrawn
    // without it.
    if (window->IsShowing() && window->Parent() != nullptr) {
        const RECT area = window->WindowRect();
        m_painter.InvalidateRect(window->Parent()->Handle(), &area, true);
    }
    DestroyTree(*window);
    m_tree.Unlink(*window);
    if (window->IsTopLevel()) {
        m_focusing.ActiveWindowGone(*window, !m_sessionEnded);
    }
}

void Desktop::DestroyTree(Window& window)
{
    const HWND handle = window.Handle();
    if (!m_sessionEnded) {
        // After the session ends, no WM_DESTROY is sent, which the destructor and EndSession rely
        // on.
        window.Dispatch(WM_DESTROY, 0, 0);
    }
    // Children are destroyed after their parent has seen WM_DESTROY.
    while (Window* child = m_tree.DetachLastChild(window)) {
        DestroyTree(*child);
    }
    // Buried, not freed: the object lives until SweepGraveyard, so references held further up the
    // stack stay valid.
    m_tree.Bury(window);
    m_focusing.WindowGone(handle);
    m_input.WindowGone(window);
    m_timers.KillAllOf(handle);
    if (window.Surface() != kNoSurface) {
        m_host.DestroySurface(window.Surface());
        window.TopLevelData().surface = kNoSurface;
    }
}

HWND Desktop::FindWindowByTitle(const std::string& title)
{
    // The desktop's own top-level windows win over the host's foreign windows with the same title.
    if (const HWND own = m_tree.FindTopLevelByTitle(title)) {
        return own;
    }
    const std::optional<ForeignWindow> foreign = m_host.FindForeignWindow(title);
    return foreign ? m_tree.HandleOfForeign(*foreign) : nullptr;
}

// ---- Messages ----

LRESULT Desktop::SendMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* window = FromHandle(handle);
    if (window == nullptr) {
        // A handle that names no window answers 0 without dispatching.
        return 0;
    }
    // Counts nested sends; PumpOne sweeps the graveyard only when the count is zero.
    ++m_dispatchDepth;
    const LRESULT result = window->Dispatch(message, wParam, lParam);
    --m_dispatchDepth;
    return result;
}

bool Desktop::PostMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const auto foreign = m_tree.ForeignFromHandle(handle)) {
        // Foreign windows take only the system commands listed above, and the result says whether
        // one was forwarded.
        const auto request = message == WM_SYSCOMMAND ? RequestOfSystemCommand(wParam) : std::nullopt;
        if (request) {
            m_host.PostForeignSystemCommand(*foreign, *request);
        }
        return request.has_value();
    }
    // A null handle is still queued, but a handle that names no window is refused.
    if (handle != nullptr && FromHandle(handle) == nullptr) {
        return false;
    }
    m_queue.Post(MSG{handle, message, wParam, lParam, static_cast<DWORD>(m_host.NowMilliseconds())});
    // Wakes the host in case the loop is waiting for events.
    m_host.Wake();
    return true;
}

void Desktop::PostQuitMessage(int exitCode)
{
    m_queue.RequestQuit(exitCode);
    m_host.Wake();
}

void Desktop::DispatchMessage(MSG& message)
{
    // Every message is noted by the input state first. A key message (WM_KEYDOWN to WM_SYSCHAR)
    // that the filter accepts is consumed and never sent.
    const bool keyMessage = message.message >= WM_KEYDOWN && message.message <= WM_SYSCHAR;
    m_input.NoteKeyMessage(message);
    if (keyMessage && m_keyFilter && m_keyFilter(message)) {
        return;
    }
    SendMessage(message.hwnd, message.message, message.wParam, message.lParam);
}

bool Desktop::PumpOne()
{
    // Buried windows are freed only outside any dispatch, so no running handler can still hold
    // one.
    if (m_dispatchDepth == 0) {
        m_tree.SweepGraveyard();
    }
    const bool hadEvents = m_host.PollEvents(m_events);
    if (std::optional<MessageQueue::Entry> queued = m_queue.Take()) {
        if (queued->mouse) {
            m_input.RouteMouse(*queued->mouse);
        } else {
            if (queued->keySurface != kNoSurface) {
                // A queued key carries only its surface; its target window is chosen when it is
                // dispatched, not when it is queued.
                queued->message.hwnd = m_input.KeyTarget(queued->keySurface);
            }
            DispatchMessage(queued->message);
        }
        return true;
    }
    // Painting waits until the queue is empty, and timers wait until nothing needs painting, so
    // one call does at most one of the three.
    if (m_painter.HasPending()) {
        m_painter.PaintPending();
        return true;
    }
    if (DispatchDueTimer()) {
        return true;
    }
    return hadEvents;
}

void Desktop::RunUntil(const std::function<bool()>& keepRunning)
{
    // Stops on the caller's condition, on a quit request or once the session is ending.
    while (keepRunning() && !m_queue.QuitRequested() && !m_sessionEnding) {
        if (PumpOne()) {
            continue;
        }
        std::optional<std::uint64_t> timeout;
        if (const auto due = NextTimerDue()) {
            const std::uint64_t now = m_host.NowMilliseconds();
            // Example: a timer due at 1500 with the clock at 1200 gives a 300 ms wait, and an
            // overdue timer gives 0. With no timer, the timeout stays empty.
            timeout = *due > now ? *due - now : 0;
        }
        m_host.WaitForEvents(timeout, m_events);
    }
}

void Desktop::PumpAll()
{
    while (PumpOne()) {
    }
}

void Desktop::WaitForInput(std::uint64_t timeoutMilliseconds)
{
    m_host.WaitForEvents(timeoutMilliseconds, m_events);
    // Waits once, then carries out every piece of work that is ready.
    PumpAll();
}

void Desktop::EndSession(const EndSessionEvent& event)
{
    // A second end request while one is running is ignored.
    if (m_sessionEnding) {
        return;
    }
    // The handles are copied first because the handlers may destroy windows and change the list.
    std::vector<HWND> tops;
    for (Window* top : m_tree.TopLevels()) {
        tops.push_back(top->Handle());
    }
    // Without a display there is no session left to refuse to end.
    for (HWND top : tops) {
        // One refusal cancels the whole end before any WM_ENDSESSION is sent; a lost display
        // cannot be refused.
        if (!event.displayLost && SendMessage(top, WM_QUERYENDSESSION, 0, 0) == 0) {
            return;
        }
    }
    m_sessionEnding = true;
    for (HWND top : tops) {
        SendMessage(top, WM_ENDSESSION, TRUE, 0);
    }
    // The session is over: windows now vanish as at the end of a process, without the
    // closing handlers running a second time.
    m_sessionEnded = true;
    // From here on, destruction is silent. The posted quit and m_sessionEnding both stop RunUntil.
    PostQuitMessage(0);
}

// ---- System hotkeys and the tray ----

bool Desktop::RegisterHotKey(HWND owner, int id, UINT modifiers, UINT virtualKey)
{
    // The owner must be a window of this desktop.
    return FromHandle(owner) != nullptr && m_hotkeysAndTray.RegisterHotKey(owner, id, modifiers, virtualKey);
}

// ---- Timers ----

std::uintptr_t Desktop::SetTimer(HWND handle, std::uintptr_t id, UINT milliseconds)
{
    // Returns the id exactly as it was given.
    m_timers.Set(handle, id, milliseconds, m_host.NowMilliseconds());
    return id;
}

bool Desktop::KillTimer(HWND handle, std::uintptr_t id) { return m_timers.Kill(handle, id); }

bool Desktop::DispatchDueTimer()
{
    // At most one timer fires per call; the others wait for later pumps.
    const std::optional<TimerTable::Fired> fired = m_timers.TakeDue(m_host.NowMilliseconds());
    if (!fired) {
        return false;
    }
    SendMessage(fired->window, WM_TIMER, fired->id, 0);
    return true;
}

// ---- Keyboard state ----


SIZE Desktop::DialogBaseUnits() const
{
    // Measured from the default GUI font, not from any window's own font.
    const HFONT font = DefaultGuiFont();
    return font->DialogBaseUnits();
}

}  // namespace platform
