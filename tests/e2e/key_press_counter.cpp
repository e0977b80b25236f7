/*
 * Opens two connections to the named display. On the first it creates a RECORD context that
 * captures KeyPress from all clients, and on the second it enables that context asynchronously, so
 * recorded data arrives there as replies. WaitFor drains those replies through Intercept, which
 * counts the matching key, and sleeps in poll between drains.
 */
#include "key_press_counter.h"

#include <chrono>
#include <poll.h>

namespace e2e {

KeyPressCounter::KeyPressCounter(const std::string& displayName, unsigned int keycode)
    : m_control(XOpenDisplay(displayName.c_str())), m_data(XOpenDisplay(displayName.c_str())), m_keycode(keycode)
{
    // A failed connection or context leaves m_context at zero, which Recording, WaitFor and the
    // destructor all read as not recording.
    if (m_control == nullptr || m_data == nullptr) {
        return;
    }
    XRecordRange* range = XRecordAllocRange();
    if (range == nullptr) {
        return;
    }
    range->device_events.first = KeyPress;
    range->device_events.last = KeyPress;
    XRecordClientSpec clients = XRecordAllClients;
    m_context = XRecordCreateContext(m_control, 0, &clients, 1, &range, 1);
    XFree(range);
    // The context must exist on the server before the data connection's enable request names it.
    XSync(m_control, False);
    if (m_context != 0 && XRecordEnableContextAsync(m_data, m_context, &KeyPressCounter::Intercept,
                                                    reinterpret_cast<XPointer>(this)) == 0) {
        XRecordFreeContext(m_control, m_context);
        m_context = 0;
    }
}

KeyPressCounter::~KeyPressCounter()
{
    if (m_context != 0) {
        XRecordDisableContext(m_control, m_context);
        XSync(m_control, False);
        // Recorded data still pending on the data connection is drained before the context is
        // freed.
        XRecordProcessReplies(m_data);
        XRecordFreeContext(m_control, m_context);
        XSync(m_control, False);
    }
    if (m_data != nullptr) {
        XCloseDisplay(m_data);
    }
    if (m_control != nullptr) {
        XCloseDisplay(m_control);
    }
}

bool KeyPressCounter::WaitFor(int count, int timeoutMilliseconds)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    for (;;) {
        XRecordProcessReplies(m_data);
        if (m_presses >= count) {
            return true;
        }
        const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (remaining <= 0 || m_context == 0) {
            return false;
        }
        pollfd descriptor{ConnectionNumber(m_data), POLLIN, 0};
        // The poll result is not checked: either way the loop drains replies and rechecks both the
        // count and the deadline.
        poll(&descriptor, 1, static_cast<int>(remaining));
    }
}

void KeyPressCounter::Intercept(XPointer self, XRecordInterceptData* data)
{
    auto* counter = reinterpret_cast<KeyPressCounter*>(self);
    if (data->category == XRecordFromServer && data->data_len > 0) {
        // The top bit of the type marks an event sent by SendEvent; masking it counts such presses
        // too.
        const unsigned char type = data->data[0] & 0x7F;
        const unsigned char detail = data->data[1];
        if (type == KeyPress && detail == counter->m_keycode) {
            ++counter->m_presses;
        }
    }
    XRecordFreeData(data);
}

}  // namespace e2e
