// Records the events a host delivers, and pumps a host until a condition holds or a
// deadline passes (never a fixed sleep).
#pragma once

#include "platform/host/host.h"

#include <functional>
#include <vector>

namespace e2e {

class HostEventRecorder final : public platform::HostEventSink {
public:
    void OnHostEvent(const platform::HostEvent& event) override { m_events.push_back(event); }

    template <typename Event>
    [[nodiscard]] std::vector<Event> All() const
    {
        std::vector<Event> found;
        for (const platform::HostEvent& event : m_events) {
            if (const Event* concrete = std::get_if<Event>(&event)) {
                found.push_back(*concrete);
            }
        }
        return found;
    }
    template <typename Event>
    [[nodiscard]] std::size_t Count() const
    {
        return All<Event>().size();
    }
    void Clear() { m_events.clear(); }

private:
    std::vector<platform::HostEvent> m_events;
};

inline constexpr int kDefaultTimeoutMilliseconds = 5000;

// Lets the host deliver events until `done` holds; false when the deadline passed first.
bool PumpUntil(platform::Host& host, HostEventRecorder& recorder, const std::function<bool()>& done,
               int timeoutMilliseconds = kDefaultTimeoutMilliseconds);
// Lets the host deliver what arrives within a short while, for checking that nothing does.
void PumpFor(platform::Host& host, HostEventRecorder& recorder, int milliseconds);

}  // namespace e2e
