/*
 * Writes the window-manager properties of one top-level window. Each setter replaces its own
 * property or hint on the window given at construction and touches nothing else, so they may be
 * called in any order. Sizes are clamped before they go into the size hints, and the frame
 * functions are written as a Motif hints record.
 */
#include "platform/host/x11/x11_window_hints.h"

#include "platform/host/x11/x11_properties.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <unistd.h>

namespace platform::x11 {

namespace {

// _MOTIF_WM_HINTS: which frame buttons and functions the window manager offers.
constexpr long kMotifFunctions = 1;
// Bits of the record's flags word saying its functions and decorations fields are filled in; the
// constants after them are single bits of those two fields.
constexpr long kMotifDecorations = 2;
constexpr long kMotifFunctionResize = 2;
constexpr long kMotifFunctionMove = 4;
constexpr long kMotifFunctionMinimize = 8;
constexpr long kMotifFunctionMaximize = 16;
constexpr long kMotifFunctionClose = 32;
constexpr long kMotifDecorationBorder = 2;
constexpr long kMotifDecorationResize = 4;
constexpr long kMotifDecorationTitle = 8;
constexpr long kMotifDecorationMenu = 16;
constexpr long kMotifDecorationMinimize = 32;
constexpr long kMotifDecorationMaximize = 64;

// Keeps a side between 1 and SHRT_MAX: a width of 0 becomes 1, and one of 70000 becomes 32767.
int Side(LONG length)
{
    return static_cast<int>(std::clamp<LONG>(length, 1, SHRT_MAX));
}

}  // namespace

WindowHints::WindowHints(Display* display, Window window, const Atoms& atoms)
    : m_display(display), m_window(window), m_atoms(atoms)
{
}

void WindowHints::SetClassAndProtocols()
{
    // Copied into strings because XClassHint holds non-const char pointers.
    std::string name = "quillet";
    std::string className = "Quillet";
    XClassHint classHint{name.data(), className.data()};
    XSetClassHint(m_display, m_window, &classHint);

    // WM_DELETE_WINDOW makes the close button send a message instead of killing the client;
    // _NET_WM_PING lets the window manager check that it still answers.
    std::array<Atom, 2> protocols{m_atoms.wmDeleteWindow, m_atoms.netWmPing};
    XSetWMProtocols(m_display, m_window, protocols.data(), static_cast<int>(protocols.size()));
    WriteLongs(m_display, m_window, m_atoms.netWmPid, XA_CARDINAL, {static_cast<long>(getpid())});
    std::array<char, 256> host{};
    // One byte short of the zeroed buffer, so the name stays terminated even if gethostname
    // truncates it.
    if (gethostname(host.data(), host.size() - 1) == 0) {
        WriteBytes(m_display, m_window, XA_WM_CLIENT_MACHINE, XA_STRING, host.data());
    }
}

void WindowHints::SetWindowType(SurfaceKind kind)
{
    // Every kind other than Popup and Dialog is announced as a normal window.
    const Atom type = kind == SurfaceKind::Popup    ? m_atoms.netWmWindowTypePopupMenu
                      : kind == SurfaceKind::Dialog ? m_atoms.netWmWindowTypeDialog
                                                    : m_atoms.netWmWindowTypeNormal;
    WriteLongs(m_display, m_window, m_atoms.netWmWindowType, XA_ATOM, {static_cast<long>(type)});
}

void WindowHints::SetFrameFunctions(const SurfaceOptions& options)
{
    // Moving, closing, the border, the title and the window menu are always offered; the options
    // only add to them.
    long functions = kMotifFunctionMove | kMotifFunctionClose;
    long decorations = kMotifDecorationBorder | kMotifDecorationTitle | kMotifDecorationMenu;
    if (options.resizable) {
        functions |= kMotifFunctionResize;
        decorations |= kMotifDecorationResize;
    }
    if (options.minimizeBox) {
        functions |= kMotifFunctionMinimize;
        decorations |= kMotifDecorationMinimize;
    }
    if (options.maximizeBox) {
        functions |= kMotifFunctionMaximize;
        decorations |= kMotifDecorationMaximize;
    }
    // The property's type is the Motif atom itself; the record is the flags word, the functions,
    // the decorations and two zero fields.
    WriteLongs(m_display, m_window, m_atoms.motifWmHints, m_atoms.motifWmHints,
               {kMotifFunctions | kMotifDecorations, functions, decorations, 0, 0});
}

void WindowHints::SetSizeHints(const RECT& clientRect, SIZE minimumSize, bool resizable)
{
    XSizeHints hints{};
    // Static gravity: the position is the client area's, whatever frame the window
    // manager puts around it. Position flags make it honour the position on every map.
    hints.flags = PPosition | USPosition | PSize | PWinGravity | PMinSize;
    hints.x = clientRect.left;
    hints.y = clientRect.top;
    hints.width = Side(clientRect.Width());
    hints.height = Side(clientRect.Height());
    hints.win_gravity = StaticGravity;
    if (resizable) {
        hints.min_width = Side(minimumSize.cx);
        hints.min_height = Side(minimumSize.cy);
    } else {
        hints.flags |= PMaxSize;
        // Minimum equals maximum equals the requested size, e.g. 640 by 480, so the window manager
        // offers no resizing.
        hints.min_width = hints.max_width = hints.width;
        hints.min_height = hints.max_height = hints.height;
    }
    XSetWMNormalHints(m_display, m_window, &hints);
}

void WindowHints::SetInitialState(int state)
{
    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    // Asks the window manager to give the window keyboard focus.
    hints.input = True;
    hints.initial_state = state;
    XSetWMHints(m_display, m_window, &hints);
}

void WindowHints::SetMaximized(bool maximized)
{
    std::vector<long> states;
    // When not maximized the list is empty, so neither maximized atom is written.
    if (maximized) {
        states = {static_cast<long>(m_atoms.netWmStateMaximizedVertical),
                  static_cast<long>(m_atoms.netWmStateMaximizedHorizontal)};
    }
    WriteLongs(m_display, m_window, m_atoms.netWmState, XA_ATOM, states);
}

}  // namespace platform::x11
