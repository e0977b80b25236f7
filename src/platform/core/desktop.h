// The desktop of one process: its window tree, the message queue and the (nested) message
// loops, timers on the host's clock, keyboard focus and activation, painting into each
// top-level window's bitmap and presenting it on the host.
//
// Each of these is its own class (WindowTree, MessageQueue, TimerTable, InputRouter,
// FocusAndActivation, TopLevelShowStates, Painter, HotkeyTrayRouting); the desktop owns them,
// runs the loop, turns host events into messages and keeps the API the layer above uses.
//
// Everything runs on one thread. SendMessage calls the window procedure at once;
// PostMessage queues. A modal loop (RunUntil) keeps dispatching every window's messages,
// hotkeys included, until its condition ends it; a quit ends every loop, outermost last.
//
// The Win32-shaped free functions (win_api.h) act on the desktop that owns the window they
// are given, or on Desktop::Current() when they take no window. Tests may run several
// desktops on one virtual screen (two "processes"); each selects itself with a Scope.
#pragma once

#include "platform/core/focus_activation.h"
#include "platform/core/hotkey_tray_routing.h"
#include "platform/core/input_router.h"
#include "platform/core/key_translator.h"
#include "platform/core/message_queue.h"
#include "platform/core/painter.h"
#include "platform/core/show_states.h"
#include "platform/core/timer_table.h"
#include "platform/core/window.h"
#include "platform/core/window_tree.h"
#include "platform/host/host.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class Desktop final : private HostEventSink {
public:
    explicit Desktop(Host& host);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // The desktop that window-less calls act on: the most recently constructed one that is
    // still alive, unless a Scope selects another.
    static Desktop& Current();
    static Desktop* CurrentOrNull();
    class Scope {
    public:
        explicit Scope(Desktop& desktop);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Desktop* m_previous;
    };

    [[nodiscard]] Host& GetHost() const { return m_host; }

    // ---- Window classes and the tree ----
    using WindowFactory = WindowTree::WindowFactory;
    void RegisterWindowClass(const std::string& className, WindowFactory factory);
    // Creates a window of a registered class (names compare ignoring case).
    HWND CreateWindowOfClass(const CreateParams& params);
    // Adopts a window object made by the caller (dialogs, message boxes).
    HWND CreateWindowObject(std::unique_ptr<Window> window, const CreateParams& params);
    void DestroyWindow(HWND handle);
    [[nodiscard]] Window* FromHandle(HWND handle) const { return m_tree.FromHandle(handle); }
    [[nodiscard]] std::vector<Window*> TopLevelWindows() const { return m_tree.TopLevels(); }
    // A top-level window of this desktop, or of another process on the host, by exact title.
    HWND FindWindowByTitle(const std::string& title);
    // A window of another process stands in the tree as a handle without an object.
    [[nodiscard]] std::optional<ForeignWindow> ForeignFromHandle(HWND handle) const
    {
        return m_tree.ForeignFromHandle(handle);
    }

    // ---- Messages ----
    LRESULT SendMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    bool PostMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    void PostQuitMessage(int exitCode);
    [[nodiscard]] bool QuitRequested() const { return m_queue.QuitRequested(); }
    [[nodiscard]] int QuitCode() const { return m_queue.QuitCode(); }
    // Handles one thing that is ready: a host event, a queued message, pending painting or
    // a due timer. Returns false when there was nothing to do.
    bool PumpOne();
    // From the moment the windows are told that the session ends: no loop waits any more.
    [[nodiscard]] bool SessionEnding() const { return m_sessionEnding; }
    // Runs the message loop until keepRunning answers false, a quit is posted or the session
    // ends (a loop begun after that returns at once, so nothing then waits for a user).
    void RunUntil(const std::function<bool()>& keepRunning);
    // Handles everything that is ready, without waiting (tests, start-up).
    void PumpAll();
    // Waits for host input for at most the timeout, then handles everything that is ready.
    void WaitForInput(std::uint64_t timeoutMilliseconds);
    // Called for each key message before it is dispatched; returns true when it consumed
    // the message (the dialog keyboard rules, open menus).
    using KeyFilter = std::function<bool(MSG&)>;
    void SetKeyFilter(KeyFilter filter) { m_keyFilter = std::move(filter); }
    [[nodiscard]] const KeyFilter& GetKeyFilter() const { return m_keyFilter; }

    // ---- Geometry, state, text ----
    void SetWindowRect(HWND handle, const RECT& rect, UINT flags);
    bool ShowWindow(HWND handle, int command);
    void SetWindowText(HWND handle, const std::string& text);
    void SetWindowFont(HWND handle, HFONT font);
    bool EnableWindow(HWND handle, bool enable);
    void SetTopLevelIcon(HWND handle, bool big, HICON icon);
    [[nodiscard]] HICON TopLevelIcon(HWND handle, bool big) const;

    // ---- Focus, activation, capture ----
    [[nodiscard]] HWND Focus() const { return m_focusing.Focus(); }
    HWND SetFocus(HWND handle) { return m_focusing.SetFocus(handle); }
    [[nodiscard]] HWND ActiveWindow() const { return m_focusing.Active(); }
    void ActivateWindow(HWND handle) { m_focusing.Activate(handle); }
    [[nodiscard]] HWND Capture() const { return m_input.Capture(); }
    HWND SetCapture(HWND handle) { return m_input.SetCapture(handle); }
    void ReleaseCapture() { m_input.ReleaseCapture(); }

    // ---- Painting ----
    void InvalidateRect(HWND handle, const RECT* rect, bool erase) { m_painter.InvalidateRect(handle, rect, erase); }
    void ValidateAll(HWND handle) { m_painter.ValidateAll(handle); }
    void UpdateWindow(HWND handle)
    {
        if (FromHandle(handle) != nullptr) {
            m_painter.PaintPending();
        }
    }
    // Paints everything invalid and presents what changed.
    void PaintPending() { m_painter.PaintPending(); }
    HDC BeginPaint(HWND handle, PAINTSTRUCT& paint) { return m_painter.BeginPaint(handle, paint); }
    void EndPaint(HWND /*handle*/, const PAINTSTRUCT& paint) { m_painter.EndPaint(paint); }
    HDC GetDC(HWND handle) { return m_painter.GetDC(handle); }
    void ReleaseDC(HWND /*handle*/, HDC dc) { m_painter.ReleaseDC(dc); }
    void SetRedraw(HWND handle, bool redraw) { m_painter.SetRedraw(handle, redraw); }

    // ---- Timers ----
    std::uintptr_t SetTimer(HWND handle, std::uintptr_t id, UINT milliseconds);
    bool KillTimer(HWND handle, std::uintptr_t id);
    [[nodiscard]] std::optional<std::uint64_t> NextTimerDue() const { return m_timers.NextDue(); }

    // ---- System hotkeys and the notification-area icon ----
    bool RegisterHotKey(HWND owner, int id, UINT modifiers, UINT virtualKey);
    bool UnregisterHotKey(HWND owner, int id) { return m_hotkeysAndTray.UnregisterHotKey(owner, id); }
    void PrepareHotKeys(HWND owner, std::span<const HotKeyCombination> combinations)
    {
        if (FromHandle(owner) != nullptr) {
            m_hotkeysAndTray.PrepareHotKeys(owner, combinations);
        }
    }
    void ReleasePreparedHotKeys(HWND owner) { m_hotkeysAndTray.ReleasePreparedHotKeys(owner); }
    // Where the tray icon's mouse messages go: posted as callbackMessage(iconId, mouse message).
    void SetTrayTarget(HWND owner, UINT iconId, UINT callbackMessage)
    {
        m_hotkeysAndTray.SetTrayTarget(owner, iconId, callbackMessage);
    }

    // ---- Keyboard state (as this desktop's messages saw it) ----
    [[nodiscard]] bool IsKeyDown(UINT virtualKey) const { return m_input.IsKeyDown(virtualKey); }

    void Beep(UINT type) { m_host.Beep(type); }

    // The dialog unit base of the dialog font (pixels): 6 x 13 for the default font.
    [[nodiscard]] SIZE DialogBaseUnits() const;

private:
    void OnHostEvent(const HostEvent& event) override;
    void OnKey(const KeyEvent& event);
    void OnMouse(const MouseEvent& event);
    void OnSystemCommand(const SystemCommandEvent& event);
    void OnExpose(const ExposeEvent& event);
    void PostRouted(const std::optional<MSG>& message);
    void OnEndSession(const EndSessionEvent& event);

    [[nodiscard]] Window* WindowOfSurface(SurfaceId surface) const;
    void DispatchMessage(MSG& message);
    bool DispatchDueTimer();
    void DestroyTree(Window& window);

    Host& m_host;
    Desktop* m_previousCurrent = nullptr;
    WindowTree m_tree;
    Painter m_painter{*this, m_host, m_tree};
    FocusAndActivation m_focusing{*this, m_host, m_tree};
    TopLevelShowStates m_showStates{*this, m_host, m_tree, m_focusing};
    InputRouter m_input{*this, m_host, m_tree, m_focusing};
    MessageQueue m_queue;
    TimerTable m_timers;
    KeyFilter m_keyFilter;
    KeyTranslator m_keyTranslator;
    HotkeyTrayRouting m_hotkeysAndTray{m_host};
    int m_dispatchDepth = 0;
    bool m_sessionEnding = false;
    bool m_sessionEnded = false;
};

}  // namespace platform
