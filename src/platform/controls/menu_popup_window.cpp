/*
 * Draws one menu as a popup window and maps between its rows and the screen for the menu tracker.
 * Layout measures the items once, at construction, into a vector of row rectangles and a total
 * size, and painting, hit testing and highlighting all read those rectangles. The tracker drives
 * the highlight through SetHighlight and queries rows in screen coordinates, while mouse input and
 * WM_CANCELMODE from the window go back to the tracker. If the menu changes, Layout has to run
 * again for the rows to match.
 */
#include "platform/controls/menu_popup_window.h"

#include "platform/controls/button_glyphs.h"
#include "platform/controls/menu.h"
#include "platform/controls/menu_tracker.h"
#include "platform/core/desktop.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/font.h"
#include "platform/gdi/mnemonic.h"
#include "platform/gdi/system_colors.h"

#include <algorithm>
#include <string_view>

namespace platform {
namespace {

constexpr int kBorder = 3;
constexpr int kCheckColumn = 18;
constexpr int kArrowColumn = 16;
constexpr int kAcceleratorGap = 16;
constexpr int kRowPadding = 5;
constexpr int kSeparatorHeight = 9;

// Both views point into the item's text, so they are valid only while that string is unchanged.
struct ItemText {
    std::string_view label;
    std::string_view accelerator;
};

ItemText SplitText(const std::string& text)
{
    // Only the first tab splits: the label comes before it, the accelerator is everything after.
    const std::size_t tab = text.find('\t');
    if (tab == std::string::npos) {
        return {text, {}};
    }
    return {std::string_view(text).substr(0, tab), std::string_view(text).substr(tab + 1)};
}

HFONT ItemFont(const Menu::Item& item) { return (item.flags & MF_DEFAULT) != 0 ? DefaultGuiBoldFont() : DefaultGuiFont(); }

}  // namespace

MenuPopupWindow::MenuPopupWindow(Menu& menu, MenuTracker& tracker) : m_menu(menu), m_tracker(tracker) { Layout(); }

void MenuPopupWindow::Layout()
{
    // The taller of the two fonts sets one height for every row, so bold default items line up
    // with the rest.
    const int rowHeight = std::max(DefaultGuiFont()->LineHeight(), DefaultGuiBoldFont()->LineHeight()) + kRowPadding;
    int labelWidth = 0;
    int acceleratorWidth = 0;
    for (const Menu::Item& item : m_menu.Items()) {
        if ((item.flags & MF_SEPARATOR) != 0) {
            continue;
        }
        const ItemText text = SplitText(item.text);
        // Measured with mnemonic markers removed, since those are not drawn.
        labelWidth = std::max<int>(labelWidth, MeasureText(ItemFont(item), ParseMnemonic(text.label).text).cx);
        acceleratorWidth = std::max<int>(acceleratorWidth, MeasureText(ItemFont(item), text.accelerator).cx);
    }
    // The accelerator gap is added only when some item has an accelerator: a 60 pixel label with
    // none gives 6 + 18 + 60 + 16 = 100.
    const int width = 2 * kBorder + kCheckColumn + labelWidth +
                      (acceleratorWidth > 0 ? kAcceleratorGap + acceleratorWidth : 0) + kArrowColumn;
    int top = kBorder;
    m_rows.clear();
    for (const Menu::Item& item : m_menu.Items()) {
        const int height = (item.flags & MF_SEPARATOR) != 0 ? kSeparatorHeight : rowHeight;
        // Rows span the width inside the borders; two items of height 18 around a separator end at
        // 3 + 18 + 9 + 18 = 48, and the size adds the bottom border, 51.
        m_rows.push_back(RECT{kBorder, top, width - kBorder, top + height});
        top += height;
    }
    m_size = {width, top + kBorder};
}

int MenuPopupWindow::ItemAtScreenPoint(POINT screenPoint) const
{
    const POINT origin = ClientOriginOnScreen();
    const POINT local{screenPoint.x - origin.x, screenPoint.y - origin.y};
    for (std::size_t index = 0; index < m_rows.size(); ++index) {
        // Separator rows are hit too and return their index; -1 means outside every row.
        if (m_rows[index].Contains(local)) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

RECT MenuPopupWindow::ItemRectOnScreen(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_rows.size()) {
        // An index out of range gives an empty rectangle.
        return {};
    }
    const POINT origin = ClientOriginOnScreen();
    const RECT& row = m_rows[static_cast<std::size_t>(index)];
    return {row.left + origin.x, row.top + origin.y, row.right + origin.x, row.bottom + origin.y};
}

void MenuPopupWindow::SetHighlight(int index)
{
    if (index == m_highlight) {
        return;
    }
    Desktop& desktop = GetDesktop();
    // Repaints both the old and the new row; -1 fails the bounds check and is skipped.
    for (const int row : {m_highlight, index}) {
        if (row >= 0 && static_cast<std::size_t>(row) < m_rows.size()) {
            desktop.Painting().InvalidateRect(Handle(), &m_rows[static_cast<std::size_t>(row)], false);
        }
    }
    m_highlight = index;
}

LRESULT MenuPopupWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CANCELMODE:
        // The window being told to cancel ends the whole tracking session.
        m_tracker.Cancel();
        return 0;
    case WM_CONTEXTMENU:
        // Swallowed so a right click inside the menu raises no context menu.
        return 0;
    default:
        return Control::OnMessage(message, wParam, lParam);
    }
}

void MenuPopupWindow::ToTracker(UINT message, POINT point)
{
    const POINT origin = ClientOriginOnScreen();
    // The tracker takes screen points, so client coordinates are shifted by the window's origin.
    m_tracker.OnMouse(message, POINT{origin.x + point.x, origin.y + point.y});
}

void MenuPopupWindow::OnPaint(HDC dc, const RECT&)
{
    RECT client = ClientRect();
    FillSolidRect(dc, client, GetSysColor(COLOR_MENU));
    DrawEdge(dc, &client, EDGE_RAISED, BF_RECT);
    SetBkMode(dc, TRANSPARENT);
    // The smaller count keeps the loop inside both vectors if the menu changed since Layout.
    const std::size_t count = std::min(m_rows.size(), m_menu.Count());
    for (std::size_t index = 0; index < count; ++index) {
        PaintItem(dc, static_cast<int>(index));
    }
}

void MenuPopupWindow::PaintItem(HDC dc, int index)
{
    const Menu::Item& item = m_menu.At(static_cast<std::size_t>(index));
    const RECT row = m_rows[static_cast<std::size_t>(index)];
    if ((item.flags & MF_SEPARATOR) != 0) {
        // A dark and a light one-pixel line form the etched separator across the middle of its
        // row.
        const int middle = (row.top + row.bottom) / 2;
        FillSolidRect(dc, RECT{row.left + 1, middle - 1, row.right - 1, middle}, GetSysColor(COLOR_BTNSHADOW));
        FillSolidRect(dc, RECT{row.left + 1, middle, row.right - 1, middle + 1}, GetSysColor(COLOR_BTNHIGHLIGHT));
        return;
    }
    const bool highlighted = index == m_highlight;
    // MF_DISABLED alone refuses the choice but keeps the normal look; MF_GRAYED greys it.
    const bool enabled = (item.flags & MF_GRAYED) == 0;
    if (highlighted) {
        FillSolidRect(dc, row, GetSysColor(COLOR_HIGHLIGHT));
    }
    const ItemText text = SplitText(item.text);
    SelectFont(dc, ItemFont(item));

    auto drawContent = [&](int offset, COLORREF color) {
        SetTextColor(dc, color);
        // `offset` shifts the text and glyphs together, for the etched copy one pixel down and
        // right.
        RECT textRect{row.left + kCheckColumn + offset, row.top + offset, row.right - kArrowColumn + offset,
                      row.bottom + offset};
        DrawTextA(dc, text.label, &textRect, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
        if (!text.accelerator.empty()) {
            DrawTextA(dc, text.accelerator, &textRect, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
        const int middle = (row.top + row.bottom) / 2 + offset;
        if ((item.flags & MF_CHECKED) != 0) {
            // With a check column of 18 the glyph starts 5 pixels into the row.
            DrawCheckGlyph(dc, row.left + (kCheckColumn - 7) / 2 + offset, middle - 3, color);
        }
        if (item.submenu != nullptr) {
            DrawRightArrowGlyph(dc, row.right - kArrowColumn / 2 - 2 + offset, middle - 3, color);
        }
    };
    if (!enabled && !highlighted) {
        // Grayed items look etched into the menu: a light copy below right, the grey on top.
        drawContent(1, GetSysColor(COLOR_BTNHIGHLIGHT));
        drawContent(0, GetSysColor(COLOR_GRAYTEXT));
    } else if (!enabled) {
        drawContent(0, GetSysColor(COLOR_GRAYTEXT));
    } else {
        drawContent(0, GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    }
}

}  // namespace platform
