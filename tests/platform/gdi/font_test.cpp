/*
 * Checks the font layer through Font::Create and the free MeasureText function. It covers the
 * dialog font's base units and metrics, how requested face names resolve to installed families,
 * and the fallback to 8 for point sizes that are not positive. It also checks that measured sizes
 * stay the same after many other texts are measured, that weight and size widen text, and that
 * invalid UTF-8 measures like replacement characters.
 */
#include "platform/gdi/font.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(FontTest, DialogFontHasBaseUnitsSixByThirteen)
{
    const auto dialogFont = Font::Create("MS Sans Serif", 8);
    // DefaultGuiFont must report the same 6 by 13 base units as an explicitly created 8-point MS
    // Sans Serif font.
    EXPECT_EQ(dialogFont->DialogBaseUnits(), (SIZE{6, 13}));
    EXPECT_EQ(DefaultGuiFont()->DialogBaseUnits(), (SIZE{6, 13}));
    const TextMetrics& metrics = dialogFont->Metrics();
    // The line height is exactly ascent plus descent, with nothing else added to the sum.
    EXPECT_EQ(metrics.ascent + metrics.descent, metrics.height);
    EXPECT_GT(metrics.ascent, metrics.descent);
}

TEST(FontTest, TemplateFacesMapToInstalledFamilies)
{
    // Dialog faces and the empty face all go to Liberation Sans, and the lower-case "ms shell dlg"
    // maps too. A face that is installed, such as DejaVu Sans, keeps its own family name.
    const struct {
        const char* face;
        const char* family;
    } cases[] = {
        {"MS Sans Serif", "Liberation Sans"}, {"ms shell dlg", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},   {"Times New Roman", "Liberation Serif"},
        {"DejaVu Sans", "DejaVu Sans"},       {"", "Liberation Sans"},
    };
    for (const auto& example : cases) {
        EXPECT_EQ(Font::Create(example.face, 8)->Family(), example.family) << example.face;
    }
    // Zero and negative point sizes are both replaced by 8 rather than refused.
    EXPECT_EQ(Font::Create("Arial", 0)->PointSize(), 8);
    EXPECT_EQ(Font::Create("Arial", -3)->PointSize(), 8);
}

TEST(FontTest, MeasuredWidthIsStableWhileTheLayoutCacheTurnsOver)
{
    const auto font = Font::Create("MS Sans Serif", 8);
    const SIZE notepad = font->MeasureText("Notepad");
    const SIZE wide = font->MeasureText("WWWW");
    // One line of text is 13 high. A seven-letter word must be wider than 20 pixels.
    EXPECT_EQ(notepad.cy, 13);
    EXPECT_GT(notepad.cx, 20);
    // Far more distinct texts than the cache keeps, so earlier layouts are evicted and reused.
    for (int index = 0; index < 1500; ++index) {
        (void)font->MeasureText("row " + std::to_string(index));
    }
    // After the loop the same texts must measure exactly as they did before it.
    EXPECT_EQ(font->MeasureText("Notepad"), notepad);
    EXPECT_EQ(font->MeasureText("WWWW"), wide);
    // Empty text has zero width but still a full line's height.
    EXPECT_EQ(font->MeasureText(""), (SIZE{0, 13}));
}

TEST(FontTest, BoldIsWiderAndSizeScalesWidth)
{
    const auto regular = Font::Create("MS Sans Serif", 8);
    const auto bold = Font::Create("MS Sans Serif", 8, FontWeight::Bold);
    const auto large = Font::Create("MS Sans Serif", 16);
    const std::string text = "Hotkey properties";
    EXPECT_GT(bold->MeasureText(text).cx, regular->MeasureText(text).cx);
    // Doubling the point size must more than multiply the width by 1.5. The integer division
    // rounds down, so a regular width of 100 sets the bar at 150.
    EXPECT_GT(large->MeasureText(text).cx, regular->MeasureText(text).cx * 3 / 2);
    EXPECT_GT(large->LineHeight(), regular->LineHeight());
}

TEST(FontTest, InvalidUtf8MeasuresAsReplacementCharacters)
{
    const HFONT font = DefaultGuiFont();
    // The lone lead byte 0xC3 at the end is cut off. It must measure the same as "ab" followed by
    // U+FFFD, encoded as EF BF BD.
    const SIZE broken = MeasureText(font, std::string_view("ab\xC3", 3));
    const SIZE replaced = MeasureText(font, "ab\xEF\xBF\xBD");
    EXPECT_EQ(broken, replaced);
    // A null font measures exactly like the default GUI font.
    EXPECT_EQ(MeasureText(nullptr, "abc"), MeasureText(font, "abc"));
    // The view's explicit length of 3 keeps the zero byte, and it adds width rather than ending
    // the text.
    EXPECT_GT(MeasureText(font, std::string_view("a\0b", 3)).cx, MeasureText(font, "ab").cx);
}

}  // namespace
}  // namespace platform
