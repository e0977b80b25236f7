// Filling the list: the columns' widths and texts, and the buttons that follow the selection.
#include "app_fixture.h"

#include <array>

namespace behaviour {
namespace {

// Three records in index order One, Two, Three, each section holding only a Name; the Buttons
// cases pick rows by their position among these three.
constexpr const char* kThreeRecords =
    "[Hotkeys]\n1=113\n2=114\n3=115\n"
    "[113]\nName=One\n[114]\nName=Two\n[115]\nName=Three\n";

using ListColumns = AppTest;

TEST_F(ListColumns, TakeTheirWidthsFromTheProfileAndSaveThemAsTheyAre)
{
    Step([&] {
        // The nine columns' widths when the profile names none of them.
        const std::array<int, 9> defaults{120, 120, 200, 80, 80, 200, 100, 100, 60};
        ASSERT_EQ(Main().m_list.GetColumnCount(), 9);
        for (int column = 0; column < 9; ++column) {
            EXPECT_EQ(Main().m_list.GetColumnWidth(column), defaults[static_cast<std::size_t>(column)]);
        }
        // The user drags the first column's right edge nearly to the list's left side.
        RECT firstRow{};
        Main().m_list.GetItemRect(0, &firstRow, LVIR_BOUNDS);
        // Half of the first row's top falls inside the header above it, so the drag starts on the
        // header at x = 120, the first column's right edge at its default width.
        const int headerMiddle = firstRow.top / 2;
        Drag(Main().m_list.m_hWnd, {120, headerMiddle}, {3, headerMiddle});
    });
    Step([&] {
        // The dragged width of 3 is kept as it is.
        EXPECT_EQ(Main().m_list.GetColumnWidth(0), 3);
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
    // Once the run has ended, the first column's width is found in the settings file under the key
    // Name, with the dragged value 3.
    EXPECT_NE(config.ReadSettings().find("Name=3\n"), std::string::npos) << config.ReadSettings();

    // The profile gives the first five columns 3, 5, 0, -4 and 10, and each of them must show as
    // 10; the sixth column is absent from the profile and keeps its default of 200.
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
    config.WriteHotkeyFile(
        "[Hotkeys]\n1=458865\n2=118\n"
        "[458865]\nName=All\nTarget=/bin/ls\nParameters=-l\nStartIn=/tmp\nAction=open\nRun=2\nPrompt=2\nEnable=0\n"
        "[118]\nName=Seven\nRun=3\n");
    Step([&] {
        const HotkeyListCtrl& list = Main().m_list;
        const std::array<const char*, 9> first{"All", "Ctrl + Shift + Alt + F2", "/bin/ls", "open", "-l",
                                               "/tmp", "Maximized", "Yes", "No"};
        // The second record has no Target, so its Target column is empty, while its missing
        // Parameters and StartIn show as "-" and its missing Action shows as "default".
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
    struct Case {
        const char* name;
        std::vector<int> selected;
        bool edit, remove, up, down;
    };
    // Each case lists the rows that end up selected and whether Edit, Delete, Up and Down are then
    // enabled.
    const Case cases[] = {
        {"first of three", {0}, true, true, false, true},
        {"middle of three", {1}, true, true, true, true},
        {"last of three", {2}, true, true, true, false},
        {"two selected", {0, 2}, false, true, false, false},
        {"none selected", {}, false, false, false, false},
    };
    config.WriteHotkeyFile(kThreeRecords);
    // The plain click at the start of each case replaces the selection the previous case left
    // behind.
    for (const Case& testCase : cases) {
        Step([&] {
            // A plain click selects one row; Ctrl+click adds a row or takes a selected one away.
            ClickRow(testCase.selected.empty() ? 0 : testCase.selected.front());
            for (std::size_t index = 1; index < testCase.selected.size(); ++index) {
                ClickRow(testCase.selected[index], {VK_CONTROL});
            }
            // For "none selected", row 0 is clicked and then Ctrl+clicked, which leaves no row
            // selected.
            if (testCase.selected.empty()) {
                ClickRow(0, {VK_CONTROL});
            }
        });
        Step([&] {
            SCOPED_TRACE(testCase.name);
            EXPECT_EQ(Main().m_list.GetSelectedCount(), testCase.selected.size());
            EXPECT_EQ(IsEnabled(IDC_EDIT), testCase.edit);
            EXPECT_EQ(IsEnabled(IDC_DELETE), testCase.remove);
            EXPECT_EQ(IsEnabled(IDC_UP), testCase.up);
            EXPECT_EQ(IsEnabled(IDC_DOWN), testCase.down);
            // OK stays enabled in every case.
            EXPECT_TRUE(IsEnabled(IDOK));
        });
    }
    // A last Escape ends the run after all the cases.
    Step([&] { host.PressKey(VK_ESCAPE); });
    RunApp();
}

TEST_F(Buttons, OneSelectedRowOfOneAndAnEmptyList)
{
    config.WriteHotkeyFile("[Hotkeys]\n1=113\n[113]\nName=Only\n");
    Step([&] {
        EXPECT_TRUE(IsEnabled(IDC_EDIT));
        EXPECT_TRUE(IsEnabled(IDC_DELETE));
        EXPECT_FALSE(IsEnabled(IDC_UP));
        EXPECT_FALSE(IsEnabled(IDC_DOWN));
        // Emptying the list disables the four and hands the focus to "&Add...".
        Main().ReleaseAll();
        // The four buttons are checked only after UpdateButtons has run on the emptied list.
        Main().UpdateButtons();
        for (const int id : {IDC_EDIT, IDC_DELETE, IDC_UP, IDC_DOWN}) {
            EXPECT_FALSE(IsEnabled(id)) << id;
        }
        EXPECT_EQ(::GetFocus(), Item(IDOK));
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

}  // namespace
}  // namespace behaviour
