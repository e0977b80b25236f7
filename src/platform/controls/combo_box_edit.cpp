#include "platform/controls/combo_box_edit.h"

#include "platform/controls/combo_box.h"
#include "platform/core/desktop.h"

namespace platform {

ComboBoxControl* ComboBoxEdit::Combo() const { return dynamic_cast<ComboBoxControl*>(Parent()); }

LRESULT ComboBoxEdit::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_GETDLGCODE) {
        return EditControl::OnMessage(message, wParam, lParam);
    }
    // Tab is taken here so that it leaves the combo box as a whole: the dialog's own
    // Shift+Tab from the field would land on the combo box, which hands the focus back.
    LRESULT code = EditControl::OnMessage(message, wParam, lParam) | DLGC_WANTTAB;
    const ComboBoxControl* combo = Combo();
    if (combo != nullptr && combo->IsDropped()) {
        code |= DLGC_WANTALLKEYS;
    }
    return code;
}

void ComboBoxEdit::OnKeyDown(UINT virtualKey, KeyFlags flags)
{
    ComboBoxControl* combo = Combo();
    if (combo == nullptr || !combo->HandleFieldKey(virtualKey, flags.altHeld)) {
        EditControl::OnKeyDown(virtualKey, flags);
    }
}

void ComboBoxEdit::OnSystemKeyDown(UINT virtualKey, KeyFlags flags)
{
    ComboBoxControl* combo = Combo();
    if (combo == nullptr || !combo->HandleFieldKey(virtualKey, flags.altHeld)) {
        EditControl::OnSystemKeyDown(virtualKey, flags);
    }
}

void ComboBoxEdit::OnMouseWheel(int delta, POINT screenPoint, MouseKeys keys)
{
    if (ComboBoxControl* combo = Combo()) {
        GetDesktop().SendMessage(combo->Handle(), WM_MOUSEWHEEL, MouseWheelWParam(delta, keys),
                                 MAKEPOINTLPARAM(screenPoint.x, screenPoint.y));
        return;
    }
    EditControl::OnMouseWheel(delta, screenPoint, keys);
}

}  // namespace platform
