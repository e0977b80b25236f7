// The program's resources, registered with the framework once at start-up.
#pragma once

namespace quillet {

// Safe to call more than once.
void RegisterProgramResources();

}  // namespace quillet
