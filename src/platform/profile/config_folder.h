// Where this user's configuration files live: $XDG_CONFIG_HOME, or ~/.config when it is
// unset or not an absolute path. Read from the environment on every call, so a test can
// point it at a temporary folder.
#pragma once

#include <string>
#include <string_view>

namespace platform {

[[nodiscard]] std::string UserConfigFolder();

// The folder that stands for the desktop's "Windows directory": the vendor's folder in the
// user's configuration folder.
inline constexpr std::string_view kVendorFolderName = "Orvantic";

}  // namespace platform
