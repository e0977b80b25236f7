// The changes to a list view's rows and the notifications that go with them: the parent
// hears of every change (LVN_ITEMCHANGING, LVN_ITEMCHANGED, LVN_INSERTITEM,
// LVN_DELETEITEM ...) and may refuse one before it happens. A notification handler may
// change the list or destroy it, so every step checks that the row and the list are still
// there.
#pragma once

#include "platform/protocol/list_view_protocol.h"

#include <string_view>

namespace platform {

class ListViewControl;
class ListViewItems;
class ListViewViewport;

class ListViewChanges {
public:
    ListViewChanges(ListViewControl& list, ListViewItems& items, ListViewViewport& viewport)
        : m_list(list), m_items(items), m_viewport(viewport)
    {
    }

    // Sends a WM_NOTIFY with the list's handle and id filled in; the parent's answer.
    LRESULT SendNotify(NMHDR& header, UINT code);
    LRESULT NotifyItem(UINT code, int index, UINT newState, UINT oldState, UINT changed);

    // Changes the bits of `mask` to `state`, taking the focus from another row and the
    // selection from the others (LVS_SINGLESEL) as needed; the parent may refuse.
    bool ChangeState(int index, UINT state, UINT mask);
    bool ChangeText(int index, int subItem, std::string_view text);
    bool ChangeParam(int index, LPARAM param);
    // Deselects every selected row but `except` (-1: every one).
    void ClearSelection(int except);

    // The LVM_* item requests.
    int Insert(const LVITEMA& item);
    bool Set(const LVITEMA& item);
    bool Get(LVITEMA& item) const;
    int CopyText(int index, int subItem, char* buffer, int capacity) const;
    // `index` -1 changes every row.
    bool SetStateOf(int index, const LVITEMA* item);
    bool Delete(int index);
    bool DeleteAll();
    bool Sort(PFNLVCOMPARE compare, LPARAM sortData);

private:
    ListViewControl& m_list;
    ListViewItems& m_items;
    ListViewViewport& m_viewport;
};

}  // namespace platform
