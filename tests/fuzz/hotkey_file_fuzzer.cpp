// Any bytes as the hotkey file, loaded by the program on the headless host: the main window
// starts, every message box it raises is answered, and the window closes again.
#include "app/hotkey_app.h"
#include "hotkey/hotkey_dialog.h"
#include "platform/base/virtual_keys.h"
#include "platform/controls/standard_controls.h"
#include "platform/core/desktop.h"
#include "platform/host/headless/headless_host.h"
#include "res/resources.h"
#include "support/config_folder.h"
#include "support/config_home.h"

#include <cstdint>
#include <functional>
#include <string>

namespace {

struct Environment {
    Environment() { quillet::RegisterProgramResources(); }
    test_support::ConfigFolder config;
};

// Escape answers a message box and closes the main window; each press waits for the program
// to go idle again, and the run ends when the main window has gone.
void QueueEscapes(platform::HeadlessHost& host, int remaining)
{
    host.Script([&host, remaining] {
        host.PressKey(VK_ESCAPE);
        if (remaining > 1) {
            QueueEscapes(host, remaining - 1);
        }
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Environment environment;
    test_support::ConfigHomeOverride configHome{environment.config.ConfigHome()};
    std::filesystem::create_directories(environment.config.Vendor());
    environment.config.WriteHotkeyFile(std::string(reinterpret_cast<const char*>(data), size));
    std::filesystem::remove(environment.config.SettingsFile());

    platform::VirtualScreen screen;
    platform::HeadlessHost host{screen};
    platform::Desktop desktop{host};
    platform::RegisterStandardControls(desktop);
    HotkeyDialog::nextId = 0;
    HotkeyApp app;
    QueueEscapes(host, 64);
    app.m_nCmdShow = SW_SHOWNORMAL;
    app.InitInstance();
    return 0;
}
