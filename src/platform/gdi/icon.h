// Icons (HICON): square ARGB images in one or more sizes.
//
// The application icon (resource 100) and the standard message-box icons are drawn by the
// layer itself and shared: they live for the whole process and DestroyIcon leaves them
// alone. Other icons (file icons, copies) belong to whoever made them. A host reads an
// icon's pixels to show it on a window frame or in the notification area.
#pragma once

#include "platform/base/win_types.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct _cairo;
struct _cairo_surface;

// Standard icon resources.
inline constexpr int IDI_APPLICATION = 32512;
inline constexpr int IDI_HAND = 32513;
inline constexpr int IDI_ERROR = IDI_HAND;
inline constexpr int IDI_QUESTION = 32514;
inline constexpr int IDI_EXCLAMATION = 32515;
inline constexpr int IDI_WARNING = IDI_EXCLAMATION;
inline constexpr int IDI_ASTERISK = 32516;
inline constexpr int IDI_INFORMATION = IDI_ASTERISK;

namespace platform {

inline constexpr int kIconSize = 32;       // the standard icon size
inline constexpr int kSmallIconSize = 16;  // title bars, the notification area, lists
inline constexpr int kApplicationIconResource = 100;

enum class StandardIcon { Application, Error, Question, Warning, Information };

class Icon {
public:
    // Paints each size with `paint(cairo, size)` onto a transparent square.
    static std::unique_ptr<Icon> FromPainter(std::span<const int> sizes,
                                             const std::function<void(_cairo*, int)>& paint);
    // One image from `size` x `size` pixels, 0xAARRGGBB with straight alpha, row by row;
    // nullptr when the count does not match.
    static std::unique_ptr<Icon> FromArgb(int size, std::span<const std::uint32_t> pixels);
    // A PNG file; a non-square image is centred on a transparent square. nullptr on failure.
    static std::unique_ptr<Icon> FromPngFile(const std::string& path);
    // An SVG file drawn at `size` x `size` (its aspect kept, centred). nullptr on failure.
    static std::unique_ptr<Icon> FromSvgFile(const std::string& path, int size);
    ~Icon();
    Icon(const Icon&) = delete;
    Icon& operator=(const Icon&) = delete;

    // Adds or replaces the image of that size; false when the pixel count does not match.
    bool AddImage(int size, std::span<const std::uint32_t> pixels);
    [[nodiscard]] std::unique_ptr<Icon> Clone() const;

    [[nodiscard]] std::vector<int> Sizes() const;  // ascending
    [[nodiscard]] int Size() const;                 // the largest
    // The pixels at `size` (0xAARRGGBB, straight alpha), scaled from the best image when
    // the icon has no image of that size; empty for a size outside 1 to 1024.
    [[nodiscard]] std::vector<std::uint32_t> PixelsArgb(int size) const;
    [[nodiscard]] bool IsShared() const { return m_shared; }

    // The image to draw at `size`: that size, else the smallest larger, else the largest.
    [[nodiscard]] _cairo_surface* ImageFor(int size) const;

private:
    Icon() = default;
    void SetImage(int size, _cairo_surface* image);

    std::map<int, _cairo_surface*> m_images;
    bool m_shared = false;

    friend HICON LoadApplicationIcon();
    friend HICON LoadStandardIcon(StandardIcon which);
};

// The application icon, 32 x 32 and 16 x 16; shared.
HICON LoadApplicationIcon();
// A standard message-box icon; shared.
HICON LoadStandardIcon(StandardIcon which);
// Resource 100 or an IDI_* value; nullptr for any other id.
HICON LoadIconResource(int resourceId);

}  // namespace platform

// Frees an icon that is not shared; TRUE also for a shared icon, FALSE for null.
BOOL DestroyIcon(HICON icon);
// A new, owned copy (shared icons included); nullptr for null.
HICON CopyIcon(HICON icon);
