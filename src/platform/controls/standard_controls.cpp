#include "platform/controls/standard_controls.h"

namespace platform {

void RegisterStandardControls(Desktop& desktop)
{
    // Each family adds its line here when it lands.
    (void)desktop;
    RegisterButtonControls(desktop);
    RegisterListViewControls(desktop);
    RegisterEditControls(desktop);
}

}  // namespace platform
