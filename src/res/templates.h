// The program's dialog templates.
#pragma once

#include "platform/core/dialog.h"

namespace quillet {

platform::DialogTemplate MainWindowTemplate();
platform::DialogTemplate AboutBoxTemplate();
platform::DialogTemplate HotkeyTemplate();
platform::DialogTemplate InputTemplate();

}  // namespace quillet
