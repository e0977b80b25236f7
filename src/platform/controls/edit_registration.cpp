// Registers the window classes of the edit family: the edit box, the combo box with its
// drop-down list, and the hotkey control.
#include "platform/controls/combo_box.h"
#include "platform/controls/combo_box_list.h"
#include "platform/controls/edit.h"
#include "platform/controls/hotkey_control.h"
#include "platform/controls/standard_controls.h"
#include "platform/core/desktop.h"

#include <memory>

namespace platform {

void RegisterEditControls(Desktop& desktop)
{
    desktop.RegisterWindowClass("Edit", [] { return std::make_unique<EditControl>(); });
    desktop.RegisterWindowClass("ComboBox", [] { return std::make_unique<ComboBoxControl>(); });
    desktop.RegisterWindowClass("ComboLBox", [] { return std::make_unique<ComboListBox>(); });
    desktop.RegisterWindowClass("msctls_hotkey32", [] { return std::make_unique<HotkeyControl>(); });
}

}  // namespace platform
