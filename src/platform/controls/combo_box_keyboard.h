// The keys a combo box answers, in its own window (CBS_DROPDOWNLIST) or from its edit
// field: F4 and Alt+arrows open and close the list, the arrow and page keys move the
// selection, Enter and Escape close an open list, Tab leaves the whole box, and a typed
// character selects the next entry starting with it in a drop-down list.
#pragma once

#include "platform/base/win_types.h"

namespace platform {

class ComboBoxControl;
class ComboBoxDropDown;
class ComboBoxStrings;

class ComboBoxKeyboard {
public:
    ComboBoxKeyboard(ComboBoxControl& combo, const ComboBoxStrings& strings, ComboBoxDropDown& dropDown)
        : m_combo(combo), m_strings(strings), m_dropDown(dropDown)
    {
    }

    // True when the key was used.
    bool HandleFieldKey(UINT virtualKey, bool alt);
    void OnChar(char32_t character);

private:
    bool HandleNavigationKey(UINT virtualKey);
    bool HandleTab();
    // Moves the selection by `delta` entries, or to entry `delta` when `absolute`, and
    // notifies CBN_SELCHANGE.
    void MoveSelection(int delta, bool absolute);
    void MoveFocusToNextControl(bool previous);

    ComboBoxControl& m_combo;
    const ComboBoxStrings& m_strings;
    ComboBoxDropDown& m_dropDown;
};

}  // namespace platform
