// What the program asks the desktop to open: a target with a verb, parameters, a start
// folder and how its first window should appear. The host answers with a number in the
// shell's result space: above 32 is success, the small numbers below name the failure.
#pragma once

#include <optional>
#include <string>

namespace platform {

enum class LaunchWindowState { Normal, Minimized, Maximized };

struct LaunchRequest {
    std::optional<std::string> verb;  // none: the target's default action
    std::string target;
    std::string parameters;
    std::string directory;  // empty: the program's own working folder
    LaunchWindowState windowState = LaunchWindowState::Normal;
    friend bool operator==(const LaunchRequest&, const LaunchRequest&) = default;
};

// Results of a launch. Success is any number above kLaunchSucceeded's threshold (32).
namespace launch_result {
inline constexpr int kOutOfResources = 0;
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kAccessDenied = 5;
inline constexpr int kOutOfMemory = 8;
inline constexpr int kBadFormat = 11;
inline constexpr int kAssociationIncomplete = 27;
inline constexpr int kNoAssociation = 31;
inline constexpr int kSucceeded = 42;
}  // namespace launch_result

}  // namespace platform
