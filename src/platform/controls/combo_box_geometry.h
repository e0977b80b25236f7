// Where the pieces of a closed combo box go: the field's height for a font, the arrow
// button on the field's right, and the edit field beside the button.
#pragma once

#include "platform/base/win_types.h"

namespace platform::combo_box_geometry {

// The client height of the field for entries `itemHeight` pixels high.
[[nodiscard]] int FieldHeight(int itemHeight);
[[nodiscard]] RECT ButtonRect(const RECT& client);
[[nodiscard]] RECT EditRect(const RECT& client);

}  // namespace platform::combo_box_geometry
