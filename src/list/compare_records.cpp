/*
 * Orders two hotkey records by one list column. Each column picks its own comparison: unsigned
 * bytes for texts, an unsigned number for the hotkey, or signed integers for the start state and
 * the flags. The LPARAM overload unpacks the records that the list stores as row data.
 */
#include "list/compare_records.h"

#include "hotkey/hotkey_dialog.h"

#include <string_view>

namespace {

template <typename Key>
int Greater(const Key& first, const Key& second)
{
    // Equal and smaller both give 0, so the result is never negative.
    return first > second ? 1 : 0;
}

// Byte by byte as unsigned values, so a UTF-8 character compares as a whole by its code.
int GreaterText(std::string_view first, std::string_view second)
{
    // std::char_traits<char> compares as unsigned char, and a shorter prefix comes first.
    return Greater(first, second);
}

}  // namespace

int CompareRecords(const HotkeyDialog& first, const HotkeyDialog& second, int column)
{
    switch (column) {
    case 1:
        // Unsigned, and the modifier flags fill the high word, so any value with a modifier sorts
        // after every unmodified key.
        return Greater(static_cast<std::uint32_t>(first.hotkey), static_cast<std::uint32_t>(second.hotkey));
    case 2:
        return GreaterText(first.target, second.target);
    case 3:
        return GreaterText(first.action, second.action);
    case 4:
        return GreaterText(first.parameters, second.parameters);
    case 5:
        return GreaterText(first.startIn, second.startIn);
    case 6:
        return Greater(static_cast<std::int32_t>(first.run), static_cast<std::int32_t>(second.run));
    case 7:
        return Greater(static_cast<std::int32_t>(first.prompt), static_cast<std::int32_t>(second.prompt));
    case 8:
        return Greater(static_cast<std::int32_t>(first.enable), static_cast<std::int32_t>(second.enable));
    default:
        return GreaterText(first.name, second.name);
    }
}

int CompareRecords(LPARAM first, LPARAM second, LPARAM column)
{
    // Column 0 and any column outside 1 to 8 become 0, which the switch's default sorts by name.
    return CompareRecords(*reinterpret_cast<const HotkeyDialog*>(first), *reinterpret_cast<const HotkeyDialog*>(second),
                          column >= 1 && column <= 8 ? static_cast<int>(column) : 0);
}
