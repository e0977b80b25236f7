// The base of every suite here: one private X server per suite (started in
// SetUpTestSuite with the parts the suite needs), a host connected to it, and a second
// client that plays the user and the other programs. Suites skip when Xvfb is missing.
#pragma once

// gtest first: Xlib's macros (None, Bool, Status ...) would break its declarations.
#include <gtest/gtest.h>

#include "host_event_recorder.h"
#include "test_client.h"
#include "virtual_display.h"

#include "platform/host/x11/x11_host.h"

#include <memory>
#include <string>

namespace e2e {

class DisplayFixture : public ::testing::Test {
protected:
    static void StartDisplay(const VirtualDisplayOptions& options);
    static void StopDisplay();
    static VirtualDisplay* Screen() { return s_display.get(); }

    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<platform::x11::X11Host> OpenHost();
    // A surface of `host` shown at `rect` with no window manager in between.
    platform::SurfaceId ShowSurface(platform::x11::X11Host& host, const std::string& title, RECT rect,
                                    platform::SurfaceKind kind = platform::SurfaceKind::Application);
    // Returns once every event the server produced for the host before this call has been
    // delivered: a message sent to the host's surface after them arrives after them. The
    // barrier arrives as a close request on `surface`.
    bool Barrier(platform::x11::X11Host& host, HostEventRecorder& recorder, platform::SurfaceId surface);

    std::unique_ptr<platform::x11::X11Host> m_host;
    std::unique_ptr<TestClient> m_client;
    HostEventRecorder m_events;

private:
    static inline std::unique_ptr<VirtualDisplay> s_display;
    static inline std::string s_error;
};

}  // namespace e2e
