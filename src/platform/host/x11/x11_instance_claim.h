// One copy of a program per display: ownership of a selection named for the program. The
// check and the take happen with the server grabbed, so of any number of processes claiming
// at once exactly one becomes the owner. The server drops the ownership when the owner's
// connection closes, so a claim ends with its process, however it ends.
#pragma once

#include "platform/host/x11/x11_connection.h"

#include <string_view>

namespace platform::x11 {

// True when `owner` holds (or now takes) the selection for `name`.
bool ClaimInstanceSelection(Connection& connection, Window owner, std::string_view name);

}  // namespace platform::x11
