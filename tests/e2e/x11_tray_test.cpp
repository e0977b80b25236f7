// The notification-area icon in a real XEmbed tray: docking, painting, clicks, and a tray
// that comes late, goes away and comes back.
#include "display_fixture.h"

#include "platform/core/messages.h"
#include "platform/gdi/icon.h"

#include <cstdlib>
#include <set>

namespace e2e {
namespace {

using platform::TrayClick;
using platform::TrayEvent;

class X11TrayTest : public DisplayFixture {
protected:
    // No session bus: whatever desktop runs the tests, the icon goes to the XEmbed tray.
    static void StartWithoutSessionBus(const VirtualDisplayOptions& options)
    {
        setenv("DBUS_SESSION_BUS_ADDRESS", "", 1);
        StartDisplay(options);
    }

    bool Docked(Window icon) { return m_client->Parent(icon) != m_client->Root() && m_client->Viewable(icon); }

    std::vector<TrayClick> MessagesSinceLast(std::size_t count)
    {
        EXPECT_TRUE(PumpUntil(*m_host, m_events, [&] { return m_events.Count<TrayEvent>() >= count; }));
        std::vector<TrayClick> messages;
        for (const TrayEvent& event : m_events.All<TrayEvent>()) {
            messages.push_back(event.click);
        }
        m_events.Clear();
        return messages;
    }
};

class X11TrayIconTest : public X11TrayTest {
protected:
    static void SetUpTestSuite() { StartWithoutSessionBus({.tray = true}); }
    static void TearDownTestSuite() { StopDisplay(); }
};

TEST_F(X11TrayIconTest, TheIconDocksShowsItsPictureAndTurnsClicksIntoMouseMessages)
{
    ASSERT_TRUE(m_host->AddTrayIcon(platform::LoadApplicationIcon(), "Quillet!"));
    EXPECT_FALSE(m_host->AddTrayIcon(platform::LoadApplicationIcon(), "twice"));
    const auto icon = static_cast<Window>(m_host->TrayIconWindow());
    // The tray sizes the icon after taking it in.
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] { return Docked(icon) && m_client->RectOnRoot(icon)->Width() >= 16; }));
    const RECT rect = *m_client->RectOnRoot(icon);
    std::set<unsigned long> colours;
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] {
        for (int y = 0; y < rect.Height(); y += 2) {
            colours.insert(m_client->PixelAt(icon, rect.Width() / 2, y));
        }
        return colours.size() > 2;
    })) << "the icon's picture, not a plain background";

    // The tray settles its layout after taking the icon in; the pointer goes to where the
    // icon stays.
    POINT centre{};
    std::optional<RECT> previous;
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] {
        const std::optional<RECT> now = m_client->RectOnRoot(icon);
        centre = POINT{(now->left + now->right) / 2, (now->top + now->bottom) / 2};
        m_client->MovePointer(centre.x, centre.y);
        const bool settled = now == previous && m_client->WindowUnderPointer() == icon;
        previous = now;
        return settled;
    }));
    for (const unsigned int button : {Button1, Button1, Button3}) {
        m_client->Button(button, true);
        m_client->Button(button, false);
    }
    EXPECT_EQ(m_events.Count<TrayEvent>(), 0u);
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] { return m_events.Count<TrayEvent>() >= 6; }));
    for (const TrayEvent& event : m_events.All<TrayEvent>()) {
        EXPECT_EQ(event.screenPoint, centre);
    }
    EXPECT_EQ(MessagesSinceLast(6), (std::vector<TrayClick>{TrayClick::LeftDown, TrayClick::LeftUp, TrayClick::LeftDoubleClick,
                                                            TrayClick::LeftUp, TrayClick::RightDown, TrayClick::RightUp}));

    EXPECT_TRUE(m_host->ModifyTrayIcon(platform::LoadStandardIcon(platform::StandardIcon::Warning), "Changed"));
    m_host->RemoveTrayIcon();
    EXPECT_EQ(m_host->TrayIconWindow(), 0u);
    EXPECT_FALSE(m_host->ModifyTrayIcon(platform::LoadApplicationIcon(), "gone"));
}

class X11LateTrayTest : public X11TrayTest {
protected:
    static void SetUpTestSuite() { StartWithoutSessionBus({}); }
    static void TearDownTestSuite() { StopDisplay(); }
};

TEST_F(X11LateTrayTest, TheIconWaitsForATrayAndDocksAgainWhenANewOneComes)
{
    ASSERT_TRUE(m_host->AddTrayIcon(platform::LoadApplicationIcon(), "Quillet!"));
    const auto icon = static_cast<Window>(m_host->TrayIconWindow());
    m_host->WaitForEvents(0, m_events);
    EXPECT_FALSE(m_host->TrayIconDocked());
    EXPECT_FALSE(m_host->TrayIconReachable());
    EXPECT_FALSE(m_client->Viewable(icon));

    std::string error;
    ASSERT_TRUE(Screen()->StartTray(&error)) << error;
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] { return Docked(icon) && m_host->TrayIconReachable(); }));

    // The tray goes: the icon must not be left on the desktop as a stray square.
    Screen()->StopTray();
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] { return !m_host->TrayIconDocked(); }));
    EXPECT_FALSE(m_host->TrayIconReachable());
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] { return !m_client->Viewable(icon); }));

    ASSERT_TRUE(Screen()->StartTray(&error)) << error;
    EXPECT_TRUE(PumpUntil(*m_host, m_events, [&] { return Docked(icon) && m_host->TrayIconReachable(); }));
    PumpUntil(*m_host, m_events, [&] { return m_events.Count<platform::TrayReachabilityEvent>() >= 3; });

    // Each change was told as it happened, so a window hidden in a tray that went away can
    // come back.
    std::vector<bool> told;
    for (const platform::TrayReachabilityEvent& event : m_events.All<platform::TrayReachabilityEvent>()) {
        told.push_back(event.reachable);
    }
    EXPECT_EQ(told, (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace e2e
