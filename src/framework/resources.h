// The program's resources: dialog templates, strings and icons by id, registered once at
// start-up by the program's resource module and looked up by the framework.
#pragma once

#include "platform/core/dialog.h"
#include "platform/base/win_types.h"

#include <string>

namespace framework {

void AddDialogResource(UINT id, platform::DialogTemplate dialogTemplate);
const platform::DialogTemplate* FindDialogResource(UINT id);
void AddStringResource(UINT id, std::string text);
// The string, or the empty text when there is none.
std::string LoadStringResource(UINT id);
[[nodiscard]] bool HasStringResource(UINT id);
void AddIconResource(UINT id, HICON icon);
HICON LoadIconResource(UINT id);

}  // namespace framework
