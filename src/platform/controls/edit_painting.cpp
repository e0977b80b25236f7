// The edit box's geometry (where each position lies, sideways scrolling) and its painting.
#include "platform/controls/edit.h"

#include "platform/core/desktop.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/font.h"
#include "platform/gdi/system_colors.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

constexpr int kMargin = 1;
constexpr char kPasswordCharacter = '*';

}  // namespace

HFONT EditControl::EffectiveFont() const { return Font() != nullptr ? Font() : DefaultGuiFont(); }

std::string EditControl::DisplayText() const
{
    if ((Style() & ES_PASSWORD) != 0) {
        return std::string(m_model.CharacterCount(), kPasswordCharacter);
    }
    return m_model.Text();
}

std::size_t EditControl::DisplayPosition(std::size_t position) const
{
    return (Style() & ES_PASSWORD) != 0 ? m_model.CharacterIndex(position) : position;
}

int EditControl::TextOffset(std::size_t position) const
{
    const std::string shown = DisplayText();
    const std::size_t length = std::min(DisplayPosition(position), shown.size());
    return EffectiveFont()->MeasureText(std::string_view(shown).substr(0, length)).cx;
}

RECT EditControl::TextArea() const
{
    const RECT client = ClientRect();
    return {kMargin, 0, std::max<LONG>(kMargin, client.right - kMargin), client.bottom};
}

int EditControl::TextTop() const
{
    const int spare = ClientRect().Height() - EffectiveFont()->LineHeight();
    return spare > 0 ? spare / 2 : 0;
}

bool EditControl::FitsWithoutScrolling(std::string_view text) const
{
    const RECT area = TextArea();
    std::string shown(text);
    if ((Style() & ES_PASSWORD) != 0) {
        EditTextModel counter;
        counter.SetText(text);
        shown.assign(counter.CharacterCount(), kPasswordCharacter);
    }
    // One pixel stays free for the caret after the last character.
    return EffectiveFont()->MeasureText(shown).cx < area.Width();
}

std::size_t EditControl::PositionFromPoint(int x, bool under) const
{
    const std::string& text = m_model.Text();
    std::vector<std::size_t> boundaries{0};
    for (std::size_t walk = 0; walk < text.size();) {
        walk = m_model.NextCharacter(walk);
        boundaries.push_back(walk);
    }
    const int textX = x - TextArea().left + m_scrollOffset;
    // The last boundary whose offset is at or left of x (offsets grow with the position).
    std::size_t low = 0;
    std::size_t high = boundaries.size() - 1;
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (TextOffset(boundaries[middle]) <= textX) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    if (under) {
        return low + 1 < boundaries.size() ? boundaries[low] : boundaries[low > 0 ? low - 1 : 0];
    }
    if (low + 1 < boundaries.size()) {
        const int left = TextOffset(boundaries[low]);
        const int right = TextOffset(boundaries[low + 1]);
        if (textX - left > right - textX) {
            return boundaries[low + 1];
        }
    }
    return boundaries[low];
}

void EditControl::ScrollToCaret()
{
    const int width = TextArea().Width();
    if (width <= 0) {
        m_scrollOffset = 0;
        return;
    }
    const int caretX = TextOffset(m_model.Caret());
    const int textWidth = TextOffset(m_model.Text().size());
    const int previous = m_scrollOffset;
    // Jumping a quarter of the box at a time keeps some text in view around the caret.
    if (caretX < m_scrollOffset) {
        m_scrollOffset = std::max(0, caretX - width / 4);
    } else if (caretX > m_scrollOffset + width - 1) {
        m_scrollOffset = caretX - width + 1 + width / 4;
    }
    const int largest = std::max(0, textWidth - width + 1);
    m_scrollOffset = std::clamp(m_scrollOffset, 0, largest);
    if (m_scrollOffset != previous) {
        GetDesktop().InvalidateRect(Handle(), nullptr, false);
    }
}

void EditControl::InvalidateCaret() { GetDesktop().InvalidateRect(Handle(), nullptr, false); }

void EditControl::OnPaint(HDC dc, const RECT&)
{
    const RECT client = ClientRect();
    const bool greyed = !IsEnabled() || IsReadOnly();
    FillSolidRect(dc, client, GetSysColor(greyed ? COLOR_BTNFACE : COLOR_WINDOW));
    PaintText(dc, client);
}

void EditControl::PaintText(HDC dc, const RECT& client)
{
    const HFONT font = EffectiveFont();
    SelectFont(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    const RECT area = TextArea();
    const int left = area.left - m_scrollOffset;
    const int top = TextTop();
    const int lineHeight = std::min<int>(font->LineHeight(), client.Height());
    const std::string shown = DisplayText();
    const auto count = static_cast<UINT>(shown.size());
    ExtTextOutA(dc, left, top, ETO_CLIPPED, &area, shown.data(), count, nullptr);

    const bool showSelection = m_focused || (Style() & ES_NOHIDESEL) != 0;
    if (m_model.HasSelection() && showSelection && IsEnabled()) {
        RECT selection{left + TextOffset(m_model.SelectionStart()), top, left + TextOffset(m_model.SelectionEnd()),
                       top + lineHeight};
        selection.left = std::max(selection.left, area.left);
        selection.right = std::min(selection.right, area.right);
        if (!selection.IsEmpty()) {
            SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            ExtTextOutA(dc, left, top, ETO_OPAQUE | ETO_CLIPPED, &selection, shown.data(), count, nullptr);
        }
    }
    if (m_focused && m_caretShown) {
        const int caretX = left + TextOffset(m_model.Caret());
        if (caretX >= area.left - kMargin && caretX < area.right + kMargin) {
            // An inverted caret stays visible over the selection's highlight as well.
            const RECT caret{caretX, top, caretX + 1, top + lineHeight};
            InvertRect(dc, &caret);
        }
    }
}

}  // namespace platform
