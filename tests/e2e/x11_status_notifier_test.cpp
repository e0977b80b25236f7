// The notification-area icon as a StatusNotifierItem: a watcher and host written for the
// test on a private session bus, next to a real XEmbed tray on a private X server.
#include "display_fixture.h"
#include "session_bus.h"
#include "status_notifier_watcher.h"

#include "platform/gdi/icon.h"

#include <chrono>
#include <cstdlib>

namespace e2e {
namespace {

using platform::TrayClick;
using platform::TrayEvent;

// Keeps an XEmbed tray on the X server and a private session bus alive for the whole suite, and
// points the session bus address at that bus so each host reaches it rather than any desktop bus.
class StatusNotifierTest : public DisplayFixture {
protected:
    static void SetUpTestSuite()
    {
        StartDisplay({.tray = true});
        // With no dbus-daemon no bus is started and SetUp skips; a failed start leaves its error
        // in s_busError for SetUp to report.
        if (SessionBus::Available()) {
            s_bus = SessionBus::Start(&s_busError);
            if (s_bus != nullptr) {
                // Set before any host opens, overwriting any inherited address.
                setenv("DBUS_SESSION_BUS_ADDRESS", s_bus->Address().c_str(), 1);
            }
        }
    }
    static void TearDownTestSuite()
    {
        // Unset before the bus goes, so later suites never see the address of a stopped bus.
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        s_bus.reset();
        StopDisplay();
    }

    void SetUp() override
    {
        // The skip comes before the base SetUp, so a skipped test opens no host.
        if (!SessionBus::Available()) {
            GTEST_SKIP() << "dbus-daemon is not installed";
        }
        ASSERT_NE(s_bus, nullptr) << s_busError;
        DisplayFixture::SetUp();
    }

    // With hostRegistered false the watcher takes item registrations but has no host, so the item
    // counts as registered yet not shown.
    std::unique_ptr<TestStatusWatcher> StartWatcher(bool hostRegistered = true)
    {
        std::string error;
        auto watcher = TestStatusWatcher::Start(s_bus->Address(), hostRegistered, &error);
        EXPECT_NE(watcher, nullptr) << error;
        return watcher;
    }

    // The host only answers bus calls while its loop runs, so this pumps it until the watcher
    // holds the reply; the value stays owned by the watcher and is null on timeout.
    GVariant* Fetched(TestStatusWatcher& watcher, const char* property)
    {
        watcher.Fetch(m_host->StatusNotifierName(), property);
        EXPECT_TRUE(PumpUntil(*m_host, m_events, [&] { return watcher.Property(property) != nullptr; })) << property;
        return watcher.Property(property);
    }

    std::string FetchedText(TestStatusWatcher& watcher, const char* property)
    {
        GVariant* value = Fetched(watcher, property);
        // A missing value or one that is not a string reads as empty.
        return value != nullptr && g_variant_is_of_type(value, G_VARIANT_TYPE_STRING) ? g_variant_get_string(value, nullptr)
                                                                                      : "";
    }

    // The bytes of the pixmap of `size` in an IconPixmap value; empty when there is none.
    static std::vector<std::uint8_t> PixmapBytes(GVariant* pixmaps, int size)
    {
        std::vector<std::uint8_t> bytes;
        GVariantIter iterator;
        g_variant_iter_init(&iterator, pixmaps);
        gint width = 0;
        gint height = 0;
        GVariant* data = nullptr;
        // Each entry is width, height and a byte array; "@ay" hands over a reference, which is
        // dropped every pass. If two entries match the size, the last wins.
        while (g_variant_iter_next(&iterator, "(ii@ay)", &width, &height, &data)) {
            if (width == size && height == size) {
                gsize count = 0;
                // Element size 1: the array is read as raw bytes.
                const auto* raw = static_cast<const std::uint8_t*>(g_variant_get_fixed_array(data, &count, 1));
                bytes.assign(raw, raw + count);
            }
            g_variant_unref(data);
        }
        return bytes;
    }

    // Splits each 32-bit ARGB pixel into four bytes, high byte first: 0xFF102030 becomes FF 10 20
    // 30.
    static std::vector<std::uint8_t> BigEndianArgb(const std::vector<std::uint32_t>& pixels)
    {
        std::vector<std::uint8_t> bytes;
        for (const std::uint32_t pixel : pixels) {
            for (const int shift : {24, 16, 8, 0}) {
                bytes.push_back(static_cast<std::uint8_t>(pixel >> shift));
            }
        }
        return bytes;
    }

    static inline std::unique_ptr<SessionBus> s_bus;
    static inline std::string s_busError;
};

TEST_F(StatusNotifierTest, TheItemRegistersShowsItsPropertiesAndTurnsHostCallsIntoClicks)
{
    // Started with no host, so registration and being shown can be checked apart.
    const auto watcher = StartWatcher(false);
    ASSERT_NE(watcher, nullptr);
    ASSERT_TRUE(m_host->AddTrayIcon(platform::LoadApplicationIcon(), "Quillet!"));
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] { return !watcher->Items().empty(); }));
    EXPECT_EQ(watcher->Items(), std::vector<std::string>{m_host->StatusNotifierName()});
    EXPECT_TRUE(m_host->TrayIconIsStatusNotifier());
    // While the item is registered with a watcher, no XEmbed icon window exists.
    EXPECT_EQ(m_host->TrayIconWindow(), 0u) << "no second icon in an XEmbed tray";
    // Registered, but nothing shows items yet.
    PumpFor(*m_host, m_events, 200);
    EXPECT_FALSE(m_host->TrayIconReachable());
    watcher->RegisterHost();
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] { return m_host->TrayIconReachable(); }));

    EXPECT_EQ(FetchedText(*watcher, "Category"), "ApplicationStatus");
    EXPECT_EQ(FetchedText(*watcher, "Status"), "Active");
    EXPECT_EQ(FetchedText(*watcher, "Title"), "Quillet!");
    EXPECT_FALSE(FetchedText(*watcher, "Id").empty());
    GVariant* tooltip = Fetched(*watcher, "ToolTip");
    ASSERT_NE(tooltip, nullptr);
    const gchar* tooltipTitle = nullptr;
    // Child 2 of the tooltip is its title; "&s" borrows the string from the variant instead of
    // copying it.
    g_variant_get_child(tooltip, 2, "&s", &tooltipTitle);
    EXPECT_STREQ(tooltipTitle, "Quillet!");
    GVariant* pixmaps = Fetched(*watcher, "IconPixmap");
    ASSERT_NE(pixmaps, nullptr);
    const std::vector<std::uint8_t> small = PixmapBytes(pixmaps, 16);
    // 16 × 16 pixels × 4 bytes = 1024 bytes.
    ASSERT_EQ(small.size(), 16u * 16u * 4u);
    EXPECT_EQ(small, BigEndianArgb(platform::LoadApplicationIcon()->PixelsArgb(16)));

    struct Case {
        const char* method;
        POINT point;
        TrayClick down;
        TrayClick up;
    };
    // Activate becomes a left down and up; ContextMenu and SecondaryActivate both become a right
    // down and up; the point the watcher sends ends up on the up event.
    for (const Case& click : {Case{"Activate", {10, 20}, TrayClick::LeftDown, TrayClick::LeftUp},
                              Case{"ContextMenu", {300, 5}, TrayClick::RightDown, TrayClick::RightUp},
                              Case{"SecondaryActivate", {7, 700}, TrayClick::RightDown, TrayClick::RightUp}}) {
        m_events.Clear();
        watcher->Click(m_host->StatusNotifierName(), click.method, click.point.x, click.point.y);
        // Long waits: the host's own wait must wake when the bus has something for it.
        const auto started = std::chrono::steady_clock::now();
        // Each wait may last 4000 ms, but finishing under 2 s shows the wait woke for bus traffic
        // instead of running to its timeout.
        while (m_events.Count<TrayEvent>() < 2 && std::chrono::steady_clock::now() - started < std::chrono::seconds(8)) {
            m_host->WaitForEvents(4000, m_events);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << click.method;
        ASSERT_EQ(m_events.Count<TrayEvent>(), 2u) << click.method;
        const std::vector<TrayEvent> events = m_events.All<TrayEvent>();
        EXPECT_EQ(events[0].click, click.down) << click.method;
        EXPECT_EQ(events[1].click, click.up) << click.method;
        EXPECT_EQ(events[1].screenPoint, click.point) << click.method;
    }

    // Cached values are dropped so the fetches below read what the change set.
    watcher->ForgetProperties();
    ASSERT_TRUE(m_host->ModifyTrayIcon(platform::LoadStandardIcon(platform::StandardIcon::Warning), "Changed"));
    // The change must announce itself with signals; NewIcon and NewToolTip are both looked for
    // among them.
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] { return watcher->ItemSignals().size() >= 2; }));
    const std::vector<std::string>& signals = watcher->ItemSignals();
    EXPECT_NE(std::find(signals.begin(), signals.end(), "NewIcon"), signals.end());
    EXPECT_NE(std::find(signals.begin(), signals.end(), "NewToolTip"), signals.end());
    EXPECT_EQ(FetchedText(*watcher, "Title"), "Changed");
    EXPECT_EQ(PixmapBytes(Fetched(*watcher, "IconPixmap"), 16),
              BigEndianArgb(platform::LoadStandardIcon(platform::StandardIcon::Warning)->PixelsArgb(16)));
}

TEST_F(StatusNotifierTest, TheIconFollowsAWatcherThatComesGoesAndComesBack)
{
    // No watcher: the XEmbed tray holds the icon.
    ASSERT_TRUE(m_host->AddTrayIcon(platform::LoadApplicationIcon(), "Quillet!"));
    // With no watcher the icon goes to the XEmbed tray.
    ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] { return m_host->TrayIconReachable(); }));
    EXPECT_TRUE(m_host->TrayIconDocked());
    EXPECT_FALSE(m_host->TrayIconIsStatusNotifier());

    // Two rounds show the switch still works after a watcher has come and gone.
    for (int round = 0; round < 2; ++round) {
        auto watcher = StartWatcher();
        ASSERT_NE(watcher, nullptr);
        // The move is done when the watcher lists the one item, it is reachable, and the XEmbed
        // icon window is gone.
        ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] {
            return watcher->Items().size() == 1 && m_host->TrayIconReachable() && m_host->TrayIconWindow() == 0;
        })) << "round " << round;
        EXPECT_TRUE(m_host->TrayIconIsStatusNotifier());

        // The panel exits: the XEmbed tray takes the icon back.
        watcher.reset();
        // After the watcher is gone, the XEmbed tray must hold the icon again and it must be
        // reachable there.
        ASSERT_TRUE(PumpUntil(*m_host, m_events, [&] {
            return m_host->TrayIconDocked() && m_host->TrayIconReachable();
        })) << "round " << round;
        EXPECT_FALSE(m_host->TrayIconIsStatusNotifier());
    }

    // Removal makes the icon unreachable at once, with no pumping.
    m_host->RemoveTrayIcon();
    EXPECT_FALSE(m_host->TrayIconReachable());
}

}  // namespace
}  // namespace e2e
