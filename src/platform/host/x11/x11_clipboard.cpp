/*
 * Keeps this program's clipboard text and moves text to and from other X clients through the
 * CLIPBOARD selection. SetText stores a sanitized copy and claims ownership; while owned,
 * OnSelectionRequest serves other clients from that copy through Answer, until OnSelectionClear
 * reports that another client took the selection. Text returns the copy while this window is the
 * owner, otherwise Convert asks the owner to write the data onto this window's clipboardTransfer
 * property and waits on the connection for the SelectionNotify reply.
 */
#include "platform/host/x11/x11_clipboard.h"

#include "platform/host/x11/x11_properties.h"

#include <X11/Xatom.h>

#include <chrono>

namespace platform::x11 {

namespace {

// The cap handed to ReadBytes for text read from another owner: 1048576 bytes.
constexpr long kLargestText = 1 << 20;  // bytes read from another owner

}  // namespace

Clipboard::Clipboard(Connection& connection, Window window) : m_connection(connection), m_window(window)
{
}

void Clipboard::SetText(std::string_view text)
{
    // With the connection lost no X call is made and the stored copy is left unchanged.
    if (m_connection.Lost()) {
        return;
    }
    m_text = SanitizeUtf8(text);
    Display* display = m_connection.XDisplay();
    const Atom clipboard = m_connection.KnownAtoms().clipboard;
    // Ownership is read back from the server instead of assumed, because the server can ignore the
    // claim.
    XSetSelectionOwner(display, clipboard, m_window, m_connection.LastTimestamp());
    m_owner = XGetSelectionOwner(display, clipboard) == m_window;
    if (!m_owner) {
        // The server ignores a claim older than the current owner's; the newest event this
        // host saw may be older than another program's copy.
        XSetSelectionOwner(display, clipboard, m_window, CurrentTime);
        m_owner = XGetSelectionOwner(display, clipboard) == m_window;
    }
}

std::string Clipboard::Text()
{
    if (m_connection.Lost()) {
        return {};
    }
    Display* display = m_connection.XDisplay();
    const Window owner = XGetSelectionOwner(display, m_connection.KnownAtoms().clipboard);
    // While this window owns the selection the stored copy is answered with no conversion round
    // trip.
    if (owner == m_window) {
        return m_text;
    }
    if (owner == None) {
        return {};
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    std::string text;
    if (Convert(m_connection.KnownAtoms().utf8String, kReadTimeoutMilliseconds, text)) {
        return SanitizeUtf8(text);
    }
    // Both tries share one budget: if the UTF-8 try used 320 ms, the STRING try gets 180 ms, and
    // none when the first used all 500.
    const auto used = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    const int remaining = kReadTimeoutMilliseconds - static_cast<int>(used);
    if (remaining > 0 && Convert(XA_STRING, remaining, text)) {
        return Latin1ToUtf8(text);
    }
    return {};
}

bool Clipboard::Convert(Atom target, int timeoutMilliseconds, std::string& text)
{
    Display* display = m_connection.XDisplay();
    const Atoms& atoms = m_connection.KnownAtoms();
    // Clearing the property first keeps data left from an earlier transfer from being read as this
    // answer.
    XDeleteProperty(display, m_window, atoms.clipboardTransfer);
    XConvertSelection(display, atoms.clipboard, target, atoms.clipboardTransfer, m_window,
                      m_connection.LastTimestamp());
    const Window window = m_window;
    const Atom clipboard = atoms.clipboard;
    XEvent answer{};
    // Only the reply addressed to this window about CLIPBOARD ends the wait.
    if (!m_connection.WaitForEvent(
            [window, clipboard](const XEvent& event) {
                return event.type == SelectionNotify && event.xselection.requestor == window &&
                       event.xselection.selection == clipboard;
            },
            timeoutMilliseconds, answer)) {
        return false;
    }
    // A property of None is the owner refusing the target, which sends Text on to the STRING try.
    if (answer.xselection.property == None) {
        return false;
    }
    const auto bytes = ReadBytes(display, m_window, answer.xselection.property, kLargestText, true);
    // An INCR type is a request for a piecewise transfer, which is not followed; the try fails.
    if (!bytes || bytes->type == atoms.incr) {
        return false;
    }
    text = bytes->data;
    return true;
}

void Clipboard::OnSelectionRequest(const XSelectionRequestEvent& request)
{
    // Obsolete requestors name no property and expect the target's name to be used.
    const Atom property = request.property != None ? request.property : request.target;
    // Only CLIPBOARD is served, and only while owned; every other request still gets a reply,
    // marked refused.
    const bool answered = m_owner && request.selection == m_connection.KnownAtoms().clipboard &&
                          Answer(request, property);
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    // None as the reply's property is how a refusal is signalled to the requestor.
    reply.xselection.property = answered ? property : None;
    reply.xselection.time = request.time;
    XSendEvent(m_connection.XDisplay(), request.requestor, False, NoEventMask, &reply);
    XFlush(m_connection.XDisplay());
}

void Clipboard::OnSelectionClear(const XSelectionClearEvent& event)
{
    if (event.selection == m_connection.KnownAtoms().clipboard) {
        // Another client now owns the selection, so the copy is dropped and Text asks the new
        // owner.
        m_owner = false;
        m_text.clear();
    }
}

bool Clipboard::Answer(const XSelectionRequestEvent& request, Atom property)
{
    Display* display = m_connection.XDisplay();
    const Atoms& atoms = m_connection.KnownAtoms();
    // TARGETS answers with the four forms this copy can be given in, as a list of atoms.
    if (request.target == atoms.targets) {
        const std::vector<long> targets{static_cast<long>(atoms.targets), static_cast<long>(atoms.utf8String),
                                        static_cast<long>(XA_STRING), static_cast<long>(atoms.text)};
        WriteLongs(display, request.requestor, property, XA_ATOM, targets);
        return true;
    }
    std::string data;
    Atom type = None;
    // TEXT is answered as UTF-8, and the property's type says so.
    if (request.target == atoms.utf8String || request.target == atoms.text) {
        data = m_text;
        type = atoms.utf8String;
    } else if (request.target == XA_STRING) {
        // STRING is Latin-1, so the UTF-8 copy is converted first.
        data = Utf8ToLatin1(m_text);
        type = XA_STRING;
    } else {
        return false;
    }
    // Text too long for one request would need the piecewise protocol; it is refused.
    const long largest = XExtendedMaxRequestSize(display) > 0 ? XExtendedMaxRequestSize(display)
                                                               : XMaxRequestSize(display);
    // The request limit is in 4-byte units, less 1024 bytes of margin: a limit of 65535 units
    // allows 262140 - 1024 = 261116 bytes.
    if (static_cast<long>(data.size()) > largest * 4 - 1024) {
        return false;
    }
    WriteBytes(display, request.requestor, property, type, data);
    return true;
}

}  // namespace platform::x11
