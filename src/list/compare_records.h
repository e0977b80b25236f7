// The order of the hotkey list after a click on a column header: the comparison handed to
// the list's sort, which answers only "greater" (1) or "not greater" (0).
#pragma once

#include "platform/protocol/list_view_protocol.h"

class HotkeyDialog;

// 1 when the first record's key in `column` is greater than the second's, otherwise 0.
// Texts compare by unsigned bytes (a prefix first); the hotkey value as an unsigned number;
// the start state and the prompt and enable flags as signed numbers. A column outside 1 to
// 8 sorts by the name.
int CompareRecords(const HotkeyDialog& first, const HotkeyDialog& second, int column);

// The same comparison in the shape LVM_SORTITEMS calls: two rows' item data (the records)
// and the column as the sort data.
int CompareRecords(LPARAM first, LPARAM second, LPARAM column);
