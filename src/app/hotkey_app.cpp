#include "app/hotkey_app.h"

#include "shell/main_window.h"

#include <cstdint>

BEGIN_MESSAGE_MAP(HotkeyApp, CWinApp)
    ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

namespace {

// The first copy claims the display before it makes its window, so a later copy may have to
// wait for that window to appear; these say for how long at most and how often it looks.
constexpr std::uint64_t kFirstWindowWaitMilliseconds = 3000;
constexpr DWORD kLookAgainMilliseconds = 50;

void BringToFront(HWND window)
{
    ::SetForegroundWindow(window);
    if (::IsIconic(window) != FALSE) {
        ::PostMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    }
}

}  // namespace

HotkeyApp::HotkeyApp() = default;

bool HotkeyApp::ClaimOrRestoreFirstCopy()
{
    // The claim decides which copy runs; the title lookup alone would let copies started
    // together all see no window and all run. Should the first copy end while this one
    // waits, the claim is free again and this copy runs instead.
    const std::uint64_t start = ::GetTickCount64();
    while (::ClaimSingleInstance(m_pszAppName) == FALSE) {
        if (const HWND existing = ::FindWindowA(nullptr, m_pszAppName)) {
            BringToFront(existing);
            return false;
        }
        if (::GetTickCount64() - start >= kFirstWindowWaitMilliseconds) {
            return false;
        }
        ::WaitMessageTimeout(kLookAgainMilliseconds);
    }
    return true;
}

BOOL HotkeyApp::InitInstance()
{
    if (!ClaimOrRestoreFirstCopy()) {
        return FALSE;
    }

    Enable3dControls();
    SetRegistryKey("Orvantic");

    MainWindow dialog;
    m_pMainWnd = &dialog;
    dialog.PrepareHotkeysAhead();
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
