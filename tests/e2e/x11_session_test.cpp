// The loop's edges: termination signals and a lost X connection end the session on the
// user-interface thread, and Wake() ends a wait.
#include "display_fixture.h"

#include "platform/base/virtual_keys.h"

#include <csignal>

namespace e2e {
namespace {

using platform::EndSessionEvent;

class X11SessionTest : public DisplayFixture {
protected:
    static void SetUpTestSuite() { StartDisplay({}); }
    static void TearDownTestSuite() { StopDisplay(); }
};

TEST_F(X11SessionTest, TerminationSignalsEndTheSessionOnTheLoop)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        m_events.Clear();
        ASSERT_EQ(std::raise(signal), 0);
        m_host->WaitForEvents(kDefaultTimeoutMilliseconds, m_events);
        EXPECT_EQ(m_events.Count<EndSessionEvent>(), 1u);
    }
    // Once delivered, it is not delivered again.
    m_events.Clear();
    m_host->WaitForEvents(0, m_events);
    EXPECT_EQ(m_events.Count<EndSessionEvent>(), 0u);
}

TEST_F(X11SessionTest, WakeEndsAWaitWithNoTimeout)
{
    m_host->Wake();
    m_host->WaitForEvents(std::nullopt, m_events);  // returns, or the test times out
    EXPECT_EQ(m_events.Count<EndSessionEvent>(), 0u);
}

class X11ConnectionLossTest : public DisplayFixture {
protected:
    static void SetUpTestSuite() { StartDisplay({}); }
    static void TearDownTestSuite() { StopDisplay(); }
};

TEST_F(X11ConnectionLossTest, ALostServerEndsTheSessionAndTheHostStaysUsable)
{
    const platform::SurfaceId surface = ShowSurface(*m_host, "Lost", RECT{0, 0, 100, 100});
    ASSERT_TRUE(m_host->GrabHotkey(1, MOD_CONTROL, 'Q'));
    ASSERT_TRUE(m_host->AddTrayIcon(nullptr, "tip"));
    m_client.reset();  // this test's own connection would die with the server too
    Screen()->StopServer();

    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] { return m_events.Count<EndSessionEvent>() > 0; }));
    EXPECT_EQ(m_events.Count<EndSessionEvent>(), 1u);
    // The layer saves and ends; whatever it asks of the host meanwhile is harmless.
    EXPECT_EQ(m_host->CreateSurface(platform::SurfaceOptions{}), platform::kNoSurface);
    m_host->SetSurfaceState(surface, platform::ShowState::Hidden);
    m_host->ReleaseHotkey(1);
    EXPECT_FALSE(m_host->GrabHotkey(2, MOD_CONTROL, 'W'));
    EXPECT_EQ(m_host->ClipboardText(), "");
    EXPECT_EQ(m_host->FindForeignWindow("Quillet!"), std::nullopt);
    EXPECT_FALSE(m_host->IsKeyDown(VK_SHIFT));
    m_host->Beep(0);
    m_host->DestroySurface(surface);
    m_host->WaitForEvents(0, m_events);
    EXPECT_EQ(m_events.Count<EndSessionEvent>(), 1u);
    m_host.reset();
}

}  // namespace
}  // namespace e2e
