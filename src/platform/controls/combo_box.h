// The combo box ("ComboBox"): a list of strings with one current selection, shown closed as
// a field with an arrow button and opened as a drop-down list below it.
//
// CBS_DROPDOWN puts a real "Edit" child in the field, so the user may type any text;
// CBS_DROPDOWNLIST shows the selected entry in a static field. (CBS_SIMPLE is treated as
// CBS_DROPDOWN.) The drop-down list is a popup top-level window owned by the dialog; the
// keyboard focus stays in the combo box while it is open. Whatever happens is reported to
// the parent as CBN_* notifications through WM_COMMAND.
//
// As in dialog templates, the height a combo box is created or sized with is the height of
// the field and the opened list together; the window itself keeps the field's height, which
// follows from the font.
#pragma once

#include "platform/core/window.h"
#include "platform/protocol/combo_box_protocol.h"
#include "platform/controls/combo_box_drop_down.h"
#include "platform/controls/combo_box_edit_field.h"
#include "platform/controls/combo_box_keyboard.h"
#include "platform/controls/combo_box_messages.h"
#include "platform/controls/combo_box_strings.h"
#include "platform/controls/control.h"

#include <string>

namespace platform {

class ComboBoxControl : public Control {
public:
    // The control id of the edit field of a CBS_DROPDOWN box.
    static constexpr int kEditId = 1001;

    [[nodiscard]] const char* ClassName() const override { return "ComboBox"; }

    // ---- For the drop-down list, the edit field and the box's helpers ----
    [[nodiscard]] const ComboBoxStrings& Strings() const { return m_strings; }
    [[nodiscard]] int ItemHeight() const;
    [[nodiscard]] bool IsDropped() const { return m_dropDown.IsOpen(); }
    [[nodiscard]] HWND EditHandle() const { return m_edit.Handle(); }
    [[nodiscard]] HWND ListHandle() const { return m_dropDown.ListHandle(); }
    [[nodiscard]] ComboBoxDropDown& DropDown() { return m_dropDown; }
    // A key pressed in the edit field that belongs to the combo box (opening and closing the
    // list, moving the selection, Tab); true when it was used.
    bool HandleFieldKey(UINT virtualKey, bool alt) { return m_keyboard.HandleFieldKey(virtualKey, alt); }
    [[nodiscard]] bool IsDropDownList() const;
    [[nodiscard]] bool HasEdit() const { return m_edit.Exists(); }
    // What the field shows: the edit field's text, or the selected entry.
    [[nodiscard]] std::string FieldText() const;
    // Selects an entry (or none) and shows it in the field, without notifying.
    void SelectItem(int index);
    void Notify(UINT code);

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCreate();
    void OnEnable(bool enabled);
    void OnEditNotification(UINT code);
    void KeepFieldHeight();

    // ---- Focus, keyboard and mouse (combo_box_input.cpp) ----
    void OnSetFocus(HWND previous) override;
    void OnKillFocus(HWND newFocus) override;
    // The box as a whole (its field included) got or lost the focus.
    void FocusChanged(bool gained);
    void OnLeftButtonDown(POINT point, MouseKeys keys) override;
    void OnLeftButtonDoubleClick(POINT point, MouseKeys keys) override { OnLeftButtonDown(point, keys); }
    void OnKeyDown(UINT virtualKey, KeyFlags flags) override;
    void OnSystemKeyDown(UINT virtualKey, KeyFlags flags) override;
    void OnChar(char32_t character, KeyFlags) override { m_keyboard.OnChar(character); }
    void OnMouseWheel(int delta, POINT screenPoint, MouseKeys keys) override;

    // ---- Painting (combo_box_painting.cpp) ----
    void OnPaint(HDC dc, const RECT& dirty) override;

    ComboBoxStrings m_strings;
    ComboBoxEditField m_edit{*this};
    ComboBoxDropDown m_dropDown{*this, m_strings};
    ComboBoxKeyboard m_keyboard{*this, m_strings, m_dropDown};
    ComboBoxMessages m_messages{*this, m_strings, m_edit, m_dropDown};
    bool m_hasFocus = false;
};

}  // namespace platform
