// Bounded waits: a condition about another process (a window appearing, a file written, a
// grab released) is asked again every few milliseconds until it holds or the deadline passes.
#pragma once

#include <chrono>
#include <functional>

namespace program_e2e {

constexpr std::chrono::milliseconds kDefaultTimeout{10000};

// Whether `condition` held before the deadline.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = kDefaultTimeout);

}  // namespace program_e2e
