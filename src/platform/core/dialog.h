// Dialogs built from templates: a template lists the dialog's caption, style, font and size
// in dialog units, and its controls by class name, text, id, rectangle and style. The layer
// converts dialog units with the font's base units (x * cxChar / 4, y * cyChar / 8), creates
// the controls, sends WM_INITDIALOG and, for a modal dialog, runs the message loop until
// EndDialog while the owner is disabled.
#pragma once

#include "platform/core/messages.h"
#include "platform/core/window.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class Desktop;

struct DialogItemTemplate {
    std::string className;  // "Button", "Static", "Edit", "ComboBox", "SysListView32", ...
    std::string text;
    int id = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    DWORD style = 0;        // WS_CHILD is implied
    DWORD exStyle = 0;
    // Entries a combo box is created with (added in order, as CB_ADDSTRING would).
    std::vector<std::string> initialStrings;
};

struct DialogTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    std::string title;
    std::string fontName = "MS Sans Serif";
    int pointSize = 8;
    std::vector<DialogItemTemplate> items;
};

// The window of a dialog: its default procedure is the dialog manager's (close means
// IDCANCEL, the focus is kept across activation, the default button is remembered).
class DialogWindow : public Window {
public:
    explicit DialogWindow(MessageHook* hook) : m_initialHook(hook) {}
    [[nodiscard]] bool IsDialog() const override { return true; }
    [[nodiscard]] const char* ClassName() const override { return "#32770"; }

    void End(std::intptr_t result);
    [[nodiscard]] bool Ended() const { return m_ended; }
    [[nodiscard]] std::intptr_t Result() const { return m_result; }
    [[nodiscard]] int DefaultId() const { return m_defaultId; }
    void SetDefaultId(int id) { m_defaultId = id; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCreated() override;

private:
    void RestoreFocus();
    void OnActivate(bool active);
    void ChangeDefaultId(int id);
    // WM_NEXTDLGCTL: nothing for no control.
    void MoveFocusTo(Window* control);

    MessageHook* m_initialHook;
    bool m_ended = false;
    std::intptr_t m_result = 0;
    int m_defaultId = IDOK;
    HWND m_savedFocus = nullptr;
};

// Pixels of a rectangle given in dialog units of the default dialog font.
RECT DialogUnitsToPixels(int x, int y, int cx, int cy, SIZE baseUnits);
// The base units of a template's font.
SIZE TemplateBaseUnits(const DialogTemplate& dialogTemplate);
HFONT TemplateFont(const DialogTemplate& dialogTemplate);

// Creates a dialog (hidden unless the template is WS_VISIBLE) with `hook` on its window
// before any message arrives, and sends WM_INITDIALOG with `initParam`.
HWND CreateDialogFromTemplate(Desktop& desktop, const DialogTemplate& dialogTemplate, HWND owner,
                              MessageHook* hook, LPARAM initParam);
// Runs a dialog modally: disables the owner's top-level window, shows the dialog, loops
// until EndDialog (or a quit), then re-enables and re-activates the owner and destroys the
// dialog. Returns the EndDialog result, or -1 when the dialog could not be created.
std::intptr_t RunModalDialog(Desktop& desktop, const DialogTemplate& dialogTemplate, HWND owner,
                             MessageHook* hook, LPARAM initParam);

}  // namespace platform
