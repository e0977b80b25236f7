// Events run from any program: a real key press on the display starts the hotkey's target
// with its parameters in its start folder, whatever the lock keys say; a held key starts it
// once; a prompting hotkey asks in a focused "Input" dialog; a missing target is said in words;
// no launched program is left a zombie.
#include "program_fixture.h"
#include "support/zombie_children.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace program_e2e {
namespace {

namespace fs = std::filesystem;

// Ctrl+Alt+M (0x6004D) runs the marker; Ctrl+Alt+P (0x60050) prompts first; Ctrl+Alt+X
// (0x60058) names a missing target; F9 (120) marks "sentinel".
std::string HotkeyFile(const fs::path& target, const fs::path& folder)
{
    return "[Hotkeys]\n1=393293\n2=393296\n3=393304\n4=120\n"
           "[393293]\nName=Mark\nTarget=" + target.string() + "\nParameters=one \"two words\" $(reboot)\nStartIn=" +
           folder.string() + "\n"
           "[393296]\nName=Ask\nTarget=" + target.string() + "\nParameters=asked\nPrompt=1\n"
           "[393304]\nName=Missing\nTarget=/nonexistent/program\n"
           "[120]\nName=Sentinel\nTarget=" + target.string() + "\nParameters=sentinel\n";
}

class ProgramExecuteTest : public ProgramFixture {
protected:
    // A target program that appends "<its folder>|<its arguments>" to the marker file.
    fs::path WriteMarkerTarget()
    {
        const fs::path script = m_config.ConfigHome() / "mark.sh";
        fs::create_directories(script.parent_path());
        std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s\\n' \"$PWD\" \"$*\" >> '" << Marker().string() << "'\n";
        fs::permissions(script, fs::perms::owner_all);
        return script;
    }
    fs::path Marker() const { return m_config.ConfigHome() / "marker.txt"; }
    // The program running with the marker hotkeys, every one of them held; nullptr, with a
    // failure, when it does not get there.
    ProgramProcess* StartWithMarkerHotkeys()
    {
        m_config.WriteHotkeyFile(HotkeyFile(WriteMarkerTarget(), m_config.ConfigHome()));
        ProgramProcess* program = StartProgram();
        if (program == nullptr || WaitForMainWindow() == 0u) {
            return nullptr;
        }
        EXPECT_TRUE(WaitUntil([&] { return GrabRefused(XK_F9, 0); })) << "the hotkeys, F9 the last, are held";
        return program;
    }
    std::vector<std::string> MarkerLines() const
    {
        std::istringstream text(test_support::ReadText(Marker()));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    bool WaitForMarkerLines(std::size_t count)
    {
        return WaitUntil([&] { return MarkerLines().size() >= count; });
    }
};


TEST_F(ProgramExecuteTest, RunsFromAnotherProgramsFocusWithAnyLocksAndOnceForAHeldKey)
{
    ProgramProcess* program = StartWithMarkerHotkeys();
    ASSERT_NE(program, nullptr);
    m_view->ShowOtherWindow("Another program");
    ASSERT_TRUE(WaitForFocusedWindow("Another program"));

    m_client->Chord({XK_Control_L, XK_Alt_L}, XK_m);
    ASSERT_TRUE(WaitForMarkerLines(1));
    EXPECT_EQ(MarkerLines()[0], m_config.ConfigHome().string() + "|one two words $(reboot)");

    m_client->SetLocks(true, true);
    m_client->Chord({XK_Control_L, XK_Alt_L}, XK_m);
    m_client->SetLocks(false, false);
    ASSERT_TRUE(WaitForMarkerLines(2)) << "Caps Lock and Num Lock on";

    // Held long enough to repeat many times over, then the sentinel shows every press is in.
    m_client->SetAutoRepeat(100, 20);
    m_client->Key(XK_Control_L, true);
    m_client->Key(XK_Alt_L, true);
    m_client->Key(XK_m, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    m_client->Key(XK_m, false);
    m_client->Key(XK_Alt_L, false);
    m_client->Key(XK_Control_L, false);
    TapKey(XK_F9);
    ASSERT_TRUE(WaitUntil([&] { return !MarkerLines().empty() && MarkerLines().back().ends_with("|sentinel"); }));
    EXPECT_EQ(MarkerLines().size(), 4U) << "the held key ran its event once";

    TapKey(XK_Escape);  // to the other program: nothing happens to ours
    EXPECT_TRUE(program->Running());
}

TEST_F(ProgramExecuteTest, APromptAsksInAFocusedDialogAndAMissingTargetIsSaid)
{
    ProgramProcess* program = StartWithMarkerHotkeys();
    ASSERT_NE(program, nullptr);
    m_view->ShowOtherWindow("Another program");
    ASSERT_TRUE(WaitForFocusedWindow("Another program"));

    m_client->Chord({XK_Control_L, XK_Alt_L}, XK_p);
    ASSERT_TRUE(WaitForFocusedWindow("Input")) << "the input dialog comes to the front with the focus";
    TapKey(XK_Return);
    ASSERT_TRUE(WaitForMarkerLines(1));
    EXPECT_TRUE(MarkerLines()[0].ends_with("|asked"));

    m_client->Chord({XK_Control_L, XK_Alt_L}, XK_p);
    ASSERT_TRUE(WaitForFocusedWindow("Input"));
    TapKey(XK_Escape);
    ASSERT_TRUE(WaitUntil([&] { return m_view->WindowsTitled("Input").empty(); }));
    TapKey(XK_F9);
    ASSERT_TRUE(WaitForMarkerLines(2));
    EXPECT_TRUE(MarkerLines()[1].ends_with("|sentinel")) << "Escape ran nothing";

    m_client->Chord({XK_Control_L, XK_Alt_L}, XK_x);
    ASSERT_TRUE(WaitForFocusedWindow("Execute Error"));
    TapKey(XK_Return);
    EXPECT_TRUE(WaitUntil([&] { return m_view->WindowsTitled("Execute Error").empty(); }));
    EXPECT_TRUE(program->Running());
}

TEST_F(ProgramExecuteTest, AProgramStartsMinimizedOrMaximizedAsItsRecordSays)
{
    // Shift+F11 (0x1007A) starts minimized, Shift+F12 (0x1007B) maximized.
    m_config.WriteHotkeyFile("[Hotkeys]\n1=65658\n2=65659\n"
                             "[65658]\nTarget=" WINDOW_PROBE "\nParameters=Small\nRun=1\n"
                             "[65659]\nTarget=" WINDOW_PROBE "\nParameters=Large\nRun=2\n");
    ProgramProcess* program = StartProgram();
    ASSERT_NE(program, nullptr);
    ASSERT_NE(WaitForMainWindow(), 0u);
    ASSERT_TRUE(WaitUntil([&] { return GrabRefused(XK_F12, ShiftMask); })) << "both hotkeys are held";
    m_client->Chord({XK_Shift_L}, XK_F11);
    m_client->Chord({XK_Shift_L}, XK_F12);
    Window small = 0;
    Window large = 0;
    ASSERT_TRUE(WaitUntil([&] {
        const auto smalls = m_view->WindowsTitled("Small");
        const auto larges = m_view->WindowsTitled("Large");
        small = smalls.empty() ? 0 : smalls.front();
        large = larges.empty() ? 0 : larges.front();
        return small != 0 && large != 0;
    }));
    EXPECT_TRUE(WaitUntil([&] { return m_view->WmState(small) == IconicState; })) << "minimized";
    const Atom vertical = m_client->Intern("_NET_WM_STATE_MAXIMIZED_VERT");
    const Atom horizontal = m_client->Intern("_NET_WM_STATE_MAXIMIZED_HORZ");
    EXPECT_TRUE(WaitUntil([&] {
        const std::vector<long> states = m_client->Longs(large, "_NET_WM_STATE");
        return std::count(states.begin(), states.end(), static_cast<long>(vertical)) == 1 &&
               std::count(states.begin(), states.end(), static_cast<long>(horizontal)) == 1;
    })) << "maximized";
    m_view->DestroyWindow(small);
    m_view->DestroyWindow(large);
}

TEST_F(ProgramExecuteTest, NoLaunchedProgramIsLeftAZombie)
{
    ProgramProcess* program = StartWithMarkerHotkeys();
    ASSERT_NE(program, nullptr);
    // One press first: the window manager settles on our new window before the burst.
    TapKey(XK_F9);
    ASSERT_TRUE(WaitForMarkerLines(1));
    constexpr std::size_t kPresses = 200;
    for (std::size_t press = 0; press < kPresses; ++press) {
        TapKey(XK_F9);
    }
    ASSERT_TRUE(WaitUntil([&] { return MarkerLines().size() >= kPresses + 1; }, std::chrono::seconds(60)))
        << MarkerLines().size() - 1 << " of " << kPresses << " presses ran";
    EXPECT_TRUE(WaitUntil([&] { return test_support::ZombieChildren(program->Id()) == 0; }))
        << test_support::ZombieChildren(program->Id()) << " zombies";
}

}  // namespace
}  // namespace program_e2e
