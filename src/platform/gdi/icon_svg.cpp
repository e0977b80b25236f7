// Icons from SVG files, drawn by librsvg.
#include "platform/gdi/icon.h"

#include <array>
#include <librsvg/rsvg.h>

namespace platform {

std::unique_ptr<Icon> Icon::FromSvgFile(const std::string& path, int size)
{
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), nullptr);
    if (handle == nullptr) {
        return nullptr;
    }
    bool drawn = true;
    const std::array<int, 1> sizes = {size};
    auto icon = FromPainter(sizes, [&](cairo_t* context, int side) {
        const RsvgRectangle viewport{0, 0, static_cast<double>(side), static_cast<double>(side)};
        drawn = rsvg_handle_render_document(handle, context, &viewport, nullptr) != FALSE;
    });
    g_object_unref(handle);
    return drawn ? std::move(icon) : nullptr;
}

}  // namespace platform
