// The list view's column requests (LVM_INSERTCOLUMN, LVM_SETCOLUMNWIDTH ...) and the
// header's notifications: the list's parent hears the header too and may refuse a change,
// then the list follows what changed (a new width lays the rows out again, a click on a
// column title becomes LVN_COLUMNCLICK, a double click on a divider sizes the column to
// its texts).
#pragma once

#include "platform/protocol/list_view_protocol.h"

namespace platform {

class ListViewChanges;
class ListViewColumns;
class ListViewControl;
class ListViewItems;
class ListViewViewport;

class ListViewColumnMessages {
public:
    ListViewColumnMessages(ListViewControl& list, ListViewColumns& columns, const ListViewItems& items,
                           ListViewViewport& viewport, ListViewChanges& changes)
        : m_list(list), m_columns(columns), m_items(items), m_viewport(viewport), m_changes(changes)
    {
    }

    // The LVM_* column messages; false in `handled` for any other message.
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnHeaderNotify(NMHDR& notification);

private:
    int Insert(int index, const LVCOLUMNA& column);
    bool Set(int index, const LVCOLUMNA& column);
    bool Delete(int index);
    bool SetWidth(int index, int width);
    [[nodiscard]] int AutoSizeWidth(int column, bool includeTitle) const;

    ListViewControl& m_list;
    ListViewColumns& m_columns;
    const ListViewItems& m_items;
    ListViewViewport& m_viewport;
    ListViewChanges& m_changes;
};

}  // namespace platform
