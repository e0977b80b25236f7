// The posted messages and input of one desktop, in order, and the quit request that ends
// every message loop. Input is queued as it came: a key names its surface and a mouse event
// is kept whole, and each finds its window only when handled, since what is handled before
// it may move the focus or take the capture.
#pragma once

#include "platform/core/messages.h"
#include "platform/host/host.h"

#include <deque>
#include <optional>

namespace platform {

class MessageQueue {
public:
    struct Entry {
        MSG message;
        SurfaceId keySurface = kNoSurface;  // a key message for this surface's focus
        std::optional<MouseEvent> mouse;    // or mouse input to route
    };

    void Post(const MSG& message) { m_entries.push_back({message, kNoSurface, std::nullopt}); }
    void PostKey(const MSG& message, SurfaceId surface) { m_entries.push_back({message, surface, std::nullopt}); }
    void PostMouse(const MouseEvent& event) { m_entries.push_back({MSG{}, kNoSurface, event}); }
    [[nodiscard]] std::optional<Entry> Take();

    // A quit stays requested: every loop, nested or not, sees it and ends. The last code wins.
    void RequestQuit(int exitCode);
    [[nodiscard]] bool QuitRequested() const { return m_quitRequested; }
    [[nodiscard]] int QuitCode() const { return m_quitCode; }

private:
    std::deque<Entry> m_entries;
    bool m_quitRequested = false;
    int m_quitCode = 0;
};

}  // namespace platform
