/*
 * Runs tests against a virtual X display that all of them share. StartDisplay and StopDisplay
 * start and drop that display once, kept in the static s_display. SetUp skips when no display can
 * be started, and otherwise opens an X11 host and a second TestClient connection to the same
 * display. TearDown resets the client's lock keys and auto-repeat before freeing both. Barrier
 * first waits until the client can see a surface's window, then sends that window a close request
 * as a client message and pumps until the host has recorded it.
 */
#include "display_fixture.h"

#include <algorithm>

namespace e2e {

namespace {

// Values that TearDown puts back on the shared server.
constexpr unsigned int kDefaultRepeatDelay = 660;
constexpr unsigned int kDefaultRepeatInterval = 40;

// The barrier is a close request sent the way another process sends one.
std::size_t BarrierRequests(const HostEventRecorder& recorder, platform::SurfaceId surface)
{
    // Counts every close request recorded for the surface since the recorder began. Barrier
    // compares counts taken before and after sending.
    const auto commands = recorder.All<platform::SystemCommandEvent>();
    return static_cast<std::size_t>(std::count_if(commands.begin(), commands.end(), [&](const auto& event) {
        return event.surface == surface && event.request == platform::WindowManagerRequest::Close;
    }));
}

}  // namespace

void DisplayFixture::StartDisplay(const VirtualDisplayOptions& options)
{
    // When no display can be started, s_display stays null, and SetUp skips every test.
    if (VirtualDisplay::Available()) {
        s_display = VirtualDisplay::Start(options, &s_error);
    }
}

void DisplayFixture::StopDisplay()
{
    s_display.reset();
}

void DisplayFixture::SetUp()
{
    if (!VirtualDisplay::Available()) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    // Start filled s_error when it returned no display.
    ASSERT_NE(s_display, nullptr) << s_error;
    m_host = OpenHost();
    ASSERT_NE(m_host, nullptr);
    m_client = std::make_unique<TestClient>(s_display->Name());
    ASSERT_TRUE(m_client->Connected());
}

void DisplayFixture::TearDown()
{
    if (m_client != nullptr && m_client->Connected()) {
        // The server outlives the test; leave its lock keys as they were found.
        m_client->SetLocks(false, false);
        m_client->SetAutoRepeat(kDefaultRepeatDelay, kDefaultRepeatInterval);
    }
    // The client is freed before the host.
    m_client.reset();
    m_host.reset();
}

std::unique_ptr<platform::x11::X11Host> DisplayFixture::OpenHost()
{
    std::string error;
    std::unique_ptr<platform::x11::X11Host> host = platform::x11::X11Host::Open(s_display->Name().c_str(), &error);
    // EXPECT rather than ASSERT because the function returns a value. SetUp asserts the pointer
    // afterwards.
    EXPECT_NE(host, nullptr) << error;
    return host;
}

platform::SurfaceId DisplayFixture::ShowSurface(platform::x11::X11Host& host, const std::string& title, RECT rect,
                                                platform::SurfaceKind kind)
{
    platform::SurfaceOptions options;
    options.kind = kind;
    options.title = title;
    options.clientRect = rect;
    // Resizable, with both minimize and maximize boxes.
    options.resizable = true;
    options.minimizeBox = true;
    options.maximizeBox = true;
    const platform::SurfaceId surface = host.CreateSurface(options);
    // Shown in the normal state before its id is returned.
    host.SetSurfaceState(surface, platform::ShowState::Normal);
    return surface;
}

bool DisplayFixture::Barrier(platform::x11::X11Host& host, HostEventRecorder& recorder, platform::SurfaceId surface)
{
    const auto window = static_cast<Window>(host.NativeWindow(surface));
    // The host's requests reach the server on their own connection: the window may not
    // exist yet for this client.
    const bool exists = PumpUntil(host, recorder, [&] {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(m_client->XDisplay(), window, &attributes) != 0;
    });
    // Returns false when pumping gives up before the client can see the window.
    if (!exists) {
        return false;
    }
    // Counted before sending, so an earlier close for the same surface cannot end the wait.
    const std::size_t before = BarrierRequests(recorder, surface);
    m_client->SendClientMessage(window, window, NoEventMask, "_QUILLET_SYSCOMMAND",
                                {static_cast<long>(platform::WindowManagerRequest::Close)});
    // True once the host has recorded at least one more close request for the surface than before.
    return PumpUntil(host, recorder, [&] { return BarrierRequests(recorder, surface) > before; });
}

}  // namespace e2e
