// Quillet!: the program's entry. The application object is made during static
// initialisation, after the resources it takes its name from; main() opens the display
// and runs it.
#include "app/hotkey_app.h"
#include "platform/gdi/font.h"
#include "platform/host/factory/desktop_host_factory.h"
#include "res/resources.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

const bool g_resourcesRegistered = (quillet::RegisterProgramResources(), true);

}  // namespace

HotkeyApp theApp;

int main()
{
    std::string reason;
    const std::unique_ptr<platform::Host> host = platform::CreateDesktopHost(&reason);
    if (!host) {
        std::fprintf(stderr, "Quillet!: cannot open the display: %s\n", reason.c_str());
        return 1;
    }
    // Fontconfig reads its configuration while the hotkeys are read and grabbed.
    platform::BeginLoadingFonts();
    return AfxWinMain(theApp, *host, SW_SHOWNORMAL);
}
