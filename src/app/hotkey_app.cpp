#include "app/hotkey_app.h"

#include "shell/main_window.h"

BEGIN_MESSAGE_MAP(HotkeyApp, CWinApp)
    ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

HotkeyApp::HotkeyApp() = default;

BOOL HotkeyApp::InitInstance()
{
    // One copy at a time: the window title is the whole test.
    const HWND existing = ::FindWindowA(nullptr, m_pszAppName);
    if (existing != nullptr) {
        ::SetForegroundWindow(existing);
        if (::IsIconic(existing) != FALSE) {
            ::PostMessageA(existing, WM_SYSCOMMAND, SC_RESTORE, 0);
        }
        return FALSE;
    }

    Enable3dControls();
    SetRegistryKey("Orvantic");

    MainWindow dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
