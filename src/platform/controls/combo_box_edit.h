// The edit field of a CBS_DROPDOWN combo box: an ordinary edit box that first offers the
// keys belonging to its combo box (opening and closing the list, moving the selection, Tab
// past the whole combo box) and wants every key while the list is open.
#pragma once

#include "platform/controls/edit.h"

namespace platform {

class ComboBoxControl;

class ComboBoxEdit : public EditControl {
protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnKeyDown(UINT virtualKey, KeyFlags flags) override;
    void OnSystemKeyDown(UINT virtualKey, KeyFlags flags) override;
    void OnMouseWheel(int delta, POINT screenPoint, MouseKeys keys) override;

private:
    [[nodiscard]] ComboBoxControl* Combo() const;
};

}  // namespace platform
