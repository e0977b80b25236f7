// The list commands driven as a user would: Add (Enter, the button), Duplicate (Ctrl held),
// Edit (the button, a double-click), Delete (the button, the Delete key) with its question,
// Up and Down. After each command the file, the rows and the grabs agree.
#include "list_fixture.h"

#include "platform/protocol/hotkey_control_protocol.h"
#include "platform/protocol/message_box_protocol.h"

namespace behaviour {
namespace {

using ListCommands = ListTest;

// The function-key codes run in order, so F9 is VK_F1 + 8.
constexpr UINT kF9 = VK_F1 + 8;
// Flags go from bit 16 up and the key in the low word, the form used for the stored hotkey and the
// section name; 0x02 is the flag the tests pair with MOD_CONTROL, giving (0x02 << 16) | (0x70 + 8)
// = 131192.
constexpr DWORD kCtrlF9 = (0x02 << 16) | kF9;

TEST_F(ListCommands, AddAppendsTheNewRecordSelectedAndCancelChangesNothing)
{
    config.WriteHotkeyFile(RecordsFile({"one", "two"}));
    // Taken before any command, so a cancelled Add can be compared with the file byte for byte.
    const std::string before = config.ReadHotkeyFile();
    Step([&] { Press(VK_RETURN); });
    Step([&] {
        ASSERT_NE(Dialog("Add Hotkey"), nullptr) << "Enter is the Add button";
        Fill(Dialog("Add Hotkey"), "nine", kF9, {VK_CONTROL}, "/bin/nine");
    });
    // Escape cancels the Add dialog with the fields filled in.
    Step([&] { Press(VK_ESCAPE); });
    Step([&] {
        EXPECT_EQ(Dialog("Add Hotkey"), nullptr);
        EXPECT_EQ(Names(), (std::vector<std::string>{"one", "two"}));
        // The combination typed into the cancelled dialog must not be grabbed.
        EXPECT_FALSE(screen.IsHotkeyGrabbed(MOD_CONTROL, kF9));
        EXPECT_EQ(config.ReadHotkeyFile(), before) << "a cancelled Add writes nothing";
        ExpectAgreement("after a cancelled Add");
        // IDOK is the main window's Add button, the one Enter also presses.
        Click(IDOK);
    });
    Step([&] { Fill(Dialog("Add Hotkey"), "nine", kF9, {VK_CONTROL}, "/bin/nine"); });
    Step([&] { Press(VK_RETURN); });
    Step([&] {
        EXPECT_EQ(Names(), (std::vector<std::string>{"one", "two", "nine"}));
        EXPECT_EQ(SelectedRows(), std::vector<int>{2}) << "only the new row is selected";
        EXPECT_EQ(FocusedRow(), 2);
        EXPECT_EQ(Main().RecordAt(2)->hotkey, kCtrlF9);
        // Each construction takes the next id, so the record read back after the dialog's own
        // record has an id beyond row 1's id + 1.
        EXPECT_NE(Main().RecordAt(2)->id, Main().RecordAt(1)->id + 1) << "the row was read back into a new record";
        ExpectAgreement("after Add");
        // Pressing the grabbed combination must launch the new row's target, which the next step
        // checks.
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
    // One Ctrl+Add per case: the selection before it, and the texts the dialog must show.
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
            // Ctrl is held through the click so the command sees it down and turns Add into
            // Duplicate; it is released only after the dialog is open.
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
            // The hotkey control reads 0 even for a copy, so a combination must always be entered
            // anew.
            EXPECT_EQ(::SendMessageA(Item(IDC_HOTKEY, dialog), HKM_GETHOTKEY, 0, 0), 0);
            const bool blank = testCase.selected.empty();
            // A blank Add gets a typed name and target; the copy gets empty strings, and the check
            // below expects its target to be the copied "/bin/two".
            Fill(dialog, blank ? "blank" : "", testCase.key, {VK_CONTROL}, blank ? "/bin/blank" : "");
        });
        Step([&] { Press(VK_RETURN); });
        // The init-capture binds straight to the array element, which lives until the end of the
        // test body, after the loop has ended.
        Step([&, &testCase = testCase] {
            SCOPED_TRACE(testCase.name);
            // Each case appends one row, so the count goes 2 to 3, then to 4.
            ASSERT_EQ(Rows(), ++rows);
            const HotkeyDialog& added = *Main().RecordAt(rows - 1);
            EXPECT_EQ(added.hotkey, (0x02U << 16) | testCase.key);
            EXPECT_EQ(added.target, testCase.selected.empty() ? "/bin/blank" : "/bin/two");
            // Row 1 keeps (0x02 << 16) | (VK_F1 + 1), its Ctrl+F2; duplicating it does not take
            // its key away.
            EXPECT_EQ(Main().RecordAt(1)->hotkey, (0x02U << 16) | (VK_F1 + 1)) << "the copied row keeps its key";
            ExpectAgreement(testCase.name);
        });
    }
    Step([&] { Press(VK_ESCAPE); });
    RunApp();
}

TEST_F(ListCommands, EditMovesTheSectionAndTheIndexEntryToTheNewCombination)
{
    config.WriteHotkeyFile(RecordsFile({"one", "two", "three"}));
    // Row 1's section name before the edit: (0x02 << 16) | (VK_F1 + 1) = 131185.
    const std::string oldSection = std::to_string((0x02 << 16) | (VK_F1 + 1));
    int id = -1;
    Step([&] {
        ClickRow(1);
        id = Main().RecordAt(1)->id;
        Click(IDC_EDIT);
    });
    Step([&] {
        const HWND dialog = Dialog("Edit Hotkey");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(TextOf(IDC_NAME, dialog), "two");
        EXPECT_FALSE(screen.IsHotkeyGrabbed(MOD_CONTROL, VK_F1 + 1)) << "free while the dialog is open";
        Fill(dialog, "renamed", kF9, {VK_CONTROL}, "");
    });
    Step([&] { Press(VK_RETURN); });
    Step([&] {
        EXPECT_EQ(Names(), (std::vector<std::string>{"one", "renamed", "three"}));
        EXPECT_EQ(Main().RecordAt(1)->id, id) << "the record keeps its id";
        EXPECT_EQ(SelectedRows(), std::vector<int>{1});
        // The old section is gone, the record's fields now sit under the new combination's section
        // with Target unchanged, and index entry 2 names the new section.
        EXPECT_FALSE(FileOnDisk().Has(oldSection));
        EXPECT_EQ(FileOnDisk().Value(std::to_string(kCtrlF9), "Target"), "/bin/two");
        EXPECT_EQ(FileOnDisk().Value("Hotkeys", "2"), std::to_string(kCtrlF9));
        ExpectAgreement("after Edit");
        EXPECT_TRUE(screen.PressHotkey(MOD_CONTROL, kF9));
    });
    Step([&] {
        ASSERT_EQ(host.Launches().size(), 1U);
        EXPECT_EQ(host.Launches()[0].target, "/bin/two");
        Press(VK_ESCAPE);
    });
    RunApp();
}

TEST_F(ListCommands, EditKeepingTheCombinationRewritesTheSectionWhereItStands)
{
    config.WriteHotkeyFile(RecordsFile({"one", "two", "three"}));
    Step([&] {
        ClickRow(1);
        Click(IDC_EDIT);
    });
    // Only the name is changed; the combination stays Ctrl+F2, so section 131185 is rewritten in
    // place.
    Step([&] { Fill(Dialog("Edit Hotkey"), "renamed", 0, {}, ""); });
    Step([&] { Press(VK_RETURN); });
    Step([&] {
        // sectionOrder is the order of the sections in the file; with the index left out, the
        // record sections must stay Ctrl+F1, F2, F3 (131184 to 131186), so the edited section did
        // not move to the end.
        std::vector<std::string> records = FileOnDisk().sectionOrder;
        std::erase(records, "Hotkeys");  // the index is rewritten whole, at the end
        EXPECT_EQ(records, (std::vector<std::string>{"131184", "131185", "131186"}));
        EXPECT_EQ(FileOnDisk().Value("131185", "Name"), "renamed");
        ExpectAgreement("after an Edit of the name only");
        Press(VK_ESCAPE);
    });
    RunApp();
}

TEST_F(ListCommands, EditThenCancelLeavesTheFileAndTheOldCombinationWorking)
{
    config.WriteHotkeyFile(RecordsFile({"one", "two"}));
    const std::string before = config.ReadHotkeyFile();
    // A double-click on empty space edits the selected row.
    Step([&] {
        // Row 0 is selected first, so the double-click on empty space has a row to edit.
        ClickRow(0);
        DoubleClickIn(EmptyPoint());
    });
    Step([&] {
        const HWND dialog = Dialog("Edit Hotkey");
        ASSERT_NE(dialog, nullptr);
        Fill(dialog, "changed", kF9, {VK_CONTROL}, "/bin/changed");
    });
    Step([&] { Press(VK_ESCAPE); });
    Step([&] {
        EXPECT_EQ(Dialog("Edit Hotkey"), nullptr);
        EXPECT_EQ(config.ReadHotkeyFile(), before);
        // After the cancel the record is registered again, and the old combination Ctrl+F1 still
        // launches "/bin/one".
        EXPECT_EQ(Main().RecordAt(0)->registered, 1);
        ExpectAgreement("after a cancelled Edit");
        EXPECT_TRUE(screen.PressHotkey(MOD_CONTROL, VK_F1));
    });
    Step([&] {
        ASSERT_EQ(host.Launches().size(), 1U);
        EXPECT_EQ(host.Launches()[0].target, "/bin/one");
        // A double-click with no row selected does nothing.
        List().ClearSelection();
        // No row is selected any more, so this double-click has nothing to edit.
        DoubleClickIn(EmptyPoint());
    });
    Step([&] {
        EXPECT_EQ(Dialog("Edit Hotkey"), nullptr);
        Press(VK_ESCAPE);
    });
    RunApp();
}

TEST_F(ListCommands, EditAwayFromACombinationAnotherRowStillNamesKeepsThatRowsSection)
{
    // A hand-edited file: two rows read the section of Ctrl + F1; the second one's
    // registration fails at start-up.
    config.WriteHotkeyFile("[Hotkeys]\n1=131184\n2=131184\n[131184]\nName=shared\nTarget=/bin/shared\n");
    // Enter dismisses the message about the failed second registration; without a box open, Enter
    // would open Add instead.
    Step([&] { Press(VK_RETURN); });
    Step([&] {
        ClickRow(0);
        Click(IDC_EDIT);
    });
    Step([&] { Fill(Dialog("Edit Hotkey"), "moved", kF9, {VK_CONTROL}, "/bin/moved"); });
    Step([&] { Press(VK_RETURN); });
    Step([&] {
        // Section 131184 stays because the second row still names it, and the index lists the
        // moved row's new section first, then 131184.
        EXPECT_EQ(FileOnDisk().Value("131184", "Name"), "shared") << "the second row still reads it";
        EXPECT_EQ(FileOnDisk().Index(), (std::vector<std::string>{std::to_string(kCtrlF9), "131184"}));
        ExpectAgreement("after editing one of two rows of one section", 1);
        Press(VK_ESCAPE);
    });
    RunApp();
}

// Builds the expected Delete question on the assumption that row i carries Ctrl+F(i+1); for
// example name "b" at row 1 gives "... : b (Ctrl + F2)?".
std::string Question(const std::string& name, int row)
{
    return "Sure you want to delete the hotkey : " + name + " (Ctrl + F" + std::to_string(row + 1) + ")?";
}

// answers are given bottom-up: the first answer goes to the lowest selected row; left and
// selectedAfter are the names and the selection expected at the end.
struct DeleteCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<int> selected;
    std::vector<bool> answers;  // bottom-up
    bool byKey;                 // the Delete key in the list, else the button
    std::vector<std::string> left;
    std::vector<int> selectedAfter;
};

// Lets the test framework print a case by its name instead of its raw bytes.
void PrintTo(const DeleteCase& testCase, std::ostream* out) { *out << testCase.name; }

class Delete : public ListTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(Delete, AsksForEachSelectedRowFromTheBottomAndSelectsWhereTheTopmostOneWas)
{
    const DeleteCase& testCase = GetParam();
    config.WriteHotkeyFile(RecordsFile(testCase.rows));
    // A click on a row first gives the list the focus, so the Delete key pressed in the next step
    // reaches the list.
    Step([&] { ClickRow(testCase.selected.front()); });
    Step([&] {
        SelectRows(testCase.selected);
        if (testCase.byKey) {
            Press(VK_DELETE);
        } else {
            Click(IDC_DELETE);
        }
    });
    for (std::size_t asked = 0; asked < testCase.answers.size(); ++asked) {
        Step([&, asked] {
            ASSERT_EQ(MessageBoxes().size(), asked + 1);
            // asked counts from the bottom, so for the selection {1, 2, 3} the questions are about
            // rows 3, 2 and 1; deleting the lower rows first leaves the index of every row not yet
            // asked unchanged.
            const int row = testCase.selected[testCase.selected.size() - 1 - asked];
            EXPECT_EQ(MessageBoxes().back().text, Question(testCase.rows[static_cast<std::size_t>(row)], row));
            EXPECT_EQ(MessageBoxes().back().caption, "Delete Hotkey");
            EXPECT_EQ(MessageBoxes().back().type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
            Answer(testCase.answers[asked]);
        });
    }
    Step([&] {
        EXPECT_EQ(MessageBoxes().size(), testCase.answers.size());
        // A beep would be recorded; the questions must bring none.
        EXPECT_TRUE(host.Beeps().empty()) << "the question comes without a beep";
        EXPECT_EQ(Names(), testCase.left);
        EXPECT_EQ(SelectedRows(), testCase.selectedAfter);
        ExpectAgreement("after Delete");
        if (testCase.left.empty()) {
            // With every row deleted the index holds no entries at all.
            EXPECT_TRUE(FileOnDisk().Index().empty());
            EXPECT_EQ(::GetFocus(), Item(IDOK)) << "the focus is on Add";
            EXPECT_FALSE(IsEnabled(IDC_DELETE));
        }
        Press(VK_ESCAPE);
    });
    RunApp();
}

// In "TheLastRow" row 2 is deleted and no row 2 remains, so row 1 is selected; in "AMiddleRow" row
// 1 is deleted and the new row 1, "c", is selected.
INSTANTIATE_TEST_SUITE_P(
    ListCommands, Delete,
    ::testing::Values(DeleteCase{"ThreeRowsTheTopmostDeclined", {"a", "b", "c", "d", "e"}, {1, 2, 3}, {true, true, false},
                                 false, {"a", "b", "e"}, {1, 2}},
                      DeleteCase{"TheLastRow", {"a", "b", "c"}, {2}, {true}, true, {"a", "b"}, {1}},
                      DeleteCase{"AMiddleRow", {"a", "b", "c"}, {1}, {true}, true, {"a", "c"}, {1}},
                      DeleteCase{"EveryRow", {"a", "b"}, {0, 1}, {true, true}, false, {}, {}},
                      DeleteCase{"Declined", {"a", "b"}, {0}, {false}, false, {"a", "b"}, {0}}),
    [](const ::testing::TestParamInfo<DeleteCase>& param) { return std::string(param.param.name); });

TEST_F(ListCommands, TheDeleteKeyWithNoRowSelectedDoesNothing)
{
    config.WriteHotkeyFile(RecordsFile({"a", "b"}));
    // A click gives the list the focus before the selection is cleared, so the Delete key goes to
    // the list and finds nothing selected.
    Step([&] { ClickRow(0); });
    Step([&] {
        List().ClearSelection();
        Press(VK_DELETE);
    });
    Step([&] {
        EXPECT_TRUE(MessageBoxes().empty());
        EXPECT_EQ(Rows(), 2);
        Press(VK_ESCAPE);
    });
    RunApp();
}

// selected is the row clicked before the command, and command is the id sent; order and
// selectedAfter are the names and the selected row expected afterwards.
struct MoveCase {
    const char* name;
    int selected;
    int command;
    std::vector<std::string> order;
    int selectedAfter;
};

void PrintTo(const MoveCase& testCase, std::ostream* out) { *out << testCase.name; }

class Move : public ListTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Move, SwapsTheRowAndItsNeighbourAndRewritesTheIndex)
{
    const MoveCase& testCase = GetParam();
    config.WriteHotkeyFile(RecordsFile({"a", "b", "c"}));
    const std::string before = config.ReadHotkeyFile();
    Step([&] { ClickRow(testCase.selected); });
    // The buttons of an impossible move are disabled; the command itself must refuse too.
    Step([&] { ::SendMessageA(MainHandle(), WM_COMMAND, static_cast<WPARAM>(testCase.command), 0); });
    Step([&] {
        EXPECT_EQ(Names(), testCase.order);
        EXPECT_EQ(SelectedRows(), std::vector<int>{testCase.selectedAfter});
        EXPECT_EQ(FocusedRow(), testCase.selectedAfter);
        // When no move takes place the file must match the old contents byte for byte, so nothing
        // was rewritten.
        if (testCase.selected == testCase.selectedAfter) {
            EXPECT_EQ(config.ReadHotkeyFile(), before);
        }
        ExpectAgreement(testCase.name);
        Press(VK_ESCAPE);
    });
    RunApp();
}

// Up on row 1 swaps "a" and "b" and the selection follows to row 0; Down on row 1 swaps "b" and
// "c" and selects row 2; the edge cases change nothing.
INSTANTIATE_TEST_SUITE_P(ListCommands, Move,
                         ::testing::Values(MoveCase{"UpOnTheSecondRow", 1, IDC_UP, {"b", "a", "c"}, 0},
                                           MoveCase{"DownOnTheSecondRow", 1, IDC_DOWN, {"a", "c", "b"}, 2},
                                           MoveCase{"UpOnTheFirstRow", 0, IDC_UP, {"a", "b", "c"}, 0},
                                           MoveCase{"DownOnTheLastRow", 2, IDC_DOWN, {"a", "b", "c"}, 2}),
                         [](const ::testing::TestParamInfo<MoveCase>& param) { return std::string(param.param.name); });

// The four ways the test asks for the list's context menu.
enum class Opener { RightClickOnRow, RightClickBelowRows, ShiftF10, ApplicationKey };

struct MenuCase {
    const char* name;
    int rows;
    std::vector<int> selected;
    Opener opener;
    std::vector<std::string> items;
};

void PrintTo(const MenuCase& testCase, std::ostream* out) { *out << testCase.name; }

class ContextMenu : public ListTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(ContextMenu, GreysTheItemsTheSelectionRulesOut)
{
    const MenuCase& testCase = GetParam();
    config.WriteHotkeyFile(RecordsFile(std::vector<std::string>{"a", "b", "c"}));
    // The three-row file is overwritten when the case wants a single row.
    if (testCase.rows == 1) {
        config.WriteHotkeyFile(RecordsFile({"a"}));
    }
    // Gives the list the focus before the case sets its selection, so the keyboard openers reach
    // the list.
    Step([&] { ClickRow(0); });
    Step([&] {
        SelectRows(testCase.selected);
        switch (testCase.opener) {
        case Opener::RightClickOnRow:
            ClickIn(List().m_hWnd, RowPoint(testCase.selected.back()), platform::MouseButton::Right);
            break;
        case Opener::RightClickBelowRows:
            ClickIn(List().m_hWnd, EmptyPoint(), platform::MouseButton::Right);
            break;
        case Opener::ShiftF10:
            Press(VK_F10, {VK_SHIFT});
            break;
        case Opener::ApplicationKey:
            Press(VK_APPS);
            break;
        }
    });
    Step([&] {
        // An item in parentheses, such as "(&Up)", is greyed.
        EXPECT_EQ(MenuItems(), testCase.items);
        EXPECT_EQ(SelectedRows(), testCase.selected) << "opening the menu keeps the selection";
        Press(VK_ESCAPE);
    });
    Step([&] {
        EXPECT_EQ(OpenMenu(), nullptr);
        Press(VK_ESCAPE);
    });
    RunApp();
}

// Duplicate, Edit and Run need exactly one selected row, Delete needs at least one, and Up and
// Down follow the same rules as the buttons.
INSTANTIATE_TEST_SUITE_P(
    ListCommands, ContextMenu,
    ::testing::Values(
        MenuCase{"NoRowSelected", 3, {}, Opener::RightClickBelowRows,
                 {"&Add...", "(Du&plicate...)", "(&Edit...)", "(&Delete)", "(&Up)", "(D&own)", "(&Run...)"}},
        MenuCase{"TwoRowsSelected", 3, {0, 2}, Opener::RightClickOnRow,
                 {"&Add...", "(Du&plicate...)", "(&Edit...)", "&Delete", "(&Up)", "(D&own)", "(&Run...)"}},
        MenuCase{"TheFirstOfThree", 3, {0}, Opener::ShiftF10,
                 {"&Add...", "Du&plicate...", "&Edit...", "&Delete", "(&Up)", "D&own", "&Run..."}},
        MenuCase{"TheLastOfThree", 3, {2}, Opener::ApplicationKey,
                 {"&Add...", "Du&plicate...", "&Edit...", "&Delete", "&Up", "(D&own)", "&Run..."}},
        MenuCase{"TheOnlyRow", 1, {0}, Opener::RightClickOnRow,
                 {"&Add...", "Du&plicate...", "&Edit...", "&Delete", "(&Up)", "(D&own)", "&Run..."}}),
    [](const ::testing::TestParamInfo<MenuCase>& param) { return std::string(param.param.name); });

TEST_F(ListCommands, TheContextMenuIsOnlyTheListsAndItsItemsRunTheCommands)
{
    // Appends Enable=0 under section 131185, row "b"'s Ctrl+F2, so that row is disabled; column 8
    // shows "No".
    config.WriteHotkeyFile(RecordsFile({"a", "b"}) + "[131185]\nEnable=0\n");
    // Requests for the window itself and for a button show nothing.
    Step([&] {
        const RECT client = desktop.FromHandle(MainHandle())->ClientRect();
        // The bottom-right pixel of the main window's client area is off the list, so the
        // right-click must show no menu.
        ClickIn(MainHandle(), {client.right - 1, client.bottom - 1}, platform::MouseButton::Right);
    });
    Step([&] {
        EXPECT_EQ(OpenMenu(), nullptr);
        ::SetFocus(Item(IDC_EDIT));
        Press(VK_F10, {VK_SHIFT});
    });
    Step([&] {
        EXPECT_EQ(OpenMenu(), nullptr);
        // "&Run..." runs the selected row even though it is disabled.
        ClickIn(List().m_hWnd, RowPoint(1), platform::MouseButton::Right);
    });
    Step([&] {
        EXPECT_EQ(List().GetItemText(1, 8), "No");
        // Item 6 is the seventh, "&Run...", which must launch the disabled row's target.
        ChooseMenuItem(6);
    });
    Step([&] {
        ASSERT_EQ(host.Launches().size(), 1U);
        EXPECT_EQ(host.Launches()[0].target, "/bin/b");
        ClickIn(List().m_hWnd, RowPoint(1), platform::MouseButton::Right);
    });
    // "&Add..." chosen with Ctrl held is Duplicate.
    Step([&] {
        host.KeyDown(VK_CONTROL);
        // Ctrl is held while "&Add..." is chosen, so the selected row "b" is duplicated.
        ChooseMenuItem(0);
    });
    Step([&] {
        host.KeyUp(VK_CONTROL);
        const HWND dialog = Dialog("Add Hotkey");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(TextOf(IDC_NAME, dialog), "b");
        // Only a new key is entered; the name "b" comes from the copy.
        Fill(dialog, "", kF9, {VK_CONTROL}, "");
    });
    Step([&] { Press(VK_RETURN); });
    Step([&] {
        EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "b"}));
        ExpectAgreement("after Duplicate from the menu");
        ClickIn(List().m_hWnd, RowPoint(0), platform::MouseButton::Right);
    });
    // Row 0, "a", is selected by the right-click, so Down moves it below the first "b".
    Step([&] { ChooseMenuItem(5); });  // "D&own"
    Step([&] {
        EXPECT_EQ(Names(), (std::vector<std::string>{"b", "a", "b"}));
        ExpectAgreement("after Down from the menu");
        Press(VK_ESCAPE);
    });
    RunApp();
}

TEST_F(ListCommands, DeletingOneOfTwoRowsOfOneSectionKeepsTheSection)
{
    // Rows 1 and 2 both name section 131184 and row 3 names 131185.
    config.WriteHotkeyFile("[Hotkeys]\n1=131184\n2=131184\n3=131185\n[131184]\nName=shared\nTarget=/bin/shared\n"
                           "[131185]\nName=other\nTarget=/bin/other\n");
    Step([&] { Press(VK_RETURN); });  // the second registration of Ctrl + F1 fails
    Step([&] {
        // Rows 0 and 2 are both deleted; 131185 goes with row 2, while 131184 stays because row 1
        // still reads it.
        SelectRows({0, 2});
        Click(IDC_DELETE);
    });
    Step([&] { Answer(true); });
    Step([&] { Answer(true); });
    Step([&] {
        EXPECT_EQ(Names(), std::vector<std::string>{"shared"});
        EXPECT_FALSE(FileOnDisk().Has("131185"));
        ExpectAgreement("after deleting one of two rows of one section", 1);
        Press(VK_ESCAPE);
    });
    RunApp();
}

TEST_F(ListCommands, AFailedWriteIsSaidOnceAndTheNextWriteCarriesTheChange)
{
    config.WriteHotkeyFile(RecordsFile({"a", "b"}));
    Step([&] {
        // Removing the owner's write permission makes the save after Add fail.
        std::filesystem::permissions(config.HotkeyFile(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
        Click(IDOK);
    });
    Step([&] { Fill(Dialog("Add Hotkey"), "nine", kF9, {VK_CONTROL}, "/bin/nine"); });
    Step([&] { Press(VK_RETURN); });
    Step([&] {
        ASSERT_EQ(MessageBoxes().size(), 1U);
        EXPECT_EQ(MessageBoxes()[0].caption, "Save Hotkeys Error");
        // The failed write brings one error box with a beep, unlike the Delete question.
        EXPECT_EQ(host.Beeps().size(), 1U);
        Press(VK_RETURN);
    });
    Step([&] {
        EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "nine"})) << "the change stays";
        // Write permission is restored, so the next save after Down must succeed and carry both
        // the Add and the move, with no second error box.
        std::filesystem::permissions(config.HotkeyFile(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
        ClickRow(0);
    });
    Step([&] { Click(IDC_DOWN); });
    Step([&] {
        EXPECT_EQ(MessageBoxes().size(), 1U);
        EXPECT_EQ(Names(), (std::vector<std::string>{"b", "a", "nine"}));
        ExpectAgreement("after the next write");
        Press(VK_ESCAPE);
    });
    RunApp();
}

// button opens the window whose caption is given in window.
struct SessionEndCase {
    const char* name;
    int button;
    const char* window;  // open when the session ends
};

void PrintTo(const SessionEndCase& testCase, std::ostream* out) { *out << testCase.name; }

class SessionEnd : public ListTest, public ::testing::WithParamInterface<SessionEndCase> {};

TEST_P(SessionEnd, InsideACommandSavesEveryRowAndTheCommandStops)
{
    config.WriteHotkeyFile(RecordsFile({"a", "b", "c"}));
    Step([&] {
        SelectRows({0});
        Click(GetParam().button);
    });
    Step([&] {
        ASSERT_NE(OpenWindow(GetParam().window), nullptr);
        // The session ends while that modal window is still open.
        host.Inject(platform::EndSessionEvent{});
    });
    RunApp();
    // After RunApp returns, the index must still list all three sections in order, and GrabCount
    // of 0 shows every combination was released.
    EXPECT_EQ(IniText::Parse(config.ReadHotkeyFile()).Index(),
              (std::vector<std::string>{"131184", "131185", "131186"}));
    EXPECT_EQ(screen.GrabCount(), 0U);
}

INSTANTIATE_TEST_SUITE_P(ListCommands, SessionEnd,
                         ::testing::Values(SessionEndCase{"InTheDeleteQuestion", IDC_DELETE, "Delete Hotkey"},
                                           SessionEndCase{"InTheAddDialog", IDOK, "Add Hotkey"},
                                           SessionEndCase{"InTheEditDialog", IDC_EDIT, "Edit Hotkey"}),
                         [](const ::testing::TestParamInfo<SessionEndCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace behaviour
