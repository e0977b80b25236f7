// Parameters split into a program's arguments by the shell's quoting rules (blanks
// separate, quotes and backslashes group and escape) with no expansion of any kind:
// `$(reboot)` and `; rm -rf ~` arrive as the literal words they are.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::launch {

// The arguments, or nothing when the quoting is unbalanced.
std::optional<std::vector<std::string>> SplitParameters(std::string_view parameters);

}  // namespace platform::launch
