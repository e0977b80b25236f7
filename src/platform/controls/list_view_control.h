// The list-view control ("SysListView32") in report view: a column header on top and rows
// of fixed height below it, one text per column, each row with a data value and the
// selected and focused states. It answers the LVM_* messages of list_view.h, selects with
// the mouse and the keyboard the way the standard control does, scrolls with its own
// scroll bars and the wheel, and tells its parent about every change (LVN_ITEMCHANGING /
// LVN_ITEMCHANGED once per row changed, LVN_INSERTITEM, LVN_DELETEITEM, LVN_COLUMNCLICK,
// LVN_KEYDOWN, NM_CLICK ...). With LVS_OWNERDRAWFIXED the parent paints every visible row
// (WM_DRAWITEM); otherwise the control paints the texts, the highlight and the focus
// rectangle itself.
//
// Per-row requests cost O(1) (state, text, the selected count, the focused row) or one
// walk of the rows at worst, so lists of many thousands of rows stay quick; painting
// touches only the visible rows.
#pragma once

#include "platform/protocol/list_view_protocol.h"
#include "platform/controls/list_view_items.h"
#include "platform/core/window.h"
#include "platform/gdi/system_colors.h"

#include <cstdint>
#include <string>

namespace platform {

class HeaderControl;

class ListViewControl final : public Window {
public:
    [[nodiscard]] const char* ClassName() const override { return "SysListView32"; }

    // Geometry, for the framework and tests: rows start below the header.
    [[nodiscard]] int RowHeight() const;
    [[nodiscard]] int HeaderHeight() const;
    [[nodiscard]] HWND HeaderWindow() const { return m_header; }
    [[nodiscard]] HWND VerticalScrollBar() const { return m_verticalBar; }
    [[nodiscard]] HWND HorizontalScrollBar() const { return m_horizontalBar; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCreated() override;

private:
    // ---- list_view_control.cpp: messages and items ----
    LRESULT OnListMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    int InsertItem(const LVITEMA& item);
    bool SetItem(const LVITEMA& item);
    bool GetItem(LVITEMA& item) const;
    int CopyItemText(int index, int subItem, char* buffer, int capacity) const;
    bool SetItemStateMessage(int index, const LVITEMA* item);
    bool DeleteItem(int index);
    bool DeleteAllItems();
    [[nodiscard]] int GetNextItem(int start, UINT flags) const;
    bool SortItems(PFNLVCOMPARE compare, LPARAM sortData);
    // False once the window is destroyed (a notification handler may do that).
    [[nodiscard]] bool IsAlive() const;
    [[nodiscard]] HeaderControl* Header() const;

    // ---- list_view_columns.cpp ----
    LRESULT OnColumnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    int InsertColumn(int index, const LVCOLUMNA& column);
    bool SetColumn(int index, const LVCOLUMNA& column);
    bool GetColumn(int index, LVCOLUMNA& column) const;
    bool DeleteColumn(int index);
    bool SetColumnWidth(int index, int width);
    [[nodiscard]] int AutoSizeWidth(int column, bool includeTitle) const;
    [[nodiscard]] int ColumnCount() const;
    [[nodiscard]] int ColumnWidth(int column) const;
    [[nodiscard]] int ColumnSubItem(int column) const;
    LRESULT OnHeaderNotify(NMHDR& notification);

    // ---- list_view_changes.cpp: notifications and state changes ----
    LRESULT SendNotify(NMHDR& header, UINT code);
    LRESULT NotifyItem(UINT code, int index, UINT newState, UINT oldState, UINT changed);
    // Changes the bits of `mask` to `state`, taking the focus from another row and the
    // selection from the others (LVS_SINGLESEL) as needed; the parent may refuse.
    bool ChangeState(int index, UINT state, UINT mask);
    bool ChangeText(int index, int subItem, std::string_view text);
    bool ChangeParam(int index, LPARAM param);

    // ---- list_view_layout.cpp: geometry and scrolling ----
    [[nodiscard]] HFONT UsedFont() const;
    // The rows' area: below the header, beside and above the scroll bars.
    [[nodiscard]] RECT DataRect() const;
    [[nodiscard]] int CountPerPage() const;
    [[nodiscard]] int TotalColumnWidth() const;
    // The whole row in client coordinates (what an owner-draw request receives).
    [[nodiscard]] RECT RowRect(int index) const;
    [[nodiscard]] RECT CellRect(int index, int column) const;
    [[nodiscard]] RECT PortionRect(int index, int portion) const;
    [[nodiscard]] int HitTest(LVHITTESTINFO& info, bool subItems) const;
    void Layout();
    void ScrollTo(int topIndex, int scrollX);
    void EnsureVisible(int index, bool partialOk);
    void OnScroll(bool vertical, WPARAM request, LPARAM bar);
    void OnMouseWheel(int delta);
    void InvalidateItem(int index);
    void InvalidateData();

    // ---- list_view_paint.cpp ----
    void OnPaint();
    void PaintRow(HDC dc, int index);
    void RequestOwnerDraw(HDC dc, int index);

    // ---- list_view_input.cpp: mouse, keyboard, focus and selection ----
    void OnButtonDown(bool right, WPARAM keys, POINT point);
    void OnLButtonDoubleClick(WPARAM keys, POINT point);
    void OnKeyDown(UINT virtualKey, LPARAM flags);
    void OnChar(std::uint32_t codePoint);
    void OnFocusChange(bool gained);
    void NotifyActivation(UINT code, WPARAM keys, POINT point);
    void SelectOnly(int index);
    void SelectRange(int from, int to, bool keepOthers);
    void ClearSelection(int except);
    void MoveFocusTo(int index, bool shift, bool control);
    [[nodiscard]] int KeyTarget(UINT virtualKey) const;

    ListViewItems m_items;
    std::vector<int> m_columnSubItems;  // which sub-item each column shows
    HWND m_header = nullptr;
    HWND m_verticalBar = nullptr;
    HWND m_horizontalBar = nullptr;
    bool m_verticalVisible = false;
    bool m_horizontalVisible = false;
    int m_topIndex = 0;
    int m_scrollX = 0;
    int m_wheelRemainder = 0;
    DWORD m_extendedStyle = 0;
    COLORREF m_backgroundColor = GetSysColor(COLOR_WINDOW);
    COLORREF m_textColor = GetSysColor(COLOR_WINDOWTEXT);
    COLORREF m_textBackgroundColor = GetSysColor(COLOR_WINDOW);
    std::string m_search;               // typed so far by the incremental search
    std::uint64_t m_lastSearchKey = 0;  // when its last character came (host clock)
};

}  // namespace platform
