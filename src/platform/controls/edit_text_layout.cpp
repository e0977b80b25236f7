/*
 * Maps between model positions and pixels for one layout. In a password box the shown text has one
 * mask byte per character, so each position is first turned into a character index; an offset is
 * the measured width of the shown text up to that point. PositionFromPoint lists the character
 * boundaries and binary-searches their offsets, measuring a prefix again at each probe.
 */
#include "platform/controls/edit_text_layout.h"

#include "platform/gdi/font.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

constexpr char kPasswordCharacter = '*';

}  // namespace

std::string EditTextLayout::DisplayText() const
{
    if (m_password) {
        return std::string(m_model.Boundaries().CharacterCount(), kPasswordCharacter);
    }
    return m_model.Text();
}

std::size_t EditTextLayout::DisplayPosition(std::size_t position) const
{
    return m_password ? m_model.Boundaries().CharacterIndex(position) : position;
}

int EditTextLayout::TextOffset(std::size_t position) const
{
    const std::string shown = DisplayText();
    // The clamp keeps the substring inside the shown text even for a position past its end.
    const std::size_t length = std::min(DisplayPosition(position), shown.size());
    return m_font->MeasureText(std::string_view(shown).substr(0, length)).cx;
}

RECT EditTextLayout::TextArea() const
{
    const RECT& client = m_client;
    // Holding the right edge at least at kMargin keeps the width from going negative in a very
    // narrow client.
    return {kMargin, 0, std::max<LONG>(kMargin, client.right - kMargin), client.bottom};
}

int EditTextLayout::TextTop() const
{
    const int spare = m_client.Height() - m_font->LineHeight();
    // The line is centred vertically; a font taller than the client starts at the top instead.
    return spare > 0 ? spare / 2 : 0;
}

bool EditTextLayout::Fits(std::string_view text) const
{
    const RECT area = TextArea();
    std::string shown(text);
    if (m_password) {
        shown.assign(EditTextBoundaries(text).CharacterCount(), kPasswordCharacter);
    }
    // One pixel stays free for the caret after the last character.
    return m_font->MeasureText(shown).cx < area.Width();
}

std::size_t EditTextLayout::PositionFromPoint(int x, bool under, int scrollOffset) const
{
    const std::string& text = m_model.Text();
    std::vector<std::size_t> boundaries{0};
    for (std::size_t walk = 0; walk < text.size();) {
        walk = m_model.Boundaries().NextCharacter(walk);
        boundaries.push_back(walk);
    }
    const int textX = x - TextArea().left + scrollOffset;
    // The last boundary whose offset is at or left of x (offsets grow with the position).
    std::size_t low = 0;
    std::size_t high = boundaries.size() - 1;
    while (low < high) {
        // Rounding the midpoint up makes low move on each time, e.g. low 0, high 1 probes 1 rather
        // than looping on 0.
        const std::size_t middle = (low + high + 1) / 2;
        if (TextOffset(boundaries[middle]) <= textX) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    if (under) {
        // When the point lies at or past the end of the text, the start of the last character is
        // taken instead of the end; empty text gives 0.
        return low + 1 < boundaries.size() ? boundaries[low] : boundaries[low > 0 ? low - 1 : 0];
    }
    if (low + 1 < boundaries.size()) {
        const int left = TextOffset(boundaries[low]);
        const int right = TextOffset(boundaries[low + 1]);
        // The next boundary is chosen only when x lies past the middle of the character; ties stay
        // left. Example: offsets 10 and 18, x 14: 4 > 4 is false, so the left boundary wins.
        if (textX - left > right - textX) {
            return boundaries[low + 1];
        }
    }
    return boundaries[low];
}

}  // namespace platform
