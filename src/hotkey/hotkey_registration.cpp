// System-wide registration of a record's key combination, for the main window, under the
// record's id. The window system decides whether a combination can be had.
#include "framework/cwinapp.h"
#include "hotkey/hotkey_dialog.h"
#include "hotkey/hotkey_value.h"
#include "platform/protocol/message_box_protocol.h"

namespace {

HWND MainWindowHandle()
{
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->m_pMainWnd != nullptr ? app->m_pMainWnd->m_hWnd : nullptr;
}

}  // namespace

bool HotkeyDialog::SetRegistered(bool registering)
{
    const HWND window = MainWindowHandle();
    if (!registering || registered != 0) {
        if (registered != 0) {
            ::UnregisterHotKey(window, id);
            registered = 0;
        }
        return !registering;
    }
    registered = ::RegisterHotKey(window, id, hotkey_value::RegistrationModifiers(hotkey),
                                  hotkey_value::VirtualKey(hotkey));
    if (registered == 0) {
        const std::string text = "Unable to register the hotkey " + GetHotkeyText() +
                                 ". Please make sure that the hotkey is valid and that it is not already in use.";
        ::MessageBeep(MB_ICONEXCLAMATION);
        ::MessageBoxA(nullptr, text.c_str(), "Register Hotkey Error", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}
