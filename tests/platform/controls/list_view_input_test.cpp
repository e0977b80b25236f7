/*
 * Drives a list through the headless host's simulated clicks, key presses, typing and wheel, then
 * checks selection, focus, scroll position and what the parent was told. Each table case builds a
 * fresh fixture, so no state carries over between cases. Prepare sets the starting selection,
 * focus and anchor by message before any input. ContextMenuRequests is swapped in as the dialog's
 * hook to catch WM_CONTEXTMENU, and the fixture's recording parent is put back before that hook
 * goes out of scope.
 */
#include "list_view_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using listview_test::ListViewFixture;
using platform::MouseButton;

// Which button a mouse case presses; mapped to MouseButton at the click.
enum class Press { Left, Right };

// With five rows, `row` -1 is aimed at row 7, which is empty space. NM_CLICK and NM_RCLICK are
// then expected to report item -1.
struct MouseCase {
    const char* name;
    std::vector<int> selectedBefore;
    int focusedBefore;
    int row;  // -1: the empty space below the rows
    Press press;
    std::vector<UINT> modifiers;
    std::vector<int> selectedAfter;
    int focusedAfter;
};

// Selection and focus are set with single-bit masks, so neither step clears the other. The
// selection mark is set to the focused row, which makes it the anchor the shift cases extend from;
// for example {1} focused at 1 with shift+click on 4 gives 1 to 4.
void Prepare(ListViewFixture& list, const std::vector<int>& selected, int focused)
{
    for (const int row : selected) {
        list.SetState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    if (focused >= 0) {
        list.SetState(focused, LVIS_FOCUSED, LVIS_FOCUSED);
        list.Send(LVM_SETSELECTIONMARK, 0, focused);
    }
    list.headless.desktop.PumpAll();
}

TEST(ListViewMouse, SelectsAsTheStandardControlDoes)
{
    const std::vector<MouseCase> cases = {
        {"click selects that row only", {0, 3}, 3, 2, Press::Left, {}, {2}, 2},
        {"ctrl+click adds a row", {0}, 0, 2, Press::Left, {VK_CONTROL}, {0, 2}, 2},
        {"ctrl+click removes a selected row", {0, 2}, 0, 2, Press::Left, {VK_CONTROL}, {0}, 2},
        {"shift+click selects from the anchor", {1}, 1, 4, Press::Left, {VK_SHIFT}, {1, 2, 3, 4}, 4},
        {"shift+click upwards", {4}, 4, 2, Press::Left, {VK_SHIFT}, {2, 3, 4}, 2},
        {"ctrl+shift+click keeps the others", {0}, 3, 4, Press::Left, {VK_CONTROL, VK_SHIFT}, {0, 3, 4}, 4},
        {"click on empty space clears", {1, 2}, 2, -1, Press::Left, {}, {}, 2},
        {"ctrl+click on empty space keeps", {1, 2}, 2, -1, Press::Left, {VK_CONTROL}, {1, 2}, 2},
        {"right press on an unselected row", {1, 2}, 2, 4, Press::Right, {}, {4}, 4},
        {"right press on a selected row keeps", {1, 2}, 2, 1, Press::Right, {}, {1, 2}, 1},
        {"right press on empty space clears", {1}, 1, -1, Press::Right, {}, {}, 1},
    };
    for (const MouseCase& testCase : cases) {
        ListViewFixture list;
        list.AddColumns({100, 100});
        list.AddRows(5);
        Prepare(list, testCase.selectedBefore, testCase.focusedBefore);
        // Row 7 of five rows lies below the last row, in the list's empty space.
        const POINT point = list.RowPoint(testCase.row >= 0 ? testCase.row : 7);
        // The same hold, click, pump and release order as ListViewFixture::Click, written out for
        // the chosen button.
        for (const UINT modifier : testCase.modifiers) {
            list.headless.host.KeyDown(modifier);
        }
        list.headless.host.Click(list.Surface(), list.OnScreen(list.list, point),
                                 testCase.press == Press::Left ? MouseButton::Left : MouseButton::Right);
        list.headless.desktop.PumpAll();
        for (const UINT modifier : testCase.modifiers) {
            list.headless.host.KeyUp(modifier);
        }
        list.headless.desktop.PumpAll();
        EXPECT_EQ(list.Selected(), testCase.selectedAfter) << testCase.name;
        EXPECT_EQ(list.Focused(), testCase.focusedAfter) << testCase.name;
        // Either button press also moves the keyboard focus to the list.
        EXPECT_EQ(GetFocus(), list.list) << testCase.name;
        const UINT expectedClick = testCase.press == Press::Left ? NM_CLICK : NM_RCLICK;
        // Exactly one click notification per case. Its item is the row pressed, or -1 for empty
        // space, matching `row`.
        ASSERT_EQ(list.parent.Of(expectedClick).size(), 1U) << testCase.name;
        EXPECT_EQ(list.parent.Of(expectedClick)[0].item, testCase.row) << testCase.name;
    }
}

// Ctrl+click, shift+click, shift+arrow and selecting by message all leave a single row selected.
TEST(ListViewMouse, ASingleSelectionListNeverHoldsTwoRows)
{
    ListViewFixture list(listview_test::kPlainListStyle | LVS_SINGLESEL);
    list.AddColumns({100});
    list.AddRows(5);
    list.Click(list.RowPoint(1));
    list.Click(list.RowPoint(3), {VK_CONTROL});
    EXPECT_EQ(list.Selected(), std::vector<int>{3});
    list.Click(list.RowPoint(0), {VK_SHIFT});
    EXPECT_EQ(list.Selected(), std::vector<int>{0});
    list.Press(VK_DOWN, {VK_SHIFT});
    EXPECT_EQ(list.Selected(), std::vector<int>{1});
    // Selecting by message drops the row selected before, just as input does.
    list.SetState(4, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.Selected(), std::vector<int>{4});
}

TEST(ListViewMouse, DoubleClickReportsWithoutChangingTheSelectionAgain)
{
    ListViewFixture list;
    list.AddColumns({100});
    list.AddRows(3);
    list.headless.host.DoubleClick(list.Surface(), list.OnScreen(list.list, list.RowPoint(1)));
    list.headless.desktop.PumpAll();
    EXPECT_EQ(list.Selected(), std::vector<int>{1});
    ASSERT_EQ(list.parent.Of(NM_DBLCLK).size(), 1U);
    EXPECT_EQ(list.parent.Of(NM_DBLCLK)[0].item, 1);
    // Only the first press of the pair selected.
    EXPECT_EQ(list.parent.Of(LVN_ITEMCHANGED).size(), 1U);
}

// The dialog's hook that records WM_CONTEXTMENU (window, point) and passes everything else
// on to the fixture's recording parent.
struct ContextMenuRequests final : platform::MessageHook {
    // Holds a reference to the fixture's parent, which must outlive this hook. In these tests the
    // fixture is created first, so it does.
    explicit ContextMenuRequests(listview_test::RecordingParent& parent) : inner(parent) {}
    LRESULT HookedWindowProc(platform::Window& window, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CONTEXTMENU) {
            // wParam is the window that asks and lParam is the packed point. Returning 0 here
            // keeps WM_CONTEXTMENU from reaching the recording parent.
            requests.emplace_back(reinterpret_cast<HWND>(wParam), lParam);
            return 0;
        }
        return inner.HookedWindowProc(window, message, wParam, lParam);
    }
    void WindowDestroyed(platform::Window&) override {}

    listview_test::RecordingParent& inner;
    std::vector<std::pair<HWND, LPARAM>> requests;
};

TEST(ListViewMouse, ARightPressOpensTheContextMenuOfTheParent)
{
    ListViewFixture list;
    list.AddColumns({100});
    list.AddRows(2);
    ContextMenuRequests hook(list.parent);
    // The hook is swapped back before `hook` is destroyed, so the dialog never keeps a pointer to
    // a destroyed hook.
    list.headless.desktop.FromHandle(list.dialog)->SetHook(&hook);
    list.Click(list.RowPoint(1), {}, MouseButton::Right);
    list.headless.desktop.FromHandle(list.dialog)->SetHook(&list.parent);
    ASSERT_EQ(hook.requests.size(), 1U);
    EXPECT_EQ(hook.requests[0].first, list.list);
}

// A menu asked for from the keyboard comes with the point (-1, -1), which MAKELPARAM(0xFFFF,
// 0xFFFF) packs. F10 without shift must not ask for a menu.
TEST(ListViewKeyboard, TheMenuKeyAndShiftF10AskTheParentForTheContextMenuAtNoPoint)
{
    struct Case {
        const char* name;
        UINT key;
        std::vector<UINT> modifiers;
        std::size_t requests;
    };
    const Case cases[] = {
        {"the application key", VK_APPS, {}, 1},
        {"shift+F10", VK_F10, {VK_SHIFT}, 1},
        {"F10 alone", VK_F10, {}, 0},
    };
    for (const Case& testCase : cases) {
        ListViewFixture list;
        list.AddColumns({100});
        list.AddRows(2);
        ContextMenuRequests hook(list.parent);
        const auto& requests = hook.requests;
        // The same swap and restore as in the mouse test, so the dialog's hook stays valid after
        // this iteration.
        list.headless.desktop.FromHandle(list.dialog)->SetHook(&hook);
        list.Focus();
        list.Press(testCase.key, testCase.modifiers);
        list.headless.desktop.FromHandle(list.dialog)->SetHook(&list.parent);
        ASSERT_EQ(requests.size(), testCase.requests) << testCase.name;
        if (!requests.empty()) {
            EXPECT_EQ(requests[0].first, list.list) << testCase.name;
            EXPECT_EQ(requests[0].second, MAKELPARAM(0xFFFF, 0xFFFF)) << testCase.name;
        }
    }
}

// Used with 20 rows, so 19 is the last row in the "end" and "stops at the last row" cases.
struct KeyCase {
    const char* name;
    std::vector<int> selectedBefore;
    int focusedBefore;
    UINT key;
    std::vector<UINT> modifiers;
    std::vector<int> selectedAfter;
    int focusedAfter;
};

TEST(ListViewKeyboard, MovesTheFocusAndTheSelection)
{
    const std::vector<KeyCase> cases = {
        {"down selects the next row only", {1, 3}, 3, VK_DOWN, {}, {4}, 4},
        {"up", {3}, 3, VK_UP, {}, {2}, 2},
        {"up stops at the first row", {0}, 0, VK_UP, {}, {0}, 0},
        {"down stops at the last row", {19}, 19, VK_DOWN, {}, {19}, 19},
        {"down with no focus starts at the top", {}, -1, VK_DOWN, {}, {0}, 0},
        {"home", {5}, 5, VK_HOME, {}, {0}, 0},
        {"end", {5}, 5, VK_END, {}, {19}, 19},
        {"shift+down extends from the anchor", {2}, 2, VK_DOWN, {VK_SHIFT}, {2, 3}, 3},
        {"shift+end", {17}, 17, VK_END, {VK_SHIFT}, {17, 18, 19}, 19},
        {"ctrl+down moves the focus only", {2}, 2, VK_DOWN, {VK_CONTROL}, {2}, 3},
        {"space selects the focused row", {}, 4, VK_SPACE, {}, {4}, 4},
        {"ctrl+space adds the focused row", {1}, 4, VK_SPACE, {VK_CONTROL}, {1, 4}, 4},
        {"ctrl+space removes it again", {1, 4}, 4, VK_SPACE, {VK_CONTROL}, {1}, 4},
    };
    for (const KeyCase& testCase : cases) {
        ListViewFixture list;
        list.AddColumns({100});
        list.AddRows(20);
        Prepare(list, testCase.selectedBefore, testCase.focusedBefore);
        // Focus comes after Prepare, so the keys go to the list with the prepared state already in
        // place.
        list.Focus();
        list.Press(testCase.key, testCase.modifiers);
        EXPECT_EQ(list.Selected(), testCase.selectedAfter) << testCase.name;
        EXPECT_EQ(list.Focused(), testCase.focusedAfter) << testCase.name;
    }
}

// Checks that the LVN_KEYDOWN for each key arrives before any change the key causes, and that
// WM_GETDLGCODE asks only for arrows and characters.
TEST(ListViewKeyboard, EveryKeyIsReportedBeforeTheListActsOnIt)
{
    ListViewFixture list;
    list.AddColumns({100});
    list.AddRows(3);
    list.SetState(0, LVIS_SELECTED | LVIS_FOCUSED);
    list.Focus();
    // Drops the NM_SETFOCUS and setup changes, so notification 0 is the first one caused by the
    // down key.
    list.parent.Clear();
    list.Press(VK_DOWN);
    list.Press(VK_DELETE);
    ASSERT_GE(list.parent.notifications.size(), 2U);
    EXPECT_EQ(list.parent.notifications[0].code, LVN_KEYDOWN);
    EXPECT_EQ(list.parent.notifications[0].key, VK_DOWN);
    EXPECT_EQ(list.parent.notifications.back().code, LVN_KEYDOWN);
    EXPECT_EQ(list.parent.notifications.back().key, VK_DELETE);
    EXPECT_EQ(list.Send(WM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST(ListViewKeyboard, TypingJumpsToTheRowThatStartsWithTheText)
{
    ListViewFixture list;
    list.AddColumns({100});
    // Matching ignores case, so "Bramble" counts as a row starting with b.
    for (const char* name : {"apple", "banana", "blueberry", "cherry", "Bramble"}) {
        list.AddRow(name);
    }
    list.Focus();
    // Typed without a pause, "bl" is searched as one prefix and matches "blueberry" (row 2) rather
    // than the first row starting with b.
    list.headless.host.Type("bl");
    list.headless.desktop.PumpAll();
    EXPECT_EQ(list.Selected(), std::vector<int>{2});
    // After a pause, the same letter again and again steps through the rows with it.
    list.headless.screen.AdvanceClock(2000);
    list.headless.host.Type("b");
    list.headless.desktop.PumpAll();
    // From row 2, the next row starting with b is "Bramble" (row 4). The following "b" wraps
    // around to "banana" (row 1).
    EXPECT_EQ(list.Focused(), 4);
    list.headless.host.Type("b");
    list.headless.desktop.PumpAll();
    EXPECT_EQ(list.Focused(), 1);
}

TEST(ListViewScrolling, TheFocusedRowIsKeptVisible)
{
    ListViewFixture list;
    list.AddColumns({100});
    list.AddRows(100);
    const int perPage = static_cast<int>(list.Send(LVM_GETCOUNTPERPAGE));
    // More than three rows per page keeps the page steps below on distinct rows inside the 100.
    ASSERT_GT(perPage, 3);
    list.SetState(0, LVIS_SELECTED | LVIS_FOCUSED);
    list.Focus();

    list.Press(VK_END);
    EXPECT_EQ(list.Focused(), 99);
    // End scrolls so that the last row is the bottom visible row. With 10 rows per page, the top
    // index becomes 90.
    EXPECT_EQ(list.TopIndex(), 100 - perPage);
    list.Press(VK_HOME);
    EXPECT_EQ(list.TopIndex(), 0);

    // Down from the last fully visible row scrolls by one row.
    list.SetState(perPage - 1, LVIS_SELECTED | LVIS_FOCUSED);
    list.Press(VK_DOWN);
    // With 10 rows per page: focus goes from 9 to 10 and the top index to 1. Page Down then goes
    // to 19 with top 10, Page Up to 10, and a second Page Up to 1 with top 1.
    EXPECT_EQ(list.Focused(), perPage);
    EXPECT_EQ(list.TopIndex(), 1);

    // Page Down goes to the bottom of the page, or a page further from there; Page Up
    // likewise to the top first.
    list.Press(VK_NEXT);
    EXPECT_EQ(list.Focused(), 2 * perPage - 1);
    EXPECT_EQ(list.TopIndex(), perPage);
    list.Press(VK_PRIOR);
    EXPECT_EQ(list.Focused(), perPage);
    list.Press(VK_PRIOR);
    EXPECT_EQ(list.Focused(), 1);
    EXPECT_EQ(list.TopIndex(), 1);

    // Row 60 lies below the page, so the list scrolls until it is the last visible row; with 10
    // rows per page the top index is 51. Row 500 does not exist, so the call returns FALSE.
    EXPECT_EQ(list.Send(LVM_ENSUREVISIBLE, 60, FALSE), TRUE);
    EXPECT_EQ(list.TopIndex(), 60 - perPage + 1);
    EXPECT_EQ(list.Send(LVM_ENSUREVISIBLE, 500, FALSE), FALSE);
}

TEST(ListViewScrolling, TheWheelScrollsThreeRowsAStep)
{
    ListViewFixture list;
    list.AddColumns({100});
    list.AddRows(100);
    list.Focus();
    const POINT point = list.OnScreen(list.list, list.RowPoint(2));
    // One notch (-120) scrolls 3 rows down, giving top 3. Two notches (-240) scroll 6 more, giving
    // 9. Five notches up (+600) would scroll 15 rows, but scrolling stops at 0.
    list.headless.host.Wheel(list.Surface(), point, -120);
    list.headless.desktop.PumpAll();
    EXPECT_EQ(list.TopIndex(), 3);
    list.headless.host.Wheel(list.Surface(), point, -240);
    list.headless.desktop.PumpAll();
    EXPECT_EQ(list.TopIndex(), 9);
    list.headless.host.Wheel(list.Surface(), point, 600);
    list.headless.desktop.PumpAll();
    EXPECT_EQ(list.TopIndex(), 0);
}

// Exactly one NM_SETFOCUS and one NM_KILLFOCUS are expected. Setting the focus to nullptr takes
// the focus away from the list.
TEST(ListViewFocus, GainingAndLosingTheFocusIsReported)
{
    ListViewFixture list;
    list.AddColumns({100});
    list.AddRows(2);
    list.Focus();
    EXPECT_EQ(list.parent.Of(NM_SETFOCUS).size(), 1U);
    list.headless.desktop.Focusing().SetFocus(nullptr);
    EXPECT_EQ(list.parent.Of(NM_KILLFOCUS).size(), 1U);
}

}  // namespace
