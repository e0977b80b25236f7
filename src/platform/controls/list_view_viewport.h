// The list view's scrolling and geometry: which row is at the top and how far the columns
// are scrolled, where the header, the rows and the scroll bars go, the rectangles of rows,
// cells and their portions, hit testing, and invalidating what a change touches.
#pragma once

#include "platform/protocol/list_view_protocol.h"

#include <optional>

namespace platform {

class ListViewControl;
class ListViewItems;

class ListViewViewport {
public:
    ListViewViewport(ListViewControl& list, const ListViewItems& items) : m_list(list), m_items(items) {}

    [[nodiscard]] int TopIndex() const { return m_topIndex; }
    [[nodiscard]] int ScrollX() const { return m_scrollX; }
    [[nodiscard]] bool BothBarsVisible() const { return m_verticalVisible && m_horizontalVisible; }

    // The rows' area: below the header, beside and above the scroll bars.
    [[nodiscard]] RECT DataRect() const;
    [[nodiscard]] int CountPerPage() const;
    [[nodiscard]] int TotalColumnWidth() const;
    // The whole row in client coordinates (what an owner-draw request receives).
    [[nodiscard]] RECT RowRect(int index) const;
    [[nodiscard]] RECT CellRect(int index, int column) const;
    [[nodiscard]] RECT PortionRect(int index, int portion) const;
    [[nodiscard]] int HitTest(LVHITTESTINFO& info, bool subItems) const;
    // LVM_GETITEMRECT and LVM_GETSUBITEMRECT: `rect` names the portion or the column asked
    // for and receives the answer.
    bool ItemRectRequest(int index, RECT* rect, bool subItem, int columnCount) const;

    // Shows or hides the scroll bars as the rows and columns need and places the children.
    void Layout();
    void ScrollTo(int topIndex, int scrollX);
    // By pixels (LVM_SCROLL): vertically in whole rows.
    void ScrollBy(int dx, int dy);
    // Back to the first row, for a list that was emptied.
    void ResetTop() { m_topIndex = 0; }
    void EnsureVisible(int index, bool partialOk);
    void OnScroll(bool vertical, WPARAM request, LPARAM bar);
    void OnMouseWheel(int delta);
    void InvalidateItem(int index);
    // The visible rows from `first` to `last`, both included.
    void InvalidateItems(int first, int last);
    void InvalidateData();

private:
    [[nodiscard]] int ColumnAt(int x) const;
    void SettleScrollBars(const RECT& client, int headerHeight);
    void PlaceChildren(const RECT& client, int headerHeight);
    [[nodiscard]] std::optional<int> VerticalTarget(UINT code, int thumb) const;
    [[nodiscard]] std::optional<int> HorizontalTarget(UINT code, int thumb) const;

    ListViewControl& m_list;
    const ListViewItems& m_items;
    int m_topIndex = 0;
    int m_scrollX = 0;
    int m_wheelRemainder = 0;
    bool m_verticalVisible = false;
    bool m_horizontalVisible = false;
};

}  // namespace platform
