// The dialog keyboard rules: Tab and Shift+Tab move through the tab stops, Enter presses the
// focused push button or the default button, Escape is IDCANCEL, and Alt+letter (or the
// letter alone where the focused control takes no characters) reaches the control whose
// label carries that '&' mnemonic. A control that wants a key says so with WM_GETDLGCODE.
#pragma once

#include "platform/core/messages.h"

namespace platform {

class Desktop;
class Window;

// Applies the rules to a key message bound for a window inside a dialog; true when the
// message was consumed.
bool FilterDialogKey(Desktop& desktop, MSG& message);

// The next (or previous) tab stop of a dialog after `from` (or the first one), wrapping.
Window* NextTabStop(Window& dialog, Window* from, bool previous);

}  // namespace platform
