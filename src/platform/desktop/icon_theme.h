// Finding an icon by name in the freedesktop icon themes: the folders "icons" under
// $XDG_DATA_HOME and each of $XDG_DATA_DIRS (read when asked, so a changed environment
// counts), then /usr/share/pixmaps. Themes are tried in order (the current one, the
// themes it inherits, hicolor last); within a theme, for each name in turn, a folder made
// for the size wins, else the one whose size is closest. PNG and SVG files are found.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The icon theme the desktop uses now, when it says ("" otherwise).
std::string CurrentIconTheme();

// The themes to search: `theme` (when not empty), the ones it inherits, then hicolor.
std::vector<std::string> IconThemeChain(const std::string& theme);

// The file of the first of `names` that the themes hold, for `size` pixels.
std::optional<std::string> FindThemeIcon(const std::vector<std::string>& names, int size,
                                         const std::vector<std::string>& themes);

// The icon names of the item's content type, most specific first (GIO); empty when the
// item does not exist or its type cannot be told.
std::vector<std::string> ContentTypeIconNames(const std::string& path);

}  // namespace platform
