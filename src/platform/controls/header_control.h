// The column header ("SysHeader32"): a row of buttons, one per column, that a list view
// puts above its rows. It keeps each column's title, width, alignment and data; it shows
// a column as pressed while the pointer holds it (with HDS_BUTTONS) and reports the click
// (HDN_ITEMCLICK); dragging the divider at a column's right edge resizes the column live
// (HDN_BEGINTRACK, HDN_TRACK, HDN_ITEMCHANGING / HDN_ITEMCHANGED, HDN_ENDTRACK), down to a
// width of 0. Every notification goes to the parent as WM_NOTIFY with an NMHEADERA.
#pragma once

#include "platform/core/window.h"
#include "platform/protocol/header_protocol.h"

#include <string>
#include <vector>

namespace platform {

struct HeaderItem {
    std::string text;
    int width = 0;
    int format = HDF_LEFT;
    LPARAM param = 0;
};

class HeaderControl final : public Window {
public:
    [[nodiscard]] const char* ClassName() const override { return "SysHeader32"; }

    [[nodiscard]] int ItemCount() const { return static_cast<int>(m_items.size()); }
    [[nodiscard]] const HeaderItem* Item(int index) const;
    // Inserts before `index` (past the end appends); returns the index used.
    int InsertItem(int index, HeaderItem item);
    bool DeleteItem(int index);
    bool SetText(int index, std::string text);
    bool SetFormat(int index, int format);
    // Changes a width (negative widths become 0) with HDN_ITEMCHANGING / HDN_ITEMCHANGED;
    // false when the index is bad or the parent refused.
    bool SetWidth(int index, int width);
    // Sum of every width: where the last column ends.
    [[nodiscard]] int TotalWidth() const;
    // From the header's left edge, in its client coordinates.
    [[nodiscard]] RECT ItemRect(int index) const;
    // The column under x, or the column whose divider is at x (flags say which).
    [[nodiscard]] int HitTest(POINT point, UINT& flags) const;
    // The height that fits the font: one line of text and the button edges.
    [[nodiscard]] static int HeightForFont(HFONT font);
    [[nodiscard]] bool IsTracking() const { return m_trackItem >= 0; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnInsertItemMessage(int index, const HDITEMA* item);
    LRESULT OnGetItemMessage(int index, HDITEMA* item) const;
    LRESULT OnSetItemMessage(int index, const HDITEMA* item);
    void OnPaint();
    void OnLButtonDown(POINT point);
    void OnLButtonDoubleClick(POINT point);
    void OnMouseMove(POINT point);
    void OnLButtonUp(POINT point);
    void OnCaptureChanged();
    LRESULT Notify(UINT code, int index, int button, HDITEMA* item);
    void EndTracking();

    std::vector<HeaderItem> m_items;
    int m_pressedItem = -1;       // held down with the pointer (button look)
    bool m_pressedInside = false;
    int m_trackItem = -1;         // column whose divider is being dragged
    int m_trackStartX = 0;
    int m_trackStartWidth = 0;
};

}  // namespace platform
