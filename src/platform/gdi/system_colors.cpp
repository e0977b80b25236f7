#include "platform/gdi/system_colors.h"

#include <array>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kSilver = RGB(192, 192, 192);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kNavy = RGB(0, 0, 128);

constexpr std::array<COLORREF, 29> kSchemeColors = {
    kSilver,              // scroll bar
    RGB(0, 128, 128),     // desktop
    kNavy,                // active caption
    kGrey,                // inactive caption
    kSilver,              // menu
    kWhite,               // window
    kBlack,               // window frame
    kBlack,               // menu text
    kBlack,               // window text
    kWhite,               // caption text
    kSilver,              // active border
    kSilver,              // inactive border
    kGrey,                // application workspace
    kNavy,                // highlight
    kWhite,               // highlight text
    kSilver,              // button face
    kGrey,                // button shadow
    kGrey,                // grey text
    kBlack,               // button text
    kSilver,              // inactive caption text
    kWhite,               // button highlight
    kBlack,               // 3-D dark shadow
    kSilver,              // 3-D light
    kBlack,               // tooltip text
    RGB(255, 255, 225),   // tooltip background
    kSilver,              // (unused role)
    RGB(0, 0, 255),       // hot-tracked item
    RGB(16, 132, 208),    // active caption gradient
    RGB(181, 181, 181),   // inactive caption gradient
};

}  // namespace

COLORREF GetSysColor(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= kSchemeColors.size()) {
        return 0;
    }
    return kSchemeColors[static_cast<std::size_t>(index)];
}
