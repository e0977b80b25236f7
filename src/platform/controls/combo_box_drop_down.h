// A combo box's drop-down list while it is open: creating the popup list window below the
// field (above it when the screen ends first), keeping its highlight on the selection, and
// closing it with or without a choice, which the combo box reports as CBN_SELENDOK or
// CBN_SELENDCANCEL, CBN_CLOSEUP and, when the selection changed, CBN_SELCHANGE.
#pragma once

#include "platform/controls/control.h"

namespace platform {

class ComboBoxControl;
class ComboBoxStrings;
class ComboListBox;

class ComboBoxDropDown {
public:
    ComboBoxDropDown(ComboBoxControl& combo, const ComboBoxStrings& strings) : m_combo(combo), m_strings(strings) {}

    [[nodiscard]] bool IsOpen() const { return m_open; }
    [[nodiscard]] HWND ListHandle() const { return m_list; }
    // The height of the field and the opened list together, as the box was created or sized.
    [[nodiscard]] int TotalHeight() const { return m_totalHeight; }
    void SetTotalHeight(int height) { m_totalHeight = height; }
    // Where the list goes, on the screen.
    [[nodiscard]] RECT RectOnScreen() const;
    // Entries a page key moves by.
    [[nodiscard]] int PageRows() const;

    void Open();
    // The list's choice (a click on an entry): selects it and closes the list.
    void Choose(int index);
    // Closes the list without a choice (Escape, a click elsewhere, the focus leaving).
    void Cancel() { Close(false); }
    void Close(bool commit);
    // Without notifications, for a box that goes away.
    void CloseQuietly();
    // Highlights an entry of an open list (-1: none).
    void Highlight(int index);
    void ForwardWheel(int delta, POINT screenPoint, MouseKeys keys);

private:
    [[nodiscard]] ComboListBox* List() const;
    // The entry the list opens on: the selection, or the one the edit field names.
    [[nodiscard]] int InitialHighlight() const;

    ComboBoxControl& m_combo;
    const ComboBoxStrings& m_strings;
    HWND m_list = nullptr;
    bool m_open = false;
    int m_totalHeight = 0;
};

}  // namespace platform
