// Top-level surfaces on a real X server, under the openbox window manager and with none:
// what other programs see of them, their pixels, how window-manager actions and the
// layer's own requests come back as events, and which windows the window manager is asked
// to let the user move or size from the keyboard.
#include "display_fixture.h"

#include "platform/gdi/bitmap.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <unistd.h>

namespace e2e {
namespace {

using platform::ShowState;
using platform::SurfaceChangedEvent;
using platform::SurfaceId;
using platform::SurfaceKind;
using platform::SurfaceOptions;
using platform::SystemCommandEvent;
using platform::WindowManagerRequest;

// Pixel values as PixelAt returns them for RGB(255, 0, 0) and RGB(0, 0, 255).
constexpr unsigned long kRed = 0xFF0000;
constexpr unsigned long kBlue = 0x0000FF;

class X11SurfaceTest : public DisplayFixture {
protected:
    // This suite runs under a window manager; X11BareSurfaceTest below runs without one.
    static void SetUpTestSuite() { StartDisplay({.windowManager = true}); }
    static void TearDownTestSuite() { StopDisplay(); }

    Window WindowOf(SurfaceId surface) { return static_cast<Window>(m_host->NativeWindow(surface)); }

    // Reads the first value of WM_STATE; with no property the window reads as withdrawn.
    long WmState(Window window)
    {
        const std::vector<long> state = m_client->Longs(window, "WM_STATE");
        return state.empty() ? WithdrawnState : state[0];
    }

    bool Has(const std::vector<long>& atoms, const char* name)
    {
        // Atoms come back as longs, so the interned atom is cast before comparing.
        return std::find(atoms.begin(), atoms.end(), static_cast<long>(m_client->Intern(name))) != atoms.end();
    }

    // Searches every command since the last clear, not just the newest.
    bool CommandArrived(SurfaceId surface, WindowManagerRequest request)
    {
        for (const SystemCommandEvent& event : m_events.All<SystemCommandEvent>()) {
            if (event.surface == surface && event.request == request) {
                return true;
            }
        }
        return false;
    }

    // The newest SurfaceChangedEvent in the log, or nothing if there is none.
    std::optional<SurfaceChangedEvent> LastChange()
    {
        const std::vector<SurfaceChangedEvent> changes = m_events.All<SurfaceChangedEvent>();
        return changes.empty() ? std::nullopt : std::optional(changes.back());
    }

    // Waits until the window manager has taken the window on in the given state.
    bool WaitForState(SurfaceId surface, long wmState)
    {
        // WM_STATE is written by the window manager, so this waits for it to manage the window,
        // not only for the host to map it.
        return PumpUntil(*m_host, m_events, [&] { return WmState(WindowOf(surface)) == wmState; });
    }
};

TEST_F(X11SurfaceTest, ASurfaceShowsItsTitleClassTypeAndRectToOtherPrograms)
{
    const RECT rect{120, 100, 520, 400};
    // A non-ASCII title checks both the UTF-8 and the Latin-1 title properties.
    const SurfaceId main = ShowSurface(*m_host, "Quillet! Grüße", rect);
    SurfaceOptions dialogOptions;
    dialogOptions.kind = SurfaceKind::Dialog;
    dialogOptions.title = "Hotkey ✓";
    dialogOptions.clientRect = RECT{200, 150, 400, 300};
    dialogOptions.owner = main;
    const SurfaceId dialog = m_host->CreateSurface(dialogOptions);
    m_host->SetSurfaceState(dialog, ShowState::Normal);
    ASSERT_TRUE(WaitForState(main, NormalState));
    ASSERT_TRUE(WaitForState(dialog, NormalState));

    const Window window = WindowOf(main);
    EXPECT_EQ(m_client->Utf8Property(window, "_NET_WM_NAME"), "Quillet! Grüße");
    // The Latin-1 WM_NAME holds ü and ß as single bytes; the literal is split so the 'e' is not
    // read as part of the hex escape.
    EXPECT_EQ(m_client->Latin1Property(window, XA_WM_NAME), "Quillet! Gr\xFC\xDF" "e");
    // WM_CLASS is compared as the pair instance, class.
    EXPECT_EQ(m_client->Class(window), std::make_pair(std::string("quillet"), std::string("Quillet")));
    EXPECT_TRUE(Has(m_client->Longs(window, "_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_NORMAL"));
    EXPECT_EQ(m_client->Longs(window, "_NET_WM_PID"), std::vector<long>{getpid()});
    // The client area keeps the requested place on the root even with a frame around it.
    EXPECT_EQ(m_client->RectOnRoot(window), rect);
    // openbox draws a title bar above the client area.
    const RECT frame = m_host->FrameExtents(main);
    // The title bar makes the top extent larger than the bottom one.
    EXPECT_GT(frame.top, frame.bottom);
    // _NET_FRAME_EXTENTS is in the order left, right, top, bottom.
    EXPECT_EQ(m_client->Longs(window, "_NET_FRAME_EXTENTS"),
              (std::vector<long>{frame.left, frame.right, frame.top, frame.bottom}));

    const Window dialogWindow = WindowOf(dialog);
    EXPECT_EQ(m_client->Utf8Property(dialogWindow, "_NET_WM_NAME"), "Hotkey ✓");
    EXPECT_TRUE(Has(m_client->Longs(dialogWindow, "_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_DIALOG"));
    Window transientFor = 0;
    // An owner surface becomes the dialog's WM_TRANSIENT_FOR.
    XGetTransientForHint(m_client->XDisplay(), dialogWindow, &transientFor);
    EXPECT_EQ(transientFor, window);

    m_host->SetSurfaceTitle(main, "Renamed");
    // A title change takes effect asynchronously, hence the wait.
    EXPECT_TRUE(PumpUntil(*m_host, m_events, [&] { return m_client->Utf8Property(window, "_NET_WM_NAME") == "Renamed"; }));
}

TEST_F(X11SurfaceTest, PresentedPixelsReachTheScreenAndSurviveBeingCovered)
{
    const SurfaceId surface = ShowSurface(*m_host, "Pixels", RECT{60, 60, 260, 210});
    ASSERT_TRUE(WaitForState(surface, NormalState));
    const Window window = WindowOf(surface);
    // 200 × 150, the size of the client area (260 − 60 by 210 − 60).
    platform::Bitmap pixels(200, 150);
    pixels.Fill(RGB(255, 0, 0));
    m_host->Present(surface, pixels, RECT{0, 0, 200, 150});
    // Waiting on the far corner, (199, 149), checks that the whole bitmap arrived.
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] { return m_client->PixelAt(window, 199, 149) == kRed; }));

    // Only the dirty part is presented.
    pixels.Fill(RGB(0, 0, 255));
    // Only the left half is presented, so column 100 stays red though the bitmap is now all blue.
    m_host->Present(surface, pixels, RECT{0, 0, 100, 150});
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] { return m_client->PixelAt(window, 99, 75) == kBlue; }));
    EXPECT_EQ(m_client->PixelAt(window, 100, 75), kRed);

    // Another window covers it and goes: the host repaints from its copy, unasked.
    m_events.Clear();
    // The cover spans 0 to 400 on both axes, over the whole surface.
    const Window cover = m_client->CreateWindow("cover", 0, 0, 400, 400, true);
    XMapRaised(m_client->XDisplay(), cover);
    m_client->Sync();
    // The pixel leaving red shows the cover is on top before it is destroyed.
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] { return m_client->PixelAt(window, 150, 75) != kRed; }));
    XDestroyWindow(m_client->XDisplay(), cover);
    m_client->Sync();
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] {
        return m_client->PixelAt(window, 150, 75) == kRed && m_client->PixelAt(window, 50, 75) == kBlue;
    }));
    // The repaint came without any ExposeEvent to the layer, so the host drew from its own copy.
    EXPECT_EQ(m_events.Count<platform::ExposeEvent>(), 0u);
}

TEST_F(X11SurfaceTest, TheCloseBoxAndTheUsersWindowManagerActionsBecomeSystemCommands)
{
    const SurfaceId surface = ShowSurface(*m_host, "Commands", RECT{100, 100, 400, 300});
    ASSERT_TRUE(WaitForState(surface, NormalState));
    const Window window = WindowOf(surface);
    Display* display = m_client->XDisplay();

    // WM_DELETE_WINDOW inside WM_PROTOCOLS, sent straight to the window with no event mask, as the
    // close box sends it.
    m_client->SendClientMessage(window, window, NoEventMask, "WM_PROTOCOLS",
                                {static_cast<long>(m_client->Intern("WM_DELETE_WINDOW")), CurrentTime});
    EXPECT_TRUE(PumpUntil(*m_host, m_events, [&] { return CommandArrived(surface, WindowManagerRequest::Close); }));

    // What a taskbar does: iconify, activate again, maximize.
    XIconifyWindow(display, window, DefaultScreen(display));
    m_client->Sync();
    // A user's action gives both a command and a state change, each waited for on its own.
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] { return CommandArrived(surface, WindowManagerRequest::Minimize); }));
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] { return LastChange() && LastChange()->state == ShowState::Minimized; }));

    // A root client message to _NET_ACTIVE_WINDOW with source 2, as a pager or taskbar sends it.
    m_client->SendClientMessage(window, m_client->Root(), SubstructureRedirectMask | SubstructureNotifyMask,
                                "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0});
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] { return CommandArrived(surface, WindowManagerRequest::Restore); }));
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] { return LastChange() && LastChange()->state == ShowState::Normal; }));

    // Add (1) both maximized states, source 2, sent to the root where the window manager listens.
    m_client->SendClientMessage(window, m_client->Root(), SubstructureRedirectMask | SubstructureNotifyMask,
                                "_NET_WM_STATE",
                                {1, static_cast<long>(m_client->Intern("_NET_WM_STATE_MAXIMIZED_VERT")),
                                 static_cast<long>(m_client->Intern("_NET_WM_STATE_MAXIMIZED_HORZ")), 2});
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] { return CommandArrived(surface, WindowManagerRequest::Maximize); }));
    // The report follows the window to where the window manager put it.
    EXPECT_TRUE(PumpUntil(*m_host, m_events, [&] {
        // The client area started 300 wide; the report must give the new rect, matching the window
        // on the root.
        return LastChange() && LastChange()->state == ShowState::Maximized && LastChange()->clientRect.Width() > 300 &&
               LastChange()->clientRect == m_client->RectOnRoot(window);
    }));
}

TEST_F(X11SurfaceTest, TheLayersOwnStateChangesAreCarriedOutWithoutEchoingCommands)
{
    const RECT rect{150, 120, 450, 320};
    const SurfaceId surface = ShowSurface(*m_host, "States", rect);
    ASSERT_TRUE(WaitForState(surface, NormalState));
    const Window window = WindowOf(surface);

    m_host->SetSurfaceState(surface, ShowState::Minimized);
    ASSERT_TRUE(WaitForState(surface, IconicState));
    // Hidden means unmapped and withdrawn, not iconic.
    m_host->SetSurfaceState(surface, ShowState::Hidden);
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] { return !m_client->Viewable(window) && WmState(window) == WithdrawnState; }));

    // Hidden straight to maximized, as a restore from the tray does.
    m_host->SetSurfaceState(surface, ShowState::Minimized);
    // Minimized then maximized in a row must end maximized and viewable, in the normal WM state,
    // with a larger client area.
    m_host->SetSurfaceState(surface, ShowState::Maximized);
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] {
        return m_client->Viewable(window) && WmState(window) == NormalState && LastChange() &&
               LastChange()->state == ShowState::Maximized && LastChange()->clientRect.Width() > rect.Width();
    }));

    m_host->SetSurfaceState(surface, ShowState::Hidden);
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] { return WmState(window) == WithdrawnState; }));
    // The rect is set back first so the normal show can be checked against it.
    m_host->SetSurfaceRect(surface, rect);
    m_host->SetSurfaceState(surface, ShowState::Normal);
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] {
        return m_client->Viewable(window) && m_client->RectOnRoot(window) == rect;
    }));
    EXPECT_TRUE(Barrier(*m_host, m_events, surface));
    // Only the barrier's close request arrived: no minimize, maximize or restore the layer did not ask for.
    const auto commands = m_events.All<SystemCommandEvent>();
    // Exactly one command: the close request the barrier sends.
    ASSERT_EQ(commands.size(), 1U);
    EXPECT_EQ(commands.front().request, WindowManagerRequest::Close);
}

TEST_F(X11SurfaceTest, AKeyboardMoveOrSizeIsAskedOfTheWindowManagerOnlyForAWindowShownNormally)
{
    Display* display = m_client->XDisplay();
    XWindowAttributes rootAttributes{};
    XGetWindowAttributes(display, m_client->Root(), &rootAttributes);
    // Requests to the window manager go to the root window, where anyone may listen.
    XSelectInput(display, m_client->Root(), rootAttributes.your_event_mask | SubstructureNotifyMask);
    const SurfaceId normal = ShowSurface(*m_host, "Normal", RECT{100, 100, 300, 250});
    const SurfaceId minimized = ShowSurface(*m_host, "Minimized", RECT{120, 120, 320, 270});
    const SurfaceId maximized = ShowSurface(*m_host, "Maximized", RECT{140, 140, 340, 290});
    SurfaceOptions hiddenOptions;
    hiddenOptions.title = "Hidden";
    hiddenOptions.clientRect = RECT{160, 160, 360, 310};
    // Created but never shown, so it stays hidden.
    const SurfaceId hidden = m_host->CreateSurface(hiddenOptions);
    ASSERT_TRUE(WaitForState(normal, NormalState));
    ASSERT_TRUE(WaitForState(minimized, NormalState));
    ASSERT_TRUE(WaitForState(maximized, NormalState));
    m_host->SetSurfaceState(minimized, ShowState::Minimized);
    m_host->SetSurfaceState(maximized, ShowState::Maximized);
    ASSERT_TRUE(WaitForState(minimized, IconicState));
    // The barrier lets the state changes settle before any keyboard move or size is asked for.
    ASSERT_TRUE(Barrier(*m_host, m_events, normal));
    // This pointer position should come back in the request.
    m_client->MovePointer(123, 77);
    m_client->Sync();

    // Move and size are asked for each window not shown normally; none may send a request.
    for (const SurfaceId refused : {minimized, maximized, hidden}) {
        m_host->BeginInteractiveFrameChange(refused, platform::InteractiveFrameChange::Move);
        m_host->BeginInteractiveFrameChange(refused, platform::InteractiveFrameChange::Size);
    }
    // Only this call may reach the window manager.
    m_host->BeginInteractiveFrameChange(normal, platform::InteractiveFrameChange::Size);
    // The host's requests reach the server in order: the normal window's is the first, and
    // the only one, of its kind.
    const Atom moveResize = m_client->Intern("_NET_WM_MOVERESIZE");
    XClientMessageEvent request{};
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] {
        XEvent event{};
        // Drains the queued client messages, discarding those of other types, until a move or size
        // request shows up.
        while (XCheckTypedEvent(display, ClientMessage, &event) != False) {
            if (event.xclient.message_type == moveResize) {
                request = event.xclient;
                return true;
            }
        }
        return false;
    }));
    EXPECT_EQ(request.window, WindowOf(normal));
    EXPECT_EQ(request.format, 32);
    // Five longs: x, y, direction, button, source.
    const std::vector<long> data(request.data.l, request.data.l + 5);
    // At the pointer, keyboard sizing, no button, asked by an application.
    EXPECT_EQ(data, (std::vector<long>{123, 77, 9, 0, 1}));
    // Let go of the window manager's hold on the keyboard.
    m_host->DestroySurface(normal);
}

// The same host on a display with no window manager.
class X11BareSurfaceTest : public DisplayFixture {
protected:
    static void SetUpTestSuite() { StartDisplay({}); }
    static void TearDownTestSuite() { StopDisplay(); }
};

TEST_F(X11BareSurfaceTest, WithoutAWindowManagerTheHostPlacesAndStatesItsWindowsItself)
{
    const RECT rect{30, 40, 230, 190};
    const SurfaceId surface = ShowSurface(*m_host, "Bare", rect);
    const auto window = static_cast<Window>(m_host->NativeWindow(surface));
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] { return m_client->Viewable(window); }));
    EXPECT_EQ(m_client->RectOnRoot(window), rect);
    // With no window manager there is no frame, so the extents are all zero.
    EXPECT_EQ(m_host->FrameExtents(surface), RECT{});
    // The host writes WM_STATE itself when no window manager does.
    EXPECT_EQ(m_client->Longs(window, "WM_STATE").at(0), NormalState);

    m_host->SetSurfaceState(surface, ShowState::Minimized);
    m_client->Sync();
    // Minimizing with no window manager unmaps the window and marks it iconic.
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] { return !m_client->Viewable(window); }));
    EXPECT_EQ(m_client->Longs(window, "WM_STATE").at(0), IconicState);

    // The rect is set to 1024 × 768 before maximizing; ScreenSize below has the same size.
    m_host->SetSurfaceRect(surface, RECT{0, 0, 1024, 768});
    m_host->SetSurfaceState(surface, ShowState::Maximized);
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] { return m_client->Viewable(window); }));
    EXPECT_EQ(m_client->RectOnRoot(window), (RECT{0, 0, 1024, 768}));
    EXPECT_EQ(m_host->ScreenSize(), (SIZE{1024, 768}));
}

}  // namespace
}  // namespace e2e
