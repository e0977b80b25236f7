// How each kind of button draws itself.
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

// Box side, radio side, box-to-label gap, push-button focus inset and group caption indent, in
// pixels.
constexpr int kBoxSize = 13;
constexpr int kRadioSize = 12;
constexpr int kBoxTextGap = 4;
constexpr int kFocusInset = 4;
constexpr int kGroupTextLeft = 8;

// Shrinks every side by the same amount, with no check for an empty result.
RECT Inset(RECT rect, int amount)
{
    return {rect.left + amount, rect.top + amount, rect.right - amount, rect.bottom - amount};
}

}  // namespace

// The dirty rectangle is ignored; the whole client is repainted every time.
void ButtonControl::OnPaint(HDC dc, const RECT&)
{
    const RECT client = ClientRect();
    SelectFont(dc, Font() != nullptr ? Font() : DefaultGuiFont());
    SetBkMode(dc, TRANSPARENT);
    // Push buttons, group boxes and owner-drawn buttons have their own painters; every other kind
    // value is drawn as a check box or radio button.
    switch (Kind()) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
        PaintPushButton(dc, client);
        break;
    case BS_GROUPBOX:
        PaintGroupBox(dc, client);
        break;
    case BS_OWNERDRAW:
        PaintOwnerDrawn(dc, client);
        break;
    default:
        PaintCheckOrRadio(dc, client);
        break;
    }
}

void ButtonControl::DrawLabel(HDC dc, RECT rect, UINT format)
{
    if ((format & DT_WORDBREAK) != 0) {
        // Wrapped text is centred vertically by hand: DT_VCENTER is for single lines.
        RECT measured = rect;
        const int height = DrawTextA(dc, Text(), &measured, format | DT_CALCRECT);
        // Worked: two 13 px lines in a 30 px rect move the top down 2; taller text keeps the top
        // where it is.
        rect.top += std::max(0, (rect.Height() - height) / 2);
    }
    // The enabled flag lets DrawLabelText pick the disabled look for the label.
    DrawLabelText(dc, Text(), rect, format, IsEnabled(), GetSysColor(COLOR_BTNTEXT));
}

void ButtonControl::PaintPushButton(HDC dc, RECT client)
{
    FillSolidRect(dc, client, GetSysColor(COLOR_BTNFACE));
    RECT frame = client;
    const bool looksDefault = LooksDefault();
    // The black frame takes the outer pixel and pushes the edge one pixel in.
    if (looksDefault) {
        FrameSolidRect(dc, frame, GetSysColor(COLOR_WINDOWFRAME));
        frame = Inset(frame, 1);
    }
    // Pushed and default together draw a flat shadow frame rather than a sunken edge.
    if (m_pushed && looksDefault) {
        FrameSolidRect(dc, frame, GetSysColor(COLOR_BTNSHADOW));
    } else if (m_pushed) {
        DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
    } else {
        DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
    }
    // The label is 3 px inside the client and moves 1 px right and down while m_pushed is set.
    RECT textRect = Inset(client, 3);
    if (m_pushed) {
        textRect = OffsetRect(textRect, 1, 1);
    }
    const UINT format = (Style() & BS_MULTILINE) != 0 ? DT_CENTER | DT_WORDBREAK : DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    DrawLabel(dc, textRect, format);
    // Focus is asked of the window at paint time, not taken from a stored flag.
    if (HasFocus()) {
        const RECT focus = Inset(client, kFocusInset);
        DrawFocusRect(dc, &focus);
    }
}

void ButtonControl::PaintCheckOrRadio(HDC dc, RECT client)
{
    FillSolidRect(dc, client, GetSysColor(COLOR_BTNFACE));
    const bool textOnLeft = (Style() & BS_LEFTTEXT) != 0;
    const bool enabled = IsEnabled();
    // With BS_LEFTTEXT and a 100 px client the box spans 87 to 100 and the text ends at 83;
    // otherwise the text starts at 17.
    const int boxLeft = textOnLeft ? client.right - kBoxSize : 0;
    if (IsRadioButton()) {
        // The round box is face-coloured while pushed or disabled, window-coloured otherwise.
        const COLORREF inside = GetSysColor(m_pushed || !enabled ? COLOR_BTNFACE : COLOR_WINDOW);
        const COLORREF dot = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
        DrawRadioGlyph(dc, boxLeft, (client.Height() - kRadioSize) / 2, inside, m_check != BST_UNCHECKED, dot);
    } else {
        // Integer centring: a 20 px client puts the box top at 3.
        const int boxTop = (client.Height() - kBoxSize) / 2;
        RECT box{boxLeft, boxTop, boxLeft + kBoxSize, boxTop + kBoxSize};
        // BF_ADJUST leaves `box` as the area inside the sunken edge, where the fill and the mark
        // go.
        DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        // Pushed, disabled and indeterminate all fill the box with the face colour; the last two
        // also grey the mark.
        const bool grey = m_pushed || !enabled || m_check == BST_INDETERMINATE;
        FillSolidRect(dc, box, GetSysColor(grey ? COLOR_BTNFACE : COLOR_WINDOW));
        if (m_check != BST_UNCHECKED) {
            const bool greyMark = !enabled || m_check == BST_INDETERMINATE;
            DrawCheckGlyph(dc, box.left + 1, box.top + 1, GetSysColor(greyMark ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT));
        }
    }
    const RECT textRect = textOnLeft ? RECT{0, 0, boxLeft - kBoxTextGap, client.bottom}
                                     : RECT{kBoxSize + kBoxTextGap, 0, client.right, client.bottom};
    const bool multiline = (Style() & BS_MULTILINE) != 0;
    const UINT format = multiline ? DT_LEFT | DT_WORDBREAK : DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    DrawLabel(dc, textRect, format);
    // An empty label has nothing to measure, so no focus rectangle is drawn.
    if (HasFocus() && !Text().empty()) {
        // The focus rectangle hugs the text, one pixel away from it.
        RECT measured = textRect;
        const int height = DrawTextA(dc, Text(), &measured, format | DT_CALCRECT);
        // Centred on the client height, which for one line matches the DT_VCENTER label since
        // textRect spans the full height.
        const int top = std::max(0, (client.Height() - height) / 2);
        // One pixel around the measured text, its right edge held to the text area, then clamped
        // to the client.
        RECT focus{textRect.left - 1, top - 1, std::min(measured.right, textRect.right) + 1, top + height + 1};
        focus.left = std::max(focus.left, client.left);
        focus.top = std::max(focus.top, client.top);
        focus.right = std::min(focus.right, client.right);
        focus.bottom = std::min(focus.bottom, client.bottom);
        DrawFocusRect(dc, &focus);
    }
}

void ButtonControl::PaintGroupBox(HDC dc, RECT client)
{
    // The inside belongs to the controls the box groups, so only the caption line is cleared.
    const HFONT font = Font() != nullptr ? Font() : DefaultGuiFont();
    // The line height sets both the cleared strip and the frame's top.
    const int textHeight = font->LineHeight();
    FillSolidRect(dc, RECT{client.left, client.top, client.right, client.top + textHeight}, GetSysColor(COLOR_BTNFACE));
    // Starting half a line down runs the etched top edge through the caption's middle.
    RECT frame{client.left, client.top + textHeight / 2, client.right, client.bottom};
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    if (Text().empty()) {
        return;
    }
    RECT measured{kGroupTextLeft, 0, client.right - kGroupTextLeft, textHeight};
    DrawTextA(dc, Text(), &measured, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    // The caption ends at most 8 px before the right edge.
    const RECT textRect{kGroupTextLeft, 0, std::min(measured.right, client.right - kGroupTextLeft), textHeight};
    // Clears 2 px beyond each side of the caption to break the etched line around it.
    FillSolidRect(dc, RECT{textRect.left - 2, 0, textRect.right + 2, textHeight}, GetSysColor(COLOR_BTNFACE));
    DrawLabel(dc, textRect, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
}

void ButtonControl::PaintOwnerDrawn(HDC dc, RECT client)
{
    // With no parent there is no one to send WM_DRAWITEM to.
    if (Parent() == nullptr) {
        return;
    }
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(ControlId());
    item.itemAction = ODA_DRAWENTIRE;
    // Only the selected, focus and disabled flags are passed; the check state is not.
    item.itemState = (m_pushed ? ODS_SELECTED : 0) | (HasFocus() ? ODS_FOCUS : 0) | (IsEnabled() ? 0 : ODS_DISABLED);
    item.hwndItem = Handle();
    item.hDC = dc;
    item.rcItem = client;
    GetDesktop().SendMessage(Parent()->Handle(), WM_DRAWITEM, static_cast<WPARAM>(ControlId()),
                             reinterpret_cast<LPARAM>(&item));
}

}  // namespace platform
