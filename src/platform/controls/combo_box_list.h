// The drop-down list of a combo box ("ComboLBox"): a popup top-level window that shows the
// combo box's entries, follows the mouse with its highlight and reports a click on an entry
// (a choice) or a click anywhere else (closing without a choice) back to its combo box.
// While it is open it holds the mouse capture; it never takes the keyboard focus, which
// stays in the combo box. A scroll bar appears when the entries do not all fit.
#pragma once

#include "platform/controls/scroll_bar_geometry.h"
#include "platform/controls/control.h"

namespace platform {

class ComboBoxControl;

class ComboListBox : public Control {
public:
    // `combo` is the combo box the list belongs to; without one the list stays empty.
    explicit ComboListBox(HWND combo = nullptr) : m_combo(combo) {}

    [[nodiscard]] const char* ClassName() const override { return "ComboLBox"; }

    [[nodiscard]] int Highlight() const { return m_highlight; }
    // Highlights an entry (-1: none) and scrolls it into view.
    void SetHighlight(int index);
    [[nodiscard]] int TopIndex() const { return m_top; }
    [[nodiscard]] int VisibleRows() const;
    // The client rectangle of an entry (it may lie outside the visible rows).
    [[nodiscard]] RECT ItemRect(int index) const;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    [[nodiscard]] ComboBoxControl* Combo() const;
    [[nodiscard]] int Count() const;
    [[nodiscard]] int RowHeight() const;
    [[nodiscard]] bool HasScrollBar() const;
    [[nodiscard]] RECT ItemsArea() const;
    [[nodiscard]] RECT ScrollBarRect() const;
    [[nodiscard]] ScrollBarGeometry ScrollBarParts() const;
    [[nodiscard]] int ItemAtPoint(POINT point) const;
    void ScrollTo(int top);
    void OnLeftButtonDown(POINT point, MouseKeys keys) override;
    void OnLeftButtonDoubleClick(POINT point, MouseKeys keys) override { OnLeftButtonDown(point, keys); }
    void OnScrollBarClick(POINT point);
    void OnMouseMove(POINT point, MouseKeys keys) override;
    void OnLeftButtonUp(POINT point, MouseKeys keys) override;
    void OnMouseWheel(int delta, POINT screenPoint, MouseKeys keys) override;
    void OnCaptureLost() override;
    void OnPaint(HDC dc, const RECT& dirty) override;
    void PaintScrollBar(HDC dc) const;

    HWND m_combo;
    int m_highlight = -1;
    int m_top = 0;
};

}  // namespace platform
