// Hotkey records: defaults and ids, copying, the data exchange with the properties dialog,
// the list's columns and the buttons that follow the selection.
#include "app_fixture.h"

#include "platform/protocol/button_protocol.h"
#include "platform/protocol/combo_box_protocol.h"
#include "platform/protocol/hotkey_control_protocol.h"

#include <array>

namespace behaviour {
namespace {

using HotkeyRecord = AppTest;

// Three records that carry only a Name, so every other field is left to the defaults; the section
// names are the keys listed in the index.
constexpr const char* kThreeRecords =
    "[Hotkeys]\n1=113\n2=114\n3=115\n"
    "[113]\nName=One\n[114]\nName=Two\n[115]\nName=Three\n";

TEST_F(HotkeyRecord, StartsWithItsDefaultsAndTheNextId)
{
    config.WriteHotkeyFile(kThreeRecords);
    Step([&] {
        // Ids follow the list order: rows 0, 1 and 2 carry ids 0, 1 and 2.
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(Main().RecordAt(row)->id, row) << "records loaded at start-up take ids in list order";
        }
        // A freshly constructed record takes the next id, 3 after three loaded records;
        // constructing another gives 4, so each construction advances the counter.
        HotkeyDialog fresh;
        EXPECT_EQ(fresh.id, 3);
        EXPECT_EQ(fresh.enable, 1);
        EXPECT_EQ(fresh.run, 0);
        EXPECT_EQ(fresh.prompt, 0);
        EXPECT_EQ(fresh.action, "default");
        // Joining the four strings checks in one expectation that all of them start empty.
        EXPECT_EQ(fresh.name + fresh.target + fresh.parameters + fresh.startIn, "");
        EXPECT_EQ(fresh.hotkey, 0U);
        EXPECT_EQ(fresh.registered, 0);
        EXPECT_EQ(fresh.title, "Add Hotkey");
        HotkeyDialog next;
        EXPECT_EQ(next.id, 4) << "ids are never reused";

        // The caption is set before copying, to prove that CopyFrom leaves it alone while it takes
        // row 1's id, registered flag, name and hotkey.
        next.title = "Edit Hotkey";
        next.CopyFrom(*Main().RecordAt(1));
        EXPECT_EQ(next.id, 1);
        EXPECT_EQ(next.registered, 1);
        EXPECT_EQ(next.name, "Two");
        EXPECT_EQ(next.hotkey, 114U);
        EXPECT_EQ(next.title, "Edit Hotkey") << "the caption is not copied";
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

// Runs the properties dialog on a record from inside the running program: `inside` runs
// when the dialog is open, `close` ends it.
class PropertiesDialog : public AppTest {
protected:
    // The first step calls DoModal, which stays inside the dialog's own loop, so the second and
    // third steps run while the dialog is open; result is written only when DoModal returns after
    // close, and record and result must outlive RunApp because they are captured by reference.
    void RunDialog(HotkeyDialog& record, std::function<void(HWND)> inside, std::function<void(HWND)> close,
                   std::intptr_t& result)
    {
        Step([&record, &result] { result = record.DoModal(); });
        Step([this, &record, inside] { inside(record.m_hWnd); });
        Step([this, &record, close] { close(record.m_hWnd); });
    }

    // Sends a message to the dialog's child control with the given id and returns the raw result.
    static LRESULT Send(HWND dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return ::SendMessageA(::GetDlgItem(dialog, id), message, wParam, lParam);
    }
    // Reads the window text of the dialog's child control with the given id.
    static std::string Text(HWND dialog, int id) { return ::GetWindowString(::GetDlgItem(dialog, id)); }
};

TEST_F(PropertiesDialog, FillsTheControlsAndReadsThemBack)
{
    HotkeyDialog record;
    record.enable = 3;    // outside 0 to 2: shown unchecked
    // -1 is also outside 0 to 2 and is read back as 0 once the dialog opens.
    record.prompt = -1;
    // run 2 selects the combo box's third entry, index 2, as checked below.
    record.run = 2;
    record.name = "Editor";
    record.target = "/usr/bin/gedit";
    record.parameters = "\"my file.txt\"";
    record.startIn = "/tmp";
    record.action = "OP";  // selects "open", ignoring case
    // The record's 0x70071 shows in the hotkey control as 0x0771: the flags from bit 16 move into
    // the high byte of the low word, and the key 0x71 stays in the low byte.
    record.hotkey = 0x70071;
    std::intptr_t result = 0;
    RunDialog(
        record,
        [&](HWND dialog) {
            EXPECT_EQ(::GetWindowString(dialog), "Add Hotkey");
            // Box 1005 shows the enable flag; it is unchecked because 3 is out of range.
            EXPECT_EQ(Send(dialog, 1005, BM_GETCHECK), BST_UNCHECKED);
            EXPECT_EQ(record.enable, 0) << "an out-of-range flag becomes 0 as soon as the dialog opens";
            EXPECT_EQ(record.prompt, 0);
            EXPECT_EQ(Send(dialog, 1016, CB_GETCURSEL), 2);
            EXPECT_EQ(Text(dialog, 1002), "Editor");
            EXPECT_EQ(Text(dialog, 1007), "/usr/bin/gedit");
            EXPECT_EQ(Text(dialog, 1012), "\"my file.txt\"");
            EXPECT_EQ(Text(dialog, 1014), "/tmp");
            EXPECT_EQ(Text(dialog, 1010), "open");
            EXPECT_EQ(Send(dialog, 1004, HKM_GETHOTKEY), 0x0771);
            // The user changes everything.
            Send(dialog, 1005, BM_SETCHECK, BST_CHECKED);
            Send(dialog, 1017, BM_SETCHECK, BST_CHECKED);
            ::SetWindowTextA(::GetDlgItem(dialog, 1002), "Gedit");
            // Combo entry 1 is read back as run 1.
            Send(dialog, 1016, CB_SETCURSEL, 1);
            ::SetWindowTextA(::GetDlgItem(dialog, 1010), "compare");
            // 0x0471 in the control is read back as 0x40071, the same packing run in reverse.
            Send(dialog, 1004, HKM_SETHOTKEY, 0x0471);
        },
        [&](HWND dialog) { ::SendMessageA(dialog, WM_COMMAND, IDOK, 0); }, result);
    Step([&] {
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(record.enable, 1);
        EXPECT_EQ(record.prompt, 1);
        EXPECT_EQ(record.name, "Gedit");
        EXPECT_EQ(record.run, 1);
        EXPECT_EQ(record.action, "compare");
        // The parameters were not touched, and the quoted text comes back unchanged through the
        // round trip.
        EXPECT_EQ(record.parameters, "\"my file.txt\"");
        EXPECT_EQ(record.hotkey, 0x40071U);
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

// run 7 matches no combo entry, so nothing is selected (CB_ERR), and on OK the missing selection
// is saved as -1.
TEST_F(PropertiesDialog, ARunOutsideTheEntriesSelectsNoneAndIsSavedAsMinusOne)
{
    HotkeyDialog record;
    record.run = 7;
    std::intptr_t result = 0;
    RunDialog(
        record, [&](HWND dialog) { EXPECT_EQ(Send(dialog, 1016, CB_GETCURSEL), CB_ERR); },
        [&](HWND dialog) { ::SendMessageA(dialog, WM_COMMAND, IDOK, 0); }, result);
    Step([&] {
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(record.run, -1);
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

TEST_F(PropertiesDialog, AnOverLongActionIsRefusedWithTheFocusLeftInTheActionBox)
{
    HotkeyDialog record;
    std::intptr_t result = 0;
    RunDialog(
        record,
        [&](HWND dialog) {
            ::SetWindowTextA(::GetDlgItem(dialog, 1002), "Named");
            ::SetWindowTextA(::GetDlgItem(dialog, 1010), std::string(21, 'v').c_str());
        },
        [&](HWND dialog) { ::SendMessageA(dialog, WM_COMMAND, IDOK, 0); }, result);
    Step([&] {
        // The refusal shows a message box instead of closing; its text must contain "20" and its
        // icon must be the exclamation.
        ASSERT_FALSE(MessageBoxes().empty());
        EXPECT_NE(MessageBoxes().back().text.find("20"), std::string::npos) << MessageBoxes().back().text;
        EXPECT_EQ(MessageBoxes().back().type & MB_ICONMASK, MB_ICONEXCLAMATION);
        // Enter dismisses the message box and returns to the dialog.
        host.PressKey(VK_RETURN);
    });
    Step([&] {
        ASSERT_NE(record.m_hWnd, nullptr) << "the dialog stays open";
        const HWND actionBox = ::GetDlgItem(record.m_hWnd, 1010);
        HWND focus = ::GetFocus();
        // Climbs from the focused window through its parents, because the focus may sit in a child
        // window of the action box rather than on the box itself.
        while (focus != nullptr && focus != actionBox) {
            focus = ::GetParent(focus);
        }
        EXPECT_EQ(focus, actionBox);
        // The name took its typed value before the action failed its check, and the action kept
        // its over-long text too, so the refusal rolls nothing back.
        EXPECT_EQ(record.name, "Named") << "the steps before the refused one took their values";
        EXPECT_EQ(record.action, std::string(21, 'v'));
        host.PressKey(VK_ESCAPE);
    });
    Step([&] {
        // The first Escape cancelled the dialog, so DoModal returned IDCANCEL; this Escape ends
        // the program.
        EXPECT_EQ(result, IDCANCEL);
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

using ListColumns = AppTest;

TEST_F(ListColumns, TakeTheirWidthsFromTheProfileAndSaveThemAsTheyAre)
{
    Step([&] {
        // Column widths when the settings hold none, in column order.
        const std::array<int, 9> defaults{120, 120, 200, 80, 80, 200, 100, 100, 60};
        ASSERT_EQ(Main().m_list.GetColumnCount(), 9);
        for (int column = 0; column < 9; ++column) {
            EXPECT_EQ(Main().m_list.GetColumnWidth(column), defaults[static_cast<std::size_t>(column)]);
        }
        // A width of 3 is set during the run; after RunApp the settings must hold "Name=3", saved
        // as it was set.
        Main().m_list.SetColumnWidth(0, 3);
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
    EXPECT_NE(config.ReadSettings().find("Name=3\n"), std::string::npos) << config.ReadSettings();

    // On reading, widths below 10 (3, 5, 0 and -4) come out as 10 and 10 stays 10; column 5 has no
    // key and keeps its default of 200.
    config.WriteSettings("[Settings]\nName=3\nHotkey=5\nTarget=0\nAction=-4\nParameters=10\n");
    Step([&] {
        for (int column = 0; column < 5; ++column) {
            EXPECT_EQ(Main().m_list.GetColumnWidth(column), 10);
        }
        EXPECT_EQ(Main().m_list.GetColumnWidth(5), 200);
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

TEST_F(ListColumns, ShowARecordsTextsWithDashesForEmptyParametersAndStartIn)
{
    // The first record fills every field; the second has only Name and Run=3, so the others come
    // from the defaults.
    config.WriteHotkeyFile(
        "[Hotkeys]\n1=458865\n2=118\n"
        "[458865]\nName=All\nTarget=/bin/ls\nParameters=-l\nStartIn=/tmp\nAction=open\nRun=2\nPrompt=2\nEnable=0\n"
        "[118]\nName=Seven\nRun=3\n");
    Step([&] {
        const HotkeyListCtrl& list = Main().m_list;
        // In the first row Run=2 reads "Maximized", Prompt=2 reads "Yes" and Enable=0 reads "No";
        // in the second row Run=3 reads "Normal window", the missing Action reads "default", and
        // an empty target stays empty while empty parameters and start-in show "-".
        const std::array<const char*, 9> first{"All", "Ctrl + Shift + Alt + F2", "/bin/ls", "open", "-l",
                                               "/tmp", "Maximized", "Yes", "No"};
        const std::array<const char*, 9> second{"Seven", "F7", "", "default", "-", "-", "Normal window", "No", "Yes"};
        for (int column = 0; column < 9; ++column) {
            EXPECT_EQ(list.GetItemText(0, column), first[static_cast<std::size_t>(column)]);
            EXPECT_EQ(list.GetItemText(1, column), second[static_cast<std::size_t>(column)]);
        }
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

using Buttons = AppTest;

TEST_F(Buttons, FollowTheSelection)
{
    // The four flags are the expected states of buttons 1001 to 1004 in that order.
    struct Case {
        const char* name;
        std::vector<int> selected;
        bool edit, remove, up, down;
    };
    // Edit needs exactly one selected row and Delete needs at least one; Up and Down need exactly
    // one row that is not at that end, so with two rows selected both are off.
    const Case cases[] = {
        {"first of three", {0}, true, true, false, true},
        {"middle of three", {1}, true, true, true, true},
        {"last of three", {2}, true, true, true, false},
        {"two selected", {0, 2}, false, true, false, false},
        {"none selected", {}, false, false, false, false},
    };
    config.WriteHotkeyFile(kThreeRecords);
    Step([&] {
        auto enabled = [&](int id) { return ::IsWindowEnabled(::GetDlgItem(MainHandle(), id)) != FALSE; };
        for (const Case& testCase : cases) {
            SCOPED_TRACE(testCase.name);
            // Each case starts from no selection, so the rows selected by one case do not carry
            // into the next.
            Main().m_list.ClearSelection();
            for (const int row : testCase.selected) {
                Main().m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
            }
            EXPECT_EQ(enabled(1001), testCase.edit);
            EXPECT_EQ(enabled(1002), testCase.remove);
            EXPECT_EQ(enabled(1003), testCase.up);
            EXPECT_EQ(enabled(1004), testCase.down);
            // Add stays enabled whatever the selection.
            EXPECT_TRUE(enabled(IDOK));
        }
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

TEST_F(Buttons, OneSelectedRowOfOneAndAnEmptyList)
{
    config.WriteHotkeyFile("[Hotkeys]\n1=113\n[113]\nName=Only\n");
    Step([&] {
        auto enabled = [&](int id) { return ::IsWindowEnabled(::GetDlgItem(MainHandle(), id)) != FALSE; };
        EXPECT_TRUE(enabled(1001));
        EXPECT_TRUE(enabled(1002));
        EXPECT_FALSE(enabled(1003));
        EXPECT_FALSE(enabled(1004));
        // Emptying the list disables the four and hands the focus to "&Add...".
        Main().ReleaseAll();
        Main().UpdateButtons();
        for (const int id : {1001, 1002, 1003, 1004}) {
            EXPECT_FALSE(enabled(id)) << id;
        }
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(MainHandle(), IDOK));
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

}  // namespace
}  // namespace behaviour
