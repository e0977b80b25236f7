// HotkeyApp: the application object. Start-up keeps one copy running: a second start brings
// the first copy's window to the front and ends. Otherwise it fixes where the per-user
// settings live and runs the main window as a modal dialog, whose loop is the program's.
#pragma once

#include "framework/cwinapp.h"

class HotkeyApp : public CWinApp {
public:
    HotkeyApp();
    ~HotkeyApp() override = default;

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};
