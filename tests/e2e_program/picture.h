// A picture as plain 0xRRGGBB pixels, for comparing what the display shows with what the
// headless host drew; either side converts into it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace program_e2e {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // row by row, 0xRRGGBB

    [[nodiscard]] std::uint32_t At(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

// The number of pixels that differ; pictures of different sizes differ everywhere.
long CountDifferentPixels(const Picture& first, const Picture& second);
// A binary PPM, which any image viewer opens: for looking at a failed comparison.
bool SavePpm(const Picture& picture, const std::filesystem::path& path);

}  // namespace program_e2e
