#include "host_event_recorder.h"

#include <algorithm>
#include <chrono>

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// The condition may be about what another client sees, which brings the host no event;
// the host is therefore waited on in short slices.
constexpr std::int64_t kSliceMilliseconds = 10;

std::int64_t Remaining(Clock::time_point deadline)
{
    return std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
}

}  // namespace

bool PumpUntil(platform::Host& host, HostEventRecorder& recorder, const std::function<bool()>& done,
               int timeoutMilliseconds)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    while (!done()) {
        const std::int64_t remaining = Remaining(deadline);
        if (remaining <= 0) {
            return false;
        }
        host.WaitForEvents(static_cast<std::uint64_t>(std::min(remaining, kSliceMilliseconds)), recorder);
    }
    return true;
}

void PumpFor(platform::Host& host, HostEventRecorder& recorder, int milliseconds)
{
    PumpUntil(host, recorder, [] { return false; }, milliseconds);
}

}  // namespace e2e
