// The base of every suite here: one private X server per suite with the openbox window
// manager and the trayer system tray, a temporary configuration folder per test, the
// program started as a child process on that display, and a second client that plays the
// user and the other programs. Suites skip when Xvfb or openbox is not installed.
#pragma once

// gtest first: Xlib's macros (None, Bool, Status ...) would break its declarations.
#include <gtest/gtest.h>

#include "ini_entries.h"
#include "support/config_folder.h"
#include "desktop_view.h"
#include "program_process.h"
#include "test_client.h"
#include "virtual_display.h"
#include "wait.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Failures show a rectangle as its edges.
inline void PrintTo(const RECT& rect, std::ostream* out)
{
    *out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << "}";
}

namespace program_e2e {

inline constexpr const char* kMainTitle = "Quillet!";
// The main window's client area: 252 x 130 dialog units at 6 x 13 pixels a unit pair.
inline constexpr int kClientWidth = 378;
inline constexpr int kClientHeight = 211;

class ProgramFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    void SetUp() override;
    void TearDown() override;

    // Starts the program on the suite's display with this test's configuration folder; it
    // is ended at the end of the test if it still runs. nullptr, with a failure, when it
    // cannot be started.
    ProgramProcess* StartProgram(const std::string& sessionBus = {});
    // The main window once it is shown, framed, painted, active and has the keyboard
    // focus; 0, with the reason in a failure, when that does not happen in time.
    Window WaitForMainWindow();
    // Whether a viewable window with this title comes to have the keyboard focus in time.
    bool WaitForFocusedWindow(const std::string& title);
    // The exit status once `program` has ended; nullopt, with a failure, when it runs on.
    std::optional<int> ExitStatus(ProgramProcess& program);

    // Whether another client's passive grab of the key with these modifiers on the root is
    // refused; a grab that succeeds is released again at once.
    bool GrabRefused(KeySym key, unsigned int modifiers);
    void TapKey(KeySym key);

    std::unique_ptr<e2e::TestClient> m_client;
    std::unique_ptr<DesktopView> m_view;
    test_support::ConfigFolder m_config;
    // The program's standard output and error, beside its configuration folder.
    [[nodiscard]] std::filesystem::path LogFile() const { return m_config.Root() / "quillet.log"; }

private:
    std::vector<std::unique_ptr<ProgramProcess>> m_programs;
    static inline std::unique_ptr<e2e::VirtualDisplay> s_display;
    static inline std::string s_error;
};

}  // namespace program_e2e
