#include "platform/core/dialog.h"

#include "platform/core/default_window_proc.h"
#include "platform/core/desktop.h"
#include "platform/core/dialog_keyboard.h"
#include "platform/gdi/font.h"
#include "platform/protocol/button_protocol.h"
#include "platform/protocol/combo_box_protocol.h"

#include <map>
#include <memory>
#include <utility>

namespace platform {
namespace {

int MultiplyDivide(int value, int multiplier, int divisor)
{
    const long long product = static_cast<long long>(value) * multiplier;
    const long long half = divisor / 2;
    return static_cast<int>(product >= 0 ? (product + half) / divisor : (product - half) / divisor);
}

}  // namespace

// ---- The dialog window ----

void DialogWindow::OnCreated() { SetHook(m_initialHook); }

void DialogWindow::End(std::intptr_t result)
{
    m_ended = true;
    m_result = result;
    GetDesktop().GetHost().Wake();
}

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

LRESULT DialogWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    Desktop& desktop = GetDesktop();
    switch (message) {
    case WM_CLOSE:
        desktop.SendMessage(Handle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return 0;
    case WM_ERASEBKGND:
        return DefaultWindowProc(*this, WM_ERASEBKGND, wParam, lParam);
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            Window* focused = desktop.FromHandle(desktop.Focusing().Focus());
            if (focused != nullptr && &focused->TopLevel() == this) {
                m_savedFocus = desktop.Focusing().Focus();
            }
        } else {
            RestoreFocus();
        }
        return 0;
    case WM_SETFOCUS:
        RestoreFocus();
        return 0;
    case WM_KILLFOCUS:
        return 0;
    case DM_GETDEFID:
        return static_cast<LRESULT>(MAKELPARAM(static_cast<WORD>(m_defaultId), DC_HASDEFID));
    case DM_SETDEFID: {
        const int previous = m_defaultId;
        m_defaultId = static_cast<int>(wParam);
        for (Window* child : Children()) {
            if (child->ControlId() == previous && previous != m_defaultId) {
                desktop.SendMessage(child->Handle(), BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
            }
            if (child->ControlId() == m_defaultId) {
                desktop.SendMessage(child->Handle(), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
            }
        }
        return TRUE;
    }
    case WM_NEXTDLGCTL: {
        Window* next = nullptr;
        if (LOWORD(static_cast<std::uintptr_t>(lParam)) != 0) {
            next = desktop.FromHandle(reinterpret_cast<HWND>(wParam));
        } else {
            next = NextTabStop(*this, desktop.FromHandle(desktop.Focusing().Focus()), wParam != 0);
        }
        if (next != nullptr) {
            desktop.Focusing().SetFocus(next->Handle());
        }
        return 0;
    }
    case WM_COMMAND:
        // A dialog without a procedure of its own ends with its OK and Cancel buttons.
        if (Hook() == nullptr && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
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
    const int left = MultiplyDivide(x, baseUnits.cx, 4);
    const int top = MultiplyDivide(y, baseUnits.cy, 8);
    return {left, top, left + MultiplyDivide(cx, baseUnits.cx, 4), top + MultiplyDivide(cy, baseUnits.cy, 8)};
}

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

HWND CreateDialogFromTemplate(Desktop& desktop, const DialogTemplate& dialogTemplate, HWND owner, MessageHook* hook,
                              LPARAM initParam)
{
    const HFONT font = TemplateFont(dialogTemplate);
    const SIZE units = font->DialogBaseUnits();
    const RECT client = DialogUnitsToPixels(0, 0, dialogTemplate.cx, dialogTemplate.cy, units);

    Window* ownerWindow = desktop.FromHandle(owner);
    HWND ownerTop = ownerWindow != nullptr ? ownerWindow->TopLevel().Handle() : nullptr;

    CreateParams params;
    params.className = "#32770";
    params.text = dialogTemplate.title;
    params.style = (dialogTemplate.style & ~WS_VISIBLE & ~WS_CHILD) | WS_POPUP;
    params.exStyle = dialogTemplate.exStyle;
    params.rect = client;
    params.owner = ownerTop;
    params.font = font;
    const HWND handle = desktop.CreateWindowObject(std::make_unique<DialogWindow>(hook), params);
    Window* dialog = desktop.FromHandle(handle);
    if (dialog == nullptr) {
        return nullptr;
    }

    // Place the outer rectangle now that the frame is known.
    const RECT insets = dialog->NonClientInsets();
    const LONG width = client.Width() + insets.left + insets.right;
    const LONG height = client.Height() + insets.top + insets.bottom;
    POINT position{0, 0};
    if ((dialogTemplate.style & DS_CENTER) != 0 || ownerTop == nullptr) {
        const SIZE screen = desktop.GetHost().ScreenSize();
        position = {(screen.cx - width) / 2, (screen.cy - height) / 2};
        if ((dialogTemplate.style & DS_CENTER) == 0) {
            const RECT offset = DialogUnitsToPixels(dialogTemplate.x, dialogTemplate.y, 0, 0, units);
            position = {offset.left, offset.top};
        }
    } else {
        const POINT ownerClient = desktop.FromHandle(ownerTop)->ClientOriginOnScreen();
        const RECT offset = DialogUnitsToPixels(dialogTemplate.x, dialogTemplate.y, 0, 0, units);
        position = {ownerClient.x + offset.left, ownerClient.y + offset.top};
    }
    if (position.x < 0) {
        position.x = 0;
    }
    if (position.y < 0) {
        position.y = 0;
    }
    desktop.States().SetWindowRect(handle, {position.x, position.y, position.x + width, position.y + height},
                          SWP_NOZORDER | SWP_NOACTIVATE);

    for (const DialogItemTemplate& item : dialogTemplate.items) {
        CreateParams itemParams;
        itemParams.className = item.className;
        itemParams.text = item.text;
        itemParams.style = item.style | WS_CHILD;
        itemParams.exStyle = item.exStyle;
        // The 3-D look: a bordered control of a dialog gets a sunken edge instead of a line.
        if ((itemParams.style & WS_BORDER) != 0) {
            itemParams.style &= ~WS_BORDER;
            itemParams.exStyle |= WS_EX_CLIENTEDGE;
        }
        itemParams.rect = DialogUnitsToPixels(item.x, item.y, item.cx, item.cy, units);
        itemParams.parent = handle;
        itemParams.controlId = item.id;
        itemParams.font = font;
        if (std::string_view(item.className) == "Button" && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            static_cast<DialogWindow*>(dialog)->SetDefaultId(item.id);
        }
        const HWND control = desktop.CreateWindowOfClass(itemParams);
        if (control != nullptr) {
            desktop.SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
            for (const std::string& entry : item.initialStrings) {
                desktop.SendMessage(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
            }
        }
        if (desktop.FromHandle(handle) == nullptr) {
            return nullptr;
        }
    }

    Window* first = NextTabStop(*dialog, nullptr, false);
    const LRESULT focusFirst = desktop.SendMessage(handle, WM_INITDIALOG,
                                                   reinterpret_cast<WPARAM>(first != nullptr ? first->Handle() : nullptr),
                                                   initParam);
    dialog = desktop.FromHandle(handle);
    if (dialog == nullptr) {
        return nullptr;
    }
    if (focusFirst != 0 && first != nullptr && desktop.FromHandle(first->Handle()) != nullptr) {
        if (dialog->IsVisible() && desktop.Focusing().Active() == handle) {
            desktop.Focusing().SetFocus(first->Handle());
        }
        dialog->RememberFocus(first->Handle());
    }
    if ((dialogTemplate.style & WS_VISIBLE) != 0 && !dialog->IsVisible()) {
        desktop.States().ShowWindow(handle, SW_SHOWNORMAL);
    }
    return handle;
}

std::intptr_t RunModalDialog(Desktop& desktop, const DialogTemplate& dialogTemplate, HWND owner, MessageHook* hook,
                             LPARAM initParam)
{
    Window* ownerWindow = desktop.FromHandle(owner);
    const HWND ownerTop = ownerWindow != nullptr ? ownerWindow->TopLevel().Handle() : nullptr;
    const bool disableOwner = ownerTop != nullptr && desktop.FromHandle(ownerTop)->IsEnabled();
    if (disableOwner) {
        desktop.States().EnableWindow(ownerTop, false);
    }
    const HWND handle = CreateDialogFromTemplate(desktop, dialogTemplate, ownerTop, hook, initParam);
    auto* dialog = dynamic_cast<DialogWindow*>(desktop.FromHandle(handle));
    std::intptr_t result = -1;
    if (dialog != nullptr) {
        if (!dialog->Ended() && !dialog->IsVisible()) {
            desktop.States().ShowWindow(handle, SW_SHOWNORMAL);
        }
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
