#include "platform/gdi/icon_export.h"

#include "platform/gdi/icon.h"
#include "platform/gdi/icon_artwork.h"

#include <cairo-svg.h>
#include <cairo.h>

namespace platform {

namespace {

constexpr int kLargestExportSize = 1024;

// Paints the icon at `size` onto `surface`; false when cairo reports a failure.
bool Paint(cairo_surface_t* surface, int size)
{
    cairo_t* context = cairo_create(surface);
    detail::PaintApplicationIcon(context, size);
    const bool painted = cairo_status(context) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(context);
    return painted;
}

}  // namespace

bool SaveApplicationIconPng(const std::string& path, int size)
{
    if (size <= 0 || size > kLargestExportSize) {
        return false;
    }
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    const bool saved = Paint(image, size) && cairo_surface_write_to_png(image, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(image);
    return saved;
}

bool SaveApplicationIconSvg(const std::string& path)
{
    // The large design on its 32-unit grid, measured in pixels; a viewer scales it to any size.
    cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), kIconSize, kIconSize);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    bool saved = Paint(surface, kIconSize);
    cairo_surface_finish(surface);
    saved = saved && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return saved;
}

}  // namespace platform
