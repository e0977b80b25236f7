#include "platform/host/x11/x11_instance_claim.h"

#include <string>

namespace platform::x11 {

bool ClaimInstanceSelection(Connection& connection, Window owner, std::string_view name)
{
    if (connection.Lost()) {
        return false;
    }
    Display* display = connection.XDisplay();
    const std::string selectionName = "_" + std::string(name) + "_INSTANCE";
    const Atom selection = XInternAtom(display, selectionName.c_str(), False);

    // Setting a selection's owner always succeeds, so a plain set would let the last of
    // several copies win after the others believed they had; the grab makes look-then-take
    // one step for every client of the server.
    XGrabServer(display);
    const Window current = XGetSelectionOwner(display, selection);
    if (current == None) {
        XSetSelectionOwner(display, selection, owner, CurrentTime);
    }
    const bool owned = XGetSelectionOwner(display, selection) == owner;
    XUngrabServer(display);
    XFlush(display);
    return owned;
}

}  // namespace platform::x11
