/*
 * Hands out queued entries first in, first out, and records the quit request, which nothing here
 * clears.
 */
#include "platform/core/message_queue.h"

namespace platform {

std::optional<MessageQueue::Entry> MessageQueue::Take()
{
    if (m_entries.empty()) {
        return std::nullopt;
    }
    Entry entry = m_entries.front();
    m_entries.pop_front();
    return entry;
}

void MessageQueue::RequestQuit(int exitCode)
{
    m_quitRequested = true;
    m_quitCode = exitCode;
}

}  // namespace platform
