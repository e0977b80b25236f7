// The edit field of a CBS_DROPDOWN combo box as the box sees it: creating the field,
// passing the edit requests on, and changing its text without the change counting as the
// user's edit (no CBN_EDITCHANGE for it).
#pragma once

#include "platform/base/win_types.h"

#include <string>
#include <string_view>

namespace platform {

class ComboBoxControl;

class ComboBoxEditField {
public:
    explicit ComboBoxEditField(ComboBoxControl& combo) : m_combo(combo) {}

    void Create(const std::string& text, const RECT& rect);
    [[nodiscard]] bool Exists() const { return m_edit != nullptr; }
    [[nodiscard]] HWND Handle() const { return m_edit; }
    [[nodiscard]] std::string Text() const;
    // True while the box itself changes the text.
    [[nodiscard]] bool IsSettingText() const { return m_settingText; }

    // Sends a message to the field; 0 without one.
    LRESULT Forward(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT SetText(const char* text);
    // Shows an entry's text, all of it selected.
    void ShowEntry(std::string_view text);

private:
    ComboBoxControl& m_combo;
    HWND m_edit = nullptr;
    bool m_settingText = false;
};

}  // namespace platform
