/*
 * Opens the X11 host on $DISPLAY and passes any failure reason through errorOut.
 */
#include "platform/host/x11/x11_host_factory.h"

#include "platform/host/x11/x11_host.h"

namespace platform {

std::unique_ptr<Host> CreateX11Host(std::string* errorOut)
{
    return x11::X11Host::Open(nullptr, errorOut);
}

}  // namespace platform
