// Picks the X11 host at start-up. The rest of the program sees only the Host interface;
// nothing outside this folder includes an X11 header.
#pragma once

#include "platform/host/host.h"

#include <memory>
#include <string>

namespace platform {

// The host on $DISPLAY; nullptr, with the reason in *errorOut, when no display opens.
std::unique_ptr<Host> CreateX11Host(std::string* errorOut);

}  // namespace platform
