// The list view's columns: their titles, widths and formats live in the header control; this
// keeps which sub-item each column shows and turns the LVCOLUMN fields into header changes and
// back. The list view lays itself out again after a change; widths, which may be automatic,
// it sets itself.
#pragma once

#include "platform/protocol/list_view_protocol.h"

#include <vector>

namespace platform {

class HeaderControl;

class ListViewColumns {
public:
    [[nodiscard]] int Count() const { return static_cast<int>(m_subItems.size()); }
    // The sub-item a column shows; -1 for no such column.
    [[nodiscard]] int SubItem(int column) const;
    [[nodiscard]] static int Width(const HeaderControl* header, int column);

    // The index the column went to, or -1.
    int Insert(HeaderControl& header, int index, const LVCOLUMNA& column);
    // Every field but the width.
    bool Set(HeaderControl& header, int index, const LVCOLUMNA& column);
    bool Get(const HeaderControl& header, int index, LVCOLUMNA& column) const;
    bool Delete(HeaderControl& header, int index);

private:
    std::vector<int> m_subItems;
};

}  // namespace platform
