// Registers the "Button" and "Static" classes and installs the window menu (Alt+Space).
#include "platform/controls/button.h"
#include "platform/controls/menu_tracker.h"
#include "platform/controls/standard_controls.h"
#include "platform/controls/static_control.h"
#include "platform/core/default_window_proc.h"
#include "platform/core/desktop.h"

#include <memory>

namespace platform {

void RegisterButtonControls(Desktop& desktop)
{
    desktop.RegisterWindowClass("Button", [] { return std::make_unique<ButtonControl>(); });
    desktop.RegisterWindowClass("Static", [] { return std::make_unique<StaticControl>(); });
    SetWindowMenuHandler(&ShowWindowMenu);
}

}  // namespace platform
