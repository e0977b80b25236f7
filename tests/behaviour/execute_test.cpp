// Running events: a pressed combination or the Run command opens each record's target with
// its verb, parameters, start folder and start state; a prompting record asks first; a failed
// launch is said in words.
#include "app_fixture.h"

#include "events/execute.h"
#include "platform/protocol/message_box_protocol.h"
#include "res/resource_ids.h"

namespace behaviour {
namespace {

using platform::LaunchWindowState;
using Execute = AppTest;

// Only the exact lowercase "default" drops the verb; other spellings and a quoted value with a
// leading space are passed on as written. Run 0, 1 and 2 give the three start states, while -1 and
// 7 give a normal window.
TEST_F(Execute, VerbsStartStatesAndTextsReachTheDesktopAsStored)
{
    const struct {
        const char* action;
        const char* run;
        std::optional<std::string> verb;
        LaunchWindowState state;
    } cases[] = {
        {"default", "0", std::nullopt, LaunchWindowState::Normal},
        {"Default", "1", "Default", LaunchWindowState::Minimized},
        {"\" default\"", "2", " default", LaunchWindowState::Maximized},
        {"open", "-1", "open", LaunchWindowState::Normal},
        {"frobnicate", "7", "frobnicate", LaunchWindowState::Normal},
    };
    // Row r is index entry r+1 pointing at section 'A'+r, so sections 65 to 69 are named by the
    // key codes that PressHotkey sends with no modifiers.
    std::string index = "[Hotkeys]\n";
    std::string sections;
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        const int value = 'A' + static_cast<int>(row);
        index += std::to_string(row + 1) + "=" + std::to_string(value) + "\n";
        sections += "[" + std::to_string(value) + "]\nTarget=/bin/t" + std::to_string(row) + "\nAction=" +
                    cases[row].action + "\nRun=" + cases[row].run + "\n";
    }
    // This second [65] section adds Parameters and StartIn to the record of the first row; the
    // checks on launch 0 below depend on it.
    sections += "[65]\nParameters=-v \"two words\"\nStartIn=/tmp\n";
    config.WriteHotkeyFile(index + sections);
    Step([&] {
        for (std::size_t row = 0; row < std::size(cases); ++row) {
            // PressHotkey answers true only for a combination that is registered, so a record that
            // failed to load stops the test here.
            ASSERT_TRUE(screen.PressHotkey(0, 'A' + static_cast<UINT>(row)));
        }
    });
    Step([&] { host.PressKey(VK_ESCAPE); });
    RunApp();

    // The launches come in the order of the presses, one for each row.
    ASSERT_EQ(host.Launches().size(), std::size(cases));
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        const platform::LaunchRequest& launch = host.Launches()[row];
        EXPECT_EQ(launch.target, "/bin/t" + std::to_string(row));
        EXPECT_EQ(launch.verb, cases[row].verb) << cases[row].action;
        EXPECT_EQ(launch.windowState, cases[row].state) << "Run=" << cases[row].run;
    }
    EXPECT_EQ(host.Launches()[0].parameters, "-v \"two words\"") << "parameters are passed as they are stored";
    EXPECT_EQ(host.Launches()[0].directory, "/tmp");
    // A record without Parameters or StartIn still passes empty strings, not missing values.
    EXPECT_EQ(host.Launches()[1].parameters, "") << "empty texts, not nothing";
    EXPECT_EQ(host.Launches()[1].directory, "");
    EXPECT_TRUE(MessageBoxes().empty());
}

// Only four of these launch results show a message box, each preceded by an exclamation beep; the
// other three launch and stay silent.
TEST_F(Execute, AFailureIsSaidAfterTheBeepAndSomeAreNotSaid)
{
    const struct {
        int result;
        const char* text;  // nullptr: nothing is shown
    } cases[] = {
        {2, "The specified file or target was not found."},
        {3, "The specified path was not found."},
        {31, "There is no application associated with the given filename extension."},
        {0, "The operating system is out of memory or resources."},
        {5, nullptr},
        {1, nullptr},
        {33, nullptr},
    };
    config.WriteHotkeyFile("[Hotkeys]\n1=69\n[69]\nTarget=/missing\n");
    for (const auto& testCase : cases) {
        // The step keeps a reference to an element of cases, which lives until RunApp has
        // returned, so it is still valid when the step runs later.
        Step([&] {
            host.SetLaunchResult(testCase.result);
            screen.PressHotkey(0, 'E');
        });
        // The dialog step is queued only for a result that shows a box; otherwise the next press
        // follows in the next step.
        if (testCase.text != nullptr) {
            Step([&] {
                const HWND box = OpenWindow("Execute Error");
                ASSERT_NE(box, nullptr) << testCase.result;
                EXPECT_EQ(MessageBoxes().back().text, testCase.text);
                EXPECT_EQ(MessageBoxes().back().type, MB_OK | MB_ICONEXCLAMATION);
                EXPECT_EQ(host.Beeps().back(), MB_ICONEXCLAMATION);
                host.PressKey(VK_RETURN);
            });
        }
    }
    Step([&] { host.PressKey(VK_ESCAPE); });
    RunApp();
    EXPECT_EQ(host.Launches().size(), std::size(cases));
    // One box and one beep for each case whose text is not null.
    EXPECT_EQ(MessageBoxes().size(), 4U);
    EXPECT_EQ(host.Beeps().size(), 4U);
}

TEST_F(Execute, ADisabledRecordIgnoresItsKeyButRunsFromTheRunCommand)
{
    config.WriteHotkeyFile("[Hotkeys]\n1=69\n[69]\nTarget=/bin/off\nEnable=0\n");
    Step([&] {
        // The combination stays registered while the record is disabled; the press is taken but
        // nothing is launched.
        EXPECT_TRUE(screen.PressHotkey(0, 'E')) << "a disabled record still holds its combination";
    });
    Step([&] {
        EXPECT_TRUE(host.Launches().empty());
        // SendMessage handles the command before it returns, so the launch can be checked within
        // the same step.
        Main().SendMessage(WM_COMMAND, IDC_RUN, 0);
        ASSERT_EQ(host.Launches().size(), 1U);
        EXPECT_EQ(host.Launches()[0].target, "/bin/off");
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

TEST_F(Execute, EveryEnabledRecordWithTheIdRunsInListOrder)
{
    config.WriteHotkeyFile("[Hotkeys]\n1=69\n2=70\n3=71\n[69]\nTarget=/bin/first\n[70]\nTarget=/bin/second\n"
                           "[71]\nTarget=/bin/third\nEnable=0\n");
    Step([&] {
        // Records share an id when one is copied from another.
        Main().RecordAt(0)->id = Main().RecordAt(1)->id;
        Main().RecordAt(2)->id = Main().RecordAt(1)->id;
        screen.PressHotkey(0, 'F');
    });
    Step([&] { host.PressKey(VK_ESCAPE); });
    RunApp();
    ASSERT_EQ(host.Launches().size(), 2U);
    EXPECT_EQ(host.Launches()[0].target, "/bin/first");
    EXPECT_EQ(host.Launches()[1].target, "/bin/second");
}

// The prompt: the input dialog shows the record's values, its changes serve one run only.
class PromptedRun : public AppTest {
protected:
    // Run=2 and Prompt=1 make every press open the Input dialog filled with the record's values.
    static constexpr const char* kFile = "[Hotkeys]\n1=69\n[69]\nName=Notes\nTarget=/doc/notes.txt\nAction=edit\n"
                                         "Parameters=-n\nStartIn=/doc\nRun=2\nPrompt=1\n";

    HWND Input() { return OpenWindow("Input"); }
    [[nodiscard]] std::string Text(int id) { return ::GetWindowString(GetDlgItem(Input(), id)); }
    // Replaces a box's text as a user does: its label's access key selects it all, then typing.
    void Retype(UINT accessKey, const std::string& text)
    {
        // Alt with a label's access key moves the focus to its box with the text selected, so
        // typing or Delete replaces all of it.
        host.PressKey(accessKey, {VK_MENU});
        if (text.empty()) {
            host.PressKey(VK_DELETE);
        } else {
            host.Type(text);
        }
    }
};

TEST_F(PromptedRun, ShowsTheRecordAndRunsWhatWasConfirmedOnceLeavingRecordAndFileAlone)
{
    config.WriteHotkeyFile(kFile);
    Step([&] { screen.PressHotkey(0, 'E'); });
    Step([&] {
        ASSERT_NE(Input(), nullptr);
        EXPECT_EQ(GetFocus(), GetDlgItem(Input(), IDC_INPUT_TARGET)) << "the focus starts in the Target box";
        EXPECT_EQ(Text(IDC_INPUT_NAME), "Notes");
        EXPECT_EQ(Text(IDC_INPUT_TARGET), "/doc/notes.txt");
        EXPECT_EQ(Text(IDC_INPUT_ACTION), "edit");
        EXPECT_EQ(Text(IDC_INPUT_RUN), "Maximized");
        Retype('T', "/doc/other.txt");
        Retype('A', "print");
    });
    Step([&] { host.PressKey(VK_RETURN); });
    Step([&] {
        EXPECT_EQ(Input(), nullptr);
        ASSERT_EQ(host.Launches().size(), 1U);
        const platform::LaunchRequest& launch = host.Launches()[0];
        EXPECT_EQ(launch.target, "/doc/other.txt");
        EXPECT_EQ(launch.verb, "print");
        EXPECT_EQ(launch.parameters, "-n");
        EXPECT_EQ(launch.directory, "/doc");
        EXPECT_EQ(launch.windowState, LaunchWindowState::Maximized);
        // The edited Target and Action served this run only; the record keeps its own values.
        EXPECT_EQ(Main().RecordAt(0)->target, "/doc/notes.txt");
        EXPECT_EQ(Main().RecordAt(0)->action, "edit");
        screen.PressHotkey(0, 'E');
    });
    Step([&] {
        ASSERT_NE(Input(), nullptr);
        EXPECT_EQ(Text(IDC_INPUT_TARGET), "/doc/notes.txt") << "the next prompt starts from the record again";
        host.PressKey(VK_ESCAPE);
    });
    Step([&] {
        EXPECT_EQ(Input(), nullptr);
        EXPECT_EQ(host.Launches().size(), 1U) << "a cancelled prompt runs nothing";
        EXPECT_TRUE(MessageBoxes().empty()) << "and says nothing";
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
    // The hotkey file still holds the record's original Target and Action after the program has
    // closed.
    EXPECT_NE(config.ReadHotkeyFile().find("Target=/doc/notes.txt\nAction=edit\n"), std::string::npos)
        << config.ReadHotkeyFile();
}

TEST_F(PromptedRun, AnEmptyTargetIsRefusedWithTheDialogKeptOpen)
{
    config.WriteHotkeyFile(kFile);
    Step([&] { screen.PressHotkey(0, 'E'); });
    Step([&] {
        // Clearing Target and confirming must show the error, keep the dialog open and launch
        // nothing.
        Retype('T', "");
        host.PressKey(VK_RETURN);
    });
    Step([&] {
        ASSERT_NE(OpenWindow("No Target Error"), nullptr);
        EXPECT_EQ(MessageBoxes().back().text, "Please specify a target.");
        EXPECT_EQ(host.Beeps().back(), MB_ICONEXCLAMATION);
        host.PressKey(VK_RETURN);
    });
    Step([&] {
        ASSERT_NE(Input(), nullptr);
        EXPECT_EQ(GetFocus(), GetDlgItem(Input(), IDC_INPUT_TARGET));
        EXPECT_TRUE(host.Launches().empty());
        host.PressKey(VK_ESCAPE);
    });
    Step([&] { host.PressKey(VK_ESCAPE); });
    RunApp();
}

TEST_F(PromptedRun, AStartStateOutsideTheListRunsAsANormalWindow)
{
    // Run=7 matches no entry of the start-state list, so the box stays empty and the launch falls
    // back to a normal window.
    config.WriteHotkeyFile("[Hotkeys]\n1=69\n[69]\nTarget=/bin/x\nRun=7\nPrompt=1\n");
    Step([&] { screen.PressHotkey(0, 'E'); });
    Step([&] {
        EXPECT_EQ(Text(IDC_INPUT_RUN), "") << "no entry is chosen";
        host.PressKey(VK_RETURN);
    });
    Step([&] { host.PressKey(VK_ESCAPE); });
    RunApp();
    ASSERT_EQ(host.Launches().size(), 1U);
    EXPECT_EQ(host.Launches()[0].windowState, LaunchWindowState::Normal);
}

TEST_F(PromptedRun, APressWhileTheDialogIsOpenOpensASecondOne)
{
    config.WriteHotkeyFile(kFile);
    Step([&] { screen.PressHotkey(0, 'E'); });
    Step([&] { screen.PressHotkey(0, 'E'); });
    Step([&] {
        int inputs = 0;
        for (const platform::HeadlessSurface* surface : screen.Surfaces()) {
            inputs += surface->title == "Input" ? 1 : 0;
        }
        EXPECT_EQ(inputs, 2);
        // Return confirms the newer dialog, which has the focus; the older one stays open until
        // its own Return.
        host.PressKey(VK_RETURN);
    });
    Step([&] {
        EXPECT_EQ(host.Launches().size(), 1U);
        ASSERT_NE(Input(), nullptr) << "the first dialog waits on";
        host.PressKey(VK_RETURN);
    });
    Step([&] {
        EXPECT_EQ(host.Launches().size(), 2U);
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

TEST_F(Execute, TextThatCannotBePassedOnIsRefusedInWords)
{
    // A target with this byte is refused with an error box in words, and no launch is made.
    config.WriteHotkeyFile("[Hotkeys]\n1=69\n[69]\nTarget=/bin/caf\xE9\n");
    Step([&] { screen.PressHotkey(0, 'E'); });
    Step([&] {
        ASSERT_NE(OpenWindow("Execute Error"), nullptr);
        EXPECT_NE(MessageBoxes().back().text.find("cannot be passed on"), std::string::npos);
        host.PressKey(VK_RETURN);
    });
    Step([&] { host.PressKey(VK_ESCAPE); });
    RunApp();
    EXPECT_TRUE(host.Launches().empty());
}

}  // namespace
}  // namespace behaviour
