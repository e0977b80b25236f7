// The host the program runs on, chosen when the build is configured (QUILLET_X11): the X11
// host, or a stand-in that only says this build cannot show anything. main() asks here and
// never names a host itself; tests make the host they want directly.
#pragma once

#include "platform/host/host.h"

#include <memory>
#include <string>

namespace platform {

// The host on the user's display; nullptr, with the reason in *reason, when there is none.
std::unique_ptr<Host> CreateDesktopHost(std::string* reason);

}  // namespace platform
