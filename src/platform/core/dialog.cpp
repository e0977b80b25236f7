/*
 * Builds and runs dialogs from templates, converting dialog units to pixels with the template
 * font's base units. The "#32770" popup window is created hidden and placed once its frame is
 * known. Then its controls are created, WM_INITDIALOG is sent, focus is given and the dialog is
 * shown if the template asks. DialogWindow handles the default button, saves and restores focus
 * across activation, handles WM_NEXTDLGCTL, and ends on OK or Cancel when it has no hook.
 * RunModalDialog disables the owner, runs a nested loop until the dialog ends or is gone, then
 * restores the owner and destroys the dialog. Every step after a sent message looks the handle up
 * again, because handlers may destroy the dialog.
 */
#include "platform/core/dialog.h"

#include "platform/core/default_window_proc.h"
#include "platform/core/desktop.h"
#include "platform/core/dialog_keyboard.h"
#include "platform/gdi/font.h"
#include "platform/protocol/button_protocol.h"
#include "platform/protocol/combo_box_protocol.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace platform {
namespace {

// Computes value * multiplier / divisor in 64 bits and rounds halves away from zero. Example: 7 *
// 6 / 4 = 10.5 gives 11, and -7 gives -11.
int MultiplyDivide(int value, int multiplier, int divisor)
{
    const long long product = static_cast<long long>(value) * multiplier;
    const long long half = divisor / 2;
    return static_cast<int>(product >= 0 ? (product + half) / divisor : (product - half) / divisor);
}

}  // namespace

// ---- The dialog window ----

void DialogWindow::OnCreated() { SetHook(m_initialHook); }

// Only records the result. The dialog stays alive until whoever runs it, such as RunModalDialog's
// loop condition, sees Ended() and destroys it.
void DialogWindow::End(std::intptr_t result)
{
    m_ended = true;
    m_result = result;
    GetDesktop().GetHost().Wake();
}

// The saved control gets the focus back only if it still exists, belongs to this dialog, is
// showing and is enabled. Otherwise focus goes to the first tab stop, or to the dialog itself when
// there is none.
void DialogWindow::RestoreFocus()
{
    Desktop& desktop = GetDesktop();
    Window* saved = desktop.FromHandle(m_savedFocus);
    if (saved != nullptr && &saved->TopLevel() == this && saved->IsShowing() && saved->IsEnabled()) {
        desktop.Focusing().SetFocus(m_savedFocus);
        return;
    }
    if (Window* first = NextTabStop(*this, nullptr, false)) {
        desktop.Focusing().SetFocus(first->Handle());
    } else {
        desktop.Focusing().SetFocus(Handle());
    }
}

// Leaving, the dialog remembers which of its controls had the focus; coming back, it gives
// the focus back.
void DialogWindow::OnActivate(bool active)
{
    if (active) {
        RestoreFocus();
        return;
    }
    // Only a focus inside this dialog is saved, so deactivating while focus is elsewhere keeps the
    // earlier saved control.
    Desktop& desktop = GetDesktop();
    Window* focused = desktop.FromHandle(desktop.Focusing().Focus());
    if (focused != nullptr && &focused->TopLevel() == this) {
        m_savedFocus = desktop.Focusing().Focus();
    }
}

// The default look moves from the old default button to the new one.
void DialogWindow::ChangeDefaultId(int id)
{
    Desktop& desktop = GetDesktop();
    const int previous = m_defaultId;
    m_defaultId = id;
    for (Window* child : Children()) {
        // The old default loses the default style only when the id really changes. The new default
        // always gets it. TRUE asks for a redraw.
        if (child->ControlId() == previous && previous != m_defaultId) {
            desktop.SendMessage(child->Handle(), BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        }
        if (child->ControlId() == m_defaultId) {
            desktop.SendMessage(child->Handle(), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        }
    }
}

// A null control, such as when no tab stop is found, leaves the focus where it is.
void DialogWindow::MoveFocusTo(Window* control)
{
    if (control != nullptr) {
        GetDesktop().Focusing().SetFocus(control->Handle());
    }
}

LRESULT DialogWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    Desktop& desktop = GetDesktop();
    switch (message) {
    case WM_CLOSE:
        // Closing is turned into a Cancel click, so the hook or the built-in OK/Cancel handling
        // decides what closing means.
        desktop.SendMessage(Handle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return 0;
    case WM_ERASEBKGND:
        return DefaultWindowProc(*this, WM_ERASEBKGND, wParam, lParam);
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam) != WA_INACTIVE);
        return 0;
    // Focus given to the dialog itself is passed on to a control through RestoreFocus.
    case WM_SETFOCUS:
        RestoreFocus();
        return 0;
    case WM_KILLFOCUS:
        return 0;
    case DM_GETDEFID:
        // The default id is in the low word, with DC_HASDEFID in the high word.
        return static_cast<LRESULT>(MAKELPARAM(static_cast<WORD>(m_defaultId), DC_HASDEFID));
    case DM_SETDEFID:
        ChangeDefaultId(static_cast<int>(wParam));
        return TRUE;
    case WM_NEXTDLGCTL:
        // A nonzero low word of lParam means wParam is the control to focus. Otherwise wParam is
        // passed to NextTabStop as its direction, starting from the control that has the focus.
        if (LOWORD(static_cast<std::uintptr_t>(lParam)) != 0) {
            MoveFocusTo(desktop.FromHandle(reinterpret_cast<HWND>(wParam)));
        } else {
            MoveFocusTo(NextTabStop(*this, desktop.FromHandle(desktop.Focusing().Focus()), wParam != 0));
        }
        return 0;
    case WM_COMMAND:
        // A dialog without a procedure of its own ends with its OK and Cancel buttons.
        if (Hook() == nullptr && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
            // The result is the button id, IDOK or IDCANCEL.
            End(LOWORD(wParam));
        }
        return 0;
    case WM_INITDIALOG:
        return 0;
    default:
        return DefaultWindowProc(*this, message, wParam, lParam);
    }
}

// ---- Templates ----

RECT DialogUnitsToPixels(int x, int y, int cx, int cy, SIZE baseUnits)
{
    // A horizontal unit is a quarter of the base width and a vertical unit an eighth of the base
    // height. Position and size are rounded separately. Example with base 6 x 13: x 10 gives 15, y
    // 8 gives 13, and cx 50 gives width 75, so right is 90.
    const int left = MultiplyDivide(x, baseUnits.cx, 4);
    const int top = MultiplyDivide(y, baseUnits.cy, 8);
    return {left, top, left + MultiplyDivide(cx, baseUnits.cx, 4), top + MultiplyDivide(cy, baseUnits.cy, 8)};
}

// One font per (name, point size) pair, so dialogs with the same template font share one HFONT.
HFONT TemplateFont(const DialogTemplate& dialogTemplate)
{
    // Fonts of templates live as long as the process, like the stock fonts.
    static std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts;
    const auto key = std::make_pair(dialogTemplate.fontName, dialogTemplate.pointSize);
    auto found = fonts.find(key);
    if (found == fonts.end()) {
        found = fonts.emplace(key, Font::Create(dialogTemplate.fontName, dialogTemplate.pointSize)).first;
    }
    return found->second.get();
}

SIZE TemplateBaseUnits(const DialogTemplate& dialogTemplate) { return TemplateFont(dialogTemplate)->DialogBaseUnits(); }

namespace {

// Where a dialog's outer rectangle goes: centred on the screen (DS_CENTER), at its template
// position beside its owner's client area, or at that position on the screen without an
// owner; never off the top or left edge.
POINT DialogPosition(Desktop& desktop, const DialogTemplate& dialogTemplate, HWND ownerTop, SIZE units, SIZE outer)
{
    const RECT offset = DialogUnitsToPixels(dialogTemplate.x, dialogTemplate.y, 0, 0, units);
    POINT position{offset.left, offset.top};
    if ((dialogTemplate.style & DS_CENTER) != 0) {
        const SIZE screen = desktop.GetHost().ScreenSize();
        // Example: screen 800 x 600 and outer 300 x 200 give (250, 200).
        position = {(screen.cx - outer.cx) / 2, (screen.cy - outer.cy) / 2};
    } else if (ownerTop != nullptr) {
        const POINT ownerClient = desktop.FromHandle(ownerTop)->ClientOriginOnScreen();
        position = {ownerClient.x + offset.left, ownerClient.y + offset.top};
    }
    return {std::max<LONG>(position.x, 0), std::max<LONG>(position.y, 0)};
}

CreateParams ItemParams(const DialogItemTemplate& item, HWND dialog, HFONT font, SIZE units)
{
    CreateParams params;
    params.className = item.className;
    params.text = item.text;
    // WS_CHILD is always added, so every item becomes a child of the dialog whatever its template
    // style.
    params.style = item.style | WS_CHILD;
    params.exStyle = item.exStyle;
    // The 3-D look: a bordered control of a dialog gets a sunken edge instead of a line.
    if ((params.style & WS_BORDER) != 0) {
        params.style &= ~WS_BORDER;
        params.exStyle |= WS_EX_CLIENTEDGE;
    }
    params.rect = DialogUnitsToPixels(item.x, item.y, item.cx, item.cy, units);
    params.parent = dialog;
    params.controlId = item.id;
    params.font = font;
    return params;
}

// Creates the template's controls; false when the dialog went away meanwhile.
bool CreateDialogItems(Desktop& desktop, DialogWindow& dialog, const DialogTemplate& dialogTemplate, HFONT font,
                       SIZE units)
{
    // A control that fails to be created is skipped, not treated as failure. The dialog's
    // existence is checked after every item, because creating a control or sending it messages may
    // destroy the dialog.
    const HWND handle = dialog.Handle();
    for (const DialogItemTemplate& item : dialogTemplate.items) {
        // The class name is compared exactly. The default id is set before the button is created.
        if (std::string_view(item.className) == "Button" && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            dialog.SetDefaultId(item.id);
        }
        const HWND control = desktop.CreateWindowOfClass(ItemParams(item, handle, font, units));
        if (control != nullptr) {
            // FALSE asks for no redraw. Initial strings go as CB_ADDSTRING to any control whose
            // item lists them.
            desktop.SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
            for (const std::string& entry : item.initialStrings) {
                desktop.SendMessage(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
            }
        }
        if (desktop.FromHandle(handle) == nullptr) {
            return false;
        }
    }
    return true;
}

// WM_INITDIALOG, then the focus on the first tab stop unless the dialog set it itself, then
// showing a WS_VISIBLE template; false when the dialog went away meanwhile.
bool InitializeDialog(Desktop& desktop, HWND handle, const DialogTemplate& dialogTemplate, LPARAM initParam)
{
    // The first tab stop is found before WM_INITDIALOG and passed as its wParam. A nonzero answer
    // asks for focus on that control. It is focused at once only if the dialog is visible and
    // active; either way it is remembered, so RestoreFocus gives it the focus on activation.
    Window* first = NextTabStop(*desktop.FromHandle(handle), nullptr, false);
    const LRESULT focusFirst = desktop.SendMessage(
        handle, WM_INITDIALOG, reinterpret_cast<WPARAM>(first != nullptr ? first->Handle() : nullptr), initParam);
    Window* dialog = desktop.FromHandle(handle);
    if (dialog == nullptr) {
        return false;
    }
    if (focusFirst != 0 && first != nullptr && desktop.FromHandle(first->Handle()) != nullptr) {
        if (dialog->IsVisible() && desktop.Focusing().Active() == handle) {
            desktop.Focusing().SetFocus(first->Handle());
        }
        dialog->RememberFocus(first->Handle());
    }
    // WS_VISIBLE was removed from the creation style, so a visible template is shown only after
    // initialization.
    if ((dialogTemplate.style & WS_VISIBLE) != 0 && !dialog->IsVisible()) {
        desktop.States().ShowWindow(handle, SW_SHOWNORMAL);
    }
    return true;
}

}  // namespace

HWND CreateDialogFromTemplate(Desktop& desktop, const DialogTemplate& dialogTemplate, HWND owner, MessageHook* hook,
                              LPARAM initParam)
{
    // Creates the dialog and its controls from the template. Returns null when creation fails or
    // the dialog is destroyed during item creation or WM_INITDIALOG.
    const HFONT font = TemplateFont(dialogTemplate);
    const SIZE units = font->DialogBaseUnits();
    const RECT client = DialogUnitsToPixels(0, 0, dialogTemplate.cx, dialogTemplate.cy, units);

    Window* ownerWindow = desktop.FromHandle(owner);
    // The owner is always reduced to its top-level window.
    HWND ownerTop = ownerWindow != nullptr ? ownerWindow->TopLevel().Handle() : nullptr;

    CreateParams params;
    params.className = "#32770";
    params.text = dialogTemplate.title;
    // The dialog is created hidden and as a top-level popup, whatever WS_VISIBLE or WS_CHILD the
    // template carries.
    params.style = (dialogTemplate.style & ~WS_VISIBLE & ~WS_CHILD) | WS_POPUP;
    params.exStyle = dialogTemplate.exStyle;
    params.rect = client;
    params.owner = ownerTop;
    params.font = font;
    const HWND handle = desktop.CreateWindowObject(std::make_unique<DialogWindow>(hook), params);
    auto* dialog = dynamic_cast<DialogWindow*>(desktop.FromHandle(handle));
    if (dialog == nullptr) {
        return nullptr;
    }

    // Place the outer rectangle now that the frame is known.
    const RECT insets = dialog->NonClientInsets();
    // Example: client 300 x 200 with insets 3,22,3,3 gives outer 306 x 225.
    const SIZE outer{client.Width() + insets.left + insets.right, client.Height() + insets.top + insets.bottom};
    const POINT position = DialogPosition(desktop, dialogTemplate, ownerTop, units, outer);
    desktop.States().SetWindowRect(handle, {position.x, position.y, position.x + outer.cx, position.y + outer.cy},
                          SWP_NOZORDER | SWP_NOACTIVATE);

    if (!CreateDialogItems(desktop, *dialog, dialogTemplate, font, units) ||
        !InitializeDialog(desktop, handle, dialogTemplate, initParam)) {
        return nullptr;
    }
    return handle;
}

std::intptr_t RunModalDialog(Desktop& desktop, const DialogTemplate& dialogTemplate, HWND owner, MessageHook* hook,
                             LPARAM initParam)
{
    Window* ownerWindow = desktop.FromHandle(owner);
    const HWND ownerTop = ownerWindow != nullptr ? ownerWindow->TopLevel().Handle() : nullptr;
    // The owner is disabled only if it was enabled, so an owner that was already disabled stays
    // disabled afterwards.
    const bool disableOwner = ownerTop != nullptr && desktop.FromHandle(ownerTop)->IsEnabled();
    if (disableOwner) {
        desktop.States().EnableWindow(ownerTop, false);
    }
    const HWND handle = CreateDialogFromTemplate(desktop, dialogTemplate, ownerTop, hook, initParam);
    auto* dialog = dynamic_cast<DialogWindow*>(desktop.FromHandle(handle));
    std::intptr_t result = -1;
    if (dialog != nullptr) {
        // A dialog that ended during initialization is not shown.
        if (!dialog->Ended() && !dialog->IsVisible()) {
            desktop.States().ShowWindow(handle, SW_SHOWNORMAL);
        }
        // The loop also stops on a quit or the end of the session. The result is then IDCANCEL
        // unless End was called; it is -1 when the dialog was never created.
        desktop.RunUntil([&] {
            auto* alive = dynamic_cast<DialogWindow*>(desktop.FromHandle(handle));
            return alive != nullptr && !alive->Ended();
        });
        if (auto* alive = dynamic_cast<DialogWindow*>(desktop.FromHandle(handle))) {
            result = alive->Ended() ? alive->Result() : IDCANCEL;
        } else {
            result = IDCANCEL;
        }
    }
    // The owner is re-enabled before the dialog hides. So it is enabled when the dialog gives up
    // activation, and then it is activated explicitly if it is visible and enabled.
    if (disableOwner && desktop.FromHandle(ownerTop) != nullptr) {
        desktop.States().EnableWindow(ownerTop, true);
    }
    if (desktop.FromHandle(handle) != nullptr) {
        desktop.States().ShowWindow(handle, SW_HIDE);
        Window* ownerWindowAfter = ownerTop != nullptr ? desktop.FromHandle(ownerTop) : nullptr;
        if (ownerWindowAfter != nullptr && ownerWindowAfter->IsVisible() && ownerWindowAfter->IsEnabled()) {
            desktop.Focusing().Activate(ownerTop);
        }
        desktop.DestroyWindow(handle);
    }
    return result;
}

}  // namespace platform
