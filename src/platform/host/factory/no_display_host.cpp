/*
 * In builds without display support, CreateDesktopHost never makes a host and reports why when
 * asked.
 */
#include "platform/host/factory/desktop_host_factory.h"

namespace platform {

std::unique_ptr<Host> CreateDesktopHost(std::string* reason)
{
    if (reason != nullptr) {
        *reason = "this build has no display support";
    }
    return nullptr;
}

}  // namespace platform
