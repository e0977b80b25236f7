// Running a hotkey's event: the tables that turn a record's stored start state and action
// into what the desktop is given, and the words for a failed launch.
#pragma once

#include "platform/base/win_types.h"

#include <optional>
#include <string>

class CWnd;

namespace events {

// The show command for a start state: 0 normal, 1 minimized, 2 maximized; anything else
// (-1: nothing chosen) normal.
[[nodiscard]] int ShowCommandForRun(int run);
// The verb for an action text: none for exactly "default" (the target's own default
// action), the text itself otherwise, letter case and blanks included.
[[nodiscard]] std::optional<std::string> OperationForAction(const std::string& action);
// The message for a launch result, or none for success and the failures not reported.
[[nodiscard]] std::optional<std::string> ExecuteErrorText(int result);

// Opens the target as the event says and reports a failure in words (beep, then a box titled
// "Execute Error" owned by `owner`, which may be null). Text that is not valid UTF-8, or
// holds a NUL, is refused the same way before anything runs.
void RunEvent(const std::string& target, const std::string& action, const std::string& parameters,
              const std::string& startIn, int run, HWND owner);

}  // namespace events
