// What a hotkey record asks of the window whose list holds it: whether another row still
// uses a record section (two rows may name the same hotkey value), so that removing one
// record never deletes the section the other reads from; and which record already holds a
// combination, so that a second one is refused.
#pragma once

#include "platform/base/win_types.h"

class HotkeyDialog;

class RecordOwner {
public:
    [[nodiscard]] virtual bool OtherRecordUsesSection(DWORD hotkey, const HotkeyDialog& except) const = 0;
    // The first listed record with this combination other than the one with `exceptId` (a
    // record being edited runs on a copy that keeps its id), or null.
    [[nodiscard]] virtual const HotkeyDialog* RecordUsingHotkey(DWORD hotkey, int exceptId) const = 0;

protected:
    ~RecordOwner() = default;
};
