#include "platform/controls/combo_box_edit.h"

#include "platform/controls/combo_box.h"
#include "platform/core/desktop.h"

namespace platform {

ComboBoxControl* ComboBoxEdit::Combo() const { return dynamic_cast<ComboBoxControl*>(Parent()); }

LRESULT ComboBoxEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    ComboBoxControl* combo = Combo();
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (combo != nullptr && combo->HandleFieldKey(static_cast<UINT>(wParam), (lParam & (LPARAM{1} << 29)) != 0)) {
            return 0;
        }
        break;
    case WM_GETDLGCODE: {
        // Tab is taken here so that it leaves the combo box as a whole: the dialog's own
        // Shift+Tab from the field would land on the combo box, which hands the focus back.
        LRESULT code = EditControl::WindowProc(message, wParam, lParam) | DLGC_WANTTAB;
        if (combo != nullptr && combo->IsDropped()) {
            code |= DLGC_WANTALLKEYS;
        }
        return code;
    }
    case WM_MOUSEWHEEL:
        if (combo != nullptr) {
            return GetDesktop().SendMessage(combo->Handle(), message, wParam, lParam);
        }
        break;
    default:
        break;
    }
    return EditControl::WindowProc(message, wParam, lParam);
}

}  // namespace platform
