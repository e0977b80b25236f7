// Fonts (HFONT): a face at a point size and weight, its metrics, and text measurement.
//
// Face names from dialog templates ("MS Sans Serif", "MS Shell Dlg", ...) map to metric-
// compatible free faces, so the dialog font is Liberation Sans 8 pt at 96 DPI with base
// units of 6 x 13 pixels. Text is UTF-8 and measured on a single line; recent layouts are
// cached per font because lists measure and draw every visible cell on every paint.
#pragma once

#include "platform/base/win_types.h"

#include <memory>
#include <string>
#include <string_view>

struct _PangoLayout;
struct _PangoFontDescription;

namespace platform {

namespace detail {
class TextLayoutCache;
}

enum class FontWeight { Normal, Bold };

// Starts loading the system's font configuration on a thread of the text library's own, so
// that a program can open its display meanwhile; the first text measured waits for the rest.
void BeginLoadingFonts();

struct TextMetrics {
    int height = 0;            // one line, ascent plus descent
    int ascent = 0;            // from the top of the line to the baseline
    int descent = 0;
    int averageCharWidth = 0;  // the dialog base unit, see DialogBaseUnits
};

class Font {
public:
    // A point size of 0 or less means 8 points.
    static std::unique_ptr<Font> Create(std::string_view faceName, int pointSize,
                                        FontWeight weight = FontWeight::Normal);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The family actually used after mapping template face names.
    [[nodiscard]] const std::string& Family() const { return m_family; }
    [[nodiscard]] int PointSize() const { return m_pointSize; }
    [[nodiscard]] FontWeight Weight() const { return m_weight; }

    // Width and height of one line of text, in pixels; an empty text is 0 wide, one line high.
    [[nodiscard]] SIZE MeasureText(std::string_view text) const;
    [[nodiscard]] int LineHeight() const { return m_metrics.height; }
    [[nodiscard]] const TextMetrics& Metrics() const { return m_metrics; }
    // Average character width and line height: dialog units scale by these (x / 4, y / 8).
    [[nodiscard]] SIZE DialogBaseUnits() const { return SIZE{m_metrics.averageCharWidth, m_metrics.height}; }

    // For the drawing layer: a shaped single line of `text` (valid UTF-8), valid until the
    // next call on this font.
    [[nodiscard]] _PangoLayout* SingleLineLayout(std::string_view text) const;
    [[nodiscard]] const _PangoFontDescription* Description() const { return m_description; }

private:
    Font(std::string family, int pointSize, FontWeight weight);

    std::string m_family;
    int m_pointSize;
    FontWeight m_weight;
    _PangoFontDescription* m_description = nullptr;
    std::unique_ptr<detail::TextLayoutCache> m_layouts;
    TextMetrics m_metrics;
};

// The font of dialogs and controls (8 pt), and its bold variant; shared, never destroyed.
HFONT DefaultGuiFont();
HFONT DefaultGuiBoldFont();

// Measures with `font`, or with the default font when it is null.
SIZE MeasureText(HFONT font, std::string_view text);

}  // namespace platform
