// The desktop of one process: its window tree, the message queue and the (nested) message
// loops, timers on the host's clock, keyboard focus and activation, painting into each
// top-level window's bitmap and presenting it on the host.
//
// Each of these is its own class (WindowTree, MessageQueue, TimerTable, InputRouter,
// FocusAndActivation, TopLevelShowStates, WindowStates, Painter, HotkeyTrayRouting, and the
// HostEventTranslator that turns host events into messages); the desktop owns them, runs the
// loop, creates and destroys windows and sends and posts messages. Callers that need one
// concept reach its part directly (desktop.Painting(), desktop.Focusing() ...).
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
#include "platform/core/host_event_translator.h"
#include "platform/core/hotkey_tray_routing.h"
#include "platform/core/input_router.h"
#include "platform/core/message_queue.h"
#include "platform/core/painter.h"
#include "platform/core/show_states.h"
#include "platform/core/timer_table.h"
#include "platform/core/window_states.h"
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

class Desktop final {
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

    // The parts, for callers that need one concept: the tree (windows by handle, top levels,
    // other processes' windows), the queue (quit state), focus and activation, input (capture,
    // key state), painting, and system hotkeys with the tray icon's target.
    [[nodiscard]] const WindowTree& Tree() const { return m_tree; }
    [[nodiscard]] const MessageQueue& Queue() const { return m_queue; }
    [[nodiscard]] FocusAndActivation& Focusing() { return m_focusing; }
    [[nodiscard]] const FocusAndActivation& Focusing() const { return m_focusing; }
    [[nodiscard]] InputRouter& Input() { return m_input; }
    [[nodiscard]] const InputRouter& Input() const { return m_input; }
    [[nodiscard]] Painter& Painting() { return m_painter; }
    [[nodiscard]] HotkeyTrayRouting& HotkeysAndTray() { return m_hotkeysAndTray; }
    // Geometry, show state, text, font, enabling and icons of one window.
    [[nodiscard]] WindowStates& States() { return m_states; }
    // What the host last reported (where the pointer was last seen).
    [[nodiscard]] const HostEventTranslator& Events() const { return m_events; }

    // ---- Window classes and the tree ----
    using WindowFactory = WindowTree::WindowFactory;
    void RegisterWindowClass(const std::string& className, WindowFactory factory);
    // Creates a window of a registered class (names compare ignoring case).
    HWND CreateWindowOfClass(const CreateParams& params);
    // Adopts a window object made by the caller (dialogs, message boxes).
    HWND CreateWindowObject(std::unique_ptr<Window> window, const CreateParams& params);
    void DestroyWindow(HWND handle);
    [[nodiscard]] Window* FromHandle(HWND handle) const { return m_tree.FromHandle(handle); }
    // A top-level window of this desktop, or of another process on the host, by exact title.
    HWND FindWindowByTitle(const std::string& title);

    // ---- Messages ----
    LRESULT SendMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    bool PostMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    void PostQuitMessage(int exitCode);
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

    // ---- Timers ----
    std::uintptr_t SetTimer(HWND handle, std::uintptr_t id, UINT milliseconds);
    bool KillTimer(HWND handle, std::uintptr_t id);
    [[nodiscard]] std::optional<std::uint64_t> NextTimerDue() const { return m_timers.NextDue(); }

    // ---- System hotkeys and the notification-area icon ----
    bool RegisterHotKey(HWND owner, int id, UINT modifiers, UINT virtualKey);

    // The session ends (or the display is gone): every top-level window is asked, then told,
    // and every loop ends. Asked again, nothing happens.
    void EndSession(const EndSessionEvent& event);

    // The dialog unit base of the dialog font (pixels): 6 x 13 for the default font.
    [[nodiscard]] SIZE DialogBaseUnits() const;

private:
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
    HotkeyTrayRouting m_hotkeysAndTray{m_host};
    WindowStates m_states{*this, m_host, m_tree, m_painter, m_focusing, m_showStates};
    HostEventTranslator m_events{*this, m_host, {m_tree, m_queue, m_painter, m_focusing, m_showStates, m_hotkeysAndTray}};
    int m_dispatchDepth = 0;
    bool m_sessionEnding = false;
    bool m_sessionEnded = false;
};

}  // namespace platform
