// A private D-Bus session bus for a test suite: a dbus-daemon of its own, on a socket in
// a temporary folder, stopped (by process id) when the object goes.
#pragma once

#include <memory>
#include <string>
#include <sys/types.h>

namespace e2e {

class SessionBus {
public:
    // Whether a dbus-daemon is installed; tests skip without one.
    static bool Available();
    // nullptr, with the reason, when the daemon did not start in time.
    static std::unique_ptr<SessionBus> Start(std::string* error);
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    [[nodiscard]] const std::string& Address() const { return m_address; }

private:
    SessionBus() = default;

    std::string m_folder;
    std::string m_address;
    pid_t m_daemon = -1;
};

}  // namespace e2e
