// The list commands driven as a user would: Add (Enter, the button), Duplicate (Ctrl held),
// Edit (the button, a double-click), Delete (the button, the Delete key) with its question,
// Up and Down. After each command the file, the rows and the grabs agree.
#include "list_fixture.h"

#include "platform/protocol/hotkey_control_protocol.h"
#include "platform/protocol/message_box_protocol.h"

namespace behaviour {
namespace {

using ListCommands = ListTest;

constexpr UINT kF9 = VK_F1 + 8;
constexpr DWORD kCtrlF9 = (0x02 << 16) | kF9;

TEST_F(ListCommands, AddAppendsTheNewRecordSelectedAndCancelChangesNothing)
{
    config.WriteHotkeyFile(RecordsFile({"one", "two"}));
    const std::string before = config.ReadHotkeyFile();
    Step([&] { Press(VK_RETURN); });
    Step([&] {
        ASSERT_NE(Dialog("Add Hotkey"), nullptr) << "Enter is the Add button";
        Fill(Dialog("Add Hotkey"), "nine", kF9, {VK_CONTROL}, "/bin/nine");
    });
    Step([&] { Press(VK_ESCAPE); });
    Step([&] {
        EXPECT_EQ(Dialog("Add Hotkey"), nullptr);
        EXPECT_EQ(Names(), (std::vector<std::string>{"one", "two"}));
        EXPECT_FALSE(screen.IsHotkeyGrabbed(MOD_CONTROL, kF9));
        EXPECT_EQ(config.ReadHotkeyFile(), before) << "a cancelled Add writes nothing";
        ExpectAgreement("after a cancelled Add");
        Click(IDOK);
    });
    Step([&] { Fill(Dialog("Add Hotkey"), "nine", kF9, {VK_CONTROL}, "/bin/nine"); });
    Step([&] { Press(VK_RETURN); });
    Step([&] {
        EXPECT_EQ(Names(), (std::vector<std::string>{"one", "two", "nine"}));
        EXPECT_EQ(SelectedRows(), std::vector<int>{2}) << "only the new row is selected";
        EXPECT_EQ(FocusedRow(), 2);
        EXPECT_EQ(Main().RecordAt(2)->hotkey, kCtrlF9);
        EXPECT_NE(Main().RecordAt(2)->id, Main().RecordAt(1)->id + 1) << "the row was read back into a new record";
        ExpectAgreement("after Add");
        EXPECT_TRUE(screen.PressHotkey(MOD_CONTROL, kF9));
    });
    Step([&] {
        ASSERT_EQ(host.Launches().size(), 1U);
        EXPECT_EQ(host.Launches()[0].target, "/bin/nine");
        Press(VK_ESCAPE);
    });
    RunApp();
}

TEST_F(ListCommands, CtrlWithAddDuplicatesTheSelectedRecordWithAnEmptyHotkeyBox)
{
    struct Case {
        const char* name;
        std::vector<int> selected;
        const char* shownName;  // in the dialog's Name box
        const char* shownTarget;
        UINT key;  // pressed with Ctrl into the empty Hotkey box
    };
    const Case cases[] = {
        {"with no selected row it is Add", {}, "", "", kF9},
        {"the selected row is copied", {1}, "two", "/bin/two", VK_F10},
    };
    config.WriteHotkeyFile(RecordsFile({"one", "two"}));
    int rows = 2;
    for (const Case& testCase : cases) {
        Step([&] {
            SelectRows(testCase.selected);
            host.KeyDown(VK_CONTROL);
            Click(IDOK);
        });
        Step([&] {
            SCOPED_TRACE(testCase.name);
            host.KeyUp(VK_CONTROL);
            const HWND dialog = Dialog("Add Hotkey");
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(TextOf(IDC_NAME, dialog), testCase.shownName);
            EXPECT_EQ(TextOf(IDC_TARGET, dialog), testCase.shownTarget);
            EXPECT_EQ(::SendMessageA(Item(IDC_HOTKEY, dialog), HKM_GETHOTKEY, 0, 0), 0);
            const bool blank = testCase.selected.empty();
            Fill(dialog, blank ? "blank" : "", testCase.key, {VK_CONTROL}, blank ? "/bin/blank" : "");
        });
        Step([&] { Press(VK_RETURN); });
        Step([&, &testCase = testCase] {
            SCOPED_TRACE(testCase.name);
            ASSERT_EQ(Rows(), ++rows);
            const HotkeyDialog& added = *Main().RecordAt(rows - 1);
            EXPECT_EQ(added.hotkey, (0x02U << 16) | testCase.key);
            EXPECT_EQ(added.target, testCase.selected.empty() ? "/bin/blank" : "/bin/two");
            EXPECT_EQ(Main().RecordAt(1)->hotkey, (0x02U << 16) | (VK_F1 + 1)) << "the copied row keeps its key";
            ExpectAgreement(testCase.name);
        });
    }
    Step([&] { Press(VK_ESCAPE); });
    RunApp();
}

}  // namespace
}  // namespace behaviour
