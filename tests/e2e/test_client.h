// Another X client, as a second program or the user would be: it reads what the host put
// on its windows, presses keys and buttons through XTest, and makes windows of its own.
#pragma once

#include "platform/base/win_types.h"
#include "platform/host/x11/x11_error_trap.h"

#include <X11/Xlib.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

class TestClient {
public:
    explicit TestClient(const std::string& displayName);
    ~TestClient();
    TestClient(const TestClient&) = delete;
    TestClient& operator=(const TestClient&) = delete;

    [[nodiscard]] bool Connected() const { return m_display != nullptr; }
    [[nodiscard]] Display* XDisplay() const { return m_display; }
    [[nodiscard]] Window Root() const { return DefaultRootWindow(m_display); }
    Atom Intern(const char* name);
    void Sync();

    // What another program sees of a window.
    std::string Utf8Property(Window window, const char* property);
    std::string Latin1Property(Window window, Atom property);
    std::vector<long> Longs(Window window, const char* property);
    std::pair<std::string, std::string> Class(Window window);
    std::optional<RECT> RectOnRoot(Window window);
    bool Viewable(Window window);
    Window Parent(Window window);
    unsigned long PixelAt(Window window, int x, int y);

    // Input through XTest, as from the real keyboard and mouse.
    void Key(KeySym keysym, bool down);
    void PressKeycode(unsigned int keycode, bool down);
    // A passive grab as another program would make one; false when the server refused it.
    bool GrabKey(unsigned int keycode, unsigned int modifiers);
    // Whether another client holds that grab: ours is tried and dropped at once.
    bool HeldElsewhere(unsigned int keycode, unsigned int modifiers);
    // Presses the modifiers, taps the key, releases them in reverse order.
    void Chord(const std::vector<KeySym>& modifiers, KeySym key);
    void SetLocks(bool capsLock, bool numLock);
    // How soon and how fast a held key repeats, in milliseconds.
    void SetAutoRepeat(unsigned int delay, unsigned int interval);
    void MovePointer(int x, int y);
    // The innermost window under the pointer.
    Window WindowUnderPointer();
    void Button(unsigned int button, bool down);

    // A plain top-level window of this client, unmapped; an override-redirect one is left
    // alone by the window manager.
    Window CreateWindow(const std::string& title, int x, int y, int width, int height, bool overrideRedirect = false);
    void SendClientMessage(Window window, Window destination, long mask, const char* type,
                           const std::vector<long>& data);

private:
    Display* m_display = nullptr;
    std::unique_ptr<platform::x11::ErrorTrap> m_errors;
};

}  // namespace e2e
