/*
 * Backs Bitmap with a cairo RGB24 image surface. CreateSurface clamps each side to
 * 0..kMaximumSide. Large images go into a private anonymous mapping that is unmapped when cairo
 * destroys the surface. If that fails, cairo's own allocation is used, and as a last resort a 0×0
 * surface. A moved-from Bitmap receives a fresh 0×0 surface. Methods that read raw pixels flush
 * first, so earlier drawing is already in memory.
 */
#include "platform/gdi/bitmap.h"

#include "platform/gdi/system_colors.h"

#include <algorithm>
#include <cairo.h>
#include <cstring>
#include <sys/mman.h>
#include <utility>

namespace platform {

namespace {

int ClampSide(int side)
{
    // Examples: -5 becomes 0 and 20000 becomes 16384.
    return std::clamp(side, 0, Bitmap::kMaximumSide);
}

// Pixels of a window-sized bitmap are mapped pages of their own rather than heap memory: the
// allocator keeps freed heap pages for later, so every closed dialog or message box would
// leave its pixels' worth of memory behind.
constexpr std::size_t kOwnPagesFrom = 64 * 1024;
// Only this object's address serves as the user-data key.
const cairo_user_data_key_t kMappedPixels{};

void UnmapPixels(void* pixels)
{
    // Receives the heap pair recorded at creation, unmaps exactly that size, then frees the pair.
    // Cairo calls it when the surface is destroyed.
    const auto* mapping = static_cast<const std::pair<void*, std::size_t>*>(pixels);
    munmap(mapping->first, mapping->second);
    delete mapping;
}

cairo_surface_t* CreateMappedSurface(int width, int height)
{
    // Cairo picks the row stride. Example: width 100 gives 400 bytes, and height 100 gives 40000
    // bytes, under 64 KiB, so that image uses cairo's own allocation. Width 0 gives stride 0.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
    const std::size_t size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    if (stride <= 0 || size < kOwnPagesFrom) {
        return nullptr;
    }
    // Fresh anonymous pages are zero: a black image.
    void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pixels == MAP_FAILED) {
        return nullptr;
    }
    cairo_surface_t* surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels),
                                                                   CAIRO_FORMAT_RGB24, width, height, stride);
    // The pair lives on the heap because cairo user data is a single pointer.
    auto* mapping = new std::pair<void*, std::size_t>(pixels, size);
    // The surface takes ownership of the mapping only once the user data is attached, so both
    // failures undo it here.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface, &kMappedPixels, mapping, UnmapPixels) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        // Unmaps the pages and deletes the pair.
        UnmapPixels(mapping);
        return nullptr;
    }
    return surface;
}

// A surface that failed to allocate is replaced by an empty one, so drawing stays harmless.
cairo_surface_t* CreateSurface(int width, int height)
{
    // Both attempts use the same clamped sides.
    cairo_surface_t* surface = CreateMappedSurface(ClampSide(width), ClampSide(height));
    if (surface == nullptr) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, ClampSide(width), ClampSide(height));
    }
    // cairo_image_surface_create reports failure through the surface status, not a null pointer,
    // so the status decides the fallback.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 0, 0);
    }
    return surface;
}

const std::uint32_t* Row(cairo_surface_t* surface, int y)
{
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // The stride is in bytes, so the offset is taken in bytes before casting to 32-bit words; y
    // must lie within the image.
    const auto offset = static_cast<std::size_t>(y) * static_cast<std::size_t>(cairo_image_surface_get_stride(surface));
    return reinterpret_cast<const std::uint32_t*>(static_cast<const void*>(data + offset));
}

}  // namespace

Bitmap::Bitmap(int width, int height) : m_surface(CreateSurface(width, height)) {}

Bitmap::~Bitmap()
{
    if (m_surface != nullptr) {
        cairo_surface_destroy(m_surface);
    }
}

// The source gets a new empty surface, so its later use and destruction still work.
Bitmap::Bitmap(Bitmap&& other) noexcept : m_surface(std::exchange(other.m_surface, CreateSurface(0, 0))) {}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept
{
    // The source ends up holding our old surface, and its destructor frees it.
    std::swap(m_surface, other.m_surface);
    return *this;
}

std::unique_ptr<Bitmap> Bitmap::LoadPng(const std::string& path)
{
    cairo_surface_t* loaded = cairo_image_surface_create_from_png(path.c_str());
    // A failed read gives an error surface, which still has to be destroyed.
    if (cairo_surface_status(loaded) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(loaded);
        return nullptr;
    }
    // Painting copies the loaded pixels into a black RGB24 image. Transparency is blended against
    // black: a half-transparent white pixel comes out mid grey.
    auto bitmap = std::make_unique<Bitmap>(cairo_image_surface_get_width(loaded), cairo_image_surface_get_height(loaded));
    cairo_t* context = cairo_create(bitmap->m_surface);
    cairo_set_source_surface(context, loaded, 0, 0);
    cairo_paint(context);
    cairo_destroy(context);
    cairo_surface_destroy(loaded);
    return bitmap;
}

int Bitmap::Width() const
{
    return cairo_image_surface_get_width(m_surface);
}

int Bitmap::Height() const
{
    return cairo_image_surface_get_height(m_surface);
}

void Bitmap::Resize(int width, int height)
{
    // The old content is dropped; the new surface starts black.
    cairo_surface_destroy(m_surface);
    m_surface = CreateSurface(width, height);
}

void Bitmap::Fill(COLORREF color)
{
    cairo_t* context = cairo_create(m_surface);
    // Each COLORREF channel is scaled from 0..255 to 0..1.
    cairo_set_source_rgb(context, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
    // SOURCE replaces every pixel outright instead of blending.
    cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
    cairo_paint(context);
    cairo_destroy(context);
}

COLORREF Bitmap::PixelAt(int x, int y) const
{
    // The bounds check keeps Row and the index inside the image.
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) {
        return CLR_INVALID;
    }
    // Flushing puts pending cairo drawing into memory before the read.
    cairo_surface_flush(m_surface);
    const std::uint32_t pixel = Row(m_surface, y)[x];
    // Example: pixel 0x00336699 gives R 0x33, G 0x66 and B 0x99; each BYTE cast keeps the low 8
    // bits.
    return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel));
}

bool Bitmap::SavePng(const std::string& path) const
{
    return cairo_surface_write_to_png(m_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

const std::uint8_t* Bitmap::Data() const
{
    cairo_surface_flush(m_surface);
    return cairo_image_surface_get_data(m_surface);
}

int Bitmap::Stride() const
{
    return cairo_image_surface_get_stride(m_surface);
}

long CountDifferentPixels(const Bitmap& first, const Bitmap& second)
{
    if (first.Width() != second.Width() || first.Height() != second.Height()) {
        // Example: a 10×10 and a 20×5 image give max(100, 100) = 100.
        return std::max(static_cast<long>(first.Width()) * first.Height(),
                        static_cast<long>(second.Width()) * second.Height());
    }
    // Both surfaces are flushed so the comparison sees all drawing done so far.
    cairo_surface_flush(first.Surface());
    cairo_surface_flush(second.Surface());
    long different = 0;
    for (int y = 0; y < first.Height(); ++y) {
        const std::uint32_t* firstRow = Row(first.Surface(), y);
        const std::uint32_t* secondRow = Row(second.Surface(), y);
        for (int x = 0; x < first.Width(); ++x) {
            // The top byte of an RGB24 pixel is padding and may hold anything.
            if (((firstRow[x] ^ secondRow[x]) & 0x00FFFFFFu) != 0) {
                ++different;
            }
        }
    }
    return different;
}

}  // namespace platform
