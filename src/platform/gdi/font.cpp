/*
 * Builds fonts from a face name: the name is mapped to a family, a Pango description is made at
 * the point size and weight, and each font keeps a layout cache over one shared Pango context. The
 * constructor reads the metrics once, from an empty layout and from the width of the alphabet, so
 * the cache must exist before MeasureText runs there. The two default fonts are created on first
 * use and released from their unique_ptr, so they live for the rest of the program.
 */
#include "platform/gdi/font.h"

#include "platform/gdi/pango_font_system.h"
#include "platform/gdi/text_layout_cache.h"
#include "platform/base/utf8.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace platform {

// Only creating the shared context matters; its return value is discarded.
void BeginLoadingFonts()
{
    // Making the font map starts its configuration thread.
    static_cast<void>(detail::SharedPangoContext());
}

namespace {

// Used for non-positive size requests and for both default fonts.
constexpr int kDefaultPointSize = 8;

struct FaceMapping {
    std::string_view templateFace;
    std::string_view family;
};

// Template faces and their metric-compatible replacements; other names go to fontconfig as given.
constexpr std::array<FaceMapping, 10> kFaceMappings = {{
    {"MS Sans Serif", "Liberation Sans"},
    {"MS Shell Dlg", "Liberation Sans"},
    {"MS Shell Dlg 2", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
}};

// std::equal with both ranges returns false when the lengths differ, so "Courier" does not match
// "Courier New". The cast to unsigned char keeps bytes above 127 from reaching std::tolower as
// negative values.
bool EqualIgnoringCase(std::string_view first, std::string_view second)
{
    return std::equal(first.begin(), first.end(), second.begin(), second.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// The first matching entry wins, so "arial" maps the same way as "Arial". An empty name gets the
// sans family, and any name not in the table is kept exactly as given.
std::string MapFace(std::string_view faceName)
{
    for (const FaceMapping& mapping : kFaceMappings) {
        if (EqualIgnoringCase(mapping.templateFace, faceName)) {
            return std::string(mapping.family);
        }
    }
    return faceName.empty() ? std::string("Liberation Sans") : std::string(faceName);
}

}  // namespace

Font::Font(std::string family, int pointSize, FontWeight weight)
    : m_family(std::move(family)), m_pointSize(pointSize), m_weight(weight)
{
    m_description = pango_font_description_new();
    pango_font_description_set_family(m_description, m_family.c_str());
    // Pango sizes are in 1/PANGO_SCALE points, so 8 pt is passed as 8 * PANGO_SCALE.
    pango_font_description_set_size(m_description, m_pointSize * PANGO_SCALE);
    pango_font_description_set_weight(m_description, weight == FontWeight::Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    m_layouts = std::make_unique<detail::TextLayoutCache>(detail::SharedPangoContext(), m_description);

    // An empty layout still has the height of one line, which gives the line height and baseline
    // without depending on any particular glyphs.
    PangoLayout* layout = m_layouts->Get("");
    PangoRectangle logical{};
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    m_metrics.height = logical.height;
    // The baseline is in Pango units and is rounded to pixels. Descent is whatever remains, so
    // ascent + descent always equals height.
    m_metrics.ascent = PANGO_PIXELS(pango_layout_get_baseline(layout));
    m_metrics.descent = m_metrics.height - m_metrics.ascent;
    // The classic rule: the width of the 52 letters, halved per letter pair, rounded.
    const SIZE alphabet = MeasureText("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The division is integer and rounds half up; for example, an alphabet 312 pixels wide gives
    // 312 / 26 = 12, then (12 + 1) / 2 = 6.
    m_metrics.averageCharWidth = (alphabet.cx / 26 + 1) / 2;
}

Font::~Font()
{
    // The cache was built with the description, so it is destroyed before the description is
    // freed.
    m_layouts.reset();
    pango_font_description_free(m_description);
}

std::unique_ptr<Font> Font::Create(std::string_view faceName, int pointSize, FontWeight weight)
{
    constexpr int kLargestPointSize = 1000;
    // For example, 0 becomes 8 and 5000 becomes 1000.
    const int size = pointSize <= 0 ? kDefaultPointSize : std::min(pointSize, kLargestPointSize);
    // The constructor is private, so make_unique cannot reach it and the object is created with
    // new inside this member.
    return std::unique_ptr<Font>(new Font(MapFace(faceName), size, weight));
}

PangoLayout* Font::SingleLineLayout(std::string_view text) const
{
    return m_layouts->Get(text);
}

SIZE Font::MeasureText(std::string_view text) const
{
    std::string storage;
    const PangoRectangle box = detail::TextBox(m_layouts->Get(ValidUtf8(text, storage)));
    // An empty text is reported as 0 wide but one line high, so empty lines still take vertical
    // space.
    return SIZE{text.empty() ? 0 : box.width, box.height};
}

HFONT DefaultGuiFont()
{
    // A function-local static is initialized once, even when first calls happen concurrently.
    static Font* const font = Font::Create("MS Sans Serif", kDefaultPointSize).release();
    return font;
}

HFONT DefaultGuiBoldFont()
{
    static Font* const font = Font::Create("MS Sans Serif", kDefaultPointSize, FontWeight::Bold).release();
    return font;
}

SIZE MeasureText(HFONT font, std::string_view text)
{
    return (font != nullptr ? font : DefaultGuiFont())->MeasureText(text);
}

}  // namespace platform
