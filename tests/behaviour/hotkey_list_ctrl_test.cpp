// The owner-drawn hotkey list: fitting texts, painting rows, clearing the selection and
// presses on empty space.
#include "app_fixture.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/system_colors.h"

namespace behaviour {
namespace {

// Both records point at the same target, and the first one's Name is empty, so the paint test
// below can sample the highlight in a cell that has no text drawn over it.
constexpr const char* kTwoRecords =
    "[Hotkeys]\n1=262257\n2=118\n"
    "[262257]\nName=\nTarget=/usr/bin/true\n"
    "[118]\nName=Seven\nTarget=/usr/bin/true\n";

// Pixels are read from the main window's rendering, so the helpers convert the list's geometry
// into the top-level window's client coordinates before sampling.
class HotkeyList : public AppTest {
protected:
    // Returns a reference to the main window's list member, so every call works on the live
    // control and not on a copy.
    HotkeyListCtrl& List() const { return Main().m_list; }

    // The first row's rectangle in the main window's client coordinates.
    RECT FirstRowInWindow() const
    {
        RECT row{};
        List().GetItemRect(0, &row, LVIR_BOUNDS);
        // Adds the list's client origin inside the top-level window; without this shift the
        // sampled pixels would be off by the list's position in the main window.
        const POINT origin = desktop.FromHandle(List().m_hWnd)->ClientOriginInTopLevel();
        return {row.left + origin.x, row.top + origin.y, row.right + origin.x, row.bottom + origin.y};
    }

    // Pixels in one column of the first row that are neither of the two row colours.
    int MarkedPixelsInColumn(int x)
    {
        const platform::Bitmap& pixels = PixelsOf(MainHandle());
        const RECT row = FirstRowInWindow();
        int marked = 0;
        // Scans each pixel row from top up to, but not including, bottom at column x; a pixel
        // counts when it is neither the highlight nor the window colour, as the lines of a focus
        // rectangle are.
        for (int y = row.top; y < row.bottom; ++y) {
            const COLORREF colour = pixels.PixelAt(x, y);
            marked += colour != GetSysColor(COLOR_HIGHLIGHT) && colour != GetSysColor(COLOR_WINDOW) ? 1 : 0;
        }
        return marked;
    }
};

TEST_F(HotkeyList, FitsATextToItsColumnWithAnEllipsis)
{
    Step([&] {
        const std::string text = "Notepad and friends";
        // The limit is the text's measured width in the list's own font, so the exact-fit and
        // one-pixel-short cases below follow the real rendering and not a fixed number.
        const int width = List().GetStringWidth(text.c_str());

        std::string exact = text;
        List().FitTextToWidth(width, exact);
        EXPECT_EQ(exact, text) << "a text exactly as wide as the limit stays whole";

        std::string tight = text;
        // One pixel short forces truncation: the result must end in "...", keep a prefix of the
        // text, fit the limit, and adding one more character before the "..." must not fit, so the
        // kept prefix is the longest that fits.
        List().FitTextToWidth(width - 1, tight);
        ASSERT_GE(tight.size(), 4U);
        EXPECT_EQ(tight.substr(tight.size() - 3), "...");
        const std::string kept = tight.substr(0, tight.size() - 3);
        EXPECT_EQ(text.rfind(kept, 0), 0U);
        EXPECT_LE(List().GetStringWidth(tight.c_str()), width - 1);
        const std::string oneMore = text.substr(0, kept.size() + 1) + "...";
        EXPECT_GT(List().GetStringWidth(oneMore.c_str()), width - 1) << "as many leading characters as fit";

        // The limits are 5-6 = -1, 0-6 = -6 and -20-6 = -26; all are at or below zero, and each
        // still yields the first character plus "...", so at least one character is always kept.
        for (const int columnWidth : {5, 0, -20}) {
            std::string narrow = text;
            List().FitTextToWidth(columnWidth - 6, narrow);
            EXPECT_EQ(narrow, "N...");
        }
        std::string empty;
        // An empty text stays empty even with a negative limit; no bare "..." is produced.
        List().FitTextToWidth(-6, empty);
        EXPECT_EQ(empty, "");
        std::string accented = "\xC3\xA9t\xC3\xA9";  // "été": a character is never cut in two
        List().FitTextToWidth(-6, accented);
        // The kept first character is the two-byte é, so the result is those two bytes plus "..."
        // and not a lone lead byte.
        EXPECT_EQ(accented, "\xC3\xA9...");
        // Escape ends the program so that RunApp returns; each test finishes its last step this
        // way.
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

TEST_F(HotkeyList, PaintsTheSelectedRowAcrossItsColumnsWithTheFocusRectangleOnlyWhileFocused)
{
    config.WriteHotkeyFile(kTwoRecords);
    // Every column is stored as 20 wide, so the nine columns end 9 × 20 = 180 pixels right of the
    // row's left edge, which is what columnsEnd computes below.
    std::string widths = "[Settings]\n";
    for (const char* title : {"Name", "Hotkey", "Target", "Action", "Parameters", "Start In", "Run",
                              "Prompt for Input", "Enabled"}) {
        widths += std::string(title) + "=20\n";
    }
    config.WriteSettings(widths);
    Step([&] {
        ASSERT_EQ(List().GetItemCount(), 2);
        // The list must hold the focus at start-up, or the focus-rectangle checks in this step
        // would test nothing.
        ASSERT_EQ(::GetFocus(), List().m_hWnd);
        const RECT row = FirstRowInWindow();
        const int columnsEnd = row.left + 9 * 20;
        const platform::Bitmap& pixels = PixelsOf(MainHandle());
        // The empty Name cell of the selected first row is filled with the highlight.
        EXPECT_EQ(pixels.PixelAt(row.left + 10, (row.top + row.bottom) / 2), GetSysColor(COLOR_HIGHLIGHT));
        // The focus rectangle ends with the last column, not with the row.
        EXPECT_GT(MarkedPixelsInColumn(columnsEnd - 1), 0);
        // columnsEnd is the first pixel column past the ninth column; no marked pixels there shows
        // the focus rectangle stops at the columns even though the row's bounds reach further.
        EXPECT_EQ(MarkedPixelsInColumn(columnsEnd), 0);
        // Five pixels right of the columns at mid-height the pixel is the plain window colour, so
        // the highlight also stops at the last column.
        EXPECT_EQ(pixels.PixelAt(columnsEnd + 5, (row.top + row.bottom) / 2), GetSysColor(COLOR_WINDOW));
        // Tab moves the focus off the list, so the next step sees the selected row painted without
        // the focus.
        host.PressKey(VK_TAB);
    });
    Step([&] {
        ASSERT_NE(::GetFocus(), List().m_hWnd);
        const RECT row = FirstRowInWindow();
        EXPECT_EQ(MarkedPixelsInColumn(row.left + 9 * 20 - 1), 0) << "no focus rectangle without the focus";
        const platform::Bitmap& pixels = PixelsOf(MainHandle());
        EXPECT_EQ(pixels.PixelAt(row.left + 10, (row.top + row.bottom) / 2), GetSysColor(COLOR_HIGHLIGHT))
            << "the selection shows whether or not the list has the focus";
        // Shift+Tab brings the focus back, so the last step can check that the focus rectangle is
        // drawn again.
        host.PressKey(VK_TAB, {VK_SHIFT});
    });
    Step([&] {
        EXPECT_EQ(::GetFocus(), List().m_hWnd);
        EXPECT_GT(MarkedPixelsInColumn(FirstRowInWindow().left + 9 * 20 - 1), 0) << "the focused row is repainted";
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

TEST_F(HotkeyList, ClearSelectionRemovesEveryStateOfEverySelectedRow)
{
    config.WriteHotkeyFile(kTwoRecords);
    // Row 0 is already selected at start-up, so a Ctrl+click on row 1 makes two selected rows,
    // which the next step asserts.
    Step([&] { ClickRow(1, {VK_CONTROL}); });
    Step([&] {
        ASSERT_EQ(List().GetSelectedCount(), 2U);
        List().ClearSelection();
        EXPECT_EQ(List().GetSelectedCount(), 0U);
        // GetNextItem returns -1 when no row carries the focused state.
        EXPECT_EQ(List().GetNextItem(-1, LVNI_FOCUSED), -1) << "the focused state of a selected row goes too";
        // The buttons followed the selection.
        EXPECT_FALSE(IsEnabled(IDC_DELETE));
        // A Ctrl+click on a selected row leaves it focused but not selected.
        ClickRow(1, {VK_CONTROL});
        ClickRow(1, {VK_CONTROL});
    });
    Step([&] {
        ASSERT_EQ(List().GetSelectedCount(), 0U);
        // Row 1 is focused but not selected; ClearSelection only touches selected rows, so this
        // focus must survive it.
        ASSERT_EQ(List().GetNextItem(-1, LVNI_FOCUSED), 1);
        List().ClearSelection();
        EXPECT_EQ(List().GetNextItem(-1, LVNI_FOCUSED), 1) << "nothing selected: nothing changes";
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

TEST_F(HotkeyList, APressBelowTheLastRowKeepsTheSelectionAndTakesTheFocus)
{
    config.WriteHotkeyFile(kTwoRecords);
    // Each button runs a full program session of its own, ending with its own RunApp at the bottom
    // of the loop.
    for (const auto button : {platform::MouseButton::Left, platform::MouseButton::Right}) {
        Step([&] {
            ::SetFocus(Item(IDOK));
            RECT lastRow{};
            List().GetItemRect(1, &lastRow, LVIR_BOUNDS);
            // x = 30 and 8 pixels below the last row's bottom is empty space inside the list, not
            // on any row.
            ClickIn(List().m_hWnd, {30, lastRow.bottom + 8}, button);
        });
        Step([&] {
            EXPECT_EQ(::GetFocus(), List().m_hWnd);
            // Row 0 stays the single selected row: a press on empty space takes the focus but
            // neither clears nor moves the selection.
            EXPECT_EQ(List().GetSelectedCount(), 1U);
            EXPECT_EQ(List().GetNextItem(-1, LVNI_SELECTED), 0);
            host.PressKey(VK_ESCAPE);
        });
        if (button == platform::MouseButton::Right) {
            // The first Escape closed the list's context menu.
            Step([&] { host.PressKey(VK_ESCAPE); });
        }
        RunApp();
    }
}

}  // namespace
}  // namespace behaviour
