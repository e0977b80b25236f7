// The program's notification-area icon in a real XEmbed tray, and as a StatusNotifierItem
// for a watcher written for the test: minimized, the window withdraws into the icon and a
// click on the icon brings it back where it was; a right click shows the window menu, whose
// Move lets the arrow keys move the window. And a window closed while maximized opens at its
// normal rectangle on the next start.
#include "program_fixture.h"
#include "session_bus.h"
#include "status_notifier_watcher.h"

#include <X11/Xutil.h>
#include <cairo.h>

#include <X11/keysym.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace program_e2e {
namespace {

// Tests against a live X display where trayer runs a tray; the helpers below walk the window tree
// through the fixture's client connection m_client.
class ProgramTrayTest : public ProgramFixture {
protected:
    // The trayer check runs only when the fixture's own setup neither skipped nor failed, so the
    // fixture's skip message is kept.
    void SetUp() override
    {
        ProgramFixture::SetUp();
        if (!IsSkipped() && !HasFatalFailure() && !OnPath("trayer")) {
            GTEST_SKIP() << "trayer is not installed";
        }
    }

    // True when the shell finds the program: `command -v` exits with status 0 only then, and its
    // output is discarded.
    static bool OnPath(const char* program)
    {
        return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
    }

    // The program's XEmbed icon once a tray has taken it in and shows it; 0 until then.
    Window DockedIcon()
    {
        Window found = 0;
        Find(m_client->Root(), 0, found);
        return found;
    }

    // Depth-first search that stops at the first match; the starting window is depth 0 and nothing
    // deeper than depth 4 is examined.
    void Find(Window window, int depth, Window& found)
    {
        if (found != 0 || depth > 4) {
            return;
        }
        // A docked icon is the program's own window carrying the two-long _XEMBED_INFO, reparented
        // away from the root by a tray, and viewable; an icon window still at the root does not
        // count.
        if (m_client->Longs(window, "_XEMBED_INFO").size() == 2 &&
            m_client->Class(window) == std::pair<std::string, std::string>{"quillet", "Quillet"} &&
            m_client->Parent(window) != m_client->Root() && m_client->Viewable(window)) {
            found = window;
            return;
        }
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        // When XQueryTree fails the branch is skipped and there is nothing to free.
        if (XQueryTree(m_client->XDisplay(), window, &root, &parent, &children, &count) == 0) {
            return;
        }
        for (unsigned int index = 0; index < count; ++index) {
            Find(children[index], depth + 1, found);
        }
        if (children != nullptr) {
            XFree(children);
        }
    }

    // What the screen shows in `area`, written as a PNG file.
    bool SaveScreenPng(const RECT& area, const std::string& path)
    {
        XImage* image = XGetImage(m_client->XDisplay(), m_client->Root(), area.left, area.top,
                                  static_cast<unsigned>(area.Width()), static_cast<unsigned>(area.Height()), AllPlanes,
                                  ZPixmap);
        if (image == nullptr) {
            return false;
        }
        // A cairo RGB24 pixel is a 32-bit word whose top byte is unused, hence the mask to the low
        // 24 bits of each X pixel.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, area.Width(), area.Height());
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        // Cairo needs a flush before its data is written directly and mark_dirty afterwards, so it
        // does not work from stale contents.
        cairo_surface_flush(surface);
        for (int y = 0; y < area.Height(); ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            for (int x = 0; x < area.Width(); ++x) {
                row[x] = static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
            }
        }
        cairo_surface_mark_dirty(surface);
        XDestroyImage(image);
        const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(surface);
        return written;
    }

    // The tray settles its layout after taking the icon in; the pointer goes to where the
    // icon stays. False when it does not settle.
    bool PointAtIcon(Window icon, RECT& iconRect)
    {
        // Each poll reads the icon's rectangle and moves the pointer to its centre. The poll
        // counts as settled only when the rectangle equals the previous poll's and the pointer is
        // over the icon, so at least two polls are needed. For {10, 0, 34, 24} the pointer goes to
        // (22, 12).
        std::optional<RECT> previous;
        return WaitUntil([&] {
            const std::optional<RECT> now = m_client->RectOnRoot(icon);
            if (!now) {
                return false;
            }
            iconRect = *now;
            m_client->MovePointer((now->left + now->right) / 2, (now->top + now->bottom) / 2);
            const bool settled = now == previous && m_client->WindowUnderPointer() == icon;
            previous = now;
            return settled;
        });
    }

    // Where the program's menus (override-redirect windows) are shown now.
    std::vector<RECT> ShownMenus()
    {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        std::vector<RECT> shown;
        if (XQueryTree(m_client->XDisplay(), m_client->Root(), &root, &parent, &children, &count) == 0) {
            return shown;
        }
        for (unsigned int index = 0; index < count; ++index) {
            XWindowAttributes attributes{};
            // Only direct children of the root are checked, because override-redirect windows are
            // not reparented by a window manager. The check on the resource name keeps other
            // programs' popups out.
            if (XGetWindowAttributes(m_client->XDisplay(), children[index], &attributes) != 0 &&
                attributes.override_redirect != False && attributes.map_state == IsViewable &&
                m_client->Class(children[index]).first == "quillet") {
                if (const std::optional<RECT> rect = m_client->RectOnRoot(children[index])) {
                    shown.push_back(*rect);
                }
            }
        }
        if (children != nullptr) {
            XFree(children);
        }
        return shown;
    }
    bool MenuShown() { return !ShownMenus().empty(); }

    // True only when _NET_WM_STATE lists both the vertical and the horizontal maximized atoms; one
    // alone gives false.
    bool IsMaximized(Window window)
    {
        const std::vector<long> states = m_client->Longs(window, "_NET_WM_STATE");
        const auto has = [&](const char* name) {
            return std::find(states.begin(), states.end(), static_cast<long>(m_client->Intern(name))) != states.end();
        };
        return has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ");
    }
};

TEST_F(ProgramTrayTest, MinimizedTheWindowLivesInTheTrayAndAClickOnTheIconBringsItBack)
{
    ASSERT_NE(StartProgram(), nullptr);
    const Window window = WaitForMainWindow();
    ASSERT_NE(window, 0u);
    const std::optional<RECT> placeBefore = m_view->OuterRectOnScreen(window);
    ASSERT_TRUE(placeBefore);
    ASSERT_TRUE(WaitUntil([&] { return DockedIcon() != 0; })) << "the icon docks in the tray";

    m_view->Iconify(window);
    ASSERT_TRUE(WaitUntil([&] { return m_view->IsWithdrawn(window); })) << "minimized, the window hides";
    const Window icon = DockedIcon();
    ASSERT_NE(icon, 0u) << "the icon stays while the window is hidden";

    RECT iconRect{};
    // This also leaves the pointer over the icon, where the button press and release below land.
    ASSERT_TRUE(PointAtIcon(icon, iconRect));
    // A picture of the docked icon with the tray around it, for a person to look at.
    Display* display = m_client->XDisplay();
    // The strip runs from 40 pixels left of the icon (not below 0) to 8 right of it (not past the
    // screen width), and from the top down to 8 below the icon. For an icon at left 1000, right
    // 1024 and bottom 24 on a 1280-wide screen, that is {960, 0, 1032, 32}.
    const RECT around{std::max<LONG>(0, iconRect.left - 40), 0,
                      std::min<LONG>(DisplayWidth(display, DefaultScreen(display)), iconRect.right + 8),
                      iconRect.bottom + 8};
    EXPECT_TRUE(SaveScreenPng(around, std::string(QUILLET_BUILD_DIR) + "/tray-icon-docked.png"));

    m_client->Button(Button1, true);
    m_client->Button(Button1, false);
    ASSERT_TRUE(WaitUntil([&] { return m_view->IsShownNormally(window); })) << "a left click restores the window";
    EXPECT_TRUE(WaitUntil([&] { return m_view->OuterRectOnScreen(window) == placeBefore; }))
        << "at its place and size";
}

TEST_F(ProgramTrayTest, ClosedWhileMaximizedItOpensAtItsNormalRectangle)
{
    ProgramProcess* first = StartProgram();
    ASSERT_NE(first, nullptr);
    Window window = WaitForMainWindow();
    ASSERT_NE(window, 0u);
    const std::optional<RECT> normal = m_view->OuterRectOnScreen(window);
    ASSERT_TRUE(normal);

    // EWMH state requests go to the root with these masks. The data are the action (1 adds), the
    // two atoms, and source indication 1 for a normal application.
    const long add = 1;
    m_client->SendClientMessage(window, m_client->Root(), SubstructureRedirectMask | SubstructureNotifyMask,
                                "_NET_WM_STATE",
                                {add, static_cast<long>(m_client->Intern("_NET_WM_STATE_MAXIMIZED_VERT")),
                                 static_cast<long>(m_client->Intern("_NET_WM_STATE_MAXIMIZED_HORZ")), 1, 0});
    // The state alone could be set before the frame grows, so the wait also needs the outer
    // rectangle to be larger than the normal one in both directions.
    ASSERT_TRUE(WaitUntil([&] {
        const std::optional<RECT> now = m_view->OuterRectOnScreen(window);
        return IsMaximized(window) && now && now->Width() > normal->Width() && now->Height() > normal->Height();
    })) << "the window manager maximizes the window";

    m_view->SendDeleteWindow(window);
    // The first copy must have ended before the second starts, since a second start otherwise just
    // brings the first window forward and ends.
    ASSERT_EQ(ExitStatus(*first), 0);

    ASSERT_NE(StartProgram(), nullptr);
    window = WaitForMainWindow();
    ASSERT_NE(window, 0u);
    EXPECT_FALSE(IsMaximized(window));
    // The second window's outer rectangle must equal the one measured before maximizing.
    EXPECT_EQ(m_view->OuterRectOnScreen(window), normal);
}

TEST_F(ProgramTrayTest, MoveFromTheIconsMenuLetsTheArrowKeysMoveTheWindowUntilReturn)
{
    ProgramProcess* program = StartProgram();
    ASSERT_NE(program, nullptr);
    const Window window = WaitForMainWindow();
    ASSERT_NE(window, 0u);
    const std::optional<RECT> placeBefore = m_view->OuterRectOnScreen(window);
    ASSERT_TRUE(placeBefore);
    ASSERT_TRUE(WaitUntil([&] { return DockedIcon() != 0; })) << "the icon docks in the tray";
    RECT iconRect{};
    ASSERT_TRUE(PointAtIcon(DockedIcon(), iconRect));
    // The window's focus events tell when the window manager lets go of the keyboard.
    Display* display = m_client->XDisplay();
    // Selected on the test's own connection, so focus events reach this process; the program's own
    // event mask is left alone.
    XSelectInput(display, window, FocusChangeMask);

    m_client->Button(Button3, true);
    m_client->Button(Button3, false);
    ASSERT_TRUE(WaitUntil([&] { return MenuShown(); })) << "a right click shows the window menu";
    // The key picks the menu's Move entry, after which the menu must close.
    TapKey(XK_m);
    ASSERT_TRUE(WaitUntil([&] { return !MenuShown(); }));
    // The window manager takes the keyboard once it has the request; until then a press
    // reaches the program, which leaves the window where it is.
    ASSERT_TRUE(WaitUntil([&] {
        // Right is tapped on every poll until the left edge grows, because presses sent before the
        // window manager's keyboard grab reach the program instead.
        TapKey(XK_Right);
        const std::optional<RECT> now = m_view->OuterRectOnScreen(window);
        return now && now->left > placeBefore->left;
    })) << "the arrow keys move the window";
    // Sync, then drop the focus events queued so far, so the FocusIn looked for below can only
    // come after Return.
    m_client->Sync();
    XEvent event{};
    while (XCheckWindowEvent(display, window, FocusChangeMask, &event) != False) {
    }
    TapKey(XK_Right);
    TapKey(XK_Return);
    ASSERT_TRUE(WaitUntil([&] {
        while (XCheckWindowEvent(display, window, FocusChangeMask, &event) != False) {
            // X sends FocusIn with mode NotifyUngrab to the focus window when a keyboard grab
            // ends, which marks the window manager's release of the keyboard.
            if (event.type == FocusIn && event.xfocus.mode == NotifyUngrab) {
                return true;
            }
        }
        return false;
    })) << "Return gives the keyboard back";
    const std::optional<RECT> moved = m_view->OuterRectOnScreen(window);
    ASSERT_TRUE(moved);
    EXPECT_GT(moved->left, placeBefore->left);
    EXPECT_EQ(moved->top, placeBefore->top);
    EXPECT_EQ(moved->Width(), placeBefore->Width());
    EXPECT_EQ(moved->Height(), placeBefore->Height());

    // The program knows where its window went.
    TapKey(XK_Escape);
    ASSERT_EQ(ExitStatus(*program), 0);
    // The saved x must equal the outer left edge after the move; the settings text is printed on
    // failure.
    EXPECT_EQ(IntegerEntry(m_config.ReadSettings(), "Settings", "x"), moved->left) << m_config.ReadSettings();
}

// Its setup runs the tray tests' setup first, so trayer is required and an XEmbed tray runs while
// the program talks to a test watcher on a private session bus.
class ProgramStatusNotifierTest : public ProgramTrayTest {
protected:
    // One session bus is started per suite, and only when dbus-daemon is available. A failed start
    // leaves s_bus empty and puts its message in s_busError for SetUp to report.
    static void SetUpTestSuite()
    {
        ProgramFixture::SetUpTestSuite();
        if (e2e::SessionBus::Available()) {
            s_bus = e2e::SessionBus::Start(&s_busError);
        }
    }
    static void TearDownTestSuite()
    {
        s_bus.reset();
        ProgramFixture::TearDownTestSuite();
    }

    void SetUp() override
    {
        ProgramTrayTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // Checked again here so that a missing dbus-daemon skips each test instead of failing on
        // the empty s_bus.
        if (!e2e::SessionBus::Available()) {
            GTEST_SKIP() << "dbus-daemon is not installed";
        }
        ASSERT_NE(s_bus, nullptr) << s_busError;
    }

    // The watcher's side of the bus runs from this process's GLib main context.
    static bool WaitDispatching(const std::function<bool()>& condition)
    {
        return WaitUntil([&] {
            // Each poll first runs every pending source of the default GLib context without
            // blocking, so the watcher's D-Bus calls are handled before the condition is asked.
            while (g_main_context_iteration(nullptr, FALSE) != FALSE) {
            }
            return condition();
        });
    }

    // A popup window of the program shown with its top-left corner at `point`.
    bool PopupShownAt(POINT point)
    {
        const std::vector<RECT> menus = ShownMenus();
        return std::any_of(menus.begin(), menus.end(),
                           [&](const RECT& menu) { return menu.left == point.x && menu.top == point.y; });
    }

    static inline std::unique_ptr<e2e::SessionBus> s_bus;
    static inline std::string s_busError;
};

TEST_F(ProgramStatusNotifierTest, TheItemRestoresTheWindowOnActivateAndShowsTheMenuOnContextMenu)
{
    std::string error;
    const auto watcher = e2e::TestStatusWatcher::Start(s_bus->Address(), true, &error);
    ASSERT_NE(watcher, nullptr) << error;
    ASSERT_NE(StartProgram(s_bus->Address()), nullptr);
    const Window window = WaitForMainWindow();
    ASSERT_NE(window, 0u);
    const std::optional<RECT> placeBefore = m_view->OuterRectOnScreen(window);
    ASSERT_TRUE(WaitDispatching([&] { return watcher->Items().size() == 1; })) << "the item registers";
    const std::string item = watcher->Items().front();
    // With a watcher present no XEmbed icon may dock, so DockedIcon finds nothing.
    EXPECT_EQ(DockedIcon(), 0u) << "one icon only, though an XEmbed tray runs too";

    m_view->Iconify(window);
    ASSERT_TRUE(WaitDispatching([&] { return m_view->IsWithdrawn(window); })) << "minimized, the window hides";
    watcher->Click(item, "Activate", 5, 5);
    ASSERT_TRUE(WaitDispatching([&] { return m_view->IsShownNormally(window); })) << "Activate restores the window";
    EXPECT_TRUE(WaitUntil([&] { return m_view->OuterRectOnScreen(window) == placeBefore; }));

    // The menu must open with its top-left corner exactly at the point passed with ContextMenu,
    // here (100, 120).
    const POINT point{100, 120};
    watcher->Click(item, "ContextMenu", point.x, point.y);
    EXPECT_TRUE(WaitDispatching([&] { return PopupShownAt(point); })) << "the window menu at the point";
    TapKey(XK_Escape);
}

}  // namespace
}  // namespace program_e2e
