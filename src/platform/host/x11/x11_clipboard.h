// The CLIPBOARD selection for text.
//
// Setting text makes the host the selection's owner and answers other programs' requests
// for it (UTF8_STRING, STRING, TEXT, TARGETS). Reading asks the owner for UTF-8 (falling
// back to Latin-1) and waits a bounded time for the answer, so a hung owner costs at most
// half a second; transfers in pieces (INCR) are refused and read as empty.
#pragma once

#include "platform/host/x11/x11_connection.h"

#include <X11/Xlib.h>

#include <string>
#include <string_view>

namespace platform::x11 {

class Clipboard {
public:
    static constexpr int kReadTimeoutMilliseconds = 500;

    // `window` is the host's own unmapped window that owns the selection and receives data.
    Clipboard(Connection& connection, Window window);

    void SetText(std::string_view text);
    [[nodiscard]] std::string Text();

    void OnSelectionRequest(const XSelectionRequestEvent& request);
    void OnSelectionClear(const XSelectionClearEvent& event);

private:
    // Asks the owner for `target`; the text when it came within the deadline.
    bool Convert(Atom target, int timeoutMilliseconds, std::string& text);
    // Puts the text on the requestor's property in the requested form; false to refuse.
    bool Answer(const XSelectionRequestEvent& request, Atom property);

    Connection& m_connection;
    Window m_window;
    std::string m_text;
    bool m_owner = false;
};

}  // namespace platform::x11
