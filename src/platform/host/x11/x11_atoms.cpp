/*
 * Fills each Atoms field with its server atom in a single XInternAtoms round trip. Intern builds a
 * table that pairs each atom name with a pointer to the member it fills, sends all names to the
 * server at once, then writes the answers back through those member pointers in table order. The
 * tray selection name depends on the screen number, so it is built at run time instead of being a
 * literal.
 */
#include "platform/host/x11/x11_atoms.h"

#include <array>
#include <string>
#include <utility>

namespace platform::x11 {

bool Atoms::Intern(Display* display, int screen)
{
    // For screen 0 this is _NET_SYSTEM_TRAY_S0; the string must outlive the table, which holds its
    // c_str() pointer until XInternAtoms has returned.
    const std::string trayName = "_NET_SYSTEM_TRAY_S" + std::to_string(screen);
    // The count must match the entries: a new atom needs its member in the struct, a row here and
    // this number raised, all together.
    const std::array<std::pair<const char*, Atom Atoms::*>, 36> table{{
        {"WM_PROTOCOLS", &Atoms::wmProtocols},
        {"WM_DELETE_WINDOW", &Atoms::wmDeleteWindow},
        {"WM_STATE", &Atoms::wmState},
        {"UTF8_STRING", &Atoms::utf8String},
        {"TEXT", &Atoms::text},
        {"TARGETS", &Atoms::targets},
        {"INCR", &Atoms::incr},
        {"CLIPBOARD", &Atoms::clipboard},
        {"_NET_WM_NAME", &Atoms::netWmName},
        {"_NET_WM_ICON", &Atoms::netWmIcon},
        {"_NET_WM_PID", &Atoms::netWmPid},
        {"_NET_WM_PING", &Atoms::netWmPing},
        {"_NET_WM_WINDOW_TYPE", &Atoms::netWmWindowType},
        {"_NET_WM_WINDOW_TYPE_NORMAL", &Atoms::netWmWindowTypeNormal},
        {"_NET_WM_WINDOW_TYPE_DIALOG", &Atoms::netWmWindowTypeDialog},
        {"_NET_WM_WINDOW_TYPE_POPUP_MENU", &Atoms::netWmWindowTypePopupMenu},
        {"_NET_WM_STATE", &Atoms::netWmState},
        {"_NET_WM_STATE_MAXIMIZED_VERT", &Atoms::netWmStateMaximizedVertical},
        {"_NET_WM_STATE_MAXIMIZED_HORZ", &Atoms::netWmStateMaximizedHorizontal},
        {"_NET_WM_STATE_HIDDEN", &Atoms::netWmStateHidden},
        {"_NET_ACTIVE_WINDOW", &Atoms::netActiveWindow},
        {"_NET_WM_MOVERESIZE", &Atoms::netWmMoveResize},
        {"_NET_CLIENT_LIST", &Atoms::netClientList},
        {"_NET_WM_USER_TIME", &Atoms::netWmUserTime},
        {"_NET_FRAME_EXTENTS", &Atoms::netFrameExtents},
        {"_NET_REQUEST_FRAME_EXTENTS", &Atoms::netRequestFrameExtents},
        {"_NET_SUPPORTING_WM_CHECK", &Atoms::netSupportingWmCheck},
        {"_NET_SUPPORTED", &Atoms::netSupported},
        {"_NET_WORKAREA", &Atoms::netWorkarea},
        {"_MOTIF_WM_HINTS", &Atoms::motifWmHints},
        {"MANAGER", &Atoms::manager},
        {trayName.c_str(), &Atoms::systemTray},
        {"_NET_SYSTEM_TRAY_OPCODE", &Atoms::systemTrayOpcode},
        {"_XEMBED_INFO", &Atoms::xembedInfo},
        {"_QUILLET_CLIPBOARD", &Atoms::clipboardTransfer},
        {"_QUILLET_SYSCOMMAND", &Atoms::systemCommand},
    }};
    std::array<char*, table.size()> names{};
    for (std::size_t index = 0; index < table.size(); ++index) {
        // XInternAtoms takes char pointers, so the const names are cast to fit its signature.
        names[index] = const_cast<char*>(table[index].first);
    }
    std::array<Atom, table.size()> atoms{};
    // With only_if_exists False the server creates names it does not know yet; a zero status means
    // some name got no atom, and then no field is written, so every field keeps its previous
    // value.
    if (XInternAtoms(display, names.data(), static_cast<int>(names.size()), False, atoms.data()) == 0) {
        return false;
    }
    for (std::size_t index = 0; index < table.size(); ++index) {
        // Answer at index i belongs to the member named in row i of the table.
        this->*(table[index].second) = atoms[index];
    }
    return true;
}

}  // namespace platform::x11
