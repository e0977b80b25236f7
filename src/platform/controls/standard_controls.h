// Registers the window classes of the standard controls with a desktop, so that dialog
// templates and CreateWindowExA find them by class name.
#pragma once

namespace platform {

class Desktop;

void RegisterStandardControls(Desktop& desktop);

// Each control family registers its own classes.
void RegisterButtonControls(Desktop& desktop);    // "Button", "Static"
void RegisterListViewControls(Desktop& desktop);  // "SysListView32", "SysHeader32"
void RegisterEditControls(Desktop& desktop);      // "Edit", "ComboBox", "ComboLBox", "msctls_hotkey32"

}  // namespace platform
