// Painting the list view: only the visible rows, either by the control (texts, highlight,
// focus rectangle) or, with LVS_OWNERDRAWFIXED, by the parent through WM_DRAWITEM; the
// control fills what no row covers with the window colour. A painter lives for one paint.
#pragma once

#include "platform/base/win_types.h"

namespace platform {

class HeaderControl;
class ListViewColumns;
class ListViewControl;
class ListViewItems;
class ListViewViewport;

class ListViewPainter {
public:
    ListViewPainter(ListViewControl& list, const ListViewItems& items, const ListViewColumns& columns,
                    const ListViewViewport& viewport, HDC dc)
        : m_list(list), m_items(items), m_columns(columns), m_viewport(viewport), m_dc(dc)
    {
    }

    void Paint(const RECT& dirty);

private:
    // The colours a selected row shows in; `shown` false when the selection does not show.
    struct Highlight {
        bool shown = false;
        COLORREF text = 0;
        COLORREF background = 0;
    };

    void PaintBackground(const RECT& data, int rowCount);
    void PaintRow(int index);
    [[nodiscard]] Highlight SelectionHighlight(UINT state, bool focused) const;
    // Paints one cell and returns the rectangle its highlight covers.
    RECT PaintCell(const HeaderControl& header, int index, int column, const Highlight& highlight);
    void RequestOwnerDraw(int index);

    ListViewControl& m_list;
    const ListViewItems& m_items;
    const ListViewColumns& m_columns;
    const ListViewViewport& m_viewport;
    HDC m_dc;
};

}  // namespace platform
