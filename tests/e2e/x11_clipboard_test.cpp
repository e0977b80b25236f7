// The clipboard between two programs: text set by one host is read by another, in UTF-8;
// with no owner the read comes back empty at once.
#include "display_fixture.h"

#include <atomic>
#include <thread>

namespace e2e {
namespace {

class X11ClipboardTest : public DisplayFixture {
protected:
    static void SetUpTestSuite() { StartDisplay({}); }
    static void TearDownTestSuite() { StopDisplay(); }
};

TEST_F(X11ClipboardTest, TextSetByOneProgramIsReadByAnother)
{
    std::unique_ptr<platform::x11::X11Host> owner = OpenHost();
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(m_host->ClipboardText(), "");

    owner->SetClipboardText("C:\\Programme\\Grüße ✓.exe");
    EXPECT_EQ(owner->ClipboardText(), "C:\\Programme\\Grüße ✓.exe");
    // The owner answers on its own loop while the reader waits for the answer.
    std::atomic<bool> done{false};
    std::thread ownerLoop([&] {
        HostEventRecorder ownerEvents;
        while (!done) {
            owner->WaitForEvents(10, ownerEvents);
        }
    });
    const std::string read = m_host->ClipboardText();
    m_host->SetClipboardText("bad \xFF byte");
    const std::string readBack = m_host->ClipboardText();
    done = true;
    ownerLoop.join();

    EXPECT_EQ(read, "C:\\Programme\\Grüße ✓.exe");
    EXPECT_EQ(readBack, "bad \xEF\xBF\xBD byte");
}

}  // namespace
}  // namespace e2e
