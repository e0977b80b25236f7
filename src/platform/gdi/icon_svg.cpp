// Icons from SVG files, drawn by librsvg.
//
// librsvg is loaded the first time an SVG icon is drawn, not at start-up: it brings some
// twenty libraries of its own (an XML parser, image decoders, Unicode tables) that a program
// at rest never needs, and they would cost every start time and memory.
#include "platform/gdi/icon.h"

#include <array>
#include <dlfcn.h>
#include <librsvg/rsvg.h>

namespace platform {
namespace {

struct Rsvg {
    using NewFromFile = RsvgHandle* (*)(const char*, GError**);
    using RenderDocument = gboolean (*)(RsvgHandle*, cairo_t*, const RsvgRectangle*, GError**);
    NewFromFile newFromFile = nullptr;
    RenderDocument renderDocument = nullptr;
};

// The library's entry points, or nullptr when it cannot be loaded (SVG icons then fall back
// like a file that cannot be read).
const Rsvg* LoadedRsvg()
{
    static const Rsvg loaded = [] {
        Rsvg rsvg;
        void* library = ::dlopen("librsvg-2.so.2", RTLD_NOW | RTLD_LOCAL);
        if (library != nullptr) {
            rsvg.newFromFile = reinterpret_cast<Rsvg::NewFromFile>(::dlsym(library, "rsvg_handle_new_from_file"));
            rsvg.renderDocument =
                reinterpret_cast<Rsvg::RenderDocument>(::dlsym(library, "rsvg_handle_render_document"));
        }
        return rsvg;
    }();
    return loaded.newFromFile != nullptr && loaded.renderDocument != nullptr ? &loaded : nullptr;
}

}  // namespace

std::unique_ptr<Icon> Icon::FromSvgFile(const std::string& path, int size)
{
    const Rsvg* rsvg = LoadedRsvg();
    if (rsvg == nullptr) {
        return nullptr;
    }
    RsvgHandle* handle = rsvg->newFromFile(path.c_str(), nullptr);
    if (handle == nullptr) {
        return nullptr;
    }
    bool drawn = true;
    const std::array<int, 1> sizes = {size};
    auto icon = FromPainter(sizes, [&](cairo_t* context, int side) {
        const RsvgRectangle viewport{0, 0, static_cast<double>(side), static_cast<double>(side)};
        drawn = rsvg->renderDocument(handle, context, &viewport, nullptr) != FALSE;
    });
    g_object_unref(handle);
    return drawn ? std::move(icon) : nullptr;
}

}  // namespace platform
