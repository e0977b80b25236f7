/*
 * Answers what the dialog manager and the check messages need from a button kind alone: its
 * WM_GETDLGCODE value, the check state a request is clamped to, and the state an automatic button
 * moves to on a click. The results depend only on the stored BS_* type.
 */
#include "platform/controls/button_kind.h"

#include <algorithm>

namespace platform {

LRESULT ButtonKind::DialogCode(bool looksDefault) const
{
    if (IsPushButton()) {
        return DLGC_BUTTON | (looksDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    }
    if (IsRadioButton()) {
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    }
    return IsGroupBox() ? DLGC_STATIC : DLGC_BUTTON;
}

std::optional<int> ButtonKind::CheckFor(WPARAM requested) const
{
    if (!IsCheckBox() && !IsRadioButton()) {
        return std::nullopt;
    }
    // Clamps rather than rejects: BST_INDETERMINATE (2) on a two-state box leaves BST_CHECKED (1),
    // and any value above 2 on a three-state box leaves 2.
    return static_cast<int>(std::min<WPARAM>(requested, IsThreeState() ? BST_INDETERMINATE : BST_CHECKED));
}

std::optional<int> ButtonKind::CheckAfterClick(int current) const
{
    switch (m_kind) {
    case BS_AUTOCHECKBOX:
        return current == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED;
    case BS_AUTO3STATE:
        // Cycles 0 to 1, 1 to 2 and 2 back to 0.
        return (current + 1) % 3;
    case BS_AUTORADIOBUTTON:
        // A click never unchecks an automatic radio button.
        return BST_CHECKED;
    default:
        return std::nullopt;
    }
}

// Worked: a push button accepts any kind, while a check box accepts BS_GROUPBOX but not
// BS_DEFPUSHBUTTON.
bool ButtonKind::AcceptsKind(DWORD kind) const { return IsPushButton() || !ButtonKind(kind).IsPushButton(); }

}  // namespace platform
