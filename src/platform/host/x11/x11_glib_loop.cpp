/*
 * Runs the default GLib main context inside the host's own poll by splitting one context iteration
 * around it. Prepare acquires the context, runs its prepare step and appends the descriptors GLib
 * asks for; Finish copies the poll results back, checks and dispatches ready sources, then
 * releases the context. Prepare stores the priority and descriptor count that Finish needs.
 */
#include "platform/host/x11/x11_glib_loop.h"

#include <glib.h>

#include <algorithm>

namespace platform::x11 {

namespace {

// Sources handled per call, so a busy bus cannot starve the window system's events.
constexpr int kDispatchesPerCall = 64;

}  // namespace

void GlibLoop::DispatchReady()
{
    for (int dispatched = 0; dispatched < kDispatchesPerCall; ++dispatched) {
        if (g_main_context_iteration(nullptr, FALSE) == FALSE) {
            return;
        }
    }
}

void GlibLoop::Prepare(std::vector<pollfd>& descriptors, int& timeoutMilliseconds)
{
    GMainContext* context = g_main_context_default();
    m_prepared = false;
    // If another thread owns the context, nothing is added and Finish then does nothing, so the
    // wait is left untouched.
    if (g_main_context_acquire(context) == FALSE) {
        return;
    }
    int priority = 0;
    const bool ready = g_main_context_prepare(context, &priority) != FALSE;
    std::vector<GPollFD> glibDescriptors(4);
    int glibTimeout = -1;
    int count = 0;
    // The query returns the full descriptor count even when the array is too small, so the array
    // grows to that count and the query repeats; six descriptors, for example, grow the four-slot
    // array to six.
    while ((count = g_main_context_query(context, priority, &glibTimeout, glibDescriptors.data(),
                                         static_cast<int>(glibDescriptors.size()))) >
           static_cast<int>(glibDescriptors.size())) {
        glibDescriptors.resize(static_cast<std::size_t>(count));
    }
    if (ready) {
        glibTimeout = 0;
    }
    for (int index = 0; index < count; ++index) {
        const GPollFD& descriptor = glibDescriptors[static_cast<std::size_t>(index)];
        descriptors.push_back(pollfd{descriptor.fd, static_cast<short>(descriptor.events), 0});
    }
    if (glibTimeout >= 0) {
        // The caller's -1 means no limit, so GLib's timeout replaces it; otherwise the shorter one
        // wins, so 500 and 120 give 120.
        timeoutMilliseconds = timeoutMilliseconds < 0 ? glibTimeout : std::min(timeoutMilliseconds, glibTimeout);
    }
    m_prepared = true;
    m_priority = priority;
    m_count = static_cast<std::size_t>(count);
}

void GlibLoop::Finish(const std::vector<pollfd>& descriptors, std::size_t first)
{
    if (!m_prepared) {
        return;
    }
    m_prepared = false;
    GMainContext* context = g_main_context_default();
    std::vector<GPollFD> glibDescriptors;
    glibDescriptors.reserve(m_count);
    // Only the slots Prepare appended are read back, from `first` on, and the loop stops early if
    // the vector is shorter.
    for (std::size_t index = first; index < first + m_count && index < descriptors.size(); ++index) {
        const pollfd& descriptor = descriptors[index];
        glibDescriptors.push_back(GPollFD{descriptor.fd, static_cast<gushort>(descriptor.events),
                                          static_cast<gushort>(descriptor.revents)});
    }
    if (g_main_context_check(context, m_priority, glibDescriptors.data(), static_cast<int>(glibDescriptors.size())) !=
        FALSE) {
        g_main_context_dispatch(context);
    }
    g_main_context_release(context);
}

}  // namespace platform::x11
