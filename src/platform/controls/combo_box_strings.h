// The strings of a combo box, each with its item data, and which one is selected: the data
// behind the box and its drop-down list, without any window. Indexes come from callers as
// they are (negative, past the end) and each operation says when one does not fit.
#pragma once

#include "platform/base/win_types.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ComboBoxStrings {
public:
    static constexpr int kNone = -1;

    [[nodiscard]] int Count() const { return static_cast<int>(m_items.size()); }
    [[nodiscard]] bool Contains(long long index) const { return index >= 0 && index < Count(); }
    // Empty for an index that names no string.
    [[nodiscard]] std::string_view Text(int index) const;
    [[nodiscard]] int Selection() const { return m_selection; }
    // Selects a string, or none for an index that names no string; false in that case.
    bool Select(long long index);

    // Where a string goes in a sorted list: after every string that is not greater,
    // ignoring case.
    [[nodiscard]] int SortedPosition(std::string_view text) const;
    // Inserts before `index` (at the end for a negative index); kNone past the end. The
    // selection stays on the same string.
    int Insert(long long index, std::string_view text);
    // False for an index that names no string. Deleting the selected string selects none.
    bool Delete(long long index);
    void Clear();

    // The first string, searching after `startAfter` and wrapping round (from the start for
    // an index that names no string), that begins with `text` or, when `exact`, equals it,
    // ignoring case; kNone when there is none.
    [[nodiscard]] int Find(long long startAfter, std::string_view text, bool exact) const;

    [[nodiscard]] LRESULT Data(int index) const;
    bool SetData(long long index, LRESULT data);

private:
    struct Item {
        std::string text;
        LRESULT data = 0;
    };

    std::vector<Item> m_items;
    int m_selection = kNone;
};

}  // namespace platform
