/*
 * Paints one frame of an edit box: the background, the line of text shifted by the caret's scroll
 * offset and clipped to the text area, the selection drawn again over it in highlight colors, and
 * finally the caret. Each EditPainter lives for one WM_PAINT and reads the control, model and
 * caret without changing them. It takes the layout and its display text once, when built, and uses
 * them for every step.
 */
#include "platform/controls/edit_painter.h"

#include "platform/controls/edit.h"
#include "platform/controls/edit_caret.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/font.h"
#include "platform/gdi/system_colors.h"

#include <algorithm>

namespace platform {

// m_shown is built from m_layout, so m_layout must come before it in the class's member order.
EditPainter::EditPainter(const EditControl& edit, const EditTextModel& model, const EditCaret& caret, HDC dc)
    : m_edit(edit), m_model(model), m_caret(caret), m_dc(dc), m_layout(edit.TextLayout()),
      m_shown(m_layout.DisplayText())
{
}

void EditPainter::Paint()
{
    const RECT client = m_edit.ClientRect();
    // A read-only box gets the button-face background, but its text stays in the normal color
    // unless the box is also disabled.
    const bool greyed = !m_edit.IsEnabled() || m_edit.IsReadOnly();
    FillSolidRect(m_dc, client, GetSysColor(greyed ? COLOR_BTNFACE : COLOR_WINDOW));

    const HFONT font = m_layout.Font();
    SelectFont(m_dc, font);
    SetBkMode(m_dc, TRANSPARENT);
    SetTextColor(m_dc, GetSysColor(m_edit.IsEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    const RECT area = m_layout.TextArea();
    const int left = area.left - m_caret.ScrollOffset();
    const int top = m_layout.TextTop();
    // The selection and the caret are never taller than the client area.
    const int lineHeight = std::min<int>(font->LineHeight(), client.Height());
    // ETO_CLIPPED keeps text scrolled to the left of the area, or past its right edge, from
    // drawing over the margins.
    ExtTextOutA(m_dc, left, top, ETO_CLIPPED, &area, m_shown.data(), static_cast<UINT>(m_shown.size()), nullptr);
    PaintSelection(area, left, top, lineHeight);
    PaintCaret(area, left, top, lineHeight);
}

void EditPainter::PaintSelection(const RECT& area, int left, int top, int lineHeight)
{
    // Without the focus the selection shows only with ES_NOHIDESEL, and a disabled box never shows
    // it.
    const bool showSelection = m_caret.HasFocus() || (m_edit.Style() & ES_NOHIDESEL) != 0;
    if (!m_model.HasSelection() || !showSelection || !m_edit.IsEnabled()) {
        return;
    }
    RECT selection{left + m_layout.TextOffset(m_model.SelectionStart()), top,
                   left + m_layout.TextOffset(m_model.SelectionEnd()), top + lineHeight};
    // The highlight is cut to the text area; a selection scrolled fully out of view leaves an
    // empty rect and nothing is drawn.
    selection.left = std::max(selection.left, area.left);
    selection.right = std::min(selection.right, area.right);
    if (!selection.IsEmpty()) {
        SetBkColor(m_dc, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(m_dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        // The whole line is drawn again from the same origin and clipped to the selection, so the
        // highlighted characters land exactly over the normal ones while ETO_OPAQUE fills the
        // highlight behind them.
        ExtTextOutA(m_dc, left, top, ETO_OPAQUE | ETO_CLIPPED, &selection, m_shown.data(),
                    static_cast<UINT>(m_shown.size()), nullptr);
    }
}

void EditPainter::PaintCaret(const RECT& area, int left, int top, int lineHeight)
{
    if (!m_caret.IsShown()) {
        return;
    }
    const int caretX = left + m_layout.TextOffset(m_model.Caret());
    // The caret may sit up to kMargin pixels outside the text area, so a caret at either end of
    // the line still shows in the margin.
    if (caretX >= area.left - EditTextLayout::kMargin && caretX < area.right + EditTextLayout::kMargin) {
        // An inverted caret stays visible over the selection's highlight as well.
        const RECT caret{caretX, top, caretX + 1, top + lineHeight};
        InvertRect(m_dc, &caret);
    }
}

}  // namespace platform
