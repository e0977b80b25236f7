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
// The control itself creates its children and dispatches the protocol; its helpers do the
// work: the rows (ListViewItems) and the changes to them that the parent hears of
// (ListViewChanges), the columns and the header's notifications (ListViewColumnMessages),
// scrolling and geometry (ListViewViewport), selecting with the mouse and the keyboard
// (ListViewSelection) and painting (ListViewPainter).
//
// Per-row requests cost O(1) (state, text, the selected count, the focused row) or one
// walk of the rows at worst, so lists of many thousands of rows stay quick; painting
// touches only the visible rows.
#pragma once

#include "platform/protocol/list_view_protocol.h"
#include "platform/controls/control.h"
#include "platform/controls/list_view_changes.h"
#include "platform/controls/list_view_column_messages.h"
#include "platform/controls/list_view_columns.h"
#include "platform/controls/list_view_items.h"
#include "platform/controls/list_view_selection.h"
#include "platform/controls/list_view_viewport.h"
#include "platform/gdi/system_colors.h"

namespace platform {

class HeaderControl;

// The colours a program may set (LVM_SETBKCOLOR, LVM_SETTEXTCOLOR, LVM_SETTEXTBKCOLOR).
struct ListViewColors {
    COLORREF background = GetSysColor(COLOR_WINDOW);
    COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    COLORREF textBackground = GetSysColor(COLOR_WINDOW);
};

class ListViewControl final : public Control {
public:
    [[nodiscard]] const char* ClassName() const override { return "SysListView32"; }

    // Geometry, for the framework and tests: rows start below the header.
    [[nodiscard]] int RowHeight() const;
    [[nodiscard]] int HeaderHeight() const;
    [[nodiscard]] HWND HeaderWindow() const { return m_header; }
    [[nodiscard]] HWND VerticalScrollBar() const { return m_verticalBar; }
    [[nodiscard]] HWND HorizontalScrollBar() const { return m_horizontalBar; }

    // ---- For the list's helpers ----
    [[nodiscard]] HeaderControl* Header() const;
    // False once the window is destroyed (a notification handler may do that).
    [[nodiscard]] bool IsAlive() const;
    [[nodiscard]] HFONT UsedFont() const;
    [[nodiscard]] DWORD ExtendedStyle() const { return m_extendedStyle; }
    [[nodiscard]] const ListViewColors& Colors() const { return m_colors; }

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCreated() override;

private:
    // The messages about rows, then those about the view as a whole; false in `handled`
    // for any other message.
    LRESULT OnItemMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnViewMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    // The extended styles and the colours.
    LRESULT OnStyleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void OnPaint(HDC dc, const RECT& dirty) override;
    void OnMouseWheel(int delta, POINT, MouseKeys) override { m_viewport.OnMouseWheel(delta); }
    void OnLeftButtonDown(POINT point, MouseKeys keys) override { m_selection.OnButtonDown(false, keys, point); }
    void OnRightButtonDown(POINT point, MouseKeys keys) override { m_selection.OnButtonDown(true, keys, point); }
    void OnRightButtonDoubleClick(POINT point, MouseKeys keys) override
    {
        m_selection.OnButtonDown(true, keys, point);
    }
    void OnLeftButtonDoubleClick(POINT point, MouseKeys keys) override { m_selection.OnDoubleClick(keys, point); }
    void OnKeyDown(UINT virtualKey, KeyFlags flags) override;
    void OnChar(char32_t character, KeyFlags) override { m_selection.OnChar(character); }
    void OnSetFocus(HWND) override { m_selection.OnFocusChange(true); }
    void OnKillFocus(HWND) override { m_selection.OnFocusChange(false); }

    ListViewItems m_items;
    ListViewColumns m_columns;
    ListViewViewport m_viewport{*this, m_items};
    ListViewChanges m_changes{*this, m_items, m_viewport};
    ListViewSelection m_selection{*this, m_items, m_changes, m_viewport};
    ListViewColumnMessages m_columnMessages{*this, m_columns, m_items, m_viewport, m_changes};
    HWND m_header = nullptr;
    HWND m_verticalBar = nullptr;
    HWND m_horizontalBar = nullptr;
    DWORD m_extendedStyle = 0;
    ListViewColors m_colors;
};

}  // namespace platform
