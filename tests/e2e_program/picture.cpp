/*
 * Compares pictures pixel by pixel and writes one as a binary PPM to look at.
 */
#include "picture.h"

#include <algorithm>
#include <fstream>

namespace program_e2e {

long CountDifferentPixels(const Picture& first, const Picture& second)
{
    if (first.width != second.width || first.height != second.height || first.pixels.size() != second.pixels.size()) {
        // The larger bounds count: 100×50 against 80×60 gives 100 × 60 = 6000.
        return static_cast<long>(std::max(first.width, second.width)) * std::max(first.height, second.height);
    }
    long count = 0;
    for (std::size_t index = 0; index < first.pixels.size(); ++index) {
        count += first.pixels[index] != second.pixels[index] ? 1 : 0;
    }
    return count;
}

bool SavePpm(const Picture& picture, const std::filesystem::path& path)
{
    std::ofstream file(path, std::ios::binary);
    // P6 header, then three bytes per pixel, red first, row by row.
    file << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
    for (const std::uint32_t pixel : picture.pixels) {
        const char rgb[] = {static_cast<char>((pixel >> 16) & 0xFF), static_cast<char>((pixel >> 8) & 0xFF),
                            static_cast<char>(pixel & 0xFF)};
        file.write(rgb, sizeof rgb);
    }
    // False when the file could not be opened or a write failed.
    return static_cast<bool>(file);
}

}  // namespace program_e2e
