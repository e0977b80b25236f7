/*
 * X11 builds forward to X11Host::Open with a null first argument and the caller's reason pointer.
 */
#include "platform/host/factory/desktop_host_factory.h"

#include "platform/host/x11/x11_host.h"

namespace platform {

std::unique_ptr<Host> CreateDesktopHost(std::string* reason)
{
    return x11::X11Host::Open(nullptr, reason);
}

}  // namespace platform
