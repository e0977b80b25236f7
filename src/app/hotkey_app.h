// HotkeyApp: the application object. Start-up keeps one copy running: a copy that loses the
// display-wide claim to an earlier one brings that copy's window to the front (waiting
// briefly for it to appear) and ends. Otherwise it fixes where the per-user settings live
// and runs the main window as a modal dialog, whose loop is the program's.
#pragma once

#include "framework/cwinapp.h"

class HotkeyApp : public CWinApp {
public:
    HotkeyApp();
    ~HotkeyApp() override = default;

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()

private:
    // True when this copy holds the one-copy claim and runs; false when another copy does
    // (its window, once found, was brought to the front).
    bool ClaimOrRestoreFirstCopy();
};
