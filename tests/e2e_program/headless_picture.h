// What the headless host draws of the program's main window after start-up with an empty
// profile: the same application object, controls and painting as the real program, on an
// in-memory screen of the same size, with the same first state (the list focused, the
// first row selected if there were one).
#pragma once

#include "picture.h"

#include <optional>
#include <string>

namespace program_e2e {

// The main window's client area; nullopt, with the reason, when it could not be drawn.
std::optional<Picture> DrawMainWindowHeadless(std::string* error);

}  // namespace program_e2e
