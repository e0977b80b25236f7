/*
 * Implements the bounded wait by polling the condition, sleeping at most 10 ms between tries
 * through poll with no descriptors.
 */
#include "wait.h"

#include <algorithm>
#include <poll.h>

namespace program_e2e {

namespace {

constexpr std::chrono::milliseconds::rep kSliceMilliseconds = 10;

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            // One last try at the deadline, so a condition met during the final sleep still
            // counts.
            return condition();
        }
        poll(nullptr, 0, static_cast<int>(std::min(left.count(), kSliceMilliseconds)));
    }
    return true;
}

}  // namespace program_e2e
