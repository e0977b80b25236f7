// The X atoms the host uses, interned once per connection in a single round trip.
#pragma once

#include <X11/Xlib.h>

namespace platform::x11 {

struct Atoms {
    // Interns every atom below; false when the server refuses.
    bool Intern(Display* display, int screen);

    Atom wmProtocols = 0;
    Atom wmDeleteWindow = 0;
    Atom wmState = 0;
    Atom utf8String = 0;
    Atom text = 0;
    Atom targets = 0;
    Atom incr = 0;
    Atom clipboard = 0;
    Atom netWmName = 0;
    Atom netWmIcon = 0;
    Atom netWmPid = 0;
    Atom netWmPing = 0;
    Atom netWmWindowType = 0;
    Atom netWmWindowTypeNormal = 0;
    Atom netWmWindowTypeDialog = 0;
    Atom netWmWindowTypePopupMenu = 0;
    Atom netWmState = 0;
    Atom netWmStateMaximizedVertical = 0;
    Atom netWmStateMaximizedHorizontal = 0;
    Atom netWmStateHidden = 0;
    Atom netActiveWindow = 0;
    Atom netWmMoveResize = 0;
    Atom netClientList = 0;
    Atom netWmUserTime = 0;
    Atom netFrameExtents = 0;
    Atom netRequestFrameExtents = 0;
    Atom netSupportingWmCheck = 0;
    Atom netSupported = 0;
    Atom netWorkarea = 0;
    Atom motifWmHints = 0;
    Atom manager = 0;
    Atom systemTray = 0;          // _NET_SYSTEM_TRAY_S<screen>
    Atom systemTrayOpcode = 0;
    Atom xembedInfo = 0;
    Atom clipboardTransfer = 0;   // our property for incoming selection data
    Atom systemCommand = 0;       // our client message carrying a system command
};

}  // namespace platform::x11
