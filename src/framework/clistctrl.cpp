/*
 * Wraps the list-view messages. Each method fills an LVCOLUMNA, LVITEMA or hit-test struct on the
 * stack, sends it with SendMessage and casts the reply to the declared return type. Null text
 * arguments go out as empty strings, and optional column fields are left out of the mask.
 * GetItemText grows its buffer until the text fits, and OnChildNotify hands WM_DRAWITEM to the
 * virtual DrawItem.
 */
#include "framework/clistctrl.h"

#include <vector>

int CListCtrl::InsertColumn(int index, const char* heading, int format, int width, int subItem) const
{
    LVCOLUMNA column{};
    column.mask = LVCF_FMT | LVCF_TEXT;
    column.fmt = format;
    column.pszText = const_cast<char*>(heading != nullptr ? heading : "");
    // A width or subItem of -1 means "not given": its mask bit stays clear and the field is not
    // sent.
    if (width != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = width;
    }
    if (subItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = subItem;
    }
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column)));
}

BOOL CListCtrl::GetColumn(int index, LVCOLUMNA* column) const
{
    return static_cast<BOOL>(SendMessage(LVM_GETCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(column)));
}

int CListCtrl::GetColumnWidth(int index) const
{
    return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(index), 0));
}

BOOL CListCtrl::SetColumnWidth(int index, int width) const
{
    // The width is packed into the low 16 bits of lParam, so -1 travels as 0xFFFF.
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(index), MAKELPARAM(static_cast<WORD>(width), 0)));
}

int CListCtrl::InsertItem(const LVITEMA* item) const
{
    return static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(item)));
}

int CListCtrl::InsertItem(int index, const char* text) const
{
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = const_cast<char*>(text != nullptr ? text : "");
    return InsertItem(&item);
}

BOOL CListCtrl::SetItem(const LVITEMA* item) const
{
    return static_cast<BOOL>(SendMessage(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(item)));
}

BOOL CListCtrl::GetItem(LVITEMA* item) const
{
    return static_cast<BOOL>(SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(item)));
}

BOOL CListCtrl::SetItemText(int item, int subItem, const char* text) const
{
    LVITEMA entry{};
    entry.mask = LVIF_TEXT;
    entry.iItem = item;
    entry.iSubItem = subItem;
    entry.pszText = const_cast<char*>(text != nullptr ? text : "");
    return SetItem(&entry);
}

std::string CListCtrl::GetItemText(int item, int subItem) const
{
    // The text may be of any length: ask with growing buffers until it fits.
    std::vector<char> buffer(256);
    for (;;) {
        LVITEMA entry{};
        entry.iSubItem = subItem;
        entry.pszText = buffer.data();
        entry.cchTextMax = static_cast<int>(buffer.size());
        const auto length = static_cast<std::size_t>(
            SendMessage(LVM_GETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&entry)));
        // A reply that fills the buffer up to its last byte may be cut off. For example, 255
        // characters in a 256-byte buffer fail this test, grow the buffer to 1024, and pass on the
        // next call.
        if (length + 1 < buffer.size()) {
            return std::string(buffer.data(), length);
        }
        // Each pass multiplies the size by four: 256, 1024, 4096 and so on.
        buffer.resize(buffer.size() * 4);
    }
}

BOOL CListCtrl::SetItemData(int item, std::uintptr_t data) const
{
    LVITEMA entry{};
    entry.mask = LVIF_PARAM;
    entry.iItem = item;
    entry.lParam = static_cast<LPARAM>(data);
    return SetItem(&entry);
}

std::uintptr_t CListCtrl::GetItemData(int item) const
{
    LVITEMA entry{};
    entry.mask = LVIF_PARAM;
    entry.iItem = item;
    // A failed read returns 0, which cannot be told apart from a row whose stored value is 0.
    if (GetItem(&entry) == FALSE) {
        return 0;
    }
    return static_cast<std::uintptr_t>(entry.lParam);
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) const
{
    LVITEMA entry{};
    entry.mask = LVIF_STATE;
    entry.iItem = item;
    entry.state = state;
    entry.stateMask = mask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&entry)));
}

UINT CListCtrl::GetItemState(int item, UINT mask) const
{
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(item), static_cast<LPARAM>(mask)));
}

int CListCtrl::GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT, 0, 0)); }

int CListCtrl::GetNextItem(int start, UINT flags) const
{
    // The flags ride in the low word of lParam. A start of -1 searches from the first row, as
    // OnRun uses it.
    return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(start), MAKELPARAM(static_cast<WORD>(flags), 0)));
}

UINT CListCtrl::GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT, 0, 0)); }

BOOL CListCtrl::DeleteItem(int item) const
{
    return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(item), 0));
}

BOOL CListCtrl::DeleteAllItems() const { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS, 0, 0)); }

int CListCtrl::HitTest(POINT point, UINT* flags) const
{
    LVHITTESTINFO info{};
    info.pt = point;
    const int item = static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    if (flags != nullptr) {
        *flags = info.flags;
    }
    return item;
}

BOOL CListCtrl::Update(int item) const { return static_cast<BOOL>(SendMessage(LVM_UPDATE, static_cast<WPARAM>(item), 0)); }

int CListCtrl::GetStringWidth(const char* text) const
{
    return static_cast<int>(SendMessage(LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : "")));
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, std::uintptr_t data) const
{
    // The caller's value goes in wParam and the compare function in lParam.
    return static_cast<BOOL>(SendMessage(LVM_SORTITEMS, static_cast<WPARAM>(data), reinterpret_cast<LPARAM>(compare)));
}

BOOL CListCtrl::EnsureVisible(int item, BOOL partialOk) const
{
    return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), partialOk));
}

BOOL CListCtrl::GetItemRect(int item, RECT* rect, UINT code) const
{
    if (rect == nullptr) {
        return FALSE;
    }
    // LVM_GETITEMRECT reads which rectangle is wanted from rect->left, and the reply then
    // overwrites the whole rect. A null rect returns FALSE without sending anything.
    rect->left = static_cast<LONG>(code);
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(rect)));
}

// Does nothing, so an owner-drawn list needs a subclass that overrides it.
void CListCtrl::DrawItem(DRAWITEMSTRUCT* /*draw*/) {}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM /*wParam*/, LPARAM lParam, LRESULT* result)
{
    if (message != WM_DRAWITEM) {
        return FALSE;
    }
    // Marks the draw request as handled. Any other message returns FALSE and is not handled here.
    DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    *result = TRUE;
    return TRUE;
}
