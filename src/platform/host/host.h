// The Host is what a desktop must provide to the platform layer: top-level surfaces that
// show pixels, input, a clock, a beep, the clipboard, system-wide hotkeys, the
// notification-area icon, a way to reach another process's window by its title and a
// display-wide claim that lets one copy of the program run.
//
// The layer above (platform::Desktop) owns every window, message and control; a host only
// shows pixels and feeds input. Two hosts implement this: the headless host (in memory,
// virtual clock, for tests) and the X11 host. Coordinates are pixels; a surface's rectangle
// is always its client area in screen coordinates, and the frame around it (caption,
// borders) is reported separately as frame extents.
#pragma once

#include "platform/base/win_types.h"
#include "platform/host/launch_request.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class Bitmap;

using SurfaceId = std::uint32_t;
inline constexpr SurfaceId kNoSurface = 0;

enum class SurfaceKind {
    Application,  // a main window: on the taskbar, resizable as its options say
    Dialog,       // a dialog or message box, transient for its owner
    Popup,        // a menu or drop-down list: no frame, not managed, pointer grabbed
};

enum class ShowState { Hidden, Normal, Minimized, Maximized };

struct SurfaceOptions {
    SurfaceKind kind = SurfaceKind::Application;
    std::string title;
    RECT clientRect;              // client area in screen coordinates
    SurfaceId owner = kNoSurface; // transient-for / popup parent
    bool resizable = false;
    bool minimizeBox = false;
    bool maximizeBox = false;
};

// A window of another process, found by its title.
struct ForeignWindow {
    std::uint64_t token = 0;
    friend bool operator==(const ForeignWindow&, const ForeignWindow&) = default;
};

// ---- Events a host delivers -------------------------------------------------------------

struct KeyEvent {
    SurfaceId surface = kNoSurface;  // the surface that has the keyboard focus
    bool down = true;
    bool repeat = false;     // auto-repeat of a held key
    UINT virtualKey = 0;     // VK_* code
    bool extended = false;   // key of the extended block (arrows, Ins/Del/Home/End/PgUp/PgDn ...)
    std::string text;        // characters the key types (UTF-8), empty for none
};

enum class MouseAction { Move, Down, Up, DoubleClick, Wheel };
enum class MouseButton { None, Left, Right, Middle };

struct MouseEvent {
    SurfaceId surface = kNoSurface;
    MouseAction action = MouseAction::Move;
    MouseButton button = MouseButton::None;
    POINT point;             // client coordinates of the surface
    int wheelDelta = 0;      // multiples of 120, positive away from the user
    bool shift = false;
    bool control = false;
};

// The window manager or the user changed the surface (moved, resized, state).
struct SurfaceChangedEvent {
    SurfaceId surface = kNoSurface;
    RECT clientRect;
    ShowState state = ShowState::Normal;
};

// What the user asked of a surface through the window manager (the close box, minimize,
// maximize, restore), or what another process asked of it (the second-copy rule).
enum class WindowManagerRequest { Close, Minimize, Maximize, Restore };

// The window manager's own keyboard-driven move or resize of a surface, as a user starts it
// from the window menu.
enum class InteractiveFrameChange { Move, Size };

struct SystemCommandEvent {
    SurfaceId surface = kNoSurface;
    WindowManagerRequest request = WindowManagerRequest::Close;
};

struct FocusEvent {
    SurfaceId surface = kNoSurface;
    bool focused = false;
};

// The surface's pixels were lost (exposed) and must be presented again.
struct ExposeEvent {
    SurfaceId surface = kNoSurface;
};

struct HotkeyEvent {
    int id = 0;
};

// One combination to grab as a system-wide hotkey, reported under `id`.
struct HotkeyGrab {
    int id = 0;
    UINT modifiers = 0;
    UINT virtualKey = 0;
};

// A press, release or double click of the left or right button on the notification-area icon.
enum class TrayClick { LeftDown, LeftUp, LeftDoubleClick, RightDown, RightUp, RightDoubleClick };

struct TrayEvent {
    TrayClick click = TrayClick::LeftDown;
    POINT screenPoint;
};

// A notification area began or stopped holding the icon (a tray started, restarted or went
// away). Reported only while the icon is added.
struct TrayReachabilityEvent {
    bool reachable = false;
};

// The session ends (log-off, shutdown, SIGTERM, the display gone): save and release.
struct EndSessionEvent {
    bool displayLost = false;  // nothing can be shown or answered any more
};

using HostEvent = std::variant<KeyEvent, MouseEvent, SurfaceChangedEvent, SystemCommandEvent,
                               FocusEvent, ExposeEvent, HotkeyEvent, TrayEvent, TrayReachabilityEvent,
                               EndSessionEvent>;

class HostEventSink {
public:
    virtual void OnHostEvent(const HostEvent& event) = 0;

protected:
    ~HostEventSink() = default;
};

// ---- The interface ----------------------------------------------------------------------

class Host {
public:
    virtual ~Host() = default;

    // Time, in milliseconds from an arbitrary start; the headless host's moves only when a
    // test moves it.
    [[nodiscard]] virtual std::uint64_t NowMilliseconds() const = 0;

    // Delivers every event that is ready, without blocking. Returns whether any was delivered.
    virtual bool PollEvents(HostEventSink& sink) = 0;
    // Blocks until an event is ready, Wake() is called or the timeout (milliseconds; none
    // means forever) passes, then delivers what is ready. The headless host runs the test's
    // next scripted step here instead of blocking.
    virtual void WaitForEvents(std::optional<std::uint64_t> timeoutMilliseconds,
                               HostEventSink& sink) = 0;
    // Makes a blocked WaitForEvents return (safe from a signal handler on X11).
    virtual void Wake() = 0;

    // Top-level surfaces.
    virtual SurfaceId CreateSurface(const SurfaceOptions& options) = 0;
    virtual void DestroySurface(SurfaceId surface) = 0;
    virtual void SetSurfaceTitle(SurfaceId surface, std::string_view title) = 0;
    virtual void SetSurfaceIcon(SurfaceId surface, HICON icon) = 0;
    virtual void SetSurfaceRect(SurfaceId surface, const RECT& clientRect) = 0;
    virtual void SetSurfaceState(SurfaceId surface, ShowState state) = 0;
    virtual void SetSurfaceMinimumSize(SurfaceId surface, SIZE clientSize) = 0;
    // Disabled surfaces take no input (the owner of a modal dialog).
    virtual void SetSurfaceEnabled(SurfaceId surface, bool enabled) = 0;
    virtual void ActivateSurface(SurfaceId surface) = 0;
    // Hands the surface to the window manager for the user to move or size with the keyboard.
    // Does nothing for a surface that is hidden, minimized or maximized, or with no window manager.
    virtual void BeginInteractiveFrameChange(SurfaceId surface, InteractiveFrameChange change) = 0;
    // Thickness of the frame around the client area: left, top, right, bottom.
    [[nodiscard]] virtual RECT FrameExtents(SurfaceId surface) const = 0;
    // Shows the bitmap (the whole client area) on the surface; dirty is the part that changed.
    virtual void Present(SurfaceId surface, const Bitmap& pixels, const RECT& dirty) = 0;
    // Mouse input goes to this surface until released (menus, drags).
    virtual void CaptureMouse(SurfaceId surface) = 0;
    virtual void ReleaseMouse() = 0;

    // The screen's work area size in pixels.
    [[nodiscard]] virtual SIZE ScreenSize() const = 0;
    // A beep of the given kind (MB_ICON* or 0 for the plain one).
    virtual void Beep(UINT type) = 0;
    [[nodiscard]] virtual std::string ClipboardText() = 0;
    virtual void SetClipboardText(std::string_view text) = 0;
    // Whether a key (VK_*) is held right now.
    [[nodiscard]] virtual bool IsKeyDown(UINT virtualKey) const = 0;

    // Opens a target as the desktop does (programs, documents, folders, addresses); the
    // answer is a launch result. Never waits for the launched program.
    virtual int Launch(const LaunchRequest& request) = 0;

    // System-wide hotkeys: modifiers are MOD_ALT | MOD_CONTROL | MOD_SHIFT, the key a VK_*
    // code. A grab fails when another program holds the combination or the key does not
    // exist on the keyboard. A press of a grabbed combination arrives as a HotkeyEvent.
    virtual bool GrabHotkey(int id, UINT modifiers, UINT virtualKey) = 0;
    // Grabs many at once, as one exchange with the desktop where it can; the answers, in
    // order, are those GrabHotkey would give them one after another.
    virtual std::vector<bool> GrabHotkeys(std::span<const HotkeyGrab> grabs)
    {
        SendHotkeyGrabs(grabs);
        return CollectHotkeyGrabs();
    }
    // GrabHotkeys in two halves, so that other work goes on while the desktop answers: the
    // grabs are asked for, then their answers collected. A host holds one batch at a time;
    // any other hotkey call between the halves collects the answers first.
    virtual void SendHotkeyGrabs(std::span<const HotkeyGrab> grabs) = 0;
    virtual std::vector<bool> CollectHotkeyGrabs() = 0;
    virtual void ReleaseHotkey(int id) = 0;
    // False for a combination that could be grabbed but never pressed here: one the system
    // keeps for itself, or a key this keyboard lacks.
    [[nodiscard]] virtual bool CanDeliverHotkey(UINT modifiers, UINT virtualKey) const = 0;

    // Another process's top-level window by its exact title (hidden windows count).
    [[nodiscard]] virtual std::optional<ForeignWindow> FindForeignWindow(std::string_view title) = 0;
    virtual void ActivateForeignWindow(ForeignWindow window) = 0;
    [[nodiscard]] virtual bool IsForeignWindowMinimized(ForeignWindow window) = 0;
    virtual void PostForeignSystemCommand(ForeignWindow window, WindowManagerRequest request) = 0;

    // Claims `name` for this process on the whole display, atomically: of any number of
    // processes claiming at once, exactly one wins. The claim lasts until the process ends.
    // True when this process holds it (a second claim by the holder also answers true).
    [[nodiscard]] virtual bool ClaimSingleInstance(std::string_view name) = 0;

    // The notification-area icon (one per process is enough for this program).
    virtual bool AddTrayIcon(HICON icon, std::string_view tip) = 0;
    virtual bool ModifyTrayIcon(HICON icon, std::string_view tip) = 0;
    virtual void RemoveTrayIcon() = 0;
    // True while a notification area holds the icon, so a click on it can reach us. A
    // window hidden while this is false could not be found again by its user.
    [[nodiscard]] virtual bool TrayIconReachable() const = 0;

    // A message box was shown; a host that keeps a record for tests overrides this.
    virtual void MessageBoxShown(std::string_view caption, std::string_view text, UINT type)
    {
        static_cast<void>(caption);
        static_cast<void>(text);
        static_cast<void>(type);
    }
};

}  // namespace platform
