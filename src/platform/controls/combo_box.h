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

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ComboBoxControl : public Window {
public:
    // The control id of the edit field of a CBS_DROPDOWN box.
    static constexpr int kEditId = 1001;

    [[nodiscard]] const char* ClassName() const override { return "ComboBox"; }

    // ---- For the drop-down list and the edit field ----
    [[nodiscard]] int ItemCount() const { return static_cast<int>(m_items.size()); }
    [[nodiscard]] std::string_view ItemText(int index) const;
    [[nodiscard]] int Selection() const { return m_selection; }
    [[nodiscard]] int ItemHeight() const;
    [[nodiscard]] bool IsDropped() const { return m_dropped; }
    [[nodiscard]] HWND EditHandle() const { return m_edit; }
    [[nodiscard]] HWND ListHandle() const { return m_list; }
    // The list's choice (a click on an entry): selects it and closes the list.
    void ChooseFromList(int index);
    // Closes the list without a choice (Escape, a click elsewhere, the focus leaving).
    void CancelDropDown() { CloseDropDown(false); }
    // A key pressed in the edit field that belongs to the combo box (opening and closing the
    // list, moving the selection, Tab); true when it was used.
    bool HandleFieldKey(UINT virtualKey, bool alt);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Item {
        std::string text;
        LRESULT data = 0;
    };

    [[nodiscard]] bool HasEdit() const { return m_edit != nullptr; }
    [[nodiscard]] bool IsDropDownList() const;
    void OnCreate();
    void Notify(UINT code);

    // ---- The list of strings (combo_box.cpp) ----
    LRESULT AddString(const char* text);
    LRESULT InsertString(long long index, const char* text);
    LRESULT DeleteString(long long index);
    void ResetContent();
    [[nodiscard]] LRESULT FindString(long long startAfter, const char* text, bool exact) const;
    LRESULT SelectString(long long startAfter, const char* text);
    LRESULT SetCurrentSelection(long long index);
    LRESULT GetItemText(long long index, char* buffer) const;
    // Selects an entry (or none) and shows it in the field, without notifying.
    void SelectItem(int index);
    LRESULT OnSetText(const char* text);
    [[nodiscard]] std::string FieldText() const;
    LRESULT ForwardToEdit(UINT message, WPARAM wParam, LPARAM lParam);
    void OnEditNotification(UINT code);

    // ---- Focus, keyboard, mouse and the drop-down list (combo_box_input.cpp) ----
    void OnSetFocus();
    void OnKillFocus(HWND newFocus);
    void GotFocus();
    void LostFocus();
    void OnLeftButtonDown(POINT point);
    void OnChar(char32_t character);
    [[nodiscard]] LRESULT DialogCode() const;
    void MoveSelection(int delta, bool absolute);
    void MoveFocusToNextControl(bool previous);
    void OpenDropDown();
    void CloseDropDown(bool commit);
    [[nodiscard]] RECT DropDownRectOnScreen() const;

    // ---- Geometry and painting (combo_box_painting.cpp) ----
    [[nodiscard]] int FieldHeight() const;
    void KeepFieldHeight();
    [[nodiscard]] RECT ButtonRect() const;
    [[nodiscard]] RECT EditRect() const;
    void OnPaint();

    std::vector<Item> m_items;
    int m_selection = -1;
    HWND m_edit = nullptr;
    HWND m_list = nullptr;
    bool m_dropped = false;
    bool m_hasFocus = false;
    // Set while the box itself changes the edit field's text, which is no user edit.
    bool m_settingEditText = false;
    // Height of the field and the opened list together.
    int m_droppedHeight = 0;
};

}  // namespace platform
