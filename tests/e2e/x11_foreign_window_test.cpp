// Finding another program's window by its title, and reaching it: activation, its
// minimized state, and a system command posted from one host to another.
#include "display_fixture.h"

#include "platform/core/messages.h"

#include <X11/Xutil.h>

namespace e2e {
namespace {

using platform::ForeignWindow;
using platform::ShowState;
using platform::SystemCommandEvent;

// The window manager is needed here: framing, iconifying and activation below all go through it.
class X11ForeignWindowTest : public DisplayFixture {
protected:
    static void SetUpTestSuite() { StartDisplay({.windowManager = true}); }
    static void TearDownTestSuite() { StopDisplay(); }

    // A window without WM_STATE counts as WithdrawnState, the same as one that was never mapped or
    // has been hidden.
    long WmState(Window window)
    {
        const std::vector<long> state = m_client->Longs(window, "WM_STATE");
        return state.empty() ? WithdrawnState : state[0];
    }
};

TEST_F(X11ForeignWindowTest, AWindowIsFoundByItsExactTitleWhetherWithdrawnMappedOrMinimized)
{
    Display* display = m_client->XDisplay();
    const Window other = m_client->CreateWindow("Quillet!", 300, 200, 200, 100);
    const Window decoy = m_client->CreateWindow("Quillet! 2", 300, 200, 200, 100);
    // The decoy also gets a UTF-8 _NET_WM_NAME, which the second lookup below finds by itself.
    XChangeProperty(display, decoy, m_client->Intern("_NET_WM_NAME"), m_client->Intern("UTF8_STRING"), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>("Grüße ✓"),
                    static_cast<int>(std::string_view("Grüße ✓").size()));
    m_client->Sync();

    const ForeignWindow expected{other};
    EXPECT_EQ(m_host->FindForeignWindow("Quillet!"), expected);
    EXPECT_EQ(m_host->FindForeignWindow("Grüße ✓"), ForeignWindow{decoy});
    // A prefix, one extra character, another case, a leading space and the empty string must each
    // find nothing, so the match is exact.
    for (const char* near : {"Quillet", "Quillet!!", "quillet!", " Quillet!", ""}) {
        EXPECT_EQ(m_host->FindForeignWindow(near), std::nullopt) << '"' << near << '"';
    }
    // Never mapped: withdrawn, as a window hidden in the tray is.
    EXPECT_TRUE(m_host->IsForeignWindowMinimized(expected));

    XMapWindow(display, other);
    m_client->Sync();
    // Waits both for the window manager's WM_STATE and for the window to become viewable.
    const bool mapped = PumpUntil(*m_host, m_events, [&] { return WmState(other) == NormalState && m_client->Viewable(other); });
    ASSERT_TRUE(mapped) << WmState(other) << " " << m_client->Viewable(other);
    EXPECT_NE(m_client->Parent(other), m_client->Root());  // framed by the window manager
    EXPECT_EQ(m_host->FindForeignWindow("Quillet!"), expected);
    EXPECT_FALSE(m_host->IsForeignWindowMinimized(expected));

    // Asks the window manager to iconify; the wait below holds until WM_STATE reads IconicState.
    XIconifyWindow(display, other, DefaultScreen(display));
    m_client->Sync();
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] { return WmState(other) == IconicState; }));
    EXPECT_EQ(m_host->FindForeignWindow("Quillet!"), expected);
    EXPECT_TRUE(m_host->IsForeignWindowMinimized(expected));

    // Bringing it back is up to the window manager, asked by the second copy.
    m_host->ActivateForeignWindow(expected);
    EXPECT_TRUE(PumpUntil(*m_host, m_events, [&] { return WmState(other) == NormalState; }));

    // Once destroyed, the window is no longer found, and its stale handle no longer counts as
    // minimized.
    XDestroyWindow(display, other);
    m_client->Sync();
    EXPECT_EQ(m_host->FindForeignWindow("Quillet!"), std::nullopt);
    EXPECT_FALSE(m_host->IsForeignWindowMinimized(expected));
}

TEST_F(X11ForeignWindowTest, ASecondCopyFindsTheFirstAndPostsItASystemCommand)
{
    // A second host on its own connection, acting as a second copy of the program.
    std::unique_ptr<platform::x11::X11Host> secondCopy = OpenHost();
    ASSERT_NE(secondCopy, nullptr);
    const platform::SurfaceId first = ShowSurface(*m_host, "Quillet!", RECT{100, 100, 400, 300});
    const auto window = static_cast<Window>(m_host->NativeWindow(first));
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] { return WmState(window) == NormalState; }));

    // The lookup skips windows of the host that asks.
    EXPECT_EQ(m_host->FindForeignWindow("Quillet!"), std::nullopt) << "a host's own windows are not foreign";
    const std::optional<ForeignWindow> found = secondCopy->FindForeignWindow("Quillet!");
    ASSERT_EQ(found, ForeignWindow{window});
    EXPECT_FALSE(secondCopy->IsForeignWindowMinimized(*found));

    // Hidden in the tray: still found, and minimized as far as the second copy can tell.
    m_host->SetSurfaceState(first, ShowState::Hidden);
    // Hiding withdraws the window: no WM_STATE and not viewable.
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] { return WmState(window) == WithdrawnState && !m_client->Viewable(window); }));
    EXPECT_EQ(secondCopy->FindForeignWindow("Quillet!"), found);
    EXPECT_TRUE(secondCopy->IsForeignWindowMinimized(*found));

    secondCopy->ActivateForeignWindow(*found);
    secondCopy->PostForeignSystemCommand(*found, platform::WindowManagerRequest::Restore);
    // The command posted by the other host arrives as a SystemCommandEvent on the first host's
    // surface.
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] { return m_events.Count<SystemCommandEvent>() > 0; }));
    const SystemCommandEvent command = m_events.All<SystemCommandEvent>().front();
    EXPECT_EQ(command.surface, first);
    EXPECT_EQ(command.request, platform::WindowManagerRequest::Restore);
}

TEST_F(X11ForeignWindowTest, ActivatingTheFirstCopyGivesItTheFocus)
{
    std::unique_ptr<platform::x11::X11Host> secondCopy = OpenHost();
    ASSERT_NE(secondCopy, nullptr);
    const platform::SurfaceId first = ShowSurface(*m_host, "Quillet!", RECT{100, 100, 400, 300});
    const auto window = static_cast<Window>(m_host->NativeWindow(first));
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] { return WmState(window) == NormalState; }));
    // A raised window of another client takes the focus; the wait confirms that the first
    // surface's last focus event was a loss.
    const Window other = m_client->CreateWindow("Other", 50, 50, 600, 500);
    XMapRaised(m_client->XDisplay(), other);
    m_client->Sync();
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] {
        const auto focus = m_events.All<platform::FocusEvent>();
        return !focus.empty() && !focus.back().focused;
    })) << "the other window takes the focus";

    // The focus must come back to `first` purely through the second copy's request.
    secondCopy->ActivateForeignWindow(*secondCopy->FindForeignWindow("Quillet!"));
    EXPECT_TRUE(PumpUntil(*m_host, m_events, [&] {
        const auto focus = m_events.All<platform::FocusEvent>();
        return !focus.empty() && focus.back().focused && focus.back().surface == first;
    }));
}

}  // namespace
}  // namespace e2e
