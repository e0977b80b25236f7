/*
 * Turns ShellExecuteA's arguments into a LaunchRequest, hands it to the current desktop's host,
 * and returns the integer result cast into the HINSTANCE.
 */
#include "platform/desktop/shell_execute.h"

#include "platform/core/desktop.h"
#include "platform/core/messages.h"

#include <cstdint>

HINSTANCE ShellExecuteA(HWND /*owner*/, const char* operation, const char* file, const char* parameters,
                        const char* directory, int showCommand)
{
    platform::LaunchRequest request;
    if (operation != nullptr) {
        // A null operation leaves the verb unset, which is not the same as an empty-string verb.
        request.verb = operation;
    }
    request.target = file != nullptr ? file : "";
    request.parameters = parameters != nullptr ? parameters : "";
    request.directory = directory != nullptr ? directory : "";
    // Only minimise and maximise show commands are carried over; every other command keeps the
    // request's default window state.
    switch (showCommand) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        request.windowState = platform::LaunchWindowState::Minimized;
        break;
    case SW_SHOWMAXIMIZED:
        request.windowState = platform::LaunchWindowState::Maximized;
        break;
    default:
        break;
    }
    platform::Desktop* desktop = platform::Desktop::CurrentOrNull();
    // With no current desktop, the result is kOutOfResources.
    const int result = desktop != nullptr ? desktop->GetHost().Launch(request) : platform::launch_result::kOutOfResources;
    return reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(result));
}
