// Quillet!: the program's entry. The application object is made during static
// initialisation, after the resources it takes its name from; main() opens the display
// and runs it.
#include "app/hotkey_app.h"
#include "res/resources.h"

#if defined(QUILLET_HAS_X11)
#include "platform/host/x11/x11_host_factory.h"
#endif

#include <cstdio>
#include <memory>
#include <string>

namespace {

const bool g_resourcesRegistered = (quillet::RegisterProgramResources(), true);

}  // namespace

HotkeyApp theApp;

int main()
{
    std::string reason = "this build has no display support";
    std::unique_ptr<platform::Host> host;
#if defined(QUILLET_HAS_X11)
    host = platform::CreateX11Host(&reason);
#endif
    if (!host) {
        std::fprintf(stderr, "Quillet!: cannot open the display: %s\n", reason.c_str());
        return 1;
    }
    return AfxWinMain(theApp, *host, SW_SHOWNORMAL);
}
