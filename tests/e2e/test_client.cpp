/*
 * Wraps one Xlib connection with an error trap, so a request the server rejects can be detected by
 * its serial. The readers fetch properties, class hints, geometry, map state, parents and single
 * pixels of any window. Input goes through XTest and XKB, and every input or state change ends in
 * XSync, so the server has processed it before the method returns. Windows made here belong to
 * this connection and last until it closes.
 */
#include "test_client.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>

namespace e2e {

namespace {

unsigned int NumLockMask(Display* display)
{
    // XKB is asked which modifier Num_Lock is bound to; Mod2Mask is used when it maps to none.
    const unsigned int mask = XkbKeysymToModifiers(display, XK_Num_Lock);
    return mask != 0 ? mask : Mod2Mask;
}

}  // namespace

TestClient::TestClient(const std::string& displayName) : m_display(XOpenDisplay(displayName.c_str()))
{
    if (m_display != nullptr) {
        m_errors = std::make_unique<platform::x11::ErrorTrap>(m_display);
    }
}

TestClient::~TestClient()
{
    if (m_display != nullptr) {
        XCloseDisplay(m_display);
        m_errors.reset();
    }
}

bool TestClient::GrabKey(unsigned int keycode, unsigned int modifiers)
{
    // The serial is noted before the grab is sent, so that after XSync the trap is checked for
    // that request alone.
    const unsigned long serial = NextRequest(m_display);
    XGrabKey(m_display, static_cast<int>(keycode), modifiers, Root(), False, GrabModeAsync, GrabModeAsync);
    XSync(m_display, False);
    // A conflicting grab by another client gives BadAccess, which makes this false.
    return !m_errors->HasAnyError(serial, serial);
}

bool TestClient::HeldElsewhere(unsigned int keycode, unsigned int modifiers)
{
    // A refused grab is taken to mean another client holds it. A successful one is dropped at
    // once, so this client never keeps it.
    if (!GrabKey(keycode, modifiers)) {
        return true;
    }
    XUngrabKey(m_display, static_cast<int>(keycode), modifiers, Root());
    XSync(m_display, False);
    return false;
}

Atom TestClient::Intern(const char* name)
{
    return XInternAtom(m_display, name, False);
}

void TestClient::Sync()
{
    XSync(m_display, False);
}

std::string TestClient::Utf8Property(Window window, const char* property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string value;
    // The length is in 32-bit units, so at most 16384 bytes are read. A property of another type
    // or format gives an empty string.
    if (XGetWindowProperty(m_display, window, Intern(property), 0, 4096, False, Intern("UTF8_STRING"), &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && format == 8) {
        value.assign(reinterpret_cast<const char*>(data), count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return value;
}

std::string TestClient::Latin1Property(Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string value;
    if (XGetWindowProperty(m_display, window, property, 0, 4096, False, XA_STRING, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr && format == 8) {
        value.assign(reinterpret_cast<const char*>(data), count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return value;
}

std::vector<long> TestClient::Longs(Window window, const char* property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    // 1 << 16 units allows 65536 items. Xlib returns format-32 data as one long per item even
    // where long is 64 bits, hence the cast to long.
    if (XGetWindowProperty(m_display, window, Intern(property), 0, 1 << 16, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && format == 32) {
        const long* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return values;
}

std::pair<std::string, std::string> TestClient::Class(Window window)
{
    XClassHint hint{};
    std::pair<std::string, std::string> result;
    if (XGetClassHint(m_display, window, &hint) != 0) {
        // Either member may be missing; a missing one becomes an empty string.
        result = {hint.res_name != nullptr ? hint.res_name : "", hint.res_class != nullptr ? hint.res_class : ""};
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    return result;
}

std::optional<RECT> TestClient::RectOnRoot(Window window)
{
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(m_display, window, &attributes) == 0) {
        return std::nullopt;
    }
    int x = 0;
    int y = 0;
    Window child = 0;
    // The origin is translated to root coordinates, and the size, which excludes the border, comes
    // from the attributes. For example, a 200x100 window at (30, 40) gives {30, 40, 230, 140}.
    XTranslateCoordinates(m_display, window, Root(), 0, 0, &x, &y, &child);
    return RECT{x, y, x + attributes.width, y + attributes.height};
}

bool TestClient::Viewable(Window window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(m_display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

Window TestClient::Parent(Window window)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // Only the parent is kept; the child list is freed at once. The root's parent is None.
    XQueryTree(m_display, window, &root, &parent, &children, &count);
    if (children != nullptr) {
        XFree(children);
    }
    return parent;
}

unsigned long TestClient::PixelAt(Window window, int x, int y)
{
    XImage* image = XGetImage(m_display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        // All bits set marks a failed read, which no masked 24-bit pixel can equal.
        return ~0UL;
    }
    // The mask keeps the low 24 bits, so higher bits, such as alpha on a 32-bit visual, never
    // change the result.
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

void TestClient::Key(KeySym keysym, bool down)
{
    PressKeycode(XKeysymToKeycode(m_display, keysym), down);
}

void TestClient::PressKeycode(unsigned int keycode, bool down)
{
    // XSync returns only after the server has processed the fake event.
    XTestFakeKeyEvent(m_display, keycode, down ? True : False, CurrentTime);
    XSync(m_display, False);
}

void TestClient::Chord(const std::vector<KeySym>& modifiers, KeySym key)
{
    for (const KeySym modifier : modifiers) {
        Key(modifier, true);
    }
    Key(key, true);
    Key(key, false);
    // Releases in reverse order: {Control, Shift} presses Control then Shift, and releases Shift
    // then Control.
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier) {
        Key(*modifier, false);
    }
}

void TestClient::SetLocks(bool capsLock, bool numLock)
{
    const unsigned int numLockMask = NumLockMask(m_display);
    // Only the Lock and Num Lock bits are changed; other locked modifiers stay as they are.
    XkbLockModifiers(m_display, XkbUseCoreKbd, LockMask | numLockMask,
                     (capsLock ? LockMask : 0u) | (numLock ? numLockMask : 0u));
    XSync(m_display, False);
}

void TestClient::SetAutoRepeat(unsigned int delay, unsigned int interval)
{
    XkbSetAutoRepeatRate(m_display, XkbUseCoreKbd, delay, interval);
    XSync(m_display, False);
}

void TestClient::MovePointer(int x, int y)
{
    // Screen -1 means the current screen, so x and y are root coordinates.
    XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
    XSync(m_display, False);
}

Window TestClient::WindowUnderPointer()
{
    Window current = Root();
    // Each step asks the current window which child holds the pointer, and the descent ends at a
    // window with no such child.
    for (;;) {
        Window root = 0;
        Window child = 0;
        int rootX = 0;
        int rootY = 0;
        int x = 0;
        int y = 0;
        unsigned int mask = 0;
        if (XQueryPointer(m_display, current, &root, &child, &rootX, &rootY, &x, &y, &mask) == 0 || child == 0) {
            return current;
        }
        current = child;
    }
}

void TestClient::Button(unsigned int button, bool down)
{
    XTestFakeButtonEvent(m_display, button, down ? True : False, CurrentTime);
    XSync(m_display, False);
}

Window TestClient::CreateWindow(const std::string& title, int x, int y, int width, int height, bool overrideRedirect)
{
    // No border, and a white background.
    const Window window = XCreateSimpleWindow(m_display, Root(), x, y, static_cast<unsigned>(width),
                                              static_cast<unsigned>(height), 0, 0, 0xFFFFFF);
    if (overrideRedirect) {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        // Set before the window is ever mapped, because a window manager decides whether to
        // redirect at map time.
        XChangeWindowAttributes(m_display, window, CWOverrideRedirect, &attributes);
    }
    XStoreName(m_display, window, title.c_str());
    XSync(m_display, False);
    return window;
}

void TestClient::SendClientMessage(Window window, Window destination, long mask, const char* type,
                                   const std::vector<long>& data)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = Intern(type);
    event.xclient.format = 32;
    // A format-32 client message holds five longs: extra entries are dropped, and missing ones
    // stay zero.
    std::copy_n(data.begin(), std::min<std::size_t>(data.size(), 5), event.xclient.data.l);
    // Without propagation, the event goes to clients selecting `mask` on destination; with mask 0
    // it goes to the client that created destination.
    XSendEvent(m_display, destination, False, mask, &event);
    XSync(m_display, False);
}

}  // namespace e2e
