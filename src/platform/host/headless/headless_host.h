// The headless host: a desktop that lives entirely in memory, for tests.
//
// A VirtualScreen is the shared "display": its surfaces, a virtual clock that moves only
// when a test moves it, the system-wide hotkey table (where a test can mark a combination as
// taken by another program), the clipboard and the keyboard state. Each HeadlessHost is one
// process's connection to it, so two program instances can meet on one screen (the
// second-copy rule; the one-copy claims live on the screen too). Input is scripted: a test
// queues steps that run when the program's message loop goes idle, so a step can act
// inside a modal dialog or message box. A loop that waits with no step left has stalled:
// that throws HeadlessStall instead of hanging.
#pragma once

#include "platform/host/host.h"

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class HeadlessHost;

class HeadlessStall : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A message box that the program showed.
struct ShownMessageBox {
    std::string caption;
    std::string text;
    UINT type = 0;
};

// A keyboard move or size the program asked the window manager for.
struct InteractiveFrameChangeRequest {
    SurfaceId surface = kNoSurface;
    InteractiveFrameChange change = InteractiveFrameChange::Move;
    friend bool operator==(const InteractiveFrameChangeRequest&, const InteractiveFrameChangeRequest&) = default;
};

struct HeadlessSurface {
    SurfaceId id = kNoSurface;
    HeadlessHost* owner = nullptr;
    SurfaceOptions options;
    std::string title;
    RECT clientRect;
    ShowState state = ShowState::Hidden;
    bool enabled = true;
    SIZE minimumSize;
    HICON icon = nullptr;
    const Bitmap* pixels = nullptr;  // the last bitmap presented
    int presentCount = 0;
};

class VirtualScreen {
public:
    explicit VirtualScreen(SIZE size = {1024, 768});

    [[nodiscard]] std::uint64_t Now() const { return m_now; }
    void AdvanceClock(std::uint64_t milliseconds) { m_now += milliseconds; }
    [[nodiscard]] SIZE Size() const { return m_size; }

    // Another program holds this combination: grabs of it fail.
    void MarkHotkeyTaken(UINT modifiers, UINT virtualKey) { m_takenByOthers.insert({modifiers, virtualKey}); }
    void ReleaseTakenHotkey(UINT modifiers, UINT virtualKey) { m_takenByOthers.erase({modifiers, virtualKey}); }
    // The system keeps this combination for itself (or the keyboard lacks the key): it can
    // be grabbed but a press never arrives.
    void MarkHotkeyUndeliverable(UINT modifiers, UINT virtualKey) { m_undeliverable.insert({modifiers, virtualKey}); }
    // Presses a combination anywhere on the desktop; true when some host held the grab.
    bool PressHotkey(UINT modifiers, UINT virtualKey);
    [[nodiscard]] bool IsHotkeyGrabbed(UINT modifiers, UINT virtualKey) const;
    [[nodiscard]] std::size_t GrabCount() const { return m_grabs.size(); }
    // Every grabbed combination, as (modifiers, virtual-key code), in order.
    [[nodiscard]] std::set<std::pair<UINT, UINT>> Grabs() const;

    [[nodiscard]] const HeadlessSurface* FindSurface(SurfaceId id) const;
    [[nodiscard]] const HeadlessSurface* FindSurfaceByTitle(const std::string& title) const;
    [[nodiscard]] std::vector<const HeadlessSurface*> Surfaces() const;
    [[nodiscard]] SurfaceId ActiveSurface() const { return m_active; }

    [[nodiscard]] bool IsKeyDown(UINT virtualKey) const { return m_keysDown.contains(virtualKey); }

    // Whether some host on this screen holds the single-instance claim of `name`.
    [[nodiscard]] bool IsInstanceClaimed(const std::string& name) const { return m_instanceClaims.contains(name); }

private:
    friend class HeadlessHost;

    SIZE m_size;
    std::uint64_t m_now = 1000;
    SurfaceId m_nextSurface = 1;
    std::map<SurfaceId, HeadlessSurface> m_surfaces;
    SurfaceId m_active = kNoSurface;
    std::set<std::pair<UINT, UINT>> m_takenByOthers;
    std::set<std::pair<UINT, UINT>> m_undeliverable;
    std::map<std::pair<UINT, UINT>, std::pair<HeadlessHost*, int>> m_grabs;
    std::string m_clipboard;
    std::set<UINT> m_keysDown;
    std::map<std::string, HeadlessHost*, std::less<>> m_instanceClaims;
};

class HeadlessHost final : public Host {
public:
    explicit HeadlessHost(VirtualScreen& screen);
    ~HeadlessHost() override;
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    [[nodiscard]] VirtualScreen& Screen() const { return m_screen; }

    // ---- Scripting ----
    // Queues a step that runs when the program's message loop next waits for input.
    void Script(std::function<void()> step) { m_steps.push_back(std::move(step)); }
    [[nodiscard]] std::size_t PendingSteps() const { return m_steps.size(); }
    // Queues an event as if the display had sent it.
    void Inject(HostEvent event) { m_events.push_back(std::move(event)); }

    // ---- Input on the active surface (events are queued; the loop handles them) ----
    void KeyDown(UINT virtualKey, std::string text = {}, bool extended = false);
    void KeyUp(UINT virtualKey, bool extended = false);
    // Presses and releases a key with modifiers (VK_CONTROL, VK_SHIFT, VK_MENU) held.
    void PressKey(UINT virtualKey, std::initializer_list<UINT> modifiers = {});
    // Types text character by character, as a keyboard would.
    void Type(const std::string& text);
    void Click(SurfaceId surface, POINT clientPoint, MouseButton button = MouseButton::Left);
    void DoubleClick(SurfaceId surface, POINT clientPoint);
    void MouseDown(SurfaceId surface, POINT clientPoint, MouseButton button = MouseButton::Left);
    void MouseMove(SurfaceId surface, POINT clientPoint);
    void MouseUp(SurfaceId surface, POINT clientPoint, MouseButton button = MouseButton::Left);
    void Wheel(SurfaceId surface, POINT clientPoint, int delta);
    // The user drags the frame's lower right corner until the client area would be `size`;
    // like a window manager, the drag stops at the surface's minimum size.
    void DragFrameTo(SurfaceId surface, SIZE clientSize);
    // A click on the notification-area icon at a screen point: press and release.
    void ClickTrayIcon(MouseButton button, POINT screenPoint);

    // ---- What the program did ----
    // Beeps by kind (MB_ICON* or 0), in order.
    [[nodiscard]] const std::vector<UINT>& Beeps() const { return m_beeps; }
    [[nodiscard]] int BeepCount() const { return static_cast<int>(m_beeps.size()); }
    [[nodiscard]] const std::vector<ShownMessageBox>& MessageBoxes() const { return m_messageBoxes; }
    // Every keyboard move or size asked for, in order, whatever the surface's state.
    [[nodiscard]] const std::vector<InteractiveFrameChangeRequest>& InteractiveFrameChanges() const
    {
        return m_frameChanges;
    }
    [[nodiscard]] bool HasTrayIcon() const { return m_trayIcon; }
    [[nodiscard]] const std::string& TrayTip() const { return m_trayTip; }
    [[nodiscard]] HICON TrayIconImage() const { return m_trayImage; }
    // Every launch asked for, as given, and the answer the next ones get (success unless a
    // test says otherwise).
    [[nodiscard]] const std::vector<LaunchRequest>& Launches() const { return m_launches; }
    void SetLaunchResult(int result) { m_launchResult = result; }

    // ---- Host ----
    [[nodiscard]] std::uint64_t NowMilliseconds() const override { return m_screen.Now(); }
    bool PollEvents(HostEventSink& sink) override;
    void WaitForEvents(std::optional<std::uint64_t> timeoutMilliseconds, HostEventSink& sink) override;
    void Wake() override {}

    SurfaceId CreateSurface(const SurfaceOptions& options) override;
    void DestroySurface(SurfaceId surface) override;
    void SetSurfaceTitle(SurfaceId surface, std::string_view title) override;
    void SetSurfaceIcon(SurfaceId surface, HICON icon) override;
    void SetSurfaceRect(SurfaceId surface, const RECT& clientRect) override;
    void SetSurfaceState(SurfaceId surface, ShowState state) override;
    void SetSurfaceMinimumSize(SurfaceId surface, SIZE clientSize) override;
    void SetSurfaceEnabled(SurfaceId surface, bool enabled) override;
    void ActivateSurface(SurfaceId surface) override;
    void BeginInteractiveFrameChange(SurfaceId surface, InteractiveFrameChange change) override
    {
        m_frameChanges.push_back({surface, change});
    }
    [[nodiscard]] RECT FrameExtents(SurfaceId surface) const override;
    void Present(SurfaceId surface, const Bitmap& pixels, const RECT& dirty) override;
    void CaptureMouse(SurfaceId surface) override { m_capture = surface; }
    void ReleaseMouse() override { m_capture = kNoSurface; }

    [[nodiscard]] SIZE ScreenSize() const override { return m_screen.Size(); }
    void Beep(UINT type) override;
    [[nodiscard]] std::string ClipboardText() override { return m_screen.m_clipboard; }
    void SetClipboardText(std::string_view text) override { m_screen.m_clipboard = std::string(text); }
    [[nodiscard]] bool IsKeyDown(UINT virtualKey) const override { return m_screen.IsKeyDown(virtualKey); }
    int Launch(const LaunchRequest& request) override
    {
        m_launches.push_back(request);
        return m_launchResult;
    }

    bool GrabHotkey(int id, UINT modifiers, UINT virtualKey) override;
    // The screen takes the grabs at once; the answers wait for their collection.
    void SendHotkeyGrabs(std::span<const HotkeyGrab> grabs) override;
    std::vector<bool> CollectHotkeyGrabs() override { return std::exchange(m_grabAnswers, {}); }
    void ReleaseHotkey(int id) override;
    [[nodiscard]] bool CanDeliverHotkey(UINT modifiers, UINT virtualKey) const override;

    [[nodiscard]] std::optional<ForeignWindow> FindForeignWindow(std::string_view title) override;
    void ActivateForeignWindow(ForeignWindow window) override;
    [[nodiscard]] bool IsForeignWindowMinimized(ForeignWindow window) override;
    void PostForeignSystemCommand(ForeignWindow window, WindowManagerRequest request) override;
    [[nodiscard]] bool ClaimSingleInstance(std::string_view name) override;

    bool AddTrayIcon(HICON icon, std::string_view tip) override;
    bool ModifyTrayIcon(HICON icon, std::string_view tip) override;
    void RemoveTrayIcon() override;
    [[nodiscard]] bool TrayIconReachable() const override { return m_trayIcon && m_trayPresent; }
    // Whether a notification area is running (it is unless a test takes it away).
    // A change is reported to the program while its icon is added.
    void SetTrayPresent(bool present);
    void MessageBoxShown(std::string_view caption, std::string_view text, UINT type) override;

private:
    HeadlessSurface* Find(SurfaceId surface);
    void KeyEventFor(UINT virtualKey, bool down, std::string text, bool extended);
    void InjectButton(SurfaceId surface, POINT clientPoint, MouseButton button, MouseAction action);

    VirtualScreen& m_screen;
    std::deque<HostEvent> m_events;
    std::deque<std::function<void()>> m_steps;
    SurfaceId m_capture = kNoSurface;
    std::vector<UINT> m_beeps;
    std::vector<ShownMessageBox> m_messageBoxes;
    std::vector<InteractiveFrameChangeRequest> m_frameChanges;
    bool m_trayIcon = false;
    bool m_trayPresent = true;
    std::string m_trayTip;
    HICON m_trayImage = nullptr;
    long m_pollsWithoutWait = 0;
    std::vector<LaunchRequest> m_launches;
    std::vector<bool> m_grabAnswers;  // of the grabs sent and not yet collected
    int m_launchResult = launch_result::kSucceeded;
};

}  // namespace platform
