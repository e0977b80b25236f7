// Counts the presses of one key that the server processes, whoever receives them (a grab
// included), through the RECORD extension: how a test sees that a held key repeats.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/record.h>

#include <string>

namespace e2e {

class KeyPressCounter {
public:
    KeyPressCounter(const std::string& displayName, unsigned int keycode);
    ~KeyPressCounter();
    KeyPressCounter(const KeyPressCounter&) = delete;
    KeyPressCounter& operator=(const KeyPressCounter&) = delete;

    [[nodiscard]] bool Recording() const { return m_context != 0; }
    // Waits until `count` presses have been seen; false when the deadline passed first.
    bool WaitFor(int count, int timeoutMilliseconds);

private:
    static void Intercept(XPointer self, XRecordInterceptData* data);

    Display* m_control = nullptr;
    Display* m_data = nullptr;
    XRecordContext m_context = 0;
    unsigned int m_keycode;
    int m_presses = 0;
};

}  // namespace e2e
