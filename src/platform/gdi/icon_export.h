// The application icon as files, for the desktop's icon theme.
//
// The same painting as the window icon, so the menu, the launcher and the window frame show
// one picture: a PNG at any pixel size (the small design below 24) or a scalable SVG.
#pragma once

#include <string>

namespace platform {

// Each returns false when the file cannot be written; the PNG also for a size outside 1 to 1024.
bool SaveApplicationIconPng(const std::string& path, int size);
bool SaveApplicationIconSvg(const std::string& path);

}  // namespace platform
