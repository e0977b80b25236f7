// Windows and dialog hooks that record every message they receive, for tests that look at
// what a control told its parent (WM_COMMAND and WM_NOTIFY notifications) or what the
// desktop sent a window. A test may answer a message instead of the default handling.
#pragma once

#include "platform/core/messages.h"
#include "platform/core/window.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace test_support {

struct ReceivedMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

struct MessageLog {
    std::vector<ReceivedMessage> messages;
    // Optional: acts on a message; returning true answers it with 0 instead of the default
    // handling.
    std::function<bool(UINT, WPARAM, LPARAM)> onMessage;

    [[nodiscard]] std::vector<ReceivedMessage> Of(UINT message) const
    {
        std::vector<ReceivedMessage> found;
        for (const ReceivedMessage& received : messages) {
            if (received.message == message) {
                found.push_back(received);
            }
        }
        return found;
    }
    // The message codes, in order.
    [[nodiscard]] std::vector<UINT> Codes() const
    {
        std::vector<UINT> codes;
        for (const ReceivedMessage& received : messages) {
            codes.push_back(received.message);
        }
        return codes;
    }
    // The wParam of every `message`, in order (the ids of WM_TIMER, say).
    [[nodiscard]] std::vector<WPARAM> WParamsOf(UINT message) const
    {
        std::vector<WPARAM> found;
        for (const ReceivedMessage& received : Of(message)) {
            found.push_back(received.wParam);
        }
        return found;
    }
    // The (control id, notification code) pairs of every WM_COMMAND, in order.
    [[nodiscard]] std::vector<std::pair<int, int>> Commands() const
    {
        std::vector<std::pair<int, int>> commands;
        for (const ReceivedMessage& received : Of(WM_COMMAND)) {
            commands.emplace_back(LOWORD(received.wParam), HIWORD(received.wParam));
        }
        return commands;
    }
    void Clear() { messages.clear(); }
};

class RecordingWindow : public platform::Window {
public:
    MessageLog log;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        log.messages.push_back({message, wParam, lParam});
        if (log.onMessage && log.onMessage(message, wParam, lParam)) {
            return 0;
        }
        return Window::WindowProc(message, wParam, lParam);
    }
};

// A dialog's hook that records and otherwise leaves everything to the dialog. A derived
// hook can answer messages itself (Answer), after they are recorded.
class RecordingHook : public platform::MessageHook {
public:
    RecordingHook() = default;
    virtual ~RecordingHook() = default;
    RecordingHook(const RecordingHook&) = delete;
    RecordingHook& operator=(const RecordingHook&) = delete;

    MessageLog log;

    LRESULT HookedWindowProc(platform::Window& window, UINT message, WPARAM wParam, LPARAM lParam) final
    {
        log.messages.push_back({message, wParam, lParam});
        if (const std::optional<LRESULT> answer = Answer(message, wParam, lParam)) {
            return *answer;
        }
        return window.CallWindowProc(message, wParam, lParam);
    }
    void WindowDestroyed(platform::Window& /*window*/) override {}

protected:
    virtual std::optional<LRESULT> Answer(UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (log.onMessage && log.onMessage(message, wParam, lParam)) {
            return 0;
        }
        return std::nullopt;
    }
};

}  // namespace test_support
