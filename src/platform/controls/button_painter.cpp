/*
 * Paints one button from a State snapshot handed to the constructor, choosing push-button,
 * group-box, owner-drawn or check-and-radio painting by the button's kind. Paint selects the
 * button's font, or the default GUI font, and transparent background mode before any branch runs,
 * so every label is drawn over a background its branch filled itself. Check, pushed and focused
 * come from State; style, text, the enabled flag and the default look are read from the button. An
 * owner-drawn button is left to its parent through WM_DRAWITEM.
 */
#include "platform/controls/button_painter.h"

#include "platform/controls/button.h"

#include "platform/controls/button_glyphs.h"
#include "platform/controls/control_drawing.h"
#include "platform/core/desktop.h"
#include "platform/base/rect_math.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/font.h"
#include "platform/gdi/system_colors.h"

#include <algorithm>

namespace platform {
namespace {

// Box side, radio side, box-to-label gap, push-button focus inset and group caption indent, all in
// pixels.
constexpr int kBoxSize = 13;
constexpr int kRadioSize = 12;
constexpr int kBoxTextGap = 4;
constexpr int kFocusInset = 4;
constexpr int kGroupTextLeft = 8;

// Shrinks all four sides by the same amount; the result is not checked for being empty.
RECT Inset(RECT rect, int amount)
{
    return {rect.left + amount, rect.top + amount, rect.right - amount, rect.bottom - amount};
}

}  // namespace

void ButtonPainter::Paint()
{
    const RECT client = m_button.ClientRect();
    SelectFont(m_dc, m_button.Font() != nullptr ? m_button.Font() : DefaultGuiFont());
    SetBkMode(m_dc, TRANSPARENT);
    const ButtonKind kind = m_button.Kind();
    // BS_OWNERDRAW is tested after the push-button and group-box kinds, and every kind none of the
    // three tests matches is painted as a check box or radio button.
    if (kind.IsPushButton()) {
        PaintPushButton(client);
    } else if (kind.IsGroupBox()) {
        PaintGroupBox(client);
    } else if (kind.Value() == BS_OWNERDRAW) {
        PaintOwnerDrawn(client);
    } else {
        PaintCheckOrRadio(client);
    }
}

void ButtonPainter::DrawLabel(RECT rect, UINT format)
{
    if ((format & DT_WORDBREAK) != 0) {
        // Wrapped text is centred vertically by hand: DT_VCENTER is for single lines.
        RECT measured = rect;
        const int height = DrawTextA(m_dc, m_button.Text(), &measured, format | DT_CALCRECT);
        // Worked: a 30 px rect holding two 13 px lines gives height 26 and moves the top down 2;
        // text taller than the rect is never moved up because the offset stays at least 0.
        rect.top += std::max(0, (rect.Height() - height) / 2);
    }
    // The enabled flag is passed so DrawLabelText can choose how disabled text is drawn.
    DrawLabelText(m_dc, m_button.Text(), rect, format, m_button.IsEnabled(), GetSysColor(COLOR_BTNTEXT));
}

void ButtonPainter::PaintPushButton(const RECT& client)
{
    FillSolidRect(m_dc, client, GetSysColor(COLOR_BTNFACE));
    RECT frame = client;
    const bool looksDefault = m_button.LooksDefault();
    // The black frame takes the outermost pixel, so the 3D edge below is drawn one pixel further
    // in.
    if (looksDefault) {
        FrameSolidRect(m_dc, frame, GetSysColor(COLOR_WINDOWFRAME));
        frame = Inset(frame, 1);
    }
    // A pushed default button gets a flat shadow frame instead of a sunken edge.
    if (m_state.pushed && looksDefault) {
        FrameSolidRect(m_dc, frame, GetSysColor(COLOR_BTNSHADOW));
    } else if (m_state.pushed) {
        DrawEdge(m_dc, &frame, EDGE_SUNKEN, BF_RECT);
    } else {
        DrawEdge(m_dc, &frame, EDGE_RAISED, BF_RECT);
    }
    // The label stays 3 px inside the client and moves 1 px right and down while pushed, following
    // the pressed look.
    RECT textRect = Inset(client, 3);
    if (m_state.pushed) {
        textRect = OffsetRect(textRect, 1, 1);
    }
    const UINT format = (m_button.Style() & BS_MULTILINE) != 0 ? DT_CENTER | DT_WORDBREAK : DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    DrawLabel(textRect, format);
    // The focus rectangle sits 4 px inside the client, inside both the frame and the edge.
    if (m_state.focused) {
        const RECT focus = Inset(client, kFocusInset);
        DrawFocusRect(m_dc, &focus);
    }
}

void ButtonPainter::PaintCheckOrRadio(const RECT& client)
{
    FillSolidRect(m_dc, client, GetSysColor(COLOR_BTNFACE));
    const bool textOnLeft = (m_button.Style() & BS_LEFTTEXT) != 0;
    // With BS_LEFTTEXT the box is at the right edge: a 100 px client puts it at 87 to 100 and ends
    // the text at 83; otherwise the text starts at 17.
    const int boxLeft = textOnLeft ? client.right - kBoxSize : 0;
    PaintCheckGlyph(client, boxLeft);
    const RECT textRect = textOnLeft ? RECT{0, 0, boxLeft - kBoxTextGap, client.bottom}
                                     : RECT{kBoxSize + kBoxTextGap, 0, client.right, client.bottom};
    const bool multiline = (m_button.Style() & BS_MULTILINE) != 0;
    const UINT format = multiline ? DT_LEFT | DT_WORDBREAK : DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    DrawLabel(textRect, format);
    // An empty label gets no focus rectangle, since the rectangle is sized from the text.
    if (m_state.focused && !m_button.Text().empty()) {
        PaintCheckFocus(client, textRect, format);
    }
}

void ButtonPainter::PaintCheckGlyph(const RECT& client, int boxLeft)
{
    const bool enabled = m_button.IsEnabled();
    const int check = m_state.check;
    if (m_button.Kind().IsRadioButton()) {
        // The inside is face-coloured while pushed or disabled, window-coloured otherwise.
        const COLORREF inside = GetSysColor(m_state.pushed || !enabled ? COLOR_BTNFACE : COLOR_WINDOW);
        const COLORREF dot = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
        DrawRadioGlyph(m_dc, boxLeft, (client.Height() - kRadioSize) / 2, inside, check != BST_UNCHECKED, dot);
        return;
    }
    // Centred vertically by integer division: a 20 px client puts the box top at 3.
    const int boxTop = (client.Height() - kBoxSize) / 2;
    RECT box{boxLeft, boxTop, boxLeft + kBoxSize, boxTop + kBoxSize};
    // BF_ADJUST shrinks `box` to the area inside the edge, so the fill and the mark below stay
    // within the sunken border.
    DrawEdge(m_dc, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    // An indeterminate box is filled like a pushed one and, below, gets a grey mark.
    const bool grey = m_state.pushed || !enabled || check == BST_INDETERMINATE;
    FillSolidRect(m_dc, box, GetSysColor(grey ? COLOR_BTNFACE : COLOR_WINDOW));
    if (check != BST_UNCHECKED) {
        const bool greyMark = !enabled || check == BST_INDETERMINATE;
        DrawCheckGlyph(m_dc, box.left + 1, box.top + 1, GetSysColor(greyMark ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT));
    }
}

// The focus rectangle hugs the text, one pixel away from it.
void ButtonPainter::PaintCheckFocus(const RECT& client, const RECT& textRect, UINT format)
{
    RECT measured = textRect;
    const int height = DrawTextA(m_dc, m_button.Text(), &measured, format | DT_CALCRECT);
    // Centred on the client height, which matches DT_VCENTER for one line since textRect spans the
    // full height.
    const int top = std::max(0, (client.Height() - height) / 2);
    // The right edge follows the measured text but not past the text area, one pixel out on each
    // side; the lines below then clamp it to the client.
    RECT focus{textRect.left - 1, top - 1, std::min(measured.right, textRect.right) + 1, top + height + 1};
    focus.left = std::max(focus.left, client.left);
    focus.top = std::max(focus.top, client.top);
    focus.right = std::min(focus.right, client.right);
    focus.bottom = std::min(focus.bottom, client.bottom);
    DrawFocusRect(m_dc, &focus);
}

void ButtonPainter::PaintGroupBox(const RECT& client)
{
    // The inside belongs to the controls the box groups, so only the caption line is cleared.
    const HFONT font = m_button.Font() != nullptr ? m_button.Font() : DefaultGuiFont();
    // The caption line's height decides both how much is cleared and where the frame starts.
    const int textHeight = font->LineHeight();
    FillSolidRect(m_dc, RECT{client.left, client.top, client.right, client.top + textHeight}, GetSysColor(COLOR_BTNFACE));
    // The frame starts half a line down, so its top edge runs through the middle of the caption.
    RECT frame{client.left, client.top + textHeight / 2, client.right, client.bottom};
    DrawEdge(m_dc, &frame, EDGE_ETCHED, BF_RECT);
    if (m_button.Text().empty()) {
        return;
    }
    // Measuring with DT_CALCRECT changes only `measured`; the caption is drawn afterwards.
    RECT measured{kGroupTextLeft, 0, client.right - kGroupTextLeft, textHeight};
    DrawTextA(m_dc, m_button.Text(), &measured, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    // The caption ends 8 px before the right edge at the latest, however long the text.
    const RECT textRect{kGroupTextLeft, 0, std::min(measured.right, client.right - kGroupTextLeft), textHeight};
    // Clears 2 px beyond each side of the caption so the etched line stops short of the text.
    FillSolidRect(m_dc, RECT{textRect.left - 2, 0, textRect.right + 2, textHeight}, GetSysColor(COLOR_BTNFACE));
    DrawLabel(textRect, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
}

void ButtonPainter::PaintOwnerDrawn(const RECT& client)
{
    // Without a parent no WM_DRAWITEM can be sent, so nothing is drawn.
    if (m_button.Parent() == nullptr) {
        return;
    }
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(m_button.ControlId());
    item.itemAction = ODA_DRAWENTIRE;
    // Only the selected, focus and disabled flags are reported; the check state is not.
    item.itemState = (m_state.pushed ? ODS_SELECTED : 0) | (m_state.focused ? ODS_FOCUS : 0) | (m_button.IsEnabled() ? 0 : ODS_DISABLED);
    item.hwndItem = m_button.Handle();
    item.hDC = m_dc;
    item.rcItem = client;
    // `item` lives on this stack frame, so the pointer the parent gets is valid only during this
    // synchronous send.
    m_button.GetDesktop().SendMessage(m_button.Parent()->Handle(), WM_DRAWITEM, static_cast<WPARAM>(m_button.ControlId()),
                             reinterpret_cast<LPARAM>(&item));
}

}  // namespace platform
