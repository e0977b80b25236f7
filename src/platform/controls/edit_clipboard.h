// An edit box's clipboard requests (WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR and their keys) on
// the host's clipboard. A password box never gives its text away, a read-only box never
// changes, and a pasted text becomes one line.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class EditControl;
class EditTextModel;

class EditClipboard {
public:
    EditClipboard(EditControl& edit, EditTextModel& model) : m_edit(edit), m_model(model) {}

    void Cut();
    void Copy();
    void Paste();
    // Deletes the selection.
    void Clear();

    // A single line holds no line break: line breaks become blanks (a CR LF pair one blank),
    // and NUL bytes, which no window text can carry, are dropped.
    [[nodiscard]] static std::string SingleLine(std::string_view text);

private:
    [[nodiscard]] bool IsPassword() const;

    EditControl& m_edit;
    EditTextModel& m_model;
};

}  // namespace platform
