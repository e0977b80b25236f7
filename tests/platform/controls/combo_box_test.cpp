/*
 * Drives combo boxes in a headless dialog through messages and simulated keys and clicks. SetUp
 * builds an edit box, a drop-down combo (kAction) filled with six verbs, a three-entry drop-down
 * list (kRun), a sorted drop-down list and a default OK button, in that tab order. The helpers
 * reach the ComboBoxControl behind a handle, and its ComboListBox popup, through the desktop's
 * handle lookup, so tests can read the highlight, rows and scroll position directly. Most tests
 * clear the recorder's log before an action so that CodesFrom and CountOf see only the CBN codes
 * that action produced, in order.
 */
#include "edit_family_fixture.h"

#include "platform/controls/combo_box.h"
#include "platform/controls/combo_box_list.h"
#include "platform/controls/edit.h"
#include "platform/protocol/button_protocol.h"
#include "platform/gdi/system_colors.h"

namespace edit_tests {
namespace {

// Control ids. kBefore is the edit box ahead of the combo boxes in tab order; kSorted has no
// WS_TABSTOP.
constexpr int kBefore = 100;
constexpr int kAction = 110;
constexpr int kRun = 111;
constexpr int kSorted = 112;

// kAction is unsorted, so entry i is kVerbs[i]; tests index this array with combo indices.
const char* const kVerbs[] = {"edit", "explore", "open", "play", "print", "default"};

class ComboBoxTest : public EditFamilyTest {
protected:
    void SetUp() override
    {
        // The template height of 52 dialog units bounds the dropped list, not the field (see the
        // height test).
        platform::DialogItemTemplate run =
            Control("ComboBox", "", kRun, 10, 50, 120, 52, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST);
        // These three entries exist from creation, so the kRun tests add strings after index 2.
        run.initialStrings = {"Normal window", "Minimized", "Maximized"};
        CreateDialog({
            EditItem(kBefore, 10, 10, 100),
            Control("ComboBox", "", kAction, 10, 30, 80, 88,
                    WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL),
            run,
            Control("ComboBox", "", kSorted, 150, 10, 80, 60, CBS_DROPDOWNLIST | CBS_SORT),
            Control("Button", "OK", IDOK, 150, 130, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        });
        for (const char* verb : kVerbs) {
            Send(kAction, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(verb));
        }
    }

    [[nodiscard]] platform::ComboBoxControl& Combo(int id) const
    {
        // The reference form of dynamic_cast throws std::bad_cast if the handle's object is not a
        // ComboBoxControl, which fails the test at once.
        return dynamic_cast<platform::ComboBoxControl&>(*headless.desktop.FromHandle(Item(id)));
    }
    [[nodiscard]] platform::ComboListBox* List(int id) const
    {
        // Null when FromHandle returns null or the object is not a ComboListBox.
        return dynamic_cast<platform::ComboListBox*>(headless.desktop.FromHandle(Combo(id).ListHandle()));
    }
    // The list's highlighted entry, or -2 when the list is not open.
    [[nodiscard]] int HighlightOf(int id) const
    {
        const platform::ComboListBox* list = List(id);
        return list != nullptr ? list->Highlight() : -2;
    }
    [[nodiscard]] LRESULT Selection(int id) { return Send(id, CB_GETCURSEL); }
    [[nodiscard]] bool Dropped(int id) { return Send(id, CB_GETDROPPEDSTATE) != FALSE; }
    LRESULT SelectString(int id, long long startAfter, const char* text)
    {
        // -1 converted to WPARAM keeps its all-ones bits, which the control reads as "search from
        // the first entry".
        return Send(id, CB_SELECTSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text));
    }
    void ClickArrow(int id)
    {
        RECT client;
        GetClientRect(Item(id), &client);
        // Clicks 8 pixels in from the right edge, halfway down, where the drop-down arrow is
        // expected.
        ClickAt(Item(id), {client.right - 8, client.bottom / 2});
    }
    void ClickEntry(int id, int index)
    {
        platform::ComboListBox* list = List(id);
        // An ASSERT in a void helper returns only from the helper, so the calling test carries on
        // after the failure.
        ASSERT_NE(list, nullptr);
        // The row rectangle is in the list's client coordinates; its centre is clicked.
        const RECT row = list->ItemRect(index);
        ClickAt(list->Handle(), {(row.left + row.right) / 2, (row.top + row.bottom) / 2});
    }
    // Keeps only the codes, in arrival order, so a whole notification sequence can be compared
    // with one vector.
    [[nodiscard]] std::vector<UINT> CodesFrom(int id) const
    {
        std::vector<UINT> codes;
        for (const Notification& notification : NotificationsFrom(id)) {
            codes.push_back(notification.code);
        }
        return codes;
    }
};

TEST_F(ComboBoxTest, SelectStringTakesTheFirstEntryStartingWithTheTextIgnoringCase)
{
    struct Case {
        long long startAfter;
        const char* text;
        LRESULT index;
    };
    // Trace of {4, "p", 3}: after index 4, "default" fails, the search wraps round past "edit",
    // "explore" and "open", and stops at "play". {3, "p", 4} finds "print" first. The empty text
    // matches entry 0.
    const Case cases[] = {
        {-1, "ex", 1}, {-1, "Print", 4}, {-1, "P", 3}, {3, "p", 4}, {4, "p", 3}, {-1, "", 0}, {-1, "DEFAULT", 5},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(SelectString(kAction, test.startAfter, test.text), test.index) << test.text;
        EXPECT_EQ(Selection(kAction), test.index);
        EXPECT_EQ(TextOf(kAction), kVerbs[test.index]);
    }
    EXPECT_EQ(CountOf(kAction, CBN_SELCHANGE), 0) << "no notification for the program's own changes";
    // Selecting an entry rewrites the edit field, yet no edit change is reported for it.
    EXPECT_EQ(CountOf(kAction, CBN_EDITCHANGE), 0);
}

TEST_F(ComboBoxTest, SelectStringWithoutAMatchChangesNothing)
{
    // With no match, both the selection and any text the field holds, even text that is not an
    // entry, stay as they were.
    Send(kAction, CB_SETCURSEL, 2);
    EXPECT_EQ(SelectString(kAction, -1, "zzz"), CB_ERR);
    EXPECT_EQ(Selection(kAction), 2);
    EXPECT_EQ(TextOf(kAction), "open");
    SetText(kAction, "runas");
    EXPECT_EQ(SelectString(kAction, -1, "runas"), CB_ERR);
    EXPECT_EQ(TextOf(kAction), "runas");
}

TEST_F(ComboBoxTest, SetCurSelSelectsOrClearsAndRefusesAnIndexOutOfRange)
{
    struct Case {
        long long index;
        LRESULT result;
        LRESULT selection;
        const char* actionText;
        const char* runText;
    };
    // Each index goes to both boxes. An index outside the range returns CB_ERR and also clears the
    // selection and text: 6 is past kAction's six entries, and 3 is past kRun's three, so kRun's
    // text becomes empty there.
    const Case cases[] = {
        {2, 2, 2, "open", "Maximized"},
        {-1, CB_ERR, -1, "", ""},
        {1, 1, 1, "explore", "Minimized"},
        {6, CB_ERR, -1, "", ""},
        {0, 0, 0, "edit", "Normal window"},
        {3, 3, 3, "play", ""},  // beyond the Run box's three entries
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Send(kAction, CB_SETCURSEL, static_cast<WPARAM>(test.index)), test.result) << test.index;
        EXPECT_EQ(Selection(kAction), test.selection);
        EXPECT_EQ(TextOf(kAction), test.actionText);
        const LRESULT runResult = Send(kRun, CB_SETCURSEL, static_cast<WPARAM>(test.index));
        EXPECT_EQ(TextOf(kRun), test.runText) << test.index;
        EXPECT_EQ(runResult, test.index >= 0 && test.index < 3 ? test.index : CB_ERR);
    }
}

TEST_F(ComboBoxTest, TheTextIsTheEditFieldsOrTheSelectedEntrys)
{
    Focus(kAction);
    Type("runas");
    EXPECT_EQ(TextOf(kAction), "runas");
    EXPECT_EQ(Send(kAction, WM_GETTEXTLENGTH), 5);
    EXPECT_EQ(TextOf(kRun), "");
    Send(kRun, CB_SETCURSEL, 1);
    EXPECT_EQ(TextOf(kRun), "Minimized");
    // A drop-down list's text can only be an entry: text matching none is refused and the shown
    // text is kept, while "maximized" matches entry 2 ignoring case and selects it.
    EXPECT_EQ(Send(kRun, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Hidden")), CB_ERR);
    EXPECT_EQ(TextOf(kRun), "Minimized");
    EXPECT_EQ(Send(kRun, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("maximized")), TRUE);
    EXPECT_EQ(Selection(kRun), 2);
}

TEST_F(ComboBoxTest, TheFieldIsOneLineHighAndTheTemplateHeightBoundsTheList)
{
    RECT rect;
    GetWindowRect(Item(kAction), &rect);
    // Both fields are 21 pixels high, although their templates ask for 88 and 52 dialog units.
    EXPECT_EQ(rect.Height(), 21);
    GetWindowRect(Item(kRun), &rect);
    EXPECT_EQ(rect.Height(), 21);

    Send(kAction, CB_SHOWDROPDOWN, TRUE);
    RECT list;
    GetWindowRect(Combo(kAction).ListHandle(), &list);
    // The expression reads as six 13-pixel rows plus 2. The list opens directly under the field
    // and at its width.
    EXPECT_EQ(list.Height(), 6 * 13 + 2) << "all six verbs fit in 88 dialog units";
    RECT combo;
    GetWindowRect(Item(kAction), &combo);
    EXPECT_EQ(list.top, combo.bottom);
    EXPECT_EQ(list.Width(), combo.Width());

    for (int index = 0; index < 20; ++index) {
        // kRun now holds 23 entries, far more than its 52-unit height can show, so the row count
        // is capped. kAction's list is closed first so that only one list is open at a time.
        Send(kRun, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("more"));
    }
    Send(kAction, CB_SHOWDROPDOWN, FALSE);
    Send(kRun, CB_SHOWDROPDOWN, TRUE);
    GetWindowRect(Combo(kRun).ListHandle(), &list);
    EXPECT_EQ(list.Height(), 4 * 13 + 2) << "52 dialog units leave room for four rows";
}

TEST_F(ComboBoxTest, TheArrowOpensTheListAndAClickOnAnEntryChoosesIt)
{
    ClickArrow(kAction);
    ASSERT_TRUE(Dropped(kAction));
    EXPECT_EQ(GetFocus(), Combo(kAction).EditHandle());
    const platform::HeadlessSurface* popup = headless.screen.FindSurface(headless.SurfaceOf(Combo(kAction).ListHandle()));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->options.kind, platform::SurfaceKind::Popup);
    const platform::SurfaceId popupId = popup->id;
    // The log is cleared after opening, so CBN_DROPDOWN is not part of the expected sequence.
    recorder.log.Clear();

    ClickEntry(kAction, 3);
    EXPECT_FALSE(Dropped(kAction));
    EXPECT_EQ(Selection(kAction), 3);
    EXPECT_EQ(TextOf(kAction), "play");
    // Choosing by click reports CBN_SELENDOK and CBN_CLOSEUP before CBN_SELCHANGE, and the popup
    // surface is destroyed once the list closes.
    EXPECT_EQ(CodesFrom(kAction), (std::vector<UINT>{CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
    EXPECT_EQ(headless.screen.FindSurface(popupId), nullptr);
    EXPECT_EQ(GetFocus(), Combo(kAction).EditHandle());
}

TEST_F(ComboBoxTest, KeysOpenTheListMoveTheSelectionAndCloseIt)
{
    Focus(kAction);
    recorder.log.Clear();
    Press(VK_F4);
    EXPECT_TRUE(Dropped(kAction));
    // The selection starts empty, so the first Down selects 0 and the second selects 1. Each move
    // reports CBN_SELCHANGE while the list is open.
    Press(VK_DOWN);
    Press(VK_DOWN);
    EXPECT_EQ(Selection(kAction), 1);
    EXPECT_EQ(TextOf(kAction), "explore");
    EXPECT_EQ(HighlightOf(kAction), 1);
    Press(VK_RETURN);
    EXPECT_FALSE(Dropped(kAction));
    EXPECT_EQ(CodesFrom(kAction), (std::vector<UINT>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELENDOK,
                                                     CBN_CLOSEUP}));
    EXPECT_EQ(CountOf(IDOK, BN_CLICKED), 0) << "Enter chose the entry, not the default button";

    // Alt+Down opens the list just as F4 does.
    Press(VK_DOWN, {VK_MENU});
    EXPECT_TRUE(Dropped(kAction));
    recorder.log.Clear();
    Press(VK_ESCAPE);
    EXPECT_FALSE(Dropped(kAction));
    EXPECT_EQ(CodesFrom(kAction), (std::vector<UINT>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
    // Escape only closed the list; the dialog still exists.
    EXPECT_NE(headless.desktop.FromHandle(dialog), nullptr);

    // Up from 1 gives 0, so the cancel kept the selection at 1. With the list closed, arrows still
    // change the selection, with one CBN_SELCHANGE.
    Press(VK_UP);
    EXPECT_EQ(Selection(kAction), 0);
    EXPECT_EQ(CountOf(kAction, CBN_SELCHANGE), 1);
    Press(VK_RETURN);
    EXPECT_EQ(CountOf(IDOK, BN_CLICKED), 1) << "with the list closed Enter is the dialog's";
}

TEST_F(ComboBoxTest, AClickOutsideClosesTheListWithoutAChoice)
{
    Send(kAction, CB_SETCURSEL, 2);
    ClickArrow(kAction);
    platform::ComboListBox* list = List(kAction);
    ASSERT_NE(list, nullptr);
    const RECT row = list->ItemRect(4);
    headless.host.MouseMove(headless.SurfaceOf(list->Handle()), {row.left + 5, row.top + 5});
    headless.desktop.PumpAll();
    // Moving the mouse over row 4 changes the highlight but not the selection, which stays 2.
    EXPECT_EQ(HighlightOf(kAction), 4) << "the highlight follows the mouse";
    recorder.log.Clear();
    ClickAt(dialog, {300, 200});
    EXPECT_FALSE(Dropped(kAction));
    EXPECT_EQ(Selection(kAction), 2);
    EXPECT_EQ(CodesFrom(kAction), (std::vector<UINT>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
    // After the outside click, no window keeps the mouse capture.
    EXPECT_EQ(headless.desktop.Input().Capture(), nullptr);
}

TEST_F(ComboBoxTest, TypingInTheEditFieldReportsEditChangesAndSelectsNothing)
{
    Focus(kAction);
    recorder.log.Clear();
    Type("op");
    // Each typed character reports CBN_EDITUPDATE and then CBN_EDITCHANGE.
    EXPECT_EQ(CodesFrom(kAction),
              (std::vector<UINT>{CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE}));
    EXPECT_EQ(Selection(kAction), CB_ERR);
    Press(VK_F4);
    // "op" begins "open" at 2, so the list highlights 2 while the selection stays CB_ERR.
    EXPECT_EQ(HighlightOf(kAction), 2) << "the list opens on the entry the text begins";
    EXPECT_EQ(Selection(kAction), CB_ERR);
}

TEST_F(ComboBoxTest, TheComboBoxIsOneTabStop)
{
    SetText(kAction, "open");
    Focus(kBefore);
    recorder.log.Clear();
    const HWND field = Combo(kAction).EditHandle();
    Press(VK_TAB);
    EXPECT_EQ(GetFocus(), field);
    // Tabbing into the combo focuses its inner edit field and selects all four characters of
    // "open".
    EXPECT_EQ(Send(kAction, EM_GETSEL), MAKELPARAM(0, 4));
    Press(VK_TAB);
    // The next Tab leaves the combo box altogether. The two focus codes of each kind come from the
    // two arrivals and the two departures.
    EXPECT_EQ(GetFocus(), Item(kRun));
    Press(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(GetFocus(), field);
    Press(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(GetFocus(), Item(kBefore));
    EXPECT_EQ(CountOf(kAction, CBN_SETFOCUS), 2);
    EXPECT_EQ(CountOf(kAction, CBN_KILLFOCUS), 2);
}

TEST_F(ComboBoxTest, ADropDownListSelectsWithArrowsAndLetters)
{
    Focus(kRun);
    const std::vector<std::pair<UINT, LRESULT>> steps = {
        {VK_DOWN, 0}, {'M', 1}, {'M', 2}, {VK_HOME, 0}, {VK_END, 2}, {VK_LEFT, 1}, {'N', 0},
    };
    for (const auto& [key, selection] : steps) {
        Press(key);
        EXPECT_EQ(Selection(kRun), selection) << key;
    }
    EXPECT_EQ(CountOf(kRun, CBN_SELCHANGE), 7);
    EXPECT_EQ(TextOf(kRun), "Normal window");
}

TEST_F(ComboBoxTest, SortedInsertionDeletionAndItemData)
{
    for (const char* fruit : {"pear", "Apple", "banana", "apple"}) {
        Send(kSorted, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(fruit));
    }
    // The order ignores case, and "Apple" stays before "apple" because the equal string added
    // later goes after it.
    const char* const sorted[] = {"Apple", "apple", "banana", "pear"};
    ASSERT_EQ(Send(kSorted, CB_GETCOUNT), 4);
    for (int index = 0; index < 4; ++index) {
        const LRESULT length = Send(kSorted, CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
        // One extra byte for the terminator CB_GETLBTEXT writes, trimmed off afterwards.
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        Send(kSorted, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        EXPECT_EQ(text, sorted[index]);
    }
    EXPECT_EQ(Send(kSorted, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zucchini")), 0) << "inserting never sorts";
    // 9 is past the five entries, so the insert fails.
    EXPECT_EQ(Send(kSorted, CB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("late")), CB_ERR);
    // "zucchini" at 0 pushed "banana" from 2 to 3.
    EXPECT_EQ(Send(kSorted, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("BANANA")), 3);
    Send(kSorted, CB_SETCURSEL, 3);
    EXPECT_EQ(Send(kSorted, CB_SETITEMDATA, 3, 42), TRUE);
    // CB_DELETESTRING returns the count left. The selected "banana" moves from 3 to 2, taking its
    // data with it.
    EXPECT_EQ(Send(kSorted, CB_DELETESTRING, 0), 4);
    EXPECT_EQ(Selection(kSorted), 2) << "the selection moves with its entry";
    EXPECT_EQ(Send(kSorted, CB_GETITEMDATA, 2), 42);
    // Deleting the selected entry leaves no selection.
    EXPECT_EQ(Send(kSorted, CB_DELETESTRING, 2), 3);
    EXPECT_EQ(Selection(kSorted), CB_ERR);
    EXPECT_EQ(Send(kSorted, CB_GETITEMDATA, 7), CB_ERR);
    EXPECT_EQ(Send(kSorted, CB_GETLBTEXTLEN, static_cast<WPARAM>(-1)), CB_ERR);
    Send(kSorted, CB_RESETCONTENT);
    EXPECT_EQ(Send(kSorted, CB_GETCOUNT), 0);
}

TEST_F(ComboBoxTest, ALongListScrollsToKeepTheHighlightInView)
{
    for (int index = 0; index < 20; ++index) {
        const std::string entry = "entry " + std::to_string(index);
        Send(kRun, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    }
    Focus(kRun);
    Press(VK_F4);
    Press(VK_END);
    platform::ComboListBox* list = List(kRun);
    ASSERT_NE(list, nullptr);
    // 3 initial entries plus 20 make the last index 22; End highlights it and scrolls so it is the
    // bottom visible row.
    EXPECT_EQ(list->Highlight(), 22);
    EXPECT_EQ(list->TopIndex(), 22 - list->VisibleRows() + 1);
    RECT client;
    GetClientRect(list->Handle(), &client);
    EXPECT_LE(list->ItemRect(22).bottom, client.bottom);
    // One wheel notch of 120 delivered over the dialog keeps the same list open and scrolls it up
    // by three rows.
    headless.host.Wheel(headless.SurfaceOf(dialog), {10, 10}, 120);
    headless.desktop.PumpAll();
    ASSERT_EQ(List(kRun), list);
    EXPECT_EQ(list->TopIndex(), 22 - list->VisibleRows() + 1 - 3);
}

TEST_F(ComboBoxTest, AFocusedDropDownListShowsItsSelectionHighlighted)
{
    Send(kRun, CB_SETCURSEL, 0);
    const HWND run = Item(kRun);
    RECT client;
    GetClientRect(run, &client);
    // Counts highlight-coloured pixels along the field's middle row, from x 4 to 20 pixels short
    // of the right edge.
    auto highlighted = [&] {
        int count = 0;
        for (int x = 4; x < client.right - 20; ++x) {
            count += PixelIn(run, {x, client.bottom / 2}) == GetSysColor(COLOR_HIGHLIGHT) ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(highlighted(), 0);
    Focus(kRun);
    EXPECT_GT(highlighted(), 20);
}

}  // namespace
}  // namespace edit_tests
