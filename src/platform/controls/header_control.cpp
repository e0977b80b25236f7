/*
 * Keeps the header's columns as a vector of HeaderItem and turns HDM_* messages into edits of that
 * vector, hit tests and notifications to the parent. Column positions are never stored: ItemRect,
 * HitTest and OnPaint each add up widths from the left edge, so changing one width moves every
 * column after it. The mouse has two separate modes, a divider drag held in m_trackItem and a
 * pressed button held in m_pressedItem; each takes the capture and ends on button up, on capture
 * loss or when its column is deleted. Notify sends WM_NOTIFY synchronously, so after most
 * notifications the code checks that the window and the column still exist before going on.
 */
#include "platform/controls/header_control.h"

#include "platform/controls/control_drawing.h"
#include "platform/controls/list_view_text_buffer.h"
#include "platform/controls/list_view_text_fit.h"
#include "platform/core/desktop.h"
#include "platform/base/rect_math.h"
#include "platform/core/win_api.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/font.h"
#include "platform/gdi/system_colors.h"

#include <algorithm>
#include <cstdlib>

namespace platform {
namespace {

constexpr int kDividerSlop = 4;   // pixels either side of a column edge that grab the divider
constexpr int kTextMargin = 6;    // between a button's edge and its title

// An index below 0 or past the count becomes the count, so a bad index appends: with 3 columns,
// both -1 and 7 give 3.
int ClampIndex(int index, int count) { return index < 0 || index > count ? count : index; }

std::string TextOf(const char* text) { return std::string(list_view_text::FromCaller(text)); }

}  // namespace

// ---- The model ----

const HeaderItem* HeaderControl::Item(int index) const
{
    // Any index outside 0..count-1 gives null; the other methods use this as their bounds check.
    if (index < 0 || index >= ItemCount()) {
        return nullptr;
    }
    return &m_items[static_cast<std::size_t>(index)];
}

int HeaderControl::InsertItem(int index, HeaderItem item)
{
    index = ClampIndex(index, ItemCount());
    item.width = std::max(0, item.width);
    m_items.insert(m_items.begin() + index, std::move(item));
    // Inserting at or before a pressed or tracked column shifts that state one place right, so it
    // stays on the same column: inserting at 1 while column 2 is pressed makes it 3.
    if (m_pressedItem >= index) {
        ++m_pressedItem;
    }
    if (m_trackItem >= index) {
        ++m_trackItem;
    }
    GetDesktop().Painting().InvalidateRect(Handle(), nullptr, true);
    return index;
}

bool HeaderControl::DeleteItem(int index)
{
    if (Item(index) == nullptr) {
        return false;
    }
    if (m_trackItem == index || m_pressedItem == index) {
        // The column under the pointer went away: whatever the drag was doing ends here.
        m_trackItem = -1;
        m_pressedItem = -1;
        // Capture is released only if this header holds it. No HDN_ENDTRACK is sent for a drag
        // ended this way.
        if (GetDesktop().Input().Capture() == Handle()) {
            GetDesktop().Input().ReleaseCapture();
        }
    }
    m_items.erase(m_items.begin() + index);
    // Columns after the deleted one move down by one, and the saved indexes follow them.
    if (m_pressedItem > index) {
        --m_pressedItem;
    }
    if (m_trackItem > index) {
        --m_trackItem;
    }
    GetDesktop().Painting().InvalidateRect(Handle(), nullptr, true);
    return true;
}

bool HeaderControl::SetText(int index, std::string text)
{
    if (Item(index) == nullptr) {
        return false;
    }
    m_items[static_cast<std::size_t>(index)].text = std::move(text);
    GetDesktop().Painting().InvalidateRect(Handle(), nullptr, true);
    return true;
}

bool HeaderControl::SetFormat(int index, int format)
{
    if (Item(index) == nullptr) {
        return false;
    }
    m_items[static_cast<std::size_t>(index)].format = format;
    GetDesktop().Painting().InvalidateRect(Handle(), nullptr, true);
    return true;
}

bool HeaderControl::SetWidth(int index, int width)
{
    const HeaderItem* item = Item(index);
    if (item == nullptr) {
        return false;
    }
    width = std::max(0, width);
    // An unchanged width succeeds at once, with no notification to the parent.
    if (item->width == width) {
        return true;
    }
    HDITEMA change;
    change.mask = HDI_WIDTH;
    change.cxy = width;
    // The handle is kept before notifying because the parent may destroy the header during the
    // send; FromHandle(self) then tells whether it is still alive.
    const HWND self = Handle();
    // A nonzero reply to HDN_ITEMCHANGING refuses the change and the old width stays.
    if (Notify(HDN_ITEMCHANGINGA, index, 0, &change) != 0) {
        return false;
    }
    // The parent may have changed the columns while it was asked.
    if (GetDesktop().FromHandle(self) == nullptr || Item(index) == nullptr) {
        return false;
    }
    m_items[static_cast<std::size_t>(index)].width = width;
    GetDesktop().Painting().InvalidateRect(self, nullptr, true);
    // HDN_ITEMCHANGED goes out only after the width is stored, and its reply is ignored.
    Notify(HDN_ITEMCHANGEDA, index, 0, &change);
    return true;
}

int HeaderControl::TotalWidth() const
{
    // Summing in long long and capping at 0x3FFFFFFF keeps many wide columns from overflowing int.
    long long total = 0;
    for (const HeaderItem& item : m_items) {
        total += item.width;
    }
    return static_cast<int>(std::min<long long>(total, 0x3FFFFFFF));
}

RECT HeaderControl::ItemRect(int index) const
{
    if (Item(index) == nullptr) {
        return {};
    }
    // The left edge is the sum of the earlier widths: widths 50, 80 and 30 put column 2 at
    // 130..160, reaching down to the client bottom.
    int left = 0;
    for (int column = 0; column < index; ++column) {
        left += m_items[static_cast<std::size_t>(column)].width;
    }
    return {left, 0, left + m_items[static_cast<std::size_t>(index)].width, ClientRect().bottom};
}

int HeaderControl::HitTest(POINT point, UINT& flags) const
{
    // The divider nearest the pointer wins; where several columns end at the same place
    // (columns of width 0), the pointer's side decides: to the right of the edge it opens
    // the hidden column, to the left it resizes the visible one.
    int bestItem = -1;
    // Starting one past the slop lets the first divider in range win.
    int bestDistance = kDividerSlop + 1;
    int right = 0;
    for (int index = 0; index < ItemCount(); ++index) {
        right += m_items[static_cast<std::size_t>(index)].width;
        const int distance = std::abs(point.x - right);
        // The grab range is half-open: with an edge at 100, x from 96 to 103 grabs the divider and
        // 104 does not.
        if (point.x < right - kDividerSlop || point.x >= right + kDividerSlop) {
            continue;
        }
        const bool closer = distance < bestDistance;
        // With widths 100 and 0, both columns end at 100. At x=101, column 1 ties column 0 and is
        // to the right, so it wins with HHT_ONDIVOPEN. At x=99, column 0 keeps it with
        // HHT_ONDIVIDER.
        const bool tieToTheRight = distance == bestDistance && point.x >= right;
        if (closer || tieToTheRight) {
            bestItem = index;
            bestDistance = distance;
        }
    }
    if (bestItem >= 0) {
        flags = m_items[static_cast<std::size_t>(bestItem)].width == 0 ? HHT_ONDIVOPEN : HHT_ONDIVIDER;
        return bestItem;
    }
    // With no divider near, the column whose half-open span [left, left+width) holds x is taken,
    // so a zero-width column is never hit here.
    int left = 0;
    for (int index = 0; index < ItemCount(); ++index) {
        const int width = m_items[static_cast<std::size_t>(index)].width;
        if (point.x >= left && point.x < left + width) {
            flags = HHT_ONHEADER;
            return index;
        }
        left += width;
    }
    // Past the last column the flags add HHT_TORIGHT. A negative x gets plain HHT_NOWHERE. Both
    // return -1.
    flags = point.x >= left ? (HHT_NOWHERE | HHT_TORIGHT) : HHT_NOWHERE;
    return -1;
}

int HeaderControl::HeightForFont(HFONT font)
{
    const HFONT used = font != nullptr ? font : DefaultGuiFont();
    // A null font means the default GUI font. The 4 added pixels leave room for the button edges.
    return used->LineHeight() + 4;
}

// ---- Messages ----

LRESULT HeaderControl::OnInsertItemMessage(int index, const HDITEMA* item)
{
    // A null HDITEMA fails with -1, not FALSE.
    if (item == nullptr) {
        return -1;
    }
    // Fields left out of the mask keep HeaderItem's defaults: empty text, width 0, HDF_LEFT, param
    // 0.
    HeaderItem inserted;
    if ((item->mask & HDI_TEXT) != 0) {
        inserted.text = TextOf(item->pszText);
    }
    if ((item->mask & HDI_WIDTH) != 0) {
        inserted.width = item->cxy;
    }
    if ((item->mask & HDI_FORMAT) != 0) {
        inserted.format = item->fmt;
    }
    if ((item->mask & HDI_LPARAM) != 0) {
        inserted.param = item->lParam;
    }
    return InsertItem(index, std::move(inserted));
}

LRESULT HeaderControl::OnGetItemMessage(int index, HDITEMA* item) const
{
    const HeaderItem* found = Item(index);
    if (item == nullptr || found == nullptr) {
        return FALSE;
    }
    if ((item->mask & HDI_WIDTH) != 0) {
        item->cxy = found->width;
    }
    if ((item->mask & HDI_TEXT) != 0) {
        list_view_text::CopyToCaller(found->text, item->pszText, item->cchTextMax);
    }
    if ((item->mask & HDI_FORMAT) != 0) {
        item->fmt = found->format;
    }
    if ((item->mask & HDI_LPARAM) != 0) {
        item->lParam = found->param;
    }
    return TRUE;
}

LRESULT HeaderControl::OnSetItemMessage(int index, const HDITEMA* item)
{
    if (item == nullptr || Item(index) == nullptr) {
        return FALSE;
    }
    // Text, format and param are applied before width. If the parent refuses the width, the call
    // returns FALSE though the other fields have already changed.
    if ((item->mask & HDI_TEXT) != 0) {
        SetText(index, TextOf(item->pszText));
    }
    if ((item->mask & HDI_FORMAT) != 0) {
        SetFormat(index, item->fmt);
    }
    if ((item->mask & HDI_LPARAM) != 0) {
        // Param is stored without a repaint because it is never drawn.
        m_items[static_cast<std::size_t>(index)].param = item->lParam;
    }
    if ((item->mask & HDI_WIDTH) != 0) {
        return SetWidth(index, item->cxy) ? TRUE : FALSE;
    }
    return TRUE;
}

LRESULT HeaderControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // wParam is read as the column index for every message; HDM_GETITEMCOUNT ignores it.
    const int index = static_cast<int>(wParam);
    switch (message) {
    case HDM_GETITEMCOUNT:
        return ItemCount();
    case HDM_INSERTITEMA:
        return OnInsertItemMessage(index, reinterpret_cast<const HDITEMA*>(lParam));
    case HDM_DELETEITEM:
        return DeleteItem(index) ? TRUE : FALSE;
    case HDM_GETITEMA:
        return OnGetItemMessage(index, reinterpret_cast<HDITEMA*>(lParam));
    case HDM_SETITEMA:
        return OnSetItemMessage(index, reinterpret_cast<const HDITEMA*>(lParam));
    case HDM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (rect == nullptr || Item(index) == nullptr) {
            return FALSE;
        }
        *rect = ItemRect(index);
        return TRUE;
    }
    case HDM_HITTEST: {
        auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
        if (info == nullptr) {
            return -1;
        }
        info->iItem = HitTest(info->pt, info->flags);
        return info->iItem;
    }
    case WM_ERASEBKGND:
        // No erase is done because OnPaint covers the whole client, including the space past the
        // last column.
        return 1;
    default:
        return Control::OnMessage(message, wParam, lParam);
    }
}

LRESULT HeaderControl::Notify(UINT code, int index, int button, HDITEMA* item)
{
    // With no parent, nothing is sent and 0 comes back, which callers read as permission to go on.
    if (Parent() == nullptr) {
        return 0;
    }
    NMHEADERA notification;
    notification.hdr.hwndFrom = Handle();
    notification.hdr.idFrom = static_cast<std::uintptr_t>(ControlId());
    notification.hdr.code = code;
    notification.iItem = index;
    notification.iButton = button;
    notification.pitem = item;
    // The parent's reply is returned as is; for HDN_BEGINTRACK, HDN_TRACK and HDN_ITEMCHANGING a
    // nonzero reply means refusal.
    return GetDesktop().SendMessage(Parent()->Handle(), WM_NOTIFY, static_cast<WPARAM>(ControlId()),
                                    reinterpret_cast<LPARAM>(&notification));
}

// ---- Mouse ----

void HeaderControl::OnLeftButtonDown(POINT point, MouseKeys)
{
    Desktop& desktop = GetDesktop();
    const HWND self = Handle();
    UINT flags = 0;
    const int index = HitTest(point, flags);
    if (index < 0) {
        return;
    }
    // A divider hit starts a drag. It is cancelled if HDN_BEGINTRACK is refused, the header is
    // destroyed, or the column is gone after the send.
    if ((flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) != 0) {
        HDITEMA item;
        item.mask = HDI_WIDTH;
        item.cxy = m_items[static_cast<std::size_t>(index)].width;
        if (Notify(HDN_BEGINTRACKA, index, 0, &item) != 0 || desktop.FromHandle(self) == nullptr ||
            Item(index) == nullptr) {
            return;
        }
        // The drag keeps its starting x and width, and every later width is measured from them,
        // not from the last move.
        m_trackItem = index;
        m_trackStartX = point.x;
        m_trackStartWidth = m_items[static_cast<std::size_t>(index)].width;
        desktop.Input().SetCapture(self);
        return;
    }
    // Without HDS_BUTTONS a click on a title does nothing.
    if ((Style() & HDS_BUTTONS) == 0) {
        return;
    }
    m_pressedItem = index;
    m_pressedInside = true;
    desktop.Input().SetCapture(self);
    desktop.Painting().InvalidateRect(self, nullptr, false);
}

void HeaderControl::OnLeftButtonDoubleClick(POINT point, MouseKeys keys)
{
    UINT flags = 0;
    const int index = HitTest(point, flags);
    if (index >= 0 && (flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) != 0) {
        Notify(HDN_DIVIDERDBLCLICKA, index, 0, nullptr);
        return;
    }
    // A second click on a button is a click like the first.
    OnLeftButtonDown(point, keys);
}

void HeaderControl::OnMouseMove(POINT point, MouseKeys)
{
    if (m_trackItem >= 0) {
        // Width is the start width plus pointer travel, floored at 0. Starting at 80 with x at
        // 200, x=150 gives 30 and x=100 gives 0, not -20.
        const int width = std::max(0, m_trackStartWidth + point.x - m_trackStartX);
        HDITEMA item;
        item.mask = HDI_WIDTH;
        item.cxy = width;
        const HWND self = Handle();
        const int tracked = m_trackItem;
        // A nonzero HDN_TRACK reply stops the drag, and HDN_ENDTRACK is sent if the header still
        // exists.
        if (Notify(HDN_TRACKA, tracked, 0, &item) != 0) {
            if (GetDesktop().FromHandle(self) != nullptr) {
                EndTracking();
            }
            return;
        }
        // The parent may have ended or moved the drag during the send, so the width is applied
        // only while the same column is still tracked. SetWidth then asks HDN_ITEMCHANGING in
        // turn.
        if (GetDesktop().FromHandle(self) != nullptr && m_trackItem == tracked) {
            SetWidth(tracked, width);
        }
        return;
    }
    if (m_pressedItem >= 0) {
        // While a button is held, its look follows the pointer; it repaints only when the pointer
        // crosses the column's edge.
        const bool inside = ItemRect(m_pressedItem).Contains(point);
        if (inside != m_pressedInside) {
            m_pressedInside = inside;
            GetDesktop().Painting().InvalidateRect(Handle(), nullptr, false);
        }
    }
}

void HeaderControl::OnLeftButtonUp(POINT point, MouseKeys keys)
{
    Desktop& desktop = GetDesktop();
    const HWND self = Handle();
    if (m_trackItem >= 0) {
        // The release point is applied as one last move before the drag ends.
        OnMouseMove(point, keys);
        if (desktop.FromHandle(self) != nullptr) {
            EndTracking();
        }
        return;
    }
    if (m_pressedItem < 0) {
        return;
    }
    const int clicked = m_pressedItem;
    const bool inside = ItemRect(clicked).Contains(point);
    // The press is cleared and the capture released before HDN_ITEMCLICK, which is sent only when
    // the button is let go over the same column.
    m_pressedItem = -1;
    m_pressedInside = false;
    desktop.Painting().InvalidateRect(self, nullptr, false);
    if (desktop.Input().Capture() == self) {
        desktop.Input().ReleaseCapture();
    }
    if (inside && desktop.FromHandle(self) != nullptr) {
        Notify(HDN_ITEMCLICKA, clicked, 0, nullptr);
    }
}

void HeaderControl::OnCaptureLost()
{
    // Losing the capture ends a drag with HDN_ENDTRACK and cancels a press without any click.
    if (m_trackItem >= 0) {
        EndTracking();
    }
    if (m_pressedItem >= 0) {
        m_pressedItem = -1;
        m_pressedInside = false;
        GetDesktop().Painting().InvalidateRect(Handle(), nullptr, false);
    }
}

void HeaderControl::EndTracking()
{
    if (m_trackItem < 0) {
        return;
    }
    const int tracked = m_trackItem;
    // The drag is cleared before the capture is released, so if the release leads to
    // OnCaptureLost, no second HDN_ENDTRACK is sent.
    m_trackItem = -1;
    if (GetDesktop().Input().Capture() == Handle()) {
        GetDesktop().Input().ReleaseCapture();
    }
    HDITEMA item;
    item.mask = HDI_WIDTH;
    // If the column was deleted during the drag, the final width is reported as 0.
    item.cxy = Item(tracked) != nullptr ? Item(tracked)->width : 0;
    Notify(HDN_ENDTRACKA, tracked, 0, &item);
}

// ---- Painting ----

void HeaderControl::OnPaint(HDC dc, const RECT& dirty)
{
    const HFONT font = Font() != nullptr ? Font() : DefaultGuiFont();
    SelectFont(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    const RECT client = ClientRect();
    int left = 0;
    for (int index = 0; index < ItemCount(); ++index) {
        const HeaderItem& item = m_items[static_cast<std::size_t>(index)];
        RECT button{left, 0, left + item.width, client.bottom};
        left += item.width;
        // Zero-width columns and those wholly outside the dirty band are skipped. Only x is
        // compared, since every button spans the full height.
        if (button.IsEmpty() || button.right <= dirty.left || button.left >= dirty.right) {
            continue;
        }
        const bool pressed = index == m_pressedItem && m_pressedInside;
        DrawButtonFace(dc, button, pressed);
        // The title sits 6 pixels inside each edge, and a pressed button shifts it 1 pixel down
        // and right.
        RECT text{button.left + kTextMargin, button.top, button.right - kTextMargin, button.bottom};
        if (pressed) {
            text = OffsetRect(text, 1, 1);
        }
        if (text.IsEmpty()) {
            continue;
        }
        const std::string shown = FitTextWithEllipsis(font, item.text, text.Width());
        const int textWidth = MeasureText(font, shown).cx;
        const int justify = item.format & HDF_JUSTIFYMASK;
        int x = text.left;
        // For a 100-pixel text area with a 40-pixel title, right alignment starts it at left+60
        // and centring at left+30. The max keeps a wider title from starting before the left edge.
        if (justify == HDF_RIGHT) {
            x = std::max<int>(text.left, text.right - textWidth);
        } else if (justify == HDF_CENTER) {
            x = std::max<int>(text.left, text.left + (text.Width() - textWidth) / 2);
        }
        const int y = text.top + (text.Height() - font->LineHeight()) / 2;
        // The clip stops 2 pixels inside the button's right and bottom, so the text shifted by a
        // press does not cover the edge.
        const RECT clip{text.left, text.top, std::min(text.right, button.right - 2), button.bottom - 2};
        ExtTextOutA(dc, x, y, ETO_CLIPPED, &clip, shown.data(), static_cast<UINT>(shown.size()), nullptr);
    }
    // Space to the right of the last column is drawn as an empty raised button.
    if (left < client.right) {
        RECT rest{left, 0, client.right, client.bottom};
        DrawEdge(dc, &rest, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
}

}  // namespace platform
