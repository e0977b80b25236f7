/*
 * Draws and measures text on a device context with pango layouts in the selected font, painted
 * through the context's cairo surface. The char-pointer overloads turn a negative count into the
 * length up to the NUL and forward to the string_view forms. Text passes through ValidUtf8 before
 * pango sees it. Where the background mode is OPAQUE, the text's box is filled with the background
 * colour, and the layout is then drawn in the text colour. DrawTextA also handles '&' prefixes,
 * alignment and wrapping; it uses the font's cached single-line layout where it can, otherwise it
 * builds a layout and frees it. Clipping is scoped with cairo_save and cairo_restore, so it does
 * not carry over to later drawing.
 */
#include "platform/gdi/drawing.h"

#include "platform/gdi/font.h"
#include "platform/gdi/mnemonic.h"
#include "platform/gdi/pango_font_system.h"
#include "platform/base/utf8.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// `count` bytes of `text` (up to the NUL when negative), made safe for the shaper.
std::string_view TextOf(const char* text, long long count, std::string& storage)
{
    // A null text or a zero count gives an empty view, which callers treat as nothing to draw or
    // measure.
    if (text == nullptr || count == 0) {
        return {};
    }
    const std::size_t length = count < 0 ? std::strlen(text) : static_cast<std::size_t>(count);
    return platform::ValidUtf8(std::string_view(text, length), storage);
}

void SetSource(cairo_t* context, COLORREF color)
{
    // COLORREF channels (0 to 255) are scaled to cairo's 0 to 1.
    cairo_set_source_rgb(context, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
}

void ClipTo(cairo_t* context, const RECT& rect)
{
    // The width and height are computed in double, so right minus left cannot overflow int.
    cairo_rectangle(context, rect.left, rect.top, static_cast<double>(rect.right) - rect.left,
                    static_cast<double>(rect.bottom) - rect.top);
    cairo_clip(context);
}

void FillTextBackground(HDC dc, double left, double top, double width, double height)
{
    // A transparent background mode or an empty box fills nothing.
    if (dc->BackgroundMode() != OPAQUE || width <= 0 || height <= 0) {
        return;
    }
    cairo_t* context = dc->Cairo();
    SetSource(context, dc->BackgroundColor());
    cairo_rectangle(context, left, top, width, height);
    cairo_fill(context);
}

void ShowLayout(HDC dc, PangoLayout* layout, double x, double y)
{
    cairo_t* context = dc->Cairo();
    SetSource(context, dc->TextColor());
    cairo_move_to(context, x, y);
    pango_cairo_show_layout(context, layout);
}

// Draws each character at the position its bytes' advances give it.
void ShowSpacedText(HDC dc, int x, int y, std::string_view text, const int* advances)
{
    platform::Font* font = dc->SelectedFont();
    long long total = 0;
    // Every byte needs an entry in `advances`. For "ab" with {7, 8}, the background is 15 wide.
    for (std::size_t index = 0; index < text.size(); ++index) {
        total += advances[index];
    }
    FillTextBackground(dc, x, y, static_cast<double>(total), font->LineHeight());
    long long position = x;
    std::size_t index = 0;
    while (index < text.size()) {
        // Steps over whole characters; the min keeps a sequence cut off at the end of the text
        // inside the view.
        const char* next = g_utf8_next_char(text.data() + index);
        const auto length = std::min(static_cast<std::size_t>(next - (text.data() + index)), text.size() - index);
        ShowLayout(dc, font->SingleLineLayout(text.substr(index, length)), static_cast<double>(position), y);
        // A character moves the pen by the sum of its bytes' entries: a 2-byte character with {9,
        // 0} moves it by 9.
        for (std::size_t byte = index; byte < index + length; ++byte) {
            position += advances[byte];
        }
        index += length;
    }
}

// The attribute list belongs to the caller, and DrawTextA unrefs it after drawing.
struct PreparedText {
    std::string text;
    PangoAttrList* attributes = nullptr;  // the mnemonic underline, if any
};

PreparedText PrepareForDrawText(std::string_view text, UINT format)
{
    PreparedText prepared;
    // With DT_NOPREFIX each '&' is shown literally.
    if (format & DT_NOPREFIX) {
        prepared.text = std::string(text);
    } else {
        platform::MnemonicText parsed = platform::ParseMnemonic(text);
        prepared.text = std::move(parsed.text);
        // DT_HIDEPREFIX strips the markers but adds no underline.
        if (parsed.underlineOffset != platform::MnemonicText::kNone && !(format & DT_HIDEPREFIX)) {
            PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
            // Pango indices are byte offsets into the stripped text, the same measure as
            // underlineOffset.
            underline->start_index = static_cast<guint>(parsed.underlineOffset);
            underline->end_index = static_cast<guint>(parsed.underlineOffset + parsed.underlineLength);
            prepared.attributes = pango_attr_list_new();
            pango_attr_list_insert(prepared.attributes, underline);
        }
    }
    if (format & DT_SINGLELINE) {
        // The replacement is byte for byte, so the underline offsets stay valid and the layout
        // stays on one line.
        std::replace_if(prepared.text.begin(), prepared.text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    }
    return prepared;
}

PangoLayout* CreateDrawTextLayout(HDC dc, const PreparedText& prepared, const RECT& rect, UINT format)
{
    PangoLayout* layout = pango_layout_new(platform::detail::SharedPangoContext());
    pango_layout_set_font_description(layout, dc->SelectedFont()->Description());
    pango_layout_set_text(layout, prepared.text.data(), static_cast<int>(prepared.text.size()));
    // The layout takes its own reference to the list, which may be null.
    pango_layout_set_attributes(layout, prepared.attributes);
    if (format & DT_CENTER) {
        pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    } else if (format & DT_RIGHT) {
        pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);
    }
    const long long width = static_cast<long long>(rect.right) - rect.left;
    // Wrapping is used only for a positive width under 2^20, so width times PANGO_SCALE fits in an
    // int.
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE) && width > 0 && width < (1 << 20)) {
        pango_layout_set_width(layout, static_cast<int>(width) * PANGO_SCALE);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    }
    return layout;
}

}  // namespace

BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text, UINT count,
                 const int* advances)
{
    if (dc == nullptr) {
        return FALSE;
    }
    // The rectangle is filled even when the text is empty, because the fill comes before the early
    // return below.
    if ((options & ETO_OPAQUE) && rect != nullptr) {
        FillSolidRect(dc, *rect, dc->BackgroundColor());
    }
    std::string storage;
    const std::string_view shown = TextOf(text, count, storage);
    if (shown.empty()) {
        return TRUE;
    }
    cairo_t* context = dc->Cairo();
    // The save scopes the optional clip to this call.
    cairo_save(context);
    if ((options & ETO_CLIPPED) && rect != nullptr) {
        ClipTo(context, *rect);
    }
    // Advances count the caller's bytes; text repaired for the shaper no longer matches them.
    if (advances != nullptr && shown.data() == text) {
        ShowSpacedText(dc, x, y, shown, advances);
    } else {
        PangoLayout* layout = dc->SelectedFont()->SingleLineLayout(shown);
        // The background covers the text box, offset from the pen position by the box's origin.
        const PangoRectangle logical = platform::detail::TextBox(layout);
        FillTextBackground(dc, x + logical.x, y + logical.y, logical.width, logical.height);
        ShowLayout(dc, layout, x, y);
    }
    cairo_restore(context);
    return TRUE;
}

BOOL TextOutA(HDC dc, int x, int y, const char* text, int count)
{
    if (text == nullptr || count == 0) {
        // A null context with real text still fails, through ExtTextOutA.
        return dc != nullptr ? TRUE : FALSE;
    }
    const std::size_t length = count < 0 ? std::strlen(text) : static_cast<std::size_t>(count);
    return TextOutA(dc, x, y, std::string_view(text, length));
}

BOOL TextOutA(HDC dc, int x, int y, std::string_view text)
{
    // Longer text is cut to 0x7FFFFFFF bytes.
    const auto count = static_cast<UINT>(std::min<std::size_t>(text.size(), 0x7FFFFFFF));
    return ExtTextOutA(dc, x, y, 0, nullptr, text.data(), count, nullptr);
}

BOOL GetTextExtentPoint32A(HDC dc, const char* text, int count, SIZE* size)
{
    if (dc == nullptr || size == nullptr) {
        return FALSE;
    }
    std::string storage;
    *size = dc->SelectedFont()->MeasureText(TextOf(text, count, storage));
    return TRUE;
}

int DrawTextA(HDC dc, const char* text, int count, RECT* rect, UINT format)
{
    // A null text is drawn as an empty string; with DT_CALCRECT the empty layout's height is still
    // returned.
    if (text == nullptr) {
        return DrawTextA(dc, std::string_view(), rect, format);
    }
    const std::size_t length = count < 0 ? std::strlen(text) : static_cast<std::size_t>(count);
    return DrawTextA(dc, std::string_view(text, length), rect, format);
}

int DrawTextA(HDC dc, std::string_view text, RECT* rect, UINT format)
{
    if (dc == nullptr || rect == nullptr) {
        return 0;
    }
    std::string storage;
    // The text is repaired before parsing, so the underline offsets refer to the text pango
    // actually receives.
    PreparedText prepared = PrepareForDrawText(platform::ValidUtf8(text, storage), format);
    const bool wrapping = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
    // A plain line is the common case (labels, buttons): it can come from the font's cache.
    const bool cached = prepared.attributes == nullptr && (format & DT_SINGLELINE);
    PangoLayout* layout = cached ? dc->SelectedFont()->SingleLineLayout(prepared.text)
                                 : CreateDrawTextLayout(dc, prepared, *rect, format);
    const PangoRectangle logical = platform::detail::TextBox(layout);
    const long long width = logical.width;
    const long long height = logical.height;

    if (format & DT_CALCRECT) {
        // Only right and bottom change, each capped at the largest LONG.
        rect->right = static_cast<LONG>(std::min<long long>(rect->left + width, 0x7FFFFFFF));
        rect->bottom = static_cast<LONG>(std::min<long long>(rect->top + height, 0x7FFFFFFF));
    } else {
        const long long rectWidth = static_cast<long long>(rect->right) - rect->left;
        const long long rectHeight = static_cast<long long>(rect->bottom) - rect->top;
        long long blockLeft = rect->left;
        if (wrapping) {
            // A wrapping layout already aligns its lines within the rectangle's width, so only its
            // own offset is applied.
            blockLeft = rect->left + logical.x;
        } else if (format & DT_CENTER) {
            // For a rectangle 100 wide and text 40 wide, the text starts at left + 30. Text wider
            // than the rectangle gets a negative offset and spills over both sides.
            blockLeft = rect->left + (rectWidth - width) / 2;
        } else if (format & DT_RIGHT) {
            blockLeft = rect->right - width;
        }
        long long blockTop = rect->top;
        // Vertical placement applies only with DT_SINGLELINE; other text starts at the top.
        if ((format & DT_SINGLELINE) && (format & DT_VCENTER)) {
            blockTop = rect->top + (rectHeight - height) / 2;
        } else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM)) {
            blockTop = rect->bottom - height;
        }
        cairo_t* context = dc->Cairo();
        cairo_save(context);
        if (!(format & DT_NOCLIP)) {
            ClipTo(context, *rect);
        }
        FillTextBackground(dc, static_cast<double>(blockLeft), static_cast<double>(blockTop),
                           static_cast<double>(width), static_cast<double>(height));
        // The layout origin is moved back by the box's offset, so the box's corner lands on the
        // block position.
        ShowLayout(dc, layout, static_cast<double>(blockLeft - logical.x), static_cast<double>(blockTop - logical.y));
        cairo_restore(context);
    }
    // A cached layout belongs to the font and must not be unreferenced here.
    if (!cached) {
        g_object_unref(layout);
    }
    if (prepared.attributes != nullptr) {
        pango_attr_list_unref(prepared.attributes);
    }
    // Returns the text height in both modes; 0 only for a null context or rectangle.
    return static_cast<int>(height);
}
