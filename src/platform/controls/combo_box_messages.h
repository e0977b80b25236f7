// The combo box's protocol: the CB_* requests about its strings, its edit field and its
// drop-down list, and the text requests (WM_SETTEXT, WM_GETTEXT ...) that a drop-down list
// answers from its selection and an edit field answers itself.
#pragma once

#include "platform/base/win_types.h"

namespace platform {

class ComboBoxControl;
class ComboBoxDropDown;
class ComboBoxEditField;
class ComboBoxStrings;

class ComboBoxMessages {
public:
    ComboBoxMessages(ComboBoxControl& combo, ComboBoxStrings& strings, ComboBoxEditField& edit,
                     ComboBoxDropDown& dropDown)
        : m_combo(combo), m_strings(strings), m_edit(edit), m_dropDown(dropDown)
    {
    }

    // False in `handled` for a message that is none of these.
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

private:
    LRESULT OnStringMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnFieldMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnTextMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT InsertString(long long index, const char* text);
    LRESULT DeleteString(long long index);
    void ResetContent();
    LRESULT SetText(const char* text);

    ComboBoxControl& m_combo;
    ComboBoxStrings& m_strings;
    ComboBoxEditField& m_edit;
    ComboBoxDropDown& m_dropDown;
};

}  // namespace platform
