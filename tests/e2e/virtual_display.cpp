/*
 * Runs a private Xvfb server for end-to-end tests, optionally with openbox and trayer as clients
 * of it. Start first launches the server and reads the display number that Xvfb picks, which
 * becomes m_name. Every later launch goes through Spawn, which hands that name to the child as
 * DISPLAY, so the server must always come first. Each step waits at most kStartTimeout for its own
 * sign of readiness: the pipe for Xvfb, a FIFO and then a probe window for openbox, and the tray
 * selection for trayer. The destructor stops the children in reverse order, each with SIGTERM and
 * a wait.
 */
#include "virtual_display.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <spawn.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The process environment, which Spawn copies into each child with DISPLAY replaced.
extern char** environ;

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;
// Each start step takes its own deadline this far ahead, so a slow step does not shorten the
// budget of the next one.
constexpr std::chrono::seconds kStartTimeout{15};
// Upper bound on one poll in WaitOnDisplay, so `ready` is asked again at least this often even
// when no event arrives.
constexpr int kSliceMilliseconds = 100;

// Rounds up so that 0.3 ms left gives 1 rather than 0, since poll with 0 returns at once. It
// clamps to 0 once the deadline has passed, because a negative poll timeout would block forever.
int RemainingMilliseconds(Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Tries each colon-separated entry of PATH as a folder holding an executable `program`; with PATH
// unset it falls back to "/usr/bin:/bin".
bool OnPath(const char* program)
{
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "/usr/bin:/bin";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string folder(rest.substr(0, colon));
        if (access((folder + "/" + program).c_str(), X_OK) == 0) {
            return true;
        }
        // The last entry has no colon: substr(0, npos) already took all of it, so `rest` empties
        // and the loop ends.
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return false;
}

// Reaps the child after SIGTERM so it does not linger as a zombie, and retries a waitpid cut short
// by a signal. Setting pid to -1 makes a second call do nothing, as when StopTray ran before the
// destructor.
void Stop(pid_t& pid)
{
    if (pid > 0) {
        kill(pid, SIGTERM);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        pid = -1;
    }
}

// Waits on a fresh connection until `ready` says so, asking again whenever events come
// and at least every slice.
bool WaitOnDisplay(const std::string& name, long eventMask, const std::function<bool(Display*)>& ready)
{
    // The connection is closed before return on every path after this; no server means false at
    // once.
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr) {
        return false;
    }
    // Events on the root wake the poll below. XSync makes the selection take effect before the
    // first check, so a change right after that check is not missed.
    XSelectInput(display, DefaultRootWindow(display), eventMask);
    XSync(display, False);
    const Clock::time_point deadline = Clock::now() + kStartTimeout;
    // Checked once before any waiting, so an already-ready display returns without a poll.
    bool done = ready(display);
    while (!done && RemainingMilliseconds(deadline) > 0) {
        pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
        poll(&descriptor, 1, std::min(RemainingMilliseconds(deadline), kSliceMilliseconds));
        // Events are read and dropped, because they only serve to wake the loop; `ready` asks the
        // server again each round.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
        }
        done = ready(display);
    }
    XCloseDisplay(display);
    return done;
}

}  // namespace

// Checks PATH only; it does not run Xvfb.
bool VirtualDisplay::Available()
{
    return OnPath("Xvfb");
}

// A failing step has set `error`; returning nullptr drops `display`, whose destructor stops
// whatever had already started.
std::unique_ptr<VirtualDisplay> VirtualDisplay::Start(const VirtualDisplayOptions& options, std::string* error)
{
    std::unique_ptr<VirtualDisplay> display(new VirtualDisplay());
    if (!display->StartServer(error)) {
        return nullptr;
    }
    if (options.windowManager && !display->StartWindowManager(error)) {
        return nullptr;
    }
    if (options.tray && !display->StartTray(error)) {
        return nullptr;
    }
    return display;
}

// Clients go first and the server last, the reverse of the start order.
VirtualDisplay::~VirtualDisplay()
{
    StopTray();
    Stop(m_windowManager);
    StopServer();
}

// With -displayfd, Xvfb writes its chosen display number and a newline to the given descriptor.
bool VirtualDisplay::StartServer(std::string* error)
{
    std::array<int, 2> numberPipe{-1, -1};
    if (pipe(numberPipe.data()) != 0) {
        *error = "pipe failed";
        return false;
    }
    // Only the write end may reach Xvfb; the read end is marked close-on-exec so the child does
    // not keep it.
    fcntl(numberPipe[0], F_SETFD, FD_CLOEXEC);
    const std::string descriptor = std::to_string(numberPipe[1]);
    // -noreset: without it the server resets (lock keys included) whenever its last client
    // leaves, which a test's short-lived clients do all the time.
    const char* const arguments[] = {"Xvfb", "-displayfd", descriptor.c_str(), "-screen", "0", "1024x768x24", "-dpi",
                                     "96", "-noreset", "-nolisten", "tcp", nullptr};
    m_server = Spawn(arguments);
    // With the parent's copy of the write end closed, read returns 0 once Xvfb exits, ending the
    // loop instead of waiting out the timeout.
    close(numberPipe[1]);
    std::string number;
    const Clock::time_point deadline = Clock::now() + kStartTimeout;
    // Stops on a newline, a failed spawn, the deadline, or EOF and read errors. Short reads are
    // appended, so "1" and then "2\n" give "12\n".
    while (m_server > 0 && number.find('\n') == std::string::npos && RemainingMilliseconds(deadline) > 0) {
        pollfd readable{numberPipe[0], POLLIN, 0};
        if (poll(&readable, 1, RemainingMilliseconds(deadline)) <= 0) {
            break;
        }
        std::array<char, 32> buffer{};
        const ssize_t count = read(numberPipe[0], buffer.data(), buffer.size());
        if (count <= 0) {
            break;
        }
        number.append(buffer.data(), static_cast<std::size_t>(count));
    }
    close(numberPipe[0]);
    // On failure m_server may still run; Start drops the object and its destructor stops it.
    if (number.find('\n') == std::string::npos) {
        *error = "Xvfb did not report a display number";
        return false;
    }
    // The text before the newline becomes the display name, so "12\n" gives ":12".
    m_name = ":" + number.substr(0, number.find('\n'));
    return true;
}

// `error` is set up front so that each false return below carries it.
bool VirtualDisplay::StartWindowManager(std::string* error)
{
    *error = "openbox did not start";
    char folder[] = "/tmp/quillet-openbox.XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        return false;
    }
    const std::string fifo = std::string(folder) + "/ready";
    // Opening read-only and non-blocking succeeds with no writer yet. This descriptor must exist
    // before openbox starts, or the startup command's echo would find no reader. If mkfifo or open
    // fails, `signal` is -1 and openbox is not spawned.
    const int signal = mkfifo(fifo.c_str(), 0600) == 0 ? open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    // openbox runs this command once it has started, and the echo writes "ready" into the FIFO.
    const std::string startup = "sh -c 'echo ready > " + fifo + "'";
    const char* const arguments[] = {"openbox", "--sm-disable", "--startup", startup.c_str(), nullptr};
    m_windowManager = signal >= 0 ? Spawn(arguments) : -1;
    bool started = false;
    const Clock::time_point deadline = Clock::now() + kStartTimeout;
    // Ends at the first read that returns data. A read of 0 or an error leaves `started` false and
    // polls again until the deadline.
    while (m_windowManager > 0 && !started && RemainingMilliseconds(deadline) > 0) {
        pollfd readable{signal, POLLIN, 0};
        if (poll(&readable, 1, RemainingMilliseconds(deadline)) <= 0) {
            break;
        }
        std::array<char, 16> buffer{};
        started = read(signal, buffer.data(), buffer.size()) > 0;
    }
    // The FIFO and its folder are removed whether or not openbox answered.
    if (signal >= 0) {
        close(signal);
    }
    unlink(fifo.c_str());
    rmdir(folder);
    // Even after its start-up command, openbox drops a window mapped in the moment before
    // its event loop runs. A probe window, mapped again until openbox takes it on, shows
    // that the loop runs.
    Window probe = 0;
    // Reached only if the FIFO answered. NoEventMask is passed because the probe selects
    // PropertyChangeMask itself, so a WM_STATE set on it wakes the poll.
    return started && WaitOnDisplay(m_name, NoEventMask, [&](Display* display) {
        const Atom wmState = XInternAtom(display, "WM_STATE", False);
        // Created on the first call, since the display exists only inside the callback. The lambda
        // holds `probe` by reference, so later calls reuse the same window.
        if (probe == 0) {
            probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
            XSelectInput(display, probe, PropertyChangeMask);
        }
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        // A type of None means the probe has no WM_STATE yet, so the window manager has not taken
        // it on.
        XGetWindowProperty(display, probe, wmState, 0, 1, False, AnyPropertyType, &type, &format, &count, &after, &data);
        if (data != nullptr) {
            XFree(data);
        }
        if (type != None) {
            XDestroyWindow(display, probe);
            return true;
        }
        // Unmapping and mapping again gives openbox a fresh map each round, replacing one it may
        // have dropped.
        XUnmapWindow(display, probe);
        XMapWindow(display, probe);
        XSync(display, False);
        return false;
    });
}

// Readiness means some client owns the system tray selection for screen 0. StructureNotifyMask on
// the root can wake the poll early, and the slice bounds the wait otherwise.
bool VirtualDisplay::StartTray(std::string* error)
{
    const char* const arguments[] = {"trayer", "--edge", "top", "--align", "right", "--widthtype", "request",
                                     "--height", "24", "--SetDockType", "true", "--transparent", "false", nullptr};
    m_tray = Spawn(arguments);
    const bool ready = m_tray > 0 && WaitOnDisplay(m_name, StructureNotifyMask, [](Display* display) {
        const Atom selection = XInternAtom(display, "_NET_SYSTEM_TRAY_S0", False);
        return XGetSelectionOwner(display, selection) != None;
    });
    // If trayer was spawned but never took the selection, m_tray stays set and the destructor
    // still stops it.
    if (!ready) {
        *error = "trayer did not start";
    }
    return ready;
}

void VirtualDisplay::StopTray()
{
    Stop(m_tray);
}

void VirtualDisplay::StopServer()
{
    Stop(m_server);
}

// Builds the child's environment from the parent's, minus any DISPLAY, then adds DISPLAY=m_name
// once a name exists. Xvfb itself is spawned while m_name is still empty. All three standard
// streams go to /dev/null, and posix_spawnp searches PATH for arguments[0]. Returns -1 when the
// spawn fails.
pid_t VirtualDisplay::Spawn(const char* const* arguments) const
{
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::strncmp(*variable, "DISPLAY=", 8) != 0) {
            environment.emplace_back(*variable);
        }
    }
    if (!m_name.empty()) {
        environment.push_back("DISPLAY=" + m_name);
    }
    std::vector<char*> environmentPointers;
    for (std::string& variable : environment) {
        // These pointers point into the strings of `environment`, which is not resized after this,
        // so they stay valid through posix_spawnp.
        environmentPointers.push_back(variable.data());
    }
    environmentPointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int status = posix_spawnp(&pid, arguments[0], &actions, nullptr, const_cast<char* const*>(arguments),
                                    environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    return status == 0 ? pid : -1;
}

}  // namespace e2e
