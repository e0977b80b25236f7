// CListCtrl: the framework's object for a list-view control, with typed wrappers of the
// list messages. An owner-drawn list receives its rows' draw requests in DrawItem.
#pragma once

#include "framework/cwnd.h"
#include "platform/protocol/list_view_protocol.h"

#include <string>

// Holds no state of its own: every call goes to the window in m_hWnd inherited from CWnd.
class CListCtrl : public CWnd {
public:
    // The -1 defaults leave width and subItem unset, so the control keeps its own values for them.
    int InsertColumn(int index, const char* heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1) const;
    BOOL GetColumn(int index, LVCOLUMNA* column) const;
    int GetColumnWidth(int index) const;
    BOOL SetColumnWidth(int index, int width) const;
    int InsertItem(const LVITEMA* item) const;
    int InsertItem(int index, const char* text) const;
    BOOL SetItem(const LVITEMA* item) const;
    BOOL GetItem(LVITEMA* item) const;
    BOOL SetItemText(int item, int subItem, const char* text) const;
    [[nodiscard]] std::string GetItemText(int item, int subItem) const;
    BOOL SetItemData(int item, std::uintptr_t data) const;
    // Returns 0 both for a stored 0 and for a row that could not be read.
    [[nodiscard]] std::uintptr_t GetItemData(int item) const;
    BOOL SetItemState(int item, UINT state, UINT mask) const;
    [[nodiscard]] UINT GetItemState(int item, UINT mask) const;
    [[nodiscard]] int GetItemCount() const;
    [[nodiscard]] int GetNextItem(int start, UINT flags) const;
    [[nodiscard]] UINT GetSelectedCount() const;
    BOOL DeleteItem(int item) const;
    BOOL DeleteAllItems() const;
    int HitTest(POINT point, UINT* flags = nullptr) const;
    BOOL Update(int item) const;
    [[nodiscard]] int GetStringWidth(const char* text) const;
    BOOL SortItems(PFNLVCOMPARE compare, std::uintptr_t data) const;
    BOOL EnsureVisible(int item, BOOL partialOk) const;
    BOOL GetItemRect(int item, RECT* rect, UINT code) const;

    // Called from OnChildNotify for each WM_DRAWITEM. The base version draws nothing, so
    // owner-drawn lists must override it.
    virtual void DrawItem(DRAWITEMSTRUCT* draw);

protected:
    // Handles only WM_DRAWITEM, setting *result to TRUE; it returns FALSE for every other message.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
