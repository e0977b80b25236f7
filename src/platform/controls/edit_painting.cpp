// The edit box's geometry (where each position lies, sideways scrolling) and its painting.
#include "platform/controls/edit.h"

#include "platform/core/desktop.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/font.h"
#include "platform/gdi/system_colors.h"

#include <algorithm>
#include <vector>

namespace platform {
// Builds a fresh layout on every call from the model, the control's font (or the default GUI font
// when none is set), the current client rectangle and the ES_PASSWORD style, so a change of font,
// size or style shows up at the next call.
EditTextLayout EditControl::TextLayout() const
{
    return {m_model, Font() != nullptr ? Font() : DefaultGuiFont(), ClientRect(), (Style() & ES_PASSWORD) != 0};
}

void EditControl::ScrollToCaret()
{
    const EditTextLayout layout = TextLayout();
    const int width = layout.TextArea().Width();
    // With a client narrower than both margins there is no room to scroll in.
    if (width <= 0) {
        m_scrollOffset = 0;
        return;
    }
    const int caretX = layout.TextOffset(m_model.Caret());
    const int textWidth = layout.TextOffset(m_model.Text().size());
    const int previous = m_scrollOffset;
    // Jumping a quarter of the box at a time keeps some text in view around the caret.
    if (caretX < m_scrollOffset) {
        m_scrollOffset = std::max(0, caretX - width / 4);
    } else if (caretX > m_scrollOffset + width - 1) {
        // Example: width 100, caret at 130, offset 0: 130 > 99, so the offset becomes 130 - 100 +
        // 1 + 25 = 56 and the caret lands 74 pixels into the box.
        m_scrollOffset = caretX - width + 1 + width / 4;
    }
    // The offset may go no further than leaves the end of the text plus one pixel for the caret in
    // view, and never below zero for short text.
    const int largest = std::max(0, textWidth - width + 1);
    m_scrollOffset = std::clamp(m_scrollOffset, 0, largest);
    // Every glyph moves when the offset changes, so the whole client area is invalidated, and only
    // then.
    if (m_scrollOffset != previous) {
        GetDesktop().Painting().InvalidateRect(Handle(), nullptr, false);
    }
}

void EditControl::InvalidateCaret() { GetDesktop().Painting().InvalidateRect(Handle(), nullptr, false); }

void EditControl::OnPaint(HDC dc, const RECT&)
{
    const RECT client = ClientRect();
    const bool greyed = !IsEnabled() || IsReadOnly();
    // Read-only greys only the background; the text colour below greys only for a disabled box.
    FillSolidRect(dc, client, GetSysColor(greyed ? COLOR_BTNFACE : COLOR_WINDOW));
    PaintText(dc, client);
}

void EditControl::PaintText(HDC dc, const RECT& client)
{
    const EditTextLayout layout = TextLayout();
    const HFONT font = layout.Font();
    SelectFont(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    const RECT area = layout.TextArea();
    const int left = area.left - m_scrollOffset;
    const int top = layout.TextTop();
    // Capping at the client height keeps the highlight and the caret inside a box shorter than a
    // line.
    const int lineHeight = std::min<int>(font->LineHeight(), client.Height());
    const std::string shown = layout.DisplayText();
    const auto count = static_cast<UINT>(shown.size());
    ExtTextOutA(dc, left, top, ETO_CLIPPED, &area, shown.data(), count, nullptr);

    const bool showSelection = m_focused || (Style() & ES_NOHIDESEL) != 0;
    if (m_model.HasSelection() && showSelection && IsEnabled()) {
        RECT selection{left + layout.TextOffset(m_model.SelectionStart()), top, left + layout.TextOffset(m_model.SelectionEnd()),
                       top + lineHeight};
        selection.left = std::max(selection.left, area.left);
        selection.right = std::min(selection.right, area.right);
        if (!selection.IsEmpty()) {
            SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            // The whole text is drawn again, opaque in highlight colours but clipped to the
            // selection rectangle, so only the selected glyphs change over the first pass.
            ExtTextOutA(dc, left, top, ETO_OPAQUE | ETO_CLIPPED, &selection, shown.data(), count, nullptr);
        }
    }
    if (m_focused && m_caretShown) {
        const int caretX = left + layout.TextOffset(m_model.Caret());
        // The margin on either side lets a caret at the very start or end of the text still show,
        // since it may lie just outside the text area.
        if (caretX >= area.left - EditTextLayout::kMargin && caretX < area.right + EditTextLayout::kMargin) {
            // An inverted caret stays visible over the selection's highlight as well.
            const RECT caret{caretX, top, caretX + 1, top + lineHeight};
            InvertRect(dc, &caret);
        }
    }
}

}  // namespace platform
