// Opening a target on the Linux desktop, as a verb asks:
//   - a program (an executable file, or a bare name found on PATH) runs directly with the
//     parameters split into arguments, in the start folder;
//   - a desktop entry (.desktop) starts its application;
//   - documents, folders and web addresses open with the desktop's default application:
//     "open" or no verb the default, "explore" the file manager (a file's own folder),
//     "edit" the text editor for text and the default application otherwise, "play" the
//     default player for audio and video, "print" the system's `lp`; any other verb is one of
//     the default application's desktop actions.
// The answer is a launch result (platform/host/launch_request.h).
#pragma once

#include "platform/host/launch_request.h"

#include <sys/types.h>

namespace platform::launch {

struct LaunchOutcome {
    int result = launch_result::kOutOfResources;
    pid_t pid = 0;  // the program started directly, when there is one
};

LaunchOutcome LaunchOnDesktop(const LaunchRequest& request);

}  // namespace platform::launch
