/*
 * Owns a non-blocking, close-on-exec pipe that a poll loop watches: Wake writes a byte and Drain
 * empties it. ListenForTerminationSignals claims one of a fixed set of global slots, and the first
 * listener in the process installs the shared handler and saves the previous actions. The
 * destructor frees the slot and restores those actions when the last listener goes.
 */
#include "platform/host/x11/x11_wake_pipe.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace platform::x11 {

namespace {

constexpr std::array kTerminationSignals{SIGTERM, SIGINT, SIGHUP};
// At most this many pipes listen at once; a further one finds no free slot and simply gets no
// signals.
constexpr std::size_t kSlotCount = 8;

// A signal handler can reach nothing but globals. These slots are the pipes listening for
// termination signals (one per host; tests run two hosts in one process); the handler
// marks each and writes a byte to it, all lock-free.
struct SignalSlot {
    std::atomic<int> descriptor{-1};
    std::atomic<bool> signalled{false};
};
std::array<SignalSlot, kSlotCount> g_slots;

std::mutex g_installLock;
// Pipes holding a slot; handlers are installed as this goes from 0 to 1 and restored as it returns
// to 0.
int g_listeners = 0;
std::array<struct sigaction, kTerminationSignals.size()> g_previousActions{};

void OnTerminationSignal(int)
{
    // The handler's write may change errno under the code it interrupted.
    const int savedError = errno;
    for (SignalSlot& slot : g_slots) {
        const int descriptor = slot.descriptor.load();
        if (descriptor >= 0) {
            // Flagged before the byte is written, so the Drain that this byte wakes already sees
            // the flag.
            slot.signalled.store(true);
            const char byte = 'S';
            [[maybe_unused]] const ssize_t written = write(descriptor, &byte, 1);
        }
    }
    errno = savedError;
}

void SetFlags(int descriptor)
{
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK);
    fcntl(descriptor, F_SETFD, fcntl(descriptor, F_GETFD) | FD_CLOEXEC);
}

}  // namespace

WakePipe::WakePipe()
{
    std::array<int, 2> descriptors{-1, -1};
    // On failure both ends stay -1, so Valid is false and Wake, Drain and
    // ListenForTerminationSignals do nothing.
    if (pipe(descriptors.data()) != 0) {
        return;
    }
    // Non-blocking on both ends: a full pipe already means "wake up", and the handler must
    // never block.
    SetFlags(descriptors[0]);
    SetFlags(descriptors[1]);
    m_read = descriptors[0];
    m_write = descriptors[1];
}

WakePipe::~WakePipe()
{
    if (m_slot >= 0) {
        const std::lock_guard guard(g_installLock);
        // Cleared before the close below, so the handler never writes to a closed or reused
        // descriptor.
        g_slots[static_cast<std::size_t>(m_slot)].descriptor.store(-1);
        g_slots[static_cast<std::size_t>(m_slot)].signalled.store(false);
        if (--g_listeners == 0) {
            for (std::size_t index = 0; index < kTerminationSignals.size(); ++index) {
                sigaction(kTerminationSignals[index], &g_previousActions[index], nullptr);
            }
        }
    }
    if (m_read >= 0) {
        close(m_read);
        close(m_write);
    }
}

void WakePipe::Wake() const
{
    if (m_write >= 0) {
        const char byte = 'W';
        [[maybe_unused]] const ssize_t written = write(m_write, &byte, 1);
    }
}

void WakePipe::ListenForTerminationSignals()
{
    if (m_write < 0 || m_slot >= 0) {
        return;
    }
    const std::lock_guard guard(g_installLock);
    for (std::size_t index = 0; index < g_slots.size(); ++index) {
        int expected = -1;
        if (g_slots[index].descriptor.compare_exchange_strong(expected, m_write)) {
            m_slot = static_cast<int>(index);
            break;
        }
    }
    // A pipe without a slot short-circuits and is not counted; only the first listener installs
    // the handlers.
    if (m_slot < 0 || g_listeners++ > 0) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = &OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t index = 0; index < kTerminationSignals.size(); ++index) {
        sigaction(kTerminationSignals[index], &action, &g_previousActions[index]);
    }
}

WakePipe::Drained WakePipe::Drain()
{
    Drained drained;
    if (m_read < 0) {
        return drained;
    }
    std::array<char, 256> buffer{};
    // The read end is non-blocking, so the loop stops once the pipe is empty.
    while (read(m_read, buffer.data(), buffer.size()) > 0) {
        drained.woken = true;
    }
    // The exchange clears the flag, so each signal is reported once.
    drained.terminated = m_slot >= 0 && g_slots[static_cast<std::size_t>(m_slot)].signalled.exchange(false);
    return drained;
}

}  // namespace platform::x11
