#include "list/hotkey_list_ctrl.h"

#include "platform/gdi/drawing.h"
#include "platform/gdi/system_colors.h"

namespace {

constexpr const char* kEllipsis = "...";

// Byte length of the text without its last UTF-8 character.
std::size_t WithoutLastCharacter(const std::string& text, std::size_t length)
{
    std::size_t end = length;
    while (end > 0) {
        --end;
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80) {
            break;
        }
    }
    return end;
}

std::size_t CharacterCount(const std::string& text, std::size_t length)
{
    std::size_t count = 0;
    for (std::size_t index = 0; index < length; ++index) {
        if ((static_cast<unsigned char>(text[index]) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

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
    // "..." after it, and never less than one character. A binary search finds the region;
    // a short downward walk from just above it settles the exact length, as shortening one
    // character at a time would.
    const std::string original = text;
    auto fits = [&](std::size_t length) {
        const std::string candidate = original.substr(0, length) + kEllipsis;
        return GetStringWidth(candidate.c_str()) <= maxWidth;
    };
    auto firstCharacterEnd = [&] {
        std::size_t end = 1;
        while (end < original.size() && (static_cast<unsigned char>(original[end]) & 0xC0) == 0x80) {
            ++end;
        }
        return end;
    };
    std::size_t low = firstCharacterEnd();  // always allowed
    std::size_t high = original.size();     // the whole text plus "..." is tried first
    if (fits(high)) {
        text = original + kEllipsis;
        return;
    }
    while (CharacterCount(original, high) - CharacterCount(original, low) > 1) {
        std::size_t middle = low + (high - low) / 2;
        while (middle > low && (static_cast<unsigned char>(original[middle]) & 0xC0) == 0x80) {
            --middle;
        }
        if (middle <= low) {
            break;
        }
        if (fits(middle)) {
            low = middle;
        } else {
            high = middle;
        }
    }
    std::size_t length = high;
    for (int extra = 0; extra < 3 && length < original.size(); ++extra) {
        std::size_t next = length + 1;
        while (next < original.size() && (static_cast<unsigned char>(original[next]) & 0xC0) == 0x80) {
            ++next;
        }
        length = next;
    }
    while (length > firstCharacterEnd() && !fits(length)) {
        length = WithoutLastCharacter(original, length);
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
