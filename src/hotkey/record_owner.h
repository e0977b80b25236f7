// What a hotkey record asks of the window whose list holds it: whether another row still
// uses a record section (two rows may name the same hotkey value), so that removing one
// record never deletes the section the other reads from.
#pragma once

#include "platform/base/win_types.h"

class HotkeyDialog;

class RecordOwner {
public:
    [[nodiscard]] virtual bool OtherRecordUsesSection(DWORD hotkey, const HotkeyDialog& except) const = 0;

protected:
    ~RecordOwner() = default;
};
