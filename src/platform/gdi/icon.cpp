/*
 * Icons keep a map from square pixel size to a premultiplied ARGB32 cairo image, and each icon
 * owns its images. Images come from a painter callback, from straight-alpha pixels, or from a PNG
 * centred on a square canvas. A lookup takes the smallest stored size at least as large as the
 * request, or the largest size if none is, and any other size is scaled from that image. The
 * built-in icons are painted once into statics marked shared, so DestroyIcon leaves them alive and
 * deletes any other icon.
 */
#include "platform/gdi/icon.h"

#include "platform/gdi/icon_artwork.h"

#include <algorithm>
#include <array>
#include <cairo.h>

namespace platform {

namespace {

// Limits the side length, which caps one image at 1024 × 1024 × 4 bytes.
constexpr int kLargestIconSize = 1024;

bool IsUsableSize(int size)
{
    return size > 0 && size <= kLargestIconSize;
}

cairo_surface_t* CreateImage(int size)
{
    // cairo signals a failed creation through the surface's status rather than with null, so the
    // surface is checked and destroyed before null is returned.
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return nullptr;
    }
    return image;
}

// Rows are `stride` bytes apart, which may be more than the row's pixel bytes, so the offset uses
// the stride.
std::uint32_t* Row(cairo_surface_t* image, int y)
{
    unsigned char* data = cairo_image_surface_get_data(image);
    const auto offset = static_cast<std::size_t>(y) * static_cast<std::size_t>(cairo_image_surface_get_stride(image));
    return reinterpret_cast<std::uint32_t*>(static_cast<void*>(data + offset));
}

// Rounds to the nearest value; for example, a channel of 200 at alpha 128 gives (25600 + 127) /
// 255 = 100.
std::uint32_t Premultiply(std::uint32_t pixel)
{
    const std::uint32_t alpha = pixel >> 24;
    const auto scale = [alpha](std::uint32_t channel) { return (channel * alpha + 127) / 255; };
    return (alpha << 24) | (scale((pixel >> 16) & 0xFF) << 16) | (scale((pixel >> 8) & 0xFF) << 8) | scale(pixel & 0xFF);
}

// Colour cannot be recovered at alpha 0, so such a pixel becomes 0. The clamp caps rounding
// overshoot, and a round trip can be off by one; for example, 100 at alpha 128 comes back as 199,
// not 200.
std::uint32_t Unpremultiply(std::uint32_t pixel)
{
    const std::uint32_t alpha = pixel >> 24;
    if (alpha == 0) {
        return 0;
    }
    const auto scale = [alpha](std::uint32_t channel) { return std::min<std::uint32_t>((channel * 255 + alpha / 2) / alpha, 255); };
    return (alpha << 24) | (scale((pixel >> 16) & 0xFF) << 16) | (scale((pixel >> 8) & 0xFF) << 8) | scale(pixel & 0xFF);
}

// Paints `source` scaled to fill a new square image of `size`.
cairo_surface_t* ScaledImage(cairo_surface_t* source, int size)
{
    cairo_surface_t* image = CreateImage(size);
    if (image == nullptr) {
        return nullptr;
    }
    cairo_t* context = cairo_create(image);
    // The max keeps the scale finite for a zero-width source, and the source's width sets the
    // scale for both axes.
    const double scale = static_cast<double>(size) / std::max(1, cairo_image_surface_get_width(source));
    cairo_scale(context, scale, scale);
    cairo_set_source_surface(context, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_GOOD);
    // Padding keeps the edge pixels from fading into the transparent outside.
    cairo_pattern_set_extend(cairo_get_source(context), CAIRO_EXTEND_PAD);
    cairo_paint(context);
    cairo_destroy(context);
    cairo_surface_flush(image);
    return image;
}

}  // namespace

Icon::~Icon()
{
    for (auto& [size, image] : m_images) {
        cairo_surface_destroy(image);
    }
}

// Replacing an image destroys the old surface, so each size holds exactly one owned image.
void Icon::SetImage(int size, cairo_surface_t* image)
{
    if (auto existing = m_images.find(size); existing != m_images.end()) {
        cairo_surface_destroy(existing->second);
        existing->second = image;
    } else {
        m_images.emplace(size, image);
    }
}

std::unique_ptr<Icon> Icon::FromPainter(std::span<const int> sizes, const std::function<void(cairo_t*, int)>& paint)
{
    auto icon = std::unique_ptr<Icon>(new Icon());
    for (const int size : sizes) {
        // Unusable sizes and failed allocations are skipped, so the icon can end up with fewer
        // images than sizes requested, or none.
        cairo_surface_t* image = IsUsableSize(size) ? CreateImage(size) : nullptr;
        if (image == nullptr) {
            continue;
        }
        cairo_t* context = cairo_create(image);
        paint(context, size);
        cairo_destroy(context);
        cairo_surface_flush(image);
        icon->SetImage(size, image);
    }
    return icon;
}

std::unique_ptr<Icon> Icon::FromArgb(int size, std::span<const std::uint32_t> pixels)
{
    auto icon = std::unique_ptr<Icon>(new Icon());
    if (!icon->AddImage(size, pixels)) {
        return nullptr;
    }
    return icon;
}

std::unique_ptr<Icon> Icon::FromPngFile(const std::string& path)
{
    cairo_surface_t* loaded = cairo_image_surface_create_from_png(path.c_str());
    const int width = cairo_image_surface_get_width(loaded);
    const int height = cairo_image_surface_get_height(loaded);
    const int size = std::max(width, height);
    cairo_surface_t* image = nullptr;
    if (cairo_surface_status(loaded) == CAIRO_STATUS_SUCCESS && IsUsableSize(size)) {
        image = CreateImage(size);
    }
    if (image == nullptr) {
        cairo_surface_destroy(loaded);
        return nullptr;
    }
    cairo_t* context = cairo_create(image);
    // Centres a non-square PNG on a transparent square; for example, a 32×24 image gives size 32
    // and is drawn at (0, 4).
    cairo_set_source_surface(context, loaded, (size - width) / 2, (size - height) / 2);
    cairo_paint(context);
    cairo_destroy(context);
    cairo_surface_destroy(loaded);
    cairo_surface_flush(image);
    auto icon = std::unique_ptr<Icon>(new Icon());
    icon->SetImage(size, image);
    return icon;
}

bool Icon::AddImage(int size, std::span<const std::uint32_t> pixels)
{
    // The pixels must be exactly size × size, in rows from the top.
    if (!IsUsableSize(size) || pixels.size() != static_cast<std::size_t>(size) * static_cast<std::size_t>(size)) {
        return false;
    }
    cairo_surface_t* image = CreateImage(size);
    if (image == nullptr) {
        return false;
    }
    // The flush before writing raw data and the mark_dirty after it bracket the direct pixel
    // access, as cairo requires.
    cairo_surface_flush(image);
    for (int y = 0; y < size; ++y) {
        std::uint32_t* row = Row(image, y);
        for (int x = 0; x < size; ++x) {
            row[x] = Premultiply(pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)]);
        }
    }
    cairo_surface_mark_dirty(image);
    SetImage(size, image);
    return true;
}

std::unique_ptr<Icon> Icon::Clone() const
{
    auto copy = std::unique_ptr<Icon>(new Icon());
    for (const auto& [size, image] : m_images) {
        // Each image is redrawn at its own size to make an independent surface, and a size whose
        // copy fails is dropped.
        if (cairo_surface_t* duplicate = ScaledImage(image, size)) {
            copy->SetImage(size, duplicate);
        }
    }
    return copy;
}

std::vector<int> Icon::Sizes() const
{
    std::vector<int> sizes;
    for (const auto& entry : m_images) {
        sizes.push_back(entry.first);
    }
    return sizes;
}

int Icon::Size() const
{
    // The map is ordered by size, so its last key is the largest.
    return m_images.empty() ? 0 : m_images.rbegin()->first;
}

cairo_surface_t* Icon::ImageFor(int size) const
{
    if (m_images.empty()) {
        return nullptr;
    }
    // lower_bound yields the smallest stored size that is not below `size`.
    if (auto atLeast = m_images.lower_bound(size); atLeast != m_images.end()) {
        return atLeast->second;
    }
    return m_images.rbegin()->second;
}

std::vector<std::uint32_t> Icon::PixelsArgb(int size) const
{
    cairo_surface_t* best = ImageFor(size);
    if (best == nullptr || !IsUsableSize(size)) {
        return {};
    }
    // An exact match reuses the stored surface with an extra reference, so the destroy below stays
    // balanced in both branches.
    cairo_surface_t* image = cairo_image_surface_get_width(best) == size ? cairo_surface_reference(best) : ScaledImage(best, size);
    if (image == nullptr) {
        return {};
    }
    cairo_surface_flush(image);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y) {
        const std::uint32_t* row = Row(image, y);
        for (int x = 0; x < size; ++x) {
            // The output has straight alpha, in rows from the top, size × size entries.
            pixels.push_back(Unpremultiply(row[x]));
        }
    }
    cairo_surface_destroy(image);
    return pixels;
}

HICON LoadApplicationIcon()
{
    // Marked shared so that DestroyIcon never frees this process-wide icon.
    static Icon* const icon = [] {
        constexpr std::array<int, 2> sizes = {kSmallIconSize, kIconSize};
        Icon* painted = Icon::FromPainter(sizes, detail::PaintApplicationIcon).release();
        painted->m_shared = true;
        return painted;
    }();
    return icon;
}

HICON LoadStandardIcon(StandardIcon which)
{
    // The five kinds are painted in the order of their enum values, turning each index into a
    // StandardIcon.
    static const std::array<Icon*, 5> icons = [] {
        std::array<Icon*, 5> painted{};
        constexpr std::array<int, 2> sizes = {kSmallIconSize, kIconSize};
        for (std::size_t index = 0; index < painted.size(); ++index) {
            const auto kind = static_cast<StandardIcon>(index);
            painted[index] = Icon::FromPainter(sizes, [kind](cairo_t* context, int size) {
                detail::PaintStandardIcon(context, kind, size);
            }).release();
            painted[index]->m_shared = true;
        }
        return painted;
    }();
    const auto index = static_cast<std::size_t>(which);
    // A kind outside the array gives null.
    return index < icons.size() ? icons[index] : nullptr;
}

HICON LoadIconResource(int resourceId)
{
    switch (resourceId) {
    case kApplicationIconResource:
        return LoadApplicationIcon();
    case IDI_APPLICATION:
        return LoadStandardIcon(StandardIcon::Application);
    case IDI_HAND:
        return LoadStandardIcon(StandardIcon::Error);
    case IDI_QUESTION:
        return LoadStandardIcon(StandardIcon::Question);
    case IDI_EXCLAMATION:
        return LoadStandardIcon(StandardIcon::Warning);
    case IDI_ASTERISK:
        return LoadStandardIcon(StandardIcon::Information);
    default:
        return nullptr;
    }
}

}  // namespace platform

BOOL DestroyIcon(HICON icon)
{
    if (icon == nullptr) {
        return FALSE;
    }
    // A shared icon reports success but stays alive.
    if (!icon->IsShared()) {
        delete icon;
    }
    return TRUE;
}

HICON CopyIcon(HICON icon)
{
    // Returns a new Icon built by Clone, separate from the original, even when the original is a
    // built-in icon.
    return icon != nullptr ? icon->Clone().release() : nullptr;
}
