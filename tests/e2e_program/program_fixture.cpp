/*
 * Shared fixture code: the suite's virtual display starts once, and only when Xvfb and openbox are
 * found. Each test then skips, or asserts that the display exists, before it connects a test
 * client and a desktop view to it. Programs a test starts are owned in a list and ended first in
 * TearDown, and the program's log is printed only when the test failed. The wait helpers poll
 * through WaitUntil until the desktop view and the client report the wanted state.
 */
#include "program_fixture.h"

#include <X11/Xutil.h>

#include <cstdlib>
#include <iostream>
#include <string_view>
#include <unistd.h>

namespace program_e2e {

namespace {

// Inside the list, below any row a test puts there: the window's own background colour
// shows here until the program has painted.
constexpr int kPaintProbeX = 200;
constexpr int kPaintProbeY = 120;
// WaitForMainWindow reads the probe pixel and treats any value other than this one as proof that
// the program has drawn there.
constexpr unsigned long kUnpaintedBackground = 0xC0C0C0;

// Whether `program` is an executable file in one of PATH's folders; without PATH it searches
// /usr/bin and /bin. An empty entry, as in "a::b", gives the folder "" and so the path "/program".
bool OnPath(const char* program)
{
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "/usr/bin:/bin";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string folder(rest.substr(0, colon));
        if (access((folder + "/" + program).c_str(), X_OK) == 0) {
            return true;
        }
        // The last entry has no colon, so the rest becomes empty and the loop ends.
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return false;
}

// Both are required; trayer only adds a tray when present, as SetUpTestSuite shows.
bool DisplayToolsInstalled()
{
    return e2e::VirtualDisplay::Available() && OnPath("openbox");
}

}  // namespace

void ProgramFixture::SetUpTestSuite()
{
    if (DisplayToolsInstalled()) {
        // When the start fails, s_display stays null and s_error holds the reason, which SetUp
        // reports in every test.
        s_display = e2e::VirtualDisplay::Start({.windowManager = true, .tray = OnPath("trayer")}, &s_error);
    }
}

void ProgramFixture::TearDownTestSuite()
{
    s_display.reset();
}

void ProgramFixture::SetUp()
{
    // Checked again per test, so tests skip rather than fail on the null display.
    if (!DisplayToolsInstalled()) {
        GTEST_SKIP() << "Xvfb or openbox is not installed";
    }
    ASSERT_NE(s_display, nullptr) << s_error;
    ASSERT_TRUE(m_config.Created());
    m_client = std::make_unique<e2e::TestClient>(s_display->Name());
    ASSERT_TRUE(m_client->Connected());
    m_view = std::make_unique<DesktopView>(*m_client);
}

void ProgramFixture::TearDown()
{
    // Ends every program still running before its log is printed and before the view and client
    // go.
    m_programs.clear();
    if (HasFailure()) {
        std::cout << "The program's output:\n" << test_support::ReadText(LogFile()) << std::endl;
    }
    m_view.reset();
    m_client.reset();
}

ProgramProcess* ProgramFixture::StartProgram(const std::string& sessionBus)
{
    // The fixture keeps ownership; the returned pointer stays valid until TearDown clears the
    // list.
    std::unique_ptr<ProgramProcess> program =
        ProgramProcess::Start(QUILLET_PROGRAM_PATH, s_display->Name(), m_config.ConfigHome(), LogFile(), sessionBus);
    if (program == nullptr) {
        ADD_FAILURE() << "cannot start " << QUILLET_PROGRAM_PATH;
        return nullptr;
    }
    m_programs.push_back(std::move(program));
    return m_programs.back().get();
}

Window ProgramFixture::WaitForMainWindow()
{
    Window window = 0;
    // Every condition must hold in the same pass. Anything but exactly one window with the title
    // resets `window` to 0, so a duplicate also counts as not ready.
    const bool ready = WaitUntil([&] {
        const std::vector<Window> windows = m_view->WindowsTitled(kMainTitle);
        window = windows.size() == 1 ? windows.front() : 0;
        return window != 0 && m_view->IsShownNormally(window) && m_view->FrameExtents(window) &&
               m_client->PixelAt(window, kPaintProbeX, kPaintProbeY) != kUnpaintedBackground &&
               m_view->ActiveWindow() == window && m_view->HasKeyboardFocus(window);
    });
    // The message gives the last values seen, to show which condition failed.
    if (!ready) {
        ADD_FAILURE() << "the main window did not come up: " << m_view->WindowsTitled(kMainTitle).size()
                      << " window(s) titled " << kMainTitle << ", window " << window << ", active "
                      << m_view->ActiveWindow();
        return 0;
    }
    return window;
}

std::optional<int> ProgramFixture::ExitStatus(ProgramProcess& program)
{
    const std::optional<int> status = program.WaitForExit(kDefaultTimeout);
    if (!status) {
        ADD_FAILURE() << "the program did not end";
    }
    return status;
}

bool ProgramFixture::WaitForFocusedWindow(const std::string& title)
{
    return WaitUntil([&] {
        for (const Window window : m_view->WindowsTitled(title)) {
            // Any one of several windows with this title is enough.
            if (m_client->Viewable(window) && m_view->HasKeyboardFocus(window)) {
                return true;
            }
        }
        return false;
    });
}

bool ProgramFixture::GrabRefused(KeySym key, unsigned int modifiers)
{
    // A refused grab means another client, such as the program, already holds this key and
    // modifier set on the root.
    const KeyCode keycode = XKeysymToKeycode(m_client->XDisplay(), key);
    if (!m_client->GrabKey(keycode, modifiers)) {
        return true;
    }
    XUngrabKey(m_client->XDisplay(), keycode, modifiers, m_client->Root());
    // Sync makes the release reach the server before the next probe or the program's own grab.
    m_client->Sync();
    return false;
}

// A press followed by its release, with no modifiers held.
void ProgramFixture::TapKey(KeySym key)
{
    m_client->Key(key, true);
    m_client->Key(key, false);
}

}  // namespace program_e2e
