// MessageBoxA: a modal dialog made by the layer, with the type's icon, the text wrapped to a
// readable width, and the type's buttons centred below it. The owner's window is disabled
// while it is open; every other window's messages (hotkeys included) keep being handled.
//
// Escape and the close box answer IDCANCEL where the box has a Cancel button and IDOK for a
// lone OK button; a Yes/No box ignores them. The box does not beep (callers do) and is
// recorded with the desktop (Desktop::MessageBoxes) when it is shown.
#pragma once

#include "platform/core/dialog.h"
#include "platform/core/messages.h"
#include "platform/protocol/message_box_protocol.h"

#include <string>
#include <vector>

namespace platform {

// The dialog's own handling: it builds the controls when the dialog initialises, puts the
// focus on the default button and turns the buttons' commands into the result.
class MessageBoxDialog final : public MessageHook {
public:
    MessageBoxDialog(std::string text, UINT type);

    LRESULT HookedWindowProc(Window& window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void WindowDestroyed(Window& /*window*/) override {}

private:
    struct ButtonSpec {
        int id = 0;
        const char* label = "";
    };

    // Where the text and the buttons go, in client coordinates.
    struct Layout {
        RECT text{};
        int buttonsLeft = 0;
        int buttonsTop = 0;
        int clientWidth = 0;
        int clientHeight = 0;
    };

    [[nodiscard]] Layout Measure(const Window& dialog, bool hasIcon) const;
    void Build(Window& dialog);
    void CreateButtons(Window& dialog, const Layout& layout);
    [[nodiscard]] int ResultOfCommand(int id) const;
    [[nodiscard]] bool HasButton(int id) const;

    std::string m_text;
    UINT m_type;
    std::vector<ButtonSpec> m_buttons;
    std::size_t m_defaultIndex = 0;
    HWND m_defaultButton = nullptr;
    bool m_focusPlaced = false;
};

}  // namespace platform
