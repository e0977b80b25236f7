// The properties by which a top-level window tells the window manager what it is: class
// and protocols, type, frame buttons, size and position, initial and maximized state.
#pragma once

#include "platform/host/host.h"
#include "platform/host/x11/x11_atoms.h"

#include <X11/Xlib.h>

namespace platform::x11 {

class WindowHints {
public:
    WindowHints(Display* display, Window window, const Atoms& atoms);

    // WM_CLASS quillet/Quillet, WM_DELETE_WINDOW and _NET_WM_PING, the process id.
    void SetClassAndProtocols();
    void SetWindowType(SurfaceKind kind);
    // The frame buttons and functions (resize, minimize, maximize) the options allow.
    void SetFrameFunctions(const SurfaceOptions& options);
    // Position and size of the client area, and its minimum (or, when it cannot be
    // resized, its only) size.
    void SetSizeHints(const RECT& clientRect, SIZE minimumSize, bool resizable);
    void SetInitialState(int state);
    // _NET_WM_STATE as a window manager reads it when it maps the window.
    void SetMaximized(bool maximized);

private:
    Display* m_display;
    Window m_window;
    const Atoms& m_atoms;
};

}  // namespace platform::x11
