// The program's window as the desktop sees it: where it opens, the single-copy rule (copies
// started together included), and how it ends (Escape, the frame's close button, a log-off)
// with its settings saved.
#include "program_fixture.h"

#include <X11/keysym.h>

#include <csignal>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace program_e2e {
namespace {

class ProgramWindowTest : public ProgramFixture {
protected:
    // The saved geometry is the whole window as the user saw it, frame included.
    void ExpectGeometrySaved(const RECT& outer)
    {
        const std::string settings = m_config.ReadSettings();
        EXPECT_EQ(IntegerEntry(settings, "Settings", "x"), outer.left) << settings;
        EXPECT_EQ(IntegerEntry(settings, "Settings", "y"), outer.top) << settings;
        EXPECT_EQ(IntegerEntry(settings, "Settings", "cx"), outer.Width()) << settings;
        EXPECT_EQ(IntegerEntry(settings, "Settings", "cy"), outer.Height()) << settings;
    }
};

TEST_F(ProgramWindowTest, OpensCentredOnTheScreenAtItsDesignedSize)
{
    ASSERT_NE(StartProgram(), nullptr);
    const Window window = WaitForMainWindow();
    ASSERT_NE(window, 0u);

    EXPECT_EQ(m_client->Class(window), (std::pair<std::string, std::string>{"quillet", "Quillet"}));
    const std::optional<RECT> client = m_view->ClientRectOnScreen(window);
    ASSERT_TRUE(client);
    EXPECT_EQ(client->Width(), kClientWidth);
    EXPECT_EQ(client->Height(), kClientHeight);
    const SIZE screen = m_view->ScreenSize();
    const std::optional<RECT> outer = m_view->OuterRectOnScreen(window);
    ASSERT_TRUE(outer);
    EXPECT_EQ(outer->left, (screen.cx - outer->Width()) / 2);
    EXPECT_EQ(outer->top, (screen.cy - outer->Height()) / 2);
}

TEST_F(ProgramWindowTest, ASecondStartBringsTheFirstWindowToTheFrontAndEnds)
{
    ProgramProcess* first = StartProgram();
    ASSERT_NE(first, nullptr);
    const Window window = WaitForMainWindow();
    ASSERT_NE(window, 0u);
    const std::optional<RECT> placeBefore = m_view->ClientRectOnScreen(window);

    // Only the case of a first window behind another one: a minimized or hidden first window
    // races the window manager and the program's own hide timer on a real display, so those
    // cases are the headless behaviour tests', where time is the test's.
    const Window other = m_view->ShowOtherWindow("Another program");
    ASSERT_TRUE(WaitUntil([&] { return m_view->ActiveWindow() == other; }));

    const std::string settingsBefore = m_config.ReadSettings();
    const std::string hotkeysBefore = m_config.ReadHotkeyFile();
    ProgramProcess* second = StartProgram();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ExitStatus(*second), 0);
    // Back where it was, at its size: the window manager may still be animating it.
    EXPECT_TRUE(WaitUntil([&] {
        return m_view->IsShownNormally(window) && m_view->ActiveWindow() == window &&
               m_view->ClientRectOnScreen(window) == placeBefore;
    })) << "WM_STATE " << m_view->WmState(window).value_or(-1) << ", active " << m_view->ActiveWindow()
        << ", place " << testing::PrintToString(m_view->ClientRectOnScreen(window)) << " for "
        << testing::PrintToString(placeBefore);
    EXPECT_EQ(m_view->WindowsTitled(kMainTitle).size(), 1u);
    EXPECT_TRUE(first->Running());
    EXPECT_EQ(m_config.ReadSettings(), settingsBefore) << "the second copy touches no file";
    EXPECT_EQ(m_config.ReadHotkeyFile(), hotkeysBefore);
    m_view->DestroyWindow(other);

    ASSERT_NE(WaitForMainWindow(), 0u);
    TapKey(XK_Escape);
    EXPECT_EQ(ExitStatus(*first), 0);
}

TEST_F(ProgramWindowTest, TwentyCopiesStartedTogetherLeaveOneRunningWithOneWindow)
{
    // With hotkeys, copies that all ran would fight over the grabs and say so in error boxes.
    m_config.WriteHotkeyFile("[Hotkeys]\n1=262257\n2=118\n[262257]\nName=Two\n[118]\nName=Seven\n");
    constexpr int kCopies = 20;
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<ProgramProcess*> copies;
        for (int copy = 0; copy < kCopies; ++copy) {
            copies.push_back(StartProgram());
            ASSERT_NE(copies.back(), nullptr);
        }
        std::vector<ProgramProcess*> running;
        const bool oneLeft = WaitUntil([&] {
            running.clear();
            std::ranges::copy_if(copies, std::back_inserter(running), [](ProgramProcess* copy) { return copy->Running(); });
            return running.size() == 1;
        });
        ASSERT_TRUE(oneLeft) << running.size() << " copies still run";
        for (ProgramProcess* copy : copies) {
            if (copy != running.front()) {
                EXPECT_EQ(copy->WaitForExit(std::chrono::milliseconds(0)), 0);
            }
        }
        ASSERT_NE(WaitForMainWindow(), 0u);
        for (const char* errorBox : {"Register Hotkey Error", "Save Hotkeys Error"}) {
            EXPECT_TRUE(m_view->WindowsTitled(errorBox).empty()) << errorBox;
        }
        TapKey(XK_Escape);
        EXPECT_EQ(ExitStatus(*running.front()), 0);
        EXPECT_TRUE(WaitUntil([&] { return m_view->WindowsTitled(kMainTitle).empty(); }));
    }
}

TEST_F(ProgramWindowTest, EscapeAndTheCloseBoxEndTheProgramAfterSavingTheGeometry)
{
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Escape");
        std::filesystem::remove(m_config.SettingsFile());
        ProgramProcess* program = StartProgram();
        ASSERT_NE(program, nullptr);
        const Window window = WaitForMainWindow();
        ASSERT_NE(window, 0u);
        const std::optional<RECT> outer = m_view->OuterRectOnScreen(window);
        ASSERT_TRUE(outer);

        if (closeBox) {
            m_view->SendDeleteWindow(window);
        } else {
            TapKey(XK_Escape);
        }
        EXPECT_EQ(ExitStatus(*program), 0);
        EXPECT_TRUE(WaitUntil([&] { return m_view->WindowsTitled(kMainTitle).empty(); }));
        ExpectGeometrySaved(*outer);
    }
}

TEST_F(ProgramWindowTest, SigtermEndsTheProgramAfterSavingLikeALogOff)
{
    // Keys 1, 2 and 5, out of order and one with blanks: the rewrite keeps 1 and 2, in order.
    m_config.WriteHotkeyFile("[Hotkeys]\n2= 118\n1=262257\n5=120\n[262257]\nName=Two\n[118]\nName=Seven\n");
    ProgramProcess* program = StartProgram();
    ASSERT_NE(program, nullptr);
    const Window window = WaitForMainWindow();
    ASSERT_NE(window, 0u);
    const std::optional<RECT> outer = m_view->OuterRectOnScreen(window);
    ASSERT_TRUE(outer);

    ASSERT_TRUE(program->Signal(SIGTERM));
    EXPECT_EQ(ExitStatus(*program), 0);
    ExpectGeometrySaved(*outer);
    const std::string hotkeys = m_config.ReadHotkeyFile();
    EXPECT_EQ(SectionLines(hotkeys, "Hotkeys"), (std::vector<std::string>{"1=262257", "2=118"})) << hotkeys;
    EXPECT_EQ(SectionLines(hotkeys, "262257"), std::vector<std::string>{"Name=Two"}) << hotkeys;
}

}  // namespace
}  // namespace program_e2e
