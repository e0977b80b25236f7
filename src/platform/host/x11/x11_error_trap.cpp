#include "platform/host/x11/x11_error_trap.h"

#include <algorithm>
#include <mutex>

namespace platform::x11 {

namespace {

constexpr std::size_t kErrorsKept = 256;

// The traps by display. Xlib's error handler is one per process, so this registry is the
// one global of the host's error handling; it is touched only when a trap is made or
// dropped and when an error arrives.
struct TrapRegistry {
    std::mutex lock;
    std::vector<ErrorTrap*> traps;
    int (*previousHandler)(Display*, XErrorEvent*) = nullptr;
};

TrapRegistry& Registry()
{
    static TrapRegistry registry;
    return registry;
}

}  // namespace

ErrorTrap::ErrorTrap(Display* display) : m_display(display)
{
    TrapRegistry& registry = Registry();
    const std::lock_guard guard(registry.lock);
    if (registry.traps.empty()) {
        registry.previousHandler = XSetErrorHandler(&ErrorTrap::Handle);
    }
    registry.traps.push_back(this);
}

ErrorTrap::~ErrorTrap()
{
    TrapRegistry& registry = Registry();
    const std::lock_guard guard(registry.lock);
    std::erase(registry.traps, this);
    if (registry.traps.empty()) {
        XSetErrorHandler(registry.previousHandler);
    }
}

bool ErrorTrap::HasError(unsigned long first, unsigned long last, unsigned char errorCode) const
{
    // Errors arrive in the order of their requests.
    auto error = std::partition_point(m_errors.begin(), m_errors.end(),
                                      [&](const Error& earlier) { return earlier.serial < first; });
    for (; error != m_errors.end() && error->serial <= last; ++error) {
        if (error->code == errorCode) {
            return true;
        }
    }
    return false;
}

bool ErrorTrap::HasAnyError(unsigned long first, unsigned long last) const
{
    return std::any_of(m_errors.begin(), m_errors.end(),
                       [&](const Error& error) { return error.serial >= first && error.serial <= last; });
}

int ErrorTrap::Handle(Display* display, XErrorEvent* error)
{
    TrapRegistry& registry = Registry();
    const std::lock_guard guard(registry.lock);
    for (ErrorTrap* trap : registry.traps) {
        if (trap->m_display == display) {
            trap->Record(*error);
        }
    }
    // Errors on connections that are not the host's (a test's own client) are ignored too:
    // none of them is worth ending the process for.
    return 0;
}

void ErrorTrap::Record(const XErrorEvent& error)
{
    if (m_errors.size() >= kErrorsKept) {
        auto end = m_errors.begin() + kErrorsKept / 2;
        if (m_keepFrom) {
            end = std::partition_point(m_errors.begin(), end,
                                       [&](const Error& kept) { return kept.serial < *m_keepFrom; });
        }
        m_errors.erase(m_errors.begin(), end);
    }
    m_errors.push_back(Error{error.serial, error.error_code});
}

ErrorTrap::Retention::Retention(ErrorTrap& trap, unsigned long first) : m_trap(trap), m_previous(trap.m_keepFrom)
{
    // A retention inside another keeps what the outer one keeps too.
    m_trap.m_keepFrom = m_previous ? std::min(*m_previous, first) : first;
}

ErrorTrap::Retention::~Retention()
{
    m_trap.m_keepFrom = m_previous;
}

}  // namespace platform::x11
