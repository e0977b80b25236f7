// The application object at start-up: one copy holds the display-wide claim; a later copy
// finds the first one's window (waiting briefly for it to appear), brings it back and ends.
#include "app_fixture.h"

#include <algorithm>
#include <optional>
#include <vector>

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
        return keptRunning == FALSE && secondDesktop.Tree().TopLevels().empty();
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
        EXPECT_EQ(desktop.Focusing().Active(), nullptr);
        RECT before;
        ::GetWindowRect(MainHandle(), &before);
        EXPECT_TRUE(StartSecondCopy());
        Step([&, before] {
            RECT after;
            ::GetWindowRect(MainHandle(), &after);
            EXPECT_EQ(after, before);
            EXPECT_FALSE(::IsIconic(MainHandle()));
            EXPECT_EQ(desktop.Focusing().Active(), MainHandle());
            host.PressKey(VK_ESCAPE);
        });
    });
    RunApp();
}

// A first copy caught between taking the claim and making its window: a bare host on the
// screen that holds the claim and makes its window when the test says. The later copy's
// steps run while it waits, on a clock that moves only when a step moves it.
class FirstCopyStartingUp : public ::testing::Test {
protected:
    FirstCopyStartingUp()
    {
        platform::RegisterStandardControls(laterDesktop);
        EXPECT_TRUE(first->ClaimSingleInstance("Quillet!"));
    }

    platform::SurfaceId MakeFirstWindow(platform::ShowState state)
    {
        const platform::SurfaceId surface = first->CreateSurface({.title = "Quillet!", .clientRect = {0, 0, 300, 200}});
        first->SetSurfaceState(surface, state);
        return surface;
    }

    void RunLaterCopy(const std::vector<std::function<void()>>& steps)
    {
        for (const auto& step : steps) {
            laterHost.Script(step);
        }
        HotkeyApp later;
        later.InitInstance();
    }

    // What the first copy was asked for, in order.
    std::vector<platform::HostEvent> FirstCopyEvents()
    {
        struct Recorder final : platform::HostEventSink {
            void OnHostEvent(const platform::HostEvent& event) override { events.push_back(event); }
            std::vector<platform::HostEvent> events;
        } recorder;
        first->PollEvents(recorder);
        return recorder.events;
    }

    ProgramResources resources;
    test_support::ConfigFolder config;
    test_support::ConfigHomeOverride configHome{config.ConfigHome()};
    platform::VirtualScreen screen;
    std::optional<platform::HeadlessHost> first{std::in_place, screen};
    platform::HeadlessHost laterHost{screen};
    platform::Desktop laterDesktop{laterHost};
};

TEST_F(FirstCopyStartingUp, ALaterCopyWaitsForTheFirstWindowThenRestoresItAndEnds)
{
    platform::SurfaceId firstWindow = platform::kNoSurface;
    RunLaterCopy({
        [&] { screen.AdvanceClock(500); },
        [&] {
            screen.AdvanceClock(500);
            firstWindow = MakeFirstWindow(platform::ShowState::Minimized);
        },
    });
    EXPECT_TRUE(laterDesktop.Tree().TopLevels().empty());
    EXPECT_EQ(screen.Surfaces().size(), 1U);
    EXPECT_EQ(screen.ActiveSurface(), firstWindow);
    const std::vector<platform::HostEvent> asked = FirstCopyEvents();
    const bool restoreAsked = std::ranges::any_of(asked, [&](const platform::HostEvent& event) {
        const auto* command = std::get_if<platform::SystemCommandEvent>(&event);
        return command != nullptr && command->surface == firstWindow &&
               command->request == platform::WindowManagerRequest::Restore;
    });
    EXPECT_TRUE(restoreAsked) << "the minimized first window is asked to restore itself";
    EXPECT_TRUE(laterHost.MessageBoxes().empty());
}

TEST_F(FirstCopyStartingUp, ALaterCopyGivesUpAfterAFewSecondsWhenNoWindowAppears)
{
    std::vector<std::function<void()>> seconds(10, [&] { screen.AdvanceClock(1000); });
    RunLaterCopy(seconds);
    const std::size_t waited = seconds.size() - laterHost.PendingSteps();
    EXPECT_GE(waited, 1U) << "it looked only once, at the very start";
    EXPECT_LE(waited, 5U) << "a later copy waits a few seconds at most";
    EXPECT_TRUE(laterDesktop.Tree().TopLevels().empty());
    EXPECT_TRUE(laterHost.MessageBoxes().empty());
    EXPECT_TRUE(screen.Surfaces().empty());
}

TEST_F(FirstCopyStartingUp, ALaterCopyRunsItselfWhenTheFirstEndsBeforeMakingAWindow)
{
    bool ranItself = false;
    RunLaterCopy({
        [&] { screen.AdvanceClock(500); },
        [&] { first.reset(); },
        [&] {
            const platform::HeadlessSurface* window = screen.FindSurfaceByTitle("Quillet!");
            ranItself = window != nullptr && window->owner == &laterHost;
            laterHost.PressKey(VK_ESCAPE);
        },
    });
    EXPECT_TRUE(ranItself);
    EXPECT_TRUE(screen.IsInstanceClaimed("Quillet!"));
}

}  // namespace
}  // namespace behaviour
