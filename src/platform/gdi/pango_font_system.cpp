#include "platform/gdi/pango_font_system.h"

namespace platform::detail {

namespace {

PangoContext* CreateContext()
{
    PangoFontMap* fontMap = pango_cairo_font_map_new();
    PangoContext* context = pango_font_map_create_context(fontMap);
    g_object_unref(fontMap);  // the context holds its own reference
    pango_cairo_context_set_resolution(context, kTextResolution);

    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
    // Whole-pixel metrics give Liberation Sans 8 pt its 13-pixel line.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, TRUE);
    return context;
}

}  // namespace

PangoRectangle TextBox(PangoLayout* layout)
{
    PangoRectangle ink{};
    PangoRectangle logical{};
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    if (ink.width > 0 && ink.x + ink.width > logical.x + logical.width) {
        logical.width = ink.x + ink.width - logical.x;
    }
    return logical;
}

PangoContext* SharedPangoContext()
{
    static PangoContext* const context = CreateContext();
    return context;
}

}  // namespace platform::detail

#if defined(__SANITIZE_ADDRESS__)
// The font map lives as long as the process, and fontconfig's caches behind it are never
// freed; the leak checker would report them at every exit of every program that drew text.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
#endif
