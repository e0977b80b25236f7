// The end of the session at a bad moment: a termination signal while a start-up error box
// waits, or while the hotkey file cannot be written. Nothing is lost, and nothing waits for
// a user who is no longer there.
#include "program_fixture.h"

#include <X11/keysym.h>

#include <csignal>

namespace program_e2e {
namespace {

using ProgramSessionTest = ProgramFixture;

TEST_F(ProgramSessionTest, EndingDuringAStartUpErrorBoxKeepsEveryIndexEntry)
{
    // Another program holds Ctrl+Alt+N, the second of four.
    ASSERT_TRUE(m_client->GrabKey(XKeysymToKeycode(m_client->XDisplay(), XK_n), ControlMask | Mod1Mask));
    m_config.WriteHotkeyFile("[Hotkeys]\n1=262257\n2=393294\n3=118\n4=119\n");
    ProgramProcess* program = StartProgram();
    ASSERT_NE(program, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return m_view->WindowsTitled("Register Hotkey Error").size() == 1; }))
        << "no \"Register Hotkey Error\" window";

    ASSERT_TRUE(program->Signal(SIGTERM));
    EXPECT_EQ(ExitStatus(*program), 0);
    const std::string after = m_config.ReadHotkeyFile();
    EXPECT_EQ(SectionLines(after, "Hotkeys"), (std::vector<std::string>{"1=262257", "2=393294", "3=118", "4=119"}))
        << after;
}

TEST_F(ProgramSessionTest, AnUnwritableHotkeyFileAtTheEndIsReportedOnStandardErrorWithoutWaiting)
{
    // A folder where the file should be: nobody, root included, can replace it.
    std::filesystem::create_directories(m_config.HotkeyFile());
    ProgramProcess* program = StartProgram();
    ASSERT_NE(program, nullptr);
    ASSERT_NE(WaitForMainWindow(), 0u);

    ASSERT_TRUE(program->Signal(SIGTERM));
    EXPECT_TRUE(program->WaitForExit(std::chrono::seconds(3)).has_value()) << "it waits for someone";
    EXPECT_TRUE(m_view->WindowsTitled("Save Hotkeys Error").empty());
    const std::string log = test_support::ReadText(LogFile());
    EXPECT_NE(log.find("Unable to save the hotkeys to " + m_config.HotkeyFile().string()), std::string::npos) << log;
}

}  // namespace
}  // namespace program_e2e
