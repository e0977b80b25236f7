/*
 * Registers the list-view and header window classes with the desktop, creates the control's header
 * and two scroll bars when the window is created, and routes every message the window receives.
 * OnMessage sends messages outside the LVM range to the window-message handler. It offers each LVM
 * message in turn to the column handler, the item handler and the view handler, which passes on to
 * the style handler, and finally to Control's default. Row edits go through m_changes and reads
 * through m_items, while geometry, scrolling and invalidation go through m_viewport. Key presses
 * raise LVN_KEYDOWN first and then recheck IsAlive.
 */
#include "platform/controls/list_view_control.h"

#include "platform/controls/header_control.h"
#include "platform/controls/list_view_painter.h"
#include "platform/controls/list_view_scroll_bar.h"
#include "platform/controls/list_view_text_buffer.h"
#include "platform/controls/standard_controls.h"
#include "platform/base/virtual_keys.h"
#include "platform/core/desktop.h"
#include "platform/gdi/font.h"

#include <algorithm>
#include <memory>

namespace platform {

using list_view_text::FromCaller;

void RegisterListViewControls(Desktop& desktop)
{
    // Each factory builds a new, separate control object whenever a window of that class name is
    // created.
    desktop.RegisterWindowClass("SysListView32", [] { return std::make_unique<ListViewControl>(); });
    desktop.RegisterWindowClass("SysHeader32", [] { return std::make_unique<HeaderControl>(); });
}

// ---- Creation ----

void ListViewControl::OnCreated()
{
    Desktop& desktop = GetDesktop();
    CreateParams header;
    header.style = WS_CHILD | HDS_HORZ | HDS_FULLDRAG;
    // The header is visible unless LVS_NOCOLUMNHEADER is set, and it has clickable buttons unless
    // LVS_NOSORTHEADER is set; it takes the list's font.
    if ((Style() & LVS_NOCOLUMNHEADER) == 0) {
        header.style |= WS_VISIBLE;
    }
    if ((Style() & LVS_NOSORTHEADER) == 0) {
        header.style |= HDS_BUTTONS;
    }
    header.parent = Handle();
    header.font = Font();
    m_header = desktop.CreateWindowObject(std::make_unique<HeaderControl>(), header);

    CreateParams bar;
    // The scroll bars are created without WS_VISIBLE.
    bar.style = WS_CHILD;
    bar.parent = Handle();
    m_verticalBar =
        desktop.CreateWindowObject(std::make_unique<ListViewScrollBar>(ScrollBarOrientation::Vertical), bar);
    m_horizontalBar =
        desktop.CreateWindowObject(std::make_unique<ListViewScrollBar>(ScrollBarOrientation::Horizontal), bar);
    // Layout runs last, after m_header and both bar handles have been stored.
    m_viewport.Layout();
}

HeaderControl* ListViewControl::Header() const
{
    // The handle is resolved on every call; dynamic_cast yields nullptr when the handle maps to an
    // object that is not a HeaderControl.
    return dynamic_cast<HeaderControl*>(GetDesktop().FromHandle(m_header));
}

// This compares the object the desktop holds for this control's own handle with this, so it turns
// false once that handle no longer maps to this object.
bool ListViewControl::IsAlive() const { return GetDesktop().FromHandle(Handle()) == this; }

HFONT ListViewControl::UsedFont() const { return Font() != nullptr ? Font() : DefaultGuiFont(); }

// The row height is the font's line height plus one pixel, and never below 1; a line height of 13
// gives rows of 14.
int ListViewControl::RowHeight() const { return std::max(1, UsedFont()->LineHeight() + 1); }

int ListViewControl::HeaderHeight() const
{
    // This is zero under LVS_NOCOLUMNHEADER, so the rows start at the top of the client area.
    return (Style() & LVS_NOCOLUMNHEADER) != 0 ? 0 : HeaderControl::HeightForFont(UsedFont());
}

// ---- The window procedure ----

LRESULT ListViewControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The LVM range holds 0x100 messages; anything outside it is a window message.
    if (message < LVM_FIRST || message >= LVM_FIRST + 0x100) {
        return OnWindowMessage(message, wParam, lParam);
    }
    // Each stage only ever sets `handled` to false, so it is reset to true before each one.
    bool handled = true;
    LRESULT result = m_columnMessages.OnMessage(message, wParam, lParam, handled);
    if (handled) {
        return result;
    }
    handled = true;
    result = OnItemMessage(message, wParam, lParam, handled);
    if (handled) {
        return result;
    }
    handled = true;
    result = OnViewMessage(message, wParam, lParam, handled);
    // A message that no stage claims falls back to Control's default handling.
    return handled ? result : Control::OnMessage(message, wParam, lParam);
}

LRESULT ListViewControl::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;  // painting covers the whole client area
    case WM_SIZE:
        m_viewport.Layout();
        return 0;
    case WM_SETFONT:
        // The base runs first so that Font() returns the new font. The header then gets the same
        // font, the layout is redone because the row and header heights depend on the font, and
        // the whole client area is repainted with erase.
        Control::OnMessage(message, wParam, lParam);
        GetDesktop().SendMessage(m_header, WM_SETFONT, wParam, lParam);
        m_viewport.Layout();
        GetDesktop().Painting().InvalidateRect(Handle(), nullptr, true);
        return 0;
    case WM_GETDLGCODE:
        // These codes make a dialog pass arrow keys and characters to the list instead of using
        // them for navigation.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_NOTIFY: {
        auto* notification = reinterpret_cast<NMHDR*>(lParam);
        // Only notifications from this list's own header are forwarded; any other notification
        // yields 0.
        if (notification != nullptr && notification->hwndFrom == m_header && m_header != nullptr) {
            return m_columnMessages.OnHeaderNotify(*notification);
        }
        return 0;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
        m_viewport.OnScroll(message == WM_VSCROLL, wParam, lParam);
        return 0;
    default:
        return Control::OnMessage(message, wParam, lParam);
    }
}

LRESULT ListViewControl::OnItemMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    // For most item messages wParam carries the row index.
    const int index = static_cast<int>(wParam);
    switch (message) {
    case LVM_GETITEMCOUNT:
        return m_items.Count();
    case LVM_GETITEMA:
        // A null lParam gives FALSE without calling the changes helper.
        return lParam != 0 && m_changes.Get(*reinterpret_cast<LVITEMA*>(lParam)) ? TRUE : FALSE;
    case LVM_SETITEMA:
        return lParam != 0 && m_changes.Set(*reinterpret_cast<const LVITEMA*>(lParam)) ? TRUE : FALSE;
    case LVM_INSERTITEMA:
        return lParam != 0 ? m_changes.Insert(*reinterpret_cast<const LVITEMA*>(lParam)) : -1;
    case LVM_DELETEITEM:
        return m_changes.Delete(index) ? TRUE : FALSE;
    case LVM_DELETEALLITEMS:
        return m_changes.DeleteAll() ? TRUE : FALSE;
    case LVM_GETNEXTITEM:
        // The LVNI flags travel in the low word of lParam.
        return m_items.Next(index, LOWORD(static_cast<std::uintptr_t>(lParam)));
    case LVM_SETITEMSTATE:
        return m_changes.SetStateOf(index, reinterpret_cast<const LVITEMA*>(lParam)) ? TRUE : FALSE;
    case LVM_GETITEMSTATE:
        // Only the state bits asked for in the lParam mask are returned; with a state of selected
        // plus focused and a mask of LVIS_SELECTED, the result is LVIS_SELECTED. An invalid row
        // gives 0.
        return m_items.IsValid(index) ? static_cast<LRESULT>(m_items.State(index) & static_cast<UINT>(lParam)) : 0;
    case LVM_GETITEMTEXTA: {
        auto* item = reinterpret_cast<LVITEMA*>(lParam);
        return item != nullptr ? m_changes.CopyText(index, item->iSubItem, item->pszText, item->cchTextMax) : 0;
    }
    case LVM_SETITEMTEXTA: {
        const auto* item = reinterpret_cast<const LVITEMA*>(lParam);
        // The index is checked here before the text is changed.
        return item != nullptr && m_items.IsValid(index) &&
                       m_changes.ChangeText(index, item->iSubItem, FromCaller(item->pszText))
                   ? TRUE
                   : FALSE;
    }
    case LVM_SORTITEMS:
        // The comparator comes in lParam and the caller's value in wParam, the reverse of most
        // messages here.
        return m_changes.Sort(reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam)) ? TRUE : FALSE;
    case LVM_GETSELECTEDCOUNT:
        return m_items.SelectedCount();
    case LVM_GETSELECTIONMARK:
        return m_items.Anchor();
    case LVM_SETSELECTIONMARK: {
        // The previous anchor is returned after the new one is stored.
        const int previous = m_items.Anchor();
        m_items.SetAnchor(static_cast<int>(lParam));
        return previous;
    }
    default:
        handled = false;
        return 0;
    }
}

LRESULT ListViewControl::OnViewMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    const int index = static_cast<int>(wParam);
    switch (message) {
    case LVM_GETITEMRECT:
    case LVM_GETSUBITEMRECT:
        // The bool chooses a sub-item rectangle, and the column count is passed along with it.
        return m_viewport.ItemRectRequest(index, reinterpret_cast<RECT*>(lParam), message == LVM_GETSUBITEMRECT,
                                          m_columns.Count())
                   ? TRUE
                   : FALSE;
    case LVM_GETSTRINGWIDTHA:
        // The result is the pixel width (cx) of the string in the font in use.
        return MeasureText(UsedFont(), FromCaller(reinterpret_cast<const char*>(lParam))).cx;
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST:
        // A null info pointer gives -1.
        return lParam != 0
                   ? m_viewport.HitTest(*reinterpret_cast<LVHITTESTINFO*>(lParam), message == LVM_SUBITEMHITTEST)
                   : -1;
    case LVM_ENSUREVISIBLE:
        // An invalid row gives FALSE without scrolling; lParam != 0 is passed as the second
        // argument.
        if (!m_items.IsValid(index)) {
            return FALSE;
        }
        m_viewport.EnsureVisible(index, lParam != 0);
        return TRUE;
    case LVM_SCROLL:
        // Here wParam, read into `index`, is the first scroll amount and lParam the second.
        m_viewport.ScrollBy(index, static_cast<int>(lParam));
        return TRUE;
    case LVM_REDRAWITEMS:
        // The last row is clamped to the item count before invalidating.
        m_viewport.InvalidateItems(index, static_cast<int>(std::min<LPARAM>(lParam, m_items.Count())));
        return TRUE;
    case LVM_UPDATE:
        // The row is invalidated before it is checked, so the return value only reports whether
        // the index is valid.
        m_viewport.InvalidateItem(index);
        return m_items.IsValid(index) ? TRUE : FALSE;
    case LVM_GETTOPINDEX:
        return m_viewport.TopIndex();
    case LVM_GETCOUNTPERPAGE:
        return m_viewport.CountPerPage();
    case LVM_GETHEADER:
        return reinterpret_cast<LRESULT>(m_header);
    default:
        // Anything else goes to the style handler, which sets `handled` to false for messages it
        // does not know.
        return OnStyleMessage(message, wParam, lParam, handled);
    }
}

LRESULT ListViewControl::OnStyleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    COLORREF* color = nullptr;
    switch (message) {
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const DWORD previous = m_extendedStyle;
        // A zero wParam means every bit. With a mask of 0x4 and an lParam of 0x4, only that bit is
        // set and all others are kept; the old value is returned.
        const DWORD mask = wParam != 0 ? static_cast<DWORD>(wParam) : 0xFFFFFFFFU;
        m_extendedStyle = (m_extendedStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
        m_viewport.InvalidateData();
        return previous;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return m_extendedStyle;
    case LVM_GETBKCOLOR:
        return m_colors.background;
    case LVM_GETTEXTCOLOR:
        return m_colors.text;
    case LVM_GETTEXTBKCOLOR:
        return m_colors.textBackground;
    // The three SET cases only pick a target here; every other case returns inside the switch, so
    // `color` is never null at the store below.
    case LVM_SETBKCOLOR: color = &m_colors.background; break;
    case LVM_SETTEXTCOLOR: color = &m_colors.text; break;
    case LVM_SETTEXTBKCOLOR: color = &m_colors.textBackground; break;
    default:
        handled = false;
        return 0;
    }
    *color = static_cast<COLORREF>(lParam);
    m_viewport.InvalidateData();
    return TRUE;
}

// ---- Input and painting, handed to the helpers ----

void ListViewControl::OnKeyDown(UINT virtualKey, KeyFlags flags)
{
    NMLVKEYDOWN notification;
    notification.wVKey = static_cast<WORD>(virtualKey);
    // LVN_KEYDOWN goes out before the key is acted on; the parent's handler may destroy the
    // window, hence the IsAlive check.
    m_changes.SendNotify(notification.hdr, LVN_KEYDOWN);
    if (!IsAlive()) {
        return;
    }
    const Desktop& desktop = GetDesktop();
    // The selection helper gets the key first, with the current Shift and Ctrl state; when it
    // consumes the key, nothing else runs.
    if (m_selection.OnKeyDown(virtualKey, desktop.Input().IsKeyDown(VK_SHIFT), desktop.Input().IsKeyDown(VK_CONTROL))) {
        return;
    }
    if (virtualKey == VK_RETURN) {
        NMHDR header;
        m_changes.SendNotify(header, NM_RETURN);
        return;
    }
    // Any key not consumed by the selection helper and not Return goes to Control's default
    // handling.
    Control::OnKeyDown(virtualKey, flags);
}

void ListViewControl::OnPaint(HDC dc, const RECT& dirty)
{
    // A painter is built for each paint from the control's current helpers and the device context.
    ListViewPainter(*this, m_items, m_columns, m_viewport, dc).Paint(dirty);
}

}  // namespace platform
