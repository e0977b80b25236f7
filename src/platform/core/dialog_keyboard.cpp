/*
 * Implements the dialog keyboard rules on top of WM_GETDLGCODE. FilterDialogKey finds the dialog
 * around the key's target and asks the target which keys it wants. It then hands WM_KEYDOWN to
 * FilterKeyDown, WM_CHAR to FilterCharacter, and Alt with a letter or digit on WM_SYSKEYDOWN to
 * ActivateMnemonic. Tab stops and mnemonics are both searched among the dialog's direct children,
 * in Children() order, starting after the control that holds or contains the focus and wrapping.
 * Moving the focus goes through FocusControl, and pressing a button sends WM_COMMAND with
 * BN_CLICKED to the dialog.
 */
#include "platform/core/dialog_keyboard.h"

#include "platform/protocol/button_protocol.h"
#include "platform/protocol/static_protocol.h"
#include "platform/base/case_folding.h"
#include "platform/base/key_flags.h"
#include "platform/core/desktop.h"
#include "platform/base/virtual_keys.h"
#include "platform/core/window.h"
#include "platform/gdi/mnemonic.h"

#include <cctype>
#include <vector>

namespace platform {
namespace {

// Sent raw with (0, -1), which selects the whole text of an edit-like control.
inline constexpr UINT EM_SETSEL = 0x00B1;

// Nearest dialog among the window and its ancestors, so a key inside a nested dialog belongs to
// the inner one; null for a null window or when no ancestor is a dialog.
Window* DialogOf(Window* window)
{
    for (Window* walk = window; walk != nullptr; walk = walk->Parent()) {
        if (walk->IsDialog()) {
            return walk;
        }
    }
    return nullptr;
}

// The dialog's controls in tab order, as created. The parts of a control (a list's header,
// a combo box's edit field) are the control's own business, not stops of their own.
void CollectControls(Window& parent, std::vector<Window*>& controls)
{
    for (Window* child : parent.Children()) {
        controls.push_back(child);
    }
}

// Hidden or disabled controls are passed over as tab stops.
bool CanTakeFocus(const Window& window) { return window.IsShowing() && window.IsEnabled(); }

// Passes the message being filtered as lParam so a control can decide per key; the returned DLGC_
// flags drive every choice below.
LRESULT DialogCode(Desktop& desktop, Window& window, MSG& message)
{
    return desktop.SendMessage(window.Handle(), WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&message));
}

bool IsPushButton(LRESULT code) { return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

Window* ControlWithId(Window& dialog, int id)
{
    std::vector<Window*> controls;
    CollectControls(dialog, controls);
    for (Window* control : controls) {
        if (control->ControlId() == id) {
            return control;
        }
    }
    return nullptr;
}

void FocusControl(Desktop& desktop, Window& control)
{
    desktop.Focusing().SetFocus(control.Handle());
    // A synthetic Tab key-down asks the control whether it wants its text selected when it is
    // reached by keyboard.
    MSG probe{control.Handle(), WM_KEYDOWN, VK_TAB, 0, 0};
    if ((DialogCode(desktop, control, probe) & DLGC_HASSETSEL) != 0) {
        desktop.SendMessage(control.Handle(), EM_SETSEL, 0, -1);
    }
}

// When no control has `id` (Escape with no IDCANCEL button, say) the command is still sent, with a
// null lParam.
void PressButton(Desktop& desktop, Window& dialog, int id, Window* button)
{
    desktop.SendMessage(dialog.Handle(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                        reinterpret_cast<LPARAM>(button != nullptr ? button->Handle() : nullptr));
}

// Group boxes count as labels too: their mnemonic moves on to the next tab stop instead of
// clicking them.
bool IsStaticLabel(Window& window)
{
    const std::string_view className = window.ClassName();
    return className == "Static" || ((window.Style() & BS_TYPEMASK) == BS_GROUPBOX && className == "Button");
}

bool ActivateMnemonic(Desktop& desktop, Window& dialog, Window* focused, char32_t key)
{
    std::vector<Window*> controls;
    CollectControls(dialog, controls);
    if (controls.empty()) {
        return false;
    }
    // Climbs to the dialog's direct child that holds the focus; a focus outside the dialog climbs
    // to a window not in the list, so the search starts at the first control.
    while (focused != nullptr && focused->Parent() != nullptr && focused->Parent() != &dialog) {
        focused = focused->Parent();
    }
    // Starting after the focused control makes repeated presses cycle among controls sharing a
    // mnemonic: with controls [A, B, C] and B focused, start is 2 and the order tried is C, A, B.
    std::size_t start = 0;
    for (std::size_t index = 0; index < controls.size(); ++index) {
        if (controls[index] == focused) {
            start = index + 1;
        }
    }
    for (std::size_t step = 0; step < controls.size(); ++step) {
        Window& control = *controls[(start + step) % controls.size()];
        // Only labels and buttons carry access keys; an edit box's text is the user's.
        const std::string_view className = control.ClassName();
        if (!control.IsShowing() || control.Text().empty() || (className != "Static" && className != "Button")) {
            continue;
        }
        if (control.ClassName() == std::string_view("Static") && (control.Style() & SS_NOPREFIX) != 0) {
            continue;
        }
        if (MnemonicKey(control.Text()) != key) {
            continue;
        }
        if (IsStaticLabel(control)) {
            // A label hands the focus to the next control that can take it.
            Window* next = NextTabStop(dialog, &control, false);
            if (next != nullptr) {
                FocusControl(desktop, *next);
            }
            return true;
        }
        // A disabled button still consumes its mnemonic, but nothing happens.
        if (!control.IsEnabled()) {
            return true;
        }
        MSG probe{control.Handle(), WM_CHAR, 0, 0, 0};
        const LRESULT code = DialogCode(desktop, control, probe);
        // Check boxes and radio buttons take the focus before the click; push buttons are clicked
        // without moving it.
        if ((code & DLGC_BUTTON) != 0 || IsPushButton(code)) {
            if (!IsPushButton(code)) {
                desktop.Focusing().SetFocus(control.Handle());
            }
            desktop.SendMessage(control.Handle(), BM_CLICK, 0, 0);
        } else {
            FocusControl(desktop, control);
        }
        return true;
    }
    return false;
}

// Only letters and digits can be mnemonics; other keys give 0, and WM_SYSKEYDOWN then passes them
// on.
char32_t KeyOfVirtualKey(WPARAM virtualKey)
{
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) {
        return FoldCase(static_cast<char32_t>(virtualKey));
    }
    return 0;
}

// Enter: a focused push button presses itself, otherwise the default button (IDOK when the
// dialog names none) is pressed; a disabled default button only beeps.
void PressDefaultButton(Desktop& desktop, Window& dialog, Window& target, LRESULT code)
{
    if (IsPushButton(code) && target.IsEnabled()) {
        PressButton(desktop, dialog, target.ControlId(), &target);
        return;
    }
    // A DC_HASDEFID high word marks the low word as the dialog's default id.
    const LRESULT defaultId = desktop.SendMessage(dialog.Handle(), DM_GETDEFID, 0, 0);
    const auto answer = static_cast<std::uintptr_t>(defaultId);
    const int id = HIWORD(answer) == DC_HASDEFID ? LOWORD(answer) : IDOK;
    Window* button = ControlWithId(dialog, id);
    if (button != nullptr && !button->IsEnabled()) {
        desktop.GetHost().Beep(0);
        return;
    }
    PressButton(desktop, dialog, id, button);
}

bool FilterKeyDown(Desktop& desktop, Window& dialog, Window& target, Window* focused, LRESULT code, WPARAM key)
{
    switch (key) {
    case VK_TAB:
        // Ctrl+Tab and controls asking for Tab get the key; otherwise it is consumed even when no
        // tab stop is found.
        if ((code & DLGC_WANTTAB) != 0 || desktop.Input().IsKeyDown(VK_CONTROL)) {
            return false;
        }
        if (Window* next = NextTabStop(dialog, focused, desktop.Input().IsKeyDown(VK_SHIFT))) {
            FocusControl(desktop, *next);
        }
        return true;
    case VK_RETURN:
        PressDefaultButton(desktop, dialog, target, code);
        return true;
    case VK_ESCAPE:
        PressButton(desktop, dialog, IDCANCEL, ControlWithId(dialog, IDCANCEL));
        return true;
    default:
        return false;
    }
}

bool FilterCharacter(Desktop& desktop, Window& dialog, Window* focused, LRESULT code, WPARAM character)
{
    // The character of a Tab is swallowed exactly when its key-down was.
    if (character == '\t') {
        return (code & DLGC_WANTTAB) == 0;
    }
    // Enter and Escape acted on key-down, so their characters must not reach the control.
    if (character == '\r' || character == '\n' || character == 0x1B) {
        return true;
    }
    // Controls wanting characters keep them, and so does any other control character.
    if ((code & DLGC_WANTCHARS) != 0 || character < 0x20) {
        return false;
    }
    // A plain letter or digit acts as a mnemonic only where the control wants no characters; with
    // no match it goes on to the control.
    if (character < 0x80 && std::isalnum(static_cast<int>(character)) != 0) {
        return ActivateMnemonic(desktop, dialog, focused, FoldCase(static_cast<char32_t>(character)));
    }
    return false;
}

}  // namespace

Window* NextTabStop(Window& dialog, Window* from, bool previous)
{
    std::vector<Window*> controls;
    CollectControls(dialog, controls);
    const std::size_t count = controls.size();
    if (count == 0) {
        return nullptr;
    }
    // A part of a control (a combo box's edit field) stands for the control itself.
    while (from != nullptr && from->Parent() != nullptr && from->Parent() != &dialog) {
        from = from->Parent();
    }
    // A null or unknown `from` picks a start so the first step lands on an end: with three
    // controls, forward starts at 2 and tries index 0 first, backward starts at 0 and tries index
    // 2 first.
    std::size_t position = previous ? 0 : count - 1;
    for (std::size_t index = 0; index < count; ++index) {
        if (controls[index] == from) {
            position = index;
        }
    }
    // Steps run up to count, so `from` itself is the last candidate and comes back when it is the
    // only usable tab stop.
    for (std::size_t step = 1; step <= count; ++step) {
        const std::size_t index = previous ? (position + count - step) % count : (position + step) % count;
        Window& candidate = *controls[index];
        if ((candidate.Style() & WS_TABSTOP) != 0 && CanTakeFocus(candidate)) {
            return &candidate;
        }
    }
    return nullptr;
}

bool FilterDialogKey(Desktop& desktop, MSG& message)
{
    Window* target = desktop.FromHandle(message.hwnd);
    Window* dialog = DialogOf(target);
    // Keys outside any dialog, or inside a disabled one, go to the control untouched.
    if (target == nullptr || dialog == nullptr || !dialog->IsEnabled()) {
        return false;
    }
    const LRESULT code = DialogCode(desktop, *target, message);
    // DLGC_WANTMESSAGE lets the target keep this particular message, whatever key it carries.
    if ((code & DLGC_WANTMESSAGE) != 0) {
        return false;
    }
    // The focus may differ from the target; mnemonic and tab searches start from the focus.
    Window* focused = desktop.FromHandle(desktop.Focusing().Focus());
    switch (message.message) {
    case WM_KEYDOWN:
        return FilterKeyDown(desktop, *dialog, *target, focused, code, message.wParam);
    case WM_CHAR:
        return FilterCharacter(desktop, *dialog, focused, code, message.wParam);
    case WM_SYSKEYDOWN: {
        const char32_t key = KeyOfVirtualKey(message.wParam);
        if (key != 0 && KeyFlags::FromLParam(message.lParam).altHeld) {
            return ActivateMnemonic(desktop, *dialog, focused, key);
        }
        return false;
    }
    case WM_SYSCHAR:
        // Alt+letter was handled as WM_SYSKEYDOWN.
        return true;
    default:
        return false;
    }
}

}  // namespace platform
