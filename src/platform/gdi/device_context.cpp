/*
 * Draws into a Bitmap through a cairo context. A logical point reaches device pixels by adding the
 * base origin, fixed at construction, and the viewport origin, which can change. m_deviceClip
 * stays in device pixels inside the bitmap, and IntersectClip can only narrow it.
 * ApplyTransformAndClip rebuilds cairo's clip and translation from these values each time they
 * change. InvertPixels bypasses cairo and XORs the surface memory directly.
 */
#include "platform/gdi/device_context.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/font.h"

#include <algorithm>
#include <cairo.h>
#include <cstdint>

namespace platform {

namespace {

RECT Intersect(const RECT& first, const RECT& second)
{
    // Example: {0,0,10,10} and {20,20,30,30} give {20,20,10,10}. That is empty, so it is
    // normalised to RECT{}.
    RECT result{std::max(first.left, second.left), std::max(first.top, second.top),
                std::min(first.right, second.right), std::min(first.bottom, second.bottom)};
    if (result.IsEmpty()) {
        return RECT{};
    }
    return result;
}

// 2^30 = 1073741824.
constexpr long long kCoordinateLimit = 1LL << 30;

// Shifted in wide arithmetic and clamped, so far-off coordinates cannot overflow.
RECT Offset(const RECT& rect, long long dx, long long dy)
{
    const auto shift = [](LONG value, long long by) {
        // Example: 1000000000 shifted by 500000000 is clamped to 1073741824 rather than wrapping.
        return static_cast<LONG>(std::clamp(static_cast<long long>(value) + by, -kCoordinateLimit, kCoordinateLimit));
    };
    return RECT{shift(rect.left, dx), shift(rect.top, dy), shift(rect.right, dx), shift(rect.bottom, dy)};
}

}  // namespace

// The clip is given in this context's coordinates, moved by the origin into device pixels, then
// cut to the bitmap.
DeviceContext::DeviceContext(Bitmap& target, POINT origin, RECT clip)
    : m_cairo(cairo_create(target.Surface())),
      m_baseOrigin(origin),
      m_deviceClip(Intersect(Offset(clip, origin.x, origin.y), RECT{0, 0, target.Width(), target.Height()})),
      m_textColor(RGB(0, 0, 0)),
      m_backgroundColor(RGB(255, 255, 255)),
      m_penColor(RGB(0, 0, 0)),
      m_font(DefaultGuiFont())
{
    // Lines and rectangles land on whole pixels; text keeps its own antialiasing.
    cairo_set_antialias(m_cairo, CAIRO_ANTIALIAS_NONE);
    ApplyTransformAndClip();
}

DeviceContext::DeviceContext(Bitmap& target)
    : DeviceContext(target, POINT{0, 0}, RECT{0, 0, target.Width(), target.Height()})
{
}

DeviceContext::~DeviceContext()
{
    cairo_destroy(m_cairo);
}

void DeviceContext::SelectFont(HFONT font)
{
    // A null font is ignored and the current font stays.
    if (font != nullptr) {
        m_font = font;
    }
}

void DeviceContext::SetViewportOrigin(POINT origin)
{
    m_viewportOrigin = origin;
    // Only the translation moves; the device clip stays where it is on the bitmap.
    ApplyTransformAndClip();
}

RECT DeviceContext::ClipBox() const
{
    if (m_deviceClip.IsEmpty()) {
        return RECT{};
    }
    const long long dx = static_cast<long long>(m_baseOrigin.x) + m_viewportOrigin.x;
    const long long dy = static_cast<long long>(m_baseOrigin.y) + m_viewportOrigin.y;
    // Subtracts both origins to turn the device clip back into logical coordinates.
    return Offset(m_deviceClip, -dx, -dy);
}

void DeviceContext::IntersectClip(const RECT& rect)
{
    // The result is intersected with the current clip, so the clip can only shrink.
    m_deviceClip = ToClippedDevice(rect);
    ApplyTransformAndClip();
}

RECT DeviceContext::ToClippedDevice(const RECT& rect) const
{
    const long long dx = static_cast<long long>(m_baseOrigin.x) + m_viewportOrigin.x;
    const long long dy = static_cast<long long>(m_baseOrigin.y) + m_viewportOrigin.y;
    return Intersect(Offset(rect, dx, dy), m_deviceClip);
}

void DeviceContext::ApplyTransformAndClip()
{
    // cairo_clip intersects with any existing clip, so the clip is reset first. The rectangle is
    // added under the identity matrix so it is in device pixels, and the translation comes after.
    cairo_identity_matrix(m_cairo);
    cairo_reset_clip(m_cairo);
    cairo_rectangle(m_cairo, m_deviceClip.left, m_deviceClip.top, m_deviceClip.Width(), m_deviceClip.Height());
    cairo_clip(m_cairo);
    cairo_translate(m_cairo, static_cast<double>(m_baseOrigin.x) + m_viewportOrigin.x,
                    static_cast<double>(m_baseOrigin.y) + m_viewportOrigin.y);
}

void DeviceContext::InvertPixels(const RECT& rect, bool alternate)
{
    const RECT device = ToClippedDevice(rect);
    if (device.IsEmpty()) {
        return;
    }
    cairo_surface_t* surface = cairo_get_target(m_cairo);
    // Flushing before the raw edit, and marking the area dirty afterwards, keeps cairo in step
    // with the memory.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    if (data == nullptr) {
        return;
    }
    const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface));
    // The alternation follows the DC's own coordinates, so it stays put however the window moves.
    const long long parityShift = static_cast<long long>(m_baseOrigin.x) + m_baseOrigin.y;
    for (LONG y = device.top; y < device.bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<void*>(data + static_cast<std::size_t>(y) * stride));
        for (LONG x = device.left; x < device.right; ++x) {
            // Example: base origin (3,0) gives parityShift 3. Device pixel (3,0) gives 3+0-3 = 0,
            // which is even, so it is inverted; (4,0) is skipped.
            if (!alternate || ((x + y - parityShift) & 1) == 0) {
                // Flips the three colour bytes and leaves the padding byte; inverting twice
                // restores the original.
                row[x] ^= 0x00FFFFFFu;
            }
        }
    }
    cairo_surface_mark_dirty_rectangle(surface, device.left, device.top, device.Width(), device.Height());
}

}  // namespace platform
