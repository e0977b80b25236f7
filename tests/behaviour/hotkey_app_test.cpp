// The application object at start-up: a second copy finds the first one's window, brings
// it back and ends.
#include "app_fixture.h"

namespace behaviour {
namespace {

// A second copy of the program, started while the first runs: another process on the same
// display, with its own desktop and application object.
class SecondCopy : public AppTest {
protected:
    // Runs a second copy to its end; true when it ended without making a window.
    bool StartSecondCopy()
    {
        platform::HeadlessHost secondHost(screen);
        platform::Desktop secondDesktop(secondHost);
        platform::Desktop::Scope scope(secondDesktop);
        HotkeyApp second;
        const BOOL keptRunning = second.InitInstance();
        return keptRunning == FALSE && secondDesktop.TopLevelWindows().empty();
    }

    [[nodiscard]] int WindowsTitled(const std::string& title) const
    {
        int count = 0;
        for (const platform::HeadlessSurface* surface : screen.Surfaces()) {
            count += surface->title == title ? 1 : 0;
        }
        return count;
    }
};

TEST_F(SecondCopy, BringsAMinimizedOrHiddenFirstWindowBackAndEnds)
{
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "hidden in the notification area" : "minimized");
        Step([&] {
            ::ShowWindow(MainHandle(), SW_MINIMIZE);
            if (hidden) {
                ::ShowWindow(MainHandle(), SW_HIDE);
            }
        });
        Step([&] {
            const auto settingsBefore = std::filesystem::exists(config.SettingsFile());
            EXPECT_TRUE(StartSecondCopy());
            EXPECT_EQ(std::filesystem::exists(config.SettingsFile()), settingsBefore) << "the second copy saves nothing";
        });
        Step([&] {
            EXPECT_FALSE(::IsIconic(MainHandle()));
            EXPECT_TRUE(::IsWindowVisible(MainHandle()));
            EXPECT_EQ(screen.ActiveSurface(), MainSurface());
            EXPECT_EQ(WindowsTitled("Quillet!"), 1);
            host.PressKey(VK_ESCAPE);
        });
        RunApp();
    }
}

TEST_F(SecondCopy, OnlyBringsAVisibleWindowToTheFront)
{
    // Another program has the focus.
    Step([&] { host.Inject(platform::FocusEvent{MainSurface(), false}); });
    Step([&] {
        EXPECT_EQ(desktop.ActiveWindow(), nullptr);
        RECT before;
        ::GetWindowRect(MainHandle(), &before);
        EXPECT_TRUE(StartSecondCopy());
        Step([&, before] {
            RECT after;
            ::GetWindowRect(MainHandle(), &after);
            EXPECT_EQ(after, before);
            EXPECT_FALSE(::IsIconic(MainHandle()));
            EXPECT_EQ(desktop.ActiveWindow(), MainHandle());
            host.PressKey(VK_ESCAPE);
        });
    });
    RunApp();
}

}  // namespace
}  // namespace behaviour
