#include "list/hotkey_list_ctrl.h"

#include "platform/base/utf8.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/system_colors.h"

namespace {

constexpr const char* kEllipsis = "...";

}  // namespace

BEGIN_MESSAGE_MAP(HotkeyListCtrl, CListCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

int HotkeyListCtrl::GetColumnCount() const
{
    int count = 0;
    for (;;) {
        LVCOLUMNA column{};
        column.mask = LVCF_WIDTH;
        if (GetColumn(count, &column) == FALSE) {
            return count;
        }
        ++count;
    }
}

void HotkeyListCtrl::FitTextToWidth(int maxWidth, std::string& text) const
{
    if (text.empty() || GetStringWidth(text.c_str()) <= maxWidth) {
        return;
    }
    // The result is the longest leading part, cut at a character boundary, that fits with
    // "..." after it, and never less than one character. A binary search over the number of
    // characters finds the region; a short downward walk from just above it settles the
    // exact length, as shortening one character at a time would.
    const std::string original = text;
    auto fits = [&](std::size_t length) {
        const std::string candidate = original.substr(0, length) + kEllipsis;
        return GetStringWidth(candidate.c_str()) <= maxWidth;
    };
    const std::size_t shortest = platform::NextCharacterEnd(original, 0);
    std::size_t low = shortest;             // allowed whether it fits or not
    std::size_t high = original.size();     // known not to fit shortened by nothing
    if (fits(high)) {
        text = original + kEllipsis;
        return;
    }
    while (platform::CharacterCount(std::string_view(original).substr(low, high - low)) > 1) {
        std::size_t middle = low + (high - low) / 2;
        while (middle > low && platform::IsContinuationByte(original[middle])) {
            --middle;
        }
        if (middle <= low) {
            break;
        }
        (fits(middle) ? low : high) = middle;
    }
    std::size_t length = high;
    for (int extra = 0; extra < 3 && length < original.size(); ++extra) {
        length = platform::NextCharacterEnd(original, length);
    }
    while (length > shortest && !fits(length)) {
        length = platform::PreviousCharacterStart(original, length);
    }
    text = original.substr(0, length) + kEllipsis;
}

void HotkeyListCtrl::ClearSelection() const
{
    for (int item = GetNextItem(-1, LVNI_SELECTED); item != -1; item = GetNextItem(-1, LVNI_SELECTED)) {
        LVITEMA entry{};
        entry.mask = LVIF_STATE;
        entry.iItem = item;
        entry.state = 0;
        entry.stateMask = 0xFFFF;
        SetItem(&entry);
    }
}

void HotkeyListCtrl::DrawItem(DRAWITEMSTRUCT* draw)
{
    RECT cell = draw->rcItem;
    RECT focus = draw->rcItem;
    const bool selected = (draw->itemState & ODS_SELECTED) != 0;
    const HDC dc = draw->hDC;
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const int row = static_cast<int>(draw->itemID);
    for (int column = 0; column < GetColumnCount(); ++column) {
        std::string text = GetItemText(row, column);
        const int width = GetColumnWidth(column);
        FitTextToWidth(width - 6, text);
        cell.right = cell.left + width;
        ExtTextOutA(dc, cell.left + 3, cell.top, ETO_OPAQUE | ETO_CLIPPED, &cell, text.c_str(),
                    static_cast<UINT>(text.size()), nullptr);
        cell.left += width;
    }
    focus.right = cell.right;
    if (::GetFocus() == m_hWnd && (draw->itemState & ODS_FOCUS) != 0) {
        DrawFocusRect(dc, &focus);
    }
}

void HotkeyListCtrl::PressOnItemOnly(POINT point)
{
    // A press on empty space keeps the selection; only the keyboard focus moves.
    if (HitTest(point) >= 0) {
        Default();
    }
    SetFocus();
}

void HotkeyListCtrl::OnLButtonDown(UINT /*flags*/, POINT point) { PressOnItemOnly(point); }

void HotkeyListCtrl::OnRButtonDown(UINT /*flags*/, POINT point) { PressOnItemOnly(point); }

void HotkeyListCtrl::RepaintFocusedRow() const
{
    const int focused = GetNextItem(-1, LVNI_FOCUSED);
    if (focused != -1) {
        Update(focused);
    }
}

void HotkeyListCtrl::OnSetFocus(CWnd* /*oldWindow*/)
{
    Default();
    RepaintFocusedRow();
}

void HotkeyListCtrl::OnKillFocus(CWnd* /*newWindow*/)
{
    Default();
    RepaintFocusedRow();
}
