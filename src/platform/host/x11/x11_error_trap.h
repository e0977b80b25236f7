// Protocol errors of one X connection, kept instead of handled.
//
// Xlib's default error handler prints and ends the process, which a desktop program must
// never let happen over a window that vanished or a key another program holds. Every
// connection of the host registers a trap; the one process-wide handler (Xlib has no
// other kind) files each error with the trap of its display and otherwise ignores it.
// Callers that need to know whether a request failed compare serials: note NextRequest
// before the requests, XSync, then ask for errors in that range.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <vector>

namespace platform::x11 {

class ErrorTrap {
public:
    explicit ErrorTrap(Display* display);
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Whether a request with a serial in [first, last] failed with that error code.
    [[nodiscard]] bool HasError(unsigned long first, unsigned long last, unsigned char errorCode) const;
    // Whether any request with a serial in [first, last] failed.
    [[nodiscard]] bool HasAnyError(unsigned long first, unsigned long last) const;

    // Keeps every error from the request `first` on, however many arrive, until it ends.
    // Otherwise only the most recent errors are kept, and a batch of requests checked with
    // one sync could lose the first of its errors to the last.
    class Retention {
    public:
        Retention(ErrorTrap& trap, unsigned long first);
        ~Retention();
        Retention(const Retention&) = delete;
        Retention& operator=(const Retention&) = delete;

    private:
        ErrorTrap& m_trap;
        std::optional<unsigned long> m_previous;
    };

private:
    struct Error {
        unsigned long serial = 0;
        unsigned char code = 0;
    };
    static int Handle(Display* display, XErrorEvent* error);
    void Record(const XErrorEvent& error);

    Display* m_display;
    std::vector<Error> m_errors;  // oldest first; old errors are of no further use
    std::optional<unsigned long> m_keepFrom;
};

}  // namespace platform::x11
