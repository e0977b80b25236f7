// The window that shows one open menu: a raised grey box with a row per item, the
// highlighted row in the selection colour, check marks, the default item in bold, the
// accelerator text right-aligned after "\t", an arrow for a submenu and etched separators.
// It lays its rows out once, when made; what the mouse does over it goes to its MenuTracker.
#pragma once

#include "platform/controls/control.h"

#include <vector>

namespace platform {

class Menu;
class MenuTracker;

class MenuPopupWindow final : public Control {
public:
    MenuPopupWindow(Menu& menu, MenuTracker& tracker);

    // The outer size the menu needs (the window has no frame).
    [[nodiscard]] SIZE PreferredSize() const { return m_size; }
    [[nodiscard]] Menu& GetMenu() const { return m_menu; }

    // The row under a point on the screen, or -1.
    [[nodiscard]] int ItemAtScreenPoint(POINT screenPoint) const;
    // A row's rectangle on the screen.
    [[nodiscard]] RECT ItemRectOnScreen(int index) const;
    [[nodiscard]] int ItemCount() const { return static_cast<int>(m_rows.size()); }

    [[nodiscard]] int Highlight() const { return m_highlight; }
    void SetHighlight(int index);

    [[nodiscard]] const char* ClassName() const override { return "#32768"; }

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Every click and move goes to the tracker, which follows the mouse across all the open
    // menus, in screen coordinates.
    void OnLeftButtonDown(POINT point, MouseKeys) override { ToTracker(WM_LBUTTONDOWN, point); }
    void OnLeftButtonUp(POINT point, MouseKeys) override { ToTracker(WM_LBUTTONUP, point); }
    void OnLeftButtonDoubleClick(POINT point, MouseKeys) override { ToTracker(WM_LBUTTONDBLCLK, point); }
    void OnRightButtonDown(POINT point, MouseKeys) override { ToTracker(WM_RBUTTONDOWN, point); }
    void OnRightButtonUp(POINT point, MouseKeys) override { ToTracker(WM_RBUTTONUP, point); }
    void OnRightButtonDoubleClick(POINT point, MouseKeys) override { ToTracker(WM_RBUTTONDBLCLK, point); }
    void OnMouseMove(POINT point, MouseKeys) override { ToTracker(WM_MOUSEMOVE, point); }
    void OnCaptureLost() override {}
    void ToTracker(UINT message, POINT point);
    void Layout();
    void OnPaint(HDC dc, const RECT& dirty) override;
    void PaintItem(HDC dc, int index);

    Menu& m_menu;
    MenuTracker& m_tracker;
    std::vector<RECT> m_rows;  // client coordinates
    SIZE m_size;
    int m_highlight = -1;
};

}  // namespace platform
