// System-wide hotkeys of the running program as other programs meet them: the program
// holds its combinations whatever the lock keys say, lets them go when it ends, reports a
// combination someone else holds, and rewrites the hotkey index when it closes.
#include "program_fixture.h"

#include <X11/keysym.h>

#include <array>

namespace program_e2e {
namespace {

// Alt+F2 (0x40071), Ctrl+Alt+N (0x6004E) and F7, listed out of order, one value with a
// blank, a key 5 after a gap that ends the list, a comment and a section of someone else.
constexpr const char* kHotkeyFile = "; Written by hand\n"
                                    "[Hotkeys]\n"
                                    "3=118\n"
                                    "1=262257\n"
                                    "2= 393294\n"
                                    "5=120\n"
                                    "[262257]\n"
                                    "Name=Two\n"
                                    "Target=/bin/true\n"
                                    "[393294]\n"
                                    "Name=New\n"
                                    "Action=open\n"
                                    "[118]\n"
                                    "Name=Seven\n"
                                    "Run=1\n"
                                    "[Elsewhere]\n"
                                    "Colour=blue\n";

struct Combination {
    const char* name;
    unsigned int modifiers;
    KeySym key;
};
constexpr Combination kAltF2{"Alt+F2", Mod1Mask, XK_F2};
constexpr Combination kCtrlAltN{"Ctrl+Alt+N", ControlMask | Mod1Mask, XK_n};
constexpr Combination kF7{"F7", 0, XK_F7};
constexpr std::array kCombinations{kAltF2, kCtrlAltN, kF7};
// No lock key, Caps Lock, Num Lock (Mod2 on this keymap), both.
constexpr std::array<unsigned int, 4> kLockStates{0, LockMask, Mod2Mask, LockMask | Mod2Mask};

using ProgramHotkeyTest = ProgramFixture;

TEST_F(ProgramHotkeyTest, HoldsItsCombinationsWhileItRunsAndRewritesTheIndexWhenItCloses)
{
    m_config.WriteHotkeyFile(kHotkeyFile);
    ProgramProcess* program = StartProgram();
    ASSERT_NE(program, nullptr);
    ASSERT_NE(WaitForMainWindow(), 0u);

    for (const Combination& combination : kCombinations) {
        for (const unsigned int locks : kLockStates) {
            SCOPED_TRACE(testing::Message() << combination.name << " with lock mask " << locks);
            EXPECT_TRUE(GrabRefused(combination.key, combination.modifiers | locks));
        }
    }
    EXPECT_FALSE(GrabRefused(XK_F7, ShiftMask)) << "a combination nobody holds is free";

    TapKey(XK_Escape);
    EXPECT_EQ(ExitStatus(*program), 0);
    for (const Combination& combination : kCombinations) {
        for (const unsigned int locks : kLockStates) {
            SCOPED_TRACE(testing::Message() << combination.name << " with lock mask " << locks);
            EXPECT_TRUE(WaitUntil([&] { return !GrabRefused(combination.key, combination.modifiers | locks); }));
        }
    }

    const std::string before = kHotkeyFile;
    const std::string after = m_config.ReadHotkeyFile();
    EXPECT_EQ(SectionLines(after, "Hotkeys"), (std::vector<std::string>{"1=262257", "2=393294", "3=118"})) << after;
    for (const char* section : {"262257", "393294", "118", "Elsewhere"}) {
        EXPECT_EQ(SectionLines(after, section), SectionLines(before, section)) << section << "\n" << after;
    }
    EXPECT_TRUE(after.starts_with("; Written by hand\n")) << after;
}

TEST_F(ProgramHotkeyTest, ACombinationAnotherProgramHoldsIsReportedAndTheRestAreHeld)
{
    // Another program holds F7, the last of the three, so the others are held by the time
    // the report shows.
    ASSERT_TRUE(m_client->GrabKey(XKeysymToKeycode(m_client->XDisplay(), XK_F7), 0));
    m_config.WriteHotkeyFile("[Hotkeys]\n1=262257\n2=393294\n3=118\n");
    ProgramProcess* program = StartProgram();
    ASSERT_NE(program, nullptr);

    Window report = 0;
    ASSERT_TRUE(WaitUntil([&] {
        const std::vector<Window> windows = m_view->WindowsTitled("Register Hotkey Error");
        report = windows.size() == 1 ? windows.front() : 0;
        return report != 0 && m_view->IsShownNormally(report) && m_view->HasKeyboardFocus(report);
    })) << "no focused \"Register Hotkey Error\" window";
    TapKey(XK_Return);
    EXPECT_TRUE(WaitUntil([&] { return m_view->WindowsTitled("Register Hotkey Error").empty(); }));

    ASSERT_NE(WaitForMainWindow(), 0u);
    EXPECT_TRUE(program->Running());
    for (const Combination& combination : {kAltF2, kCtrlAltN}) {
        SCOPED_TRACE(combination.name);
        EXPECT_TRUE(GrabRefused(combination.key, combination.modifiers));
    }

    TapKey(XK_Escape);
    EXPECT_EQ(ExitStatus(*program), 0);
    // The record that could not be registered stays in the list, and so in the index.
    const std::string after = m_config.ReadHotkeyFile();
    EXPECT_EQ(SectionLines(after, "Hotkeys"), (std::vector<std::string>{"1=262257", "2=393294", "3=118"})) << after;
}

TEST_F(ProgramHotkeyTest, ACombinationHeldElsewhereInOneLockVariantIsReportedWithTheLaterOnesHeldAlready)
{
    // Another program holds Ctrl+Alt+N, the middle one of three, with Caps Lock only.
    ASSERT_TRUE(m_client->GrabKey(XKeysymToKeycode(m_client->XDisplay(), XK_n), ControlMask | Mod1Mask | LockMask));
    m_config.WriteHotkeyFile("[Hotkeys]\n1=262257\n2=393294\n3=118\n");
    ProgramProcess* program = StartProgram();
    ASSERT_NE(program, nullptr);

    ASSERT_TRUE(WaitUntil([&] {
        const std::vector<Window> windows = m_view->WindowsTitled("Register Hotkey Error");
        return windows.size() == 1 && m_view->HasKeyboardFocus(windows.front());
    })) << "no focused \"Register Hotkey Error\" window";
    for (const unsigned int locks : kLockStates) {
        SCOPED_TRACE(testing::Message() << "lock mask " << locks);
        EXPECT_TRUE(GrabRefused(XK_F7, locks)) << "the third record is not loaded yet, its combination is held";
        EXPECT_TRUE(GrabRefused(XK_F2, Mod1Mask | locks));
    }
    EXPECT_FALSE(GrabRefused(XK_n, ControlMask | Mod1Mask)) << "the variants granted before the refusal were given back";
    EXPECT_FALSE(GrabRefused(XK_n, ControlMask | Mod1Mask | Mod2Mask));

    TapKey(XK_Return);
    EXPECT_TRUE(WaitUntil([&] { return m_view->WindowsTitled("Register Hotkey Error").empty(); }));
    ASSERT_NE(WaitForMainWindow(), 0u);
    TapKey(XK_Escape);
    EXPECT_EQ(ExitStatus(*program), 0);
}

}  // namespace
}  // namespace program_e2e
