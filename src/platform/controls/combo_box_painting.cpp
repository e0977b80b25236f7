// The combo box's geometry (the field's height, the button, the edit field's place) and its
// painting: a sunken white field with the arrow button on its right.
#include "platform/controls/combo_box.h"

#include "platform/controls/combo_box_arrow.h"
#include "platform/controls/combo_box_geometry.h"
#include "platform/controls/control_drawing.h"
#include "platform/core/desktop.h"
#include "platform/base/rect_math.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/font.h"
#include "platform/gdi/system_colors.h"

#include <algorithm>

namespace platform {
namespace {

constexpr int kEdge = 2;
constexpr int kButtonWidth = 16;
// The field is the font's line with a pixel above and below it, inside the sunken edge and
// a pixel of padding: 21 pixels for the 8-point dialog font.
constexpr int kFieldPadding = 2 * (kEdge + 1) + 2;

}  // namespace

namespace combo_box_geometry {

int FieldHeight(int itemHeight) { return itemHeight + kFieldPadding; }

RECT ButtonRect(const RECT& client)
{
    const int left = std::max<int>(kEdge, client.right - kEdge - kButtonWidth);
    return {left, kEdge, std::max<LONG>(left, client.right - kEdge), std::max<LONG>(kEdge, client.bottom - kEdge)};
}

RECT EditRect(const RECT& client)
{
    const RECT button = ButtonRect(client);
    const int inset = kEdge + 1;
    return {inset, inset, std::max<LONG>(inset, button.left - 1), std::max<LONG>(inset, client.bottom - inset)};
}

}  // namespace combo_box_geometry

int ComboBoxControl::ItemHeight() const
{
    const HFONT font = Font() != nullptr ? Font() : DefaultGuiFont();
    return std::max(1, font->LineHeight());
}

void ComboBoxControl::KeepFieldHeight()
{
    const RECT rect = WindowRect();
    const int field = combo_box_geometry::FieldHeight(ItemHeight()) + NonClientInsets().top + NonClientInsets().bottom;
    if (rect.Height() != field) {
        if (rect.Height() > field) {
            m_dropDown.SetTotalHeight(rect.Height());
        }
        // The WM_SIZE this sends comes back here with the right height.
        GetDesktop().States().SetWindowRect(Handle(), {rect.left, rect.top, rect.right, rect.top + field},
                                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    if (m_dropDown.TotalHeight() < field) {
        m_dropDown.SetTotalHeight(field);
    }
    if (HasEdit()) {
        GetDesktop().States().SetWindowRect(m_edit.Handle(), combo_box_geometry::EditRect(ClientRect()),
                                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void ComboBoxControl::OnPaint(HDC dc, const RECT&)
{
    const bool enabled = IsEnabled();
    RECT field = ClientRect();
    DrawEdge(dc, &field, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    FillSolidRect(dc, field, GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));

    const bool dropped = m_dropDown.IsOpen();
    const RECT button = combo_box_geometry::ButtonRect(ClientRect());
    DrawButtonFace(dc, button, dropped);
    if (dropped) {
        DrawComboArrow(dc, OffsetRect(button, 1, 1), false, GetSysColor(COLOR_BTNTEXT));
    } else {
        DrawComboArrow(dc, button, false, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    }

    if (!HasEdit()) {
        const HFONT font = Font() != nullptr ? Font() : DefaultGuiFont();
        RECT text{field.left + 1, field.top + 1, button.left - 1, field.bottom - 1};
        const bool highlighted = m_hasFocus && !dropped && enabled;
        if (highlighted) {
            FillSolidRect(dc, text, GetSysColor(COLOR_HIGHLIGHT));
        }
        SelectFont(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(!enabled ? COLOR_GRAYTEXT : highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT label = text;
        label.left += 2;
        DrawTextA(dc, m_strings.Text(m_strings.Selection()), &label, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (m_hasFocus && !dropped) {
            DrawFocusRect(dc, &text);
        }
    }
}

}  // namespace platform
