// An owned 24-bit RGB pixel image: the surface every window paints into.
//
// Each top-level window owns one; device contexts draw into it and a host presents its
// pixels (an X image on a display, a PNG file on request). Pixels are 32-bit words in
// native byte order, 0x00RRGGBB, rows `Stride()` bytes apart.
#pragma once

#include "platform/base/win_types.h"

#include <cstdint>
#include <memory>
#include <string>

struct _cairo_surface;

namespace platform {

class Bitmap {
public:
    // The largest side a bitmap may have; larger requests are clamped.
    static constexpr int kMaximumSide = 16384;

    // A black image; negative sizes count as 0.
    Bitmap(int width, int height);
    ~Bitmap();
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // Reads a PNG file; nullptr when it cannot be read.
    static std::unique_ptr<Bitmap> LoadPng(const std::string& path);

    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;
    // Changes the size; the content becomes black.
    void Resize(int width, int height);
    void Fill(COLORREF color);

    // The colour at (x, y), or CLR_INVALID outside the image.
    [[nodiscard]] COLORREF PixelAt(int x, int y) const;
    [[nodiscard]] bool SavePng(const std::string& path) const;

    // Raw pixels for presenting; up to date with every drawing done so far.
    [[nodiscard]] const std::uint8_t* Data() const;
    [[nodiscard]] int Stride() const;

    // The cairo surface, for the drawing layer's own use.
    [[nodiscard]] _cairo_surface* Surface() const { return m_surface; }

private:
    _cairo_surface* m_surface = nullptr;
};

// The number of pixels whose colours differ; images of different sizes differ in every
// pixel of the larger one.
long CountDifferentPixels(const Bitmap& first, const Bitmap& second);

}  // namespace platform
