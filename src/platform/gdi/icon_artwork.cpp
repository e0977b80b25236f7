/*
 * Draws the layer's own icon pictures with cairo: the application icon and the five standard
 * icons. Each public painter first calls UseGrid, which scales the context so every design is laid
 * out in 32-unit grid coordinates. UseGrid also returns the width of one device pixel in grid
 * units, and outlines are drawn at multiples of that width so they stay about one pixel wide at
 * any size. The helpers build a path and then fill or stroke it, and each path is used up before
 * the next one starts. Only the question mark is drawn in device pixels, with the shared pango
 * context.
 */
#include "platform/gdi/icon_artwork.h"

#include "platform/gdi/pango_font_system.h"

#include <array>
#include <numbers>

namespace platform::detail {

namespace {

// Components from 0 to 1, as cairo_set_source_rgb takes them.
struct Color {
    double red;
    double green;
    double blue;
};

// A point in grid units, not device pixels.
struct Point {
    double x;
    double y;
};

void SetColor(cairo_t* context, Color color)
{
    cairo_set_source_rgb(context, color.red, color.green, color.blue);
}

// Rounded rectangle in grid units.
void RoundedRectangle(cairo_t* context, double left, double top, double right, double bottom, double radius)
{
    // The four corner arcs run clockwise from the top right, and cairo joins each arc to the
    // previous one with a straight line, so the edges need no calls of their own. With radius 5 on
    // 1.5 to 30.5, the top edge runs from x 6.5 to 25.5.
    constexpr double kQuarter = std::numbers::pi / 2;
    cairo_new_sub_path(context);
    cairo_arc(context, right - radius, top + radius, radius, -kQuarter, 0);
    cairo_arc(context, right - radius, bottom - radius, radius, 0, kQuarter);
    cairo_arc(context, left + radius, bottom - radius, radius, kQuarter, 2 * kQuarter);
    cairo_arc(context, left + radius, top + radius, radius, 2 * kQuarter, 3 * kQuarter);
    cairo_close_path(context);
}

void Polygon(cairo_t* context, std::span<const Point> points)
{
    // Discards any pending path; the first cairo_line_to on an empty path acts as a move, so no
    // separate move is needed.
    cairo_new_path(context);
    for (const Point& point : points) {
        cairo_line_to(context, point.x, point.y);
    }
    cairo_close_path(context);
}

void FillAndStroke(cairo_t* context, Color fill, Color outline, double outlineWidth)
{
    SetColor(context, fill);
    // The path is kept so that the outline strokes exactly the filled shape. The stroke is centred
    // on the edge, so half its width lies outside the fill.
    cairo_fill_preserve(context);
    SetColor(context, outline);
    cairo_set_line_width(context, outlineWidth);
    cairo_stroke(context);
}

// Works on the 32-unit grid; returns the width of one device pixel in grid units.
double UseGrid(cairo_t* context, int size)
{
    // At size 16 the scale is 0.5 and one pixel is 2 grid units; at 32 it is 1. Round joins soften
    // the polygon corners in every design.
    const double scale = size / 32.0;
    cairo_scale(context, scale, scale);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    return 1.0 / scale;
}

void PaintWarning(cairo_t* context, double pixel)
{
    // At 32 pixels the 1.2-unit outline reaches 0.6 past x 1.5 and 30.5, so it stays inside the
    // square.
    constexpr std::array<Point, 3> triangle = {{{16, 2.5}, {30.5, 28.5}, {1.5, 28.5}}};
    Polygon(context, triangle);
    FillAndStroke(context, {1.0, 0.84, 0.0}, {0.25, 0.2, 0.0}, pixel * 1.2);
    SetColor(context, {0, 0, 0});
    constexpr std::array<Point, 4> bar = {{{14.2, 10}, {17.8, 10}, {16.9, 21}, {15.1, 21}}};
    Polygon(context, bar);
    cairo_fill(context);
    // The dot under the bar; the previous fill cleared the path, so the arc starts a fresh one.
    cairo_arc(context, 16, 24.6, 1.9, 0, 2 * std::numbers::pi);
    cairo_fill(context);
}

void PaintCircle(cairo_t* context, double pixel, Color fill, Color outline)
{
    // A radius of 14.5 about the centre leaves 1.5 units for the outline's outer half.
    cairo_arc(context, 16, 16, 14.5, 0, 2 * std::numbers::pi);
    FillAndStroke(context, fill, outline, pixel * 1.2);
}

void PaintError(cairo_t* context, double pixel)
{
    PaintCircle(context, pixel, {0.86, 0.1, 0.1}, {0.45, 0.0, 0.0});
    SetColor(context, {1, 1, 1});
    // Set in the scaled space, so the cross scales with the icon: 4.2 units is 2.1 pixels at size
    // 16.
    cairo_set_line_width(context, 4.2);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(context, 10.5, 10.5);
    cairo_line_to(context, 21.5, 21.5);
    cairo_move_to(context, 21.5, 10.5);
    cairo_line_to(context, 10.5, 21.5);
    cairo_stroke(context);
}

void PaintInformation(cairo_t* context, double pixel)
{
    PaintCircle(context, pixel, {0.12, 0.36, 0.84}, {0.02, 0.12, 0.4});
    SetColor(context, {1, 1, 1});
    cairo_arc(context, 16, 8.8, 2.4, 0, 2 * std::numbers::pi);
    cairo_fill(context);
    cairo_rectangle(context, 13.8, 13, 4.4, 12);
    cairo_fill(context);
}

void PaintQuestion(cairo_t* context, double pixel, int size)
{
    PaintCircle(context, pixel, {0.12, 0.36, 0.84}, {0.02, 0.12, 0.4});
    // The layout and the description are freed at the end of the function.
    PangoLayout* layout = pango_layout_new(SharedPangoContext());
    PangoFontDescription* description = pango_font_description_from_string("Liberation Sans Bold");
    // The glyph is sized in device pixels and placed by its ink, so it sits centred at any size.
    pango_font_description_set_absolute_size(description, size * 0.78 * PANGO_SCALE);
    pango_layout_set_font_description(layout, description);
    pango_layout_set_text(layout, "?", -1);
    PangoRectangle ink{};
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    cairo_save(context);
    // The identity matrix drops the grid scale, so the font size and the move are in device
    // pixels. The matching restore brings the grid back.
    cairo_identity_matrix(context);
    SetColor(context, {1, 1, 1});
    // Ink extents are measured from the layout origin, so their offset is subtracted. For example,
    // ink 14 wide at size 32 gives x = 9 - ink.x.
    cairo_move_to(context, (size - ink.width) / 2.0 - ink.x, (size - ink.height) / 2.0 - ink.y);
    pango_cairo_show_layout(context, layout);
    cairo_restore(context);
    pango_font_description_free(description);
    g_object_unref(layout);
}

void PaintWindow(cairo_t* context, double pixel)
{
    // Half-unit edges put a one-pixel outline on whole pixels at size 32.
    cairo_rectangle(context, 2.5, 4.5, 27, 23);
    FillAndStroke(context, {1, 1, 1}, {0, 0, 0}, pixel);
    // Drawn after the frame, so the title bar covers the inner half of its top outline.
    cairo_rectangle(context, 3, 5, 26, 5);
    SetColor(context, {0, 0, 0.5});
    cairo_fill(context);
}

}  // namespace

void PaintApplicationIcon(cairo_t* context, int size)
{
    // Sizes under 24 use the simplified design: smaller corner radii and a solid bolt.
    const double pixel = UseGrid(context, size);
    const bool small = size < 24;
    // The key's base, seen slightly from above: its sides show below and beside the top.
    RoundedRectangle(context, 1.5, 3.5, 30.5, 30.5, small ? 4 : 5);
    // A pattern takes the current matrix when it is set as the source, so these coordinates are
    // grid units. The gradient shades the base from light at the top to dark at the bottom.
    cairo_pattern_t* sides = cairo_pattern_create_linear(0, 3, 0, 30);
    cairo_pattern_add_color_stop_rgb(sides, 0, 0.55, 0.6, 0.68);
    cairo_pattern_add_color_stop_rgb(sides, 1, 0.3, 0.34, 0.42);
    cairo_set_source(context, sides);
    cairo_fill_preserve(context);
    cairo_pattern_destroy(sides);
    SetColor(context, {0.12, 0.14, 0.2});
    cairo_set_line_width(context, pixel);
    cairo_stroke(context);

    // The top face is inset one pixel below the base's outline, and it ends at 24 or 25, leaving
    // the base's sides visible below and beside it.
    RoundedRectangle(context, 5, 3.5 + pixel, 27, small ? 24 : 25, small ? 3 : 4);
    cairo_pattern_t* top = cairo_pattern_create_linear(0, 4, 0, 25);
    cairo_pattern_add_color_stop_rgb(top, 0, 0.98, 0.98, 1.0);
    cairo_pattern_add_color_stop_rgb(top, 1, 0.8, 0.84, 0.9);
    cairo_set_source(context, top);
    cairo_fill(context);
    cairo_pattern_destroy(top);

    if (small) {
        // At 16 pixels an outline would swallow the bolt: a wider, solid, deeper orange one.
        constexpr std::array<Point, 6> bolt = {{{20.5, 4}, {8.5, 16.5}, {15, 16.5}, {11.5, 26}, {23.5, 12}, {17, 12}}};
        Polygon(context, bolt);
        SetColor(context, {0.95, 0.5, 0.0});
        cairo_fill(context);
        return;
    }
    // The large bolt is filled and then outlined.
    constexpr std::array<Point, 6> bolt = {{{19.5, 4.5}, {9.5, 16}, {15, 16}, {12.5, 26}, {22.5, 12.5}, {17, 12.5}}};
    Polygon(context, bolt);
    FillAndStroke(context, {1.0, 0.75, 0.05}, {0.55, 0.3, 0.0}, pixel * 1.2);
}

void PaintStandardIcon(cairo_t* context, StandardIcon which, int size)
{
    // Every StandardIcon value has a case; any other value leaves only the scaled, empty context.
    const double pixel = UseGrid(context, size);
    switch (which) {
    case StandardIcon::Warning:
        PaintWarning(context, pixel);
        break;
    case StandardIcon::Error:
        PaintError(context, pixel);
        break;
    case StandardIcon::Information:
        PaintInformation(context, pixel);
        break;
    case StandardIcon::Question:
        PaintQuestion(context, pixel, size);
        break;
    case StandardIcon::Application:
        PaintWindow(context, pixel);
        break;
    }
}

}  // namespace platform::detail
