// The small icon of a file or folder as the desktop shows it, and the program's own path.
//
// SHGetFileInfoA with SHGFI_SYSICONINDEX | SHGFI_SMALLICON answers the process's image list
// of small file icons and stores the item's place in it in iIcon; ImageList_GetIcon makes
// an owned copy. The picture is the item's content type's icon from the installed
// freedesktop icon theme (icon_theme.h); the program's own executable shows the program's
// icon. An item that does not exist, or whose type has no icon, yields no image list.
#pragma once

#include "platform/base/win_types.h"

#include <cstdint>

namespace platform {
class ImageList;
}
using HIMAGELIST = platform::ImageList*;

inline constexpr UINT SHGFI_SMALLICON = 0x0001;
inline constexpr UINT SHGFI_SYSICONINDEX = 0x4000;
inline constexpr UINT ILD_NORMAL = 0;

struct SHFILEINFOA {
    HICON hIcon = nullptr;
    int iIcon = 0;
    DWORD dwAttributes = 0;
    char szDisplayName[260] = {};
    char szTypeName[80] = {};
};

std::uintptr_t SHGetFileInfoA(const char* path, DWORD attributes, SHFILEINFOA* info, UINT infoSize, UINT flags);
// A new icon (the caller destroys it) from the list's image at `index`; nullptr when none.
HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT flags);

// The full path of the running program; the number of characters copied (0 on failure).
DWORD GetModuleFileNameA(HINSTANCE module, char* buffer, DWORD capacity);
