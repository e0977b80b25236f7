// The rows of a list view: each row's texts (one per sub-item), its data value and its
// state bits, plus the bookkeeping that keeps the list's questions cheap on long lists:
// the number of selected rows, the focused row and the selection anchor follow every
// change, and a lower bound on the first selected row makes "the next selected row"
// searches linear over a whole walk instead of quadratic.
//
// This class only keeps the data; the control decides what may change and notifies.
#pragma once

#include "platform/base/win_types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ListViewRow {
    std::vector<std::string> texts;  // by sub-item index; missing ones are empty
    LPARAM param = 0;
    UINT state = 0;
};

class ListViewItems {
public:
    [[nodiscard]] int Count() const { return static_cast<int>(m_rows.size()); }
    [[nodiscard]] bool IsValid(int index) const { return index >= 0 && index < Count(); }
    // Changes whenever rows are inserted, removed or reordered.
    [[nodiscard]] std::uint64_t Version() const { return m_version; }

    // Indexes must be valid.
    [[nodiscard]] const std::string& Text(int index, int subItem) const;
    // True when the text changed.
    bool SetText(int index, int subItem, std::string_view text);
    [[nodiscard]] LPARAM Param(int index) const { return m_rows[static_cast<std::size_t>(index)].param; }
    void SetParam(int index, LPARAM param) { m_rows[static_cast<std::size_t>(index)].param = param; }
    [[nodiscard]] UINT State(int index) const { return m_rows[static_cast<std::size_t>(index)].state; }
    // Sets the bits as given; the caller has already taken the focus from any other row.
    void SetState(int index, UINT state);

    // Inserts before `index` (past the end appends) and returns the index used. The row's
    // state is taken as it is.
    int Insert(int index, ListViewRow row);
    void Erase(int index);
    void Clear();

    [[nodiscard]] int SelectedCount() const { return m_selectedCount; }
    // -1 when no row has the focused state.
    [[nodiscard]] int Focused() const { return m_focused; }
    // Where a Shift-extended selection starts; -1 for none.
    [[nodiscard]] int Anchor() const { return m_anchor; }
    void SetAnchor(int index) { m_anchor = IsValid(index) ? index : -1; }
    // The first selected row after `after` (-1: from the start), or -1.
    [[nodiscard]] int NextSelected(int after) const;
    // LVM_GETNEXTITEM: the first row after `start` (or before it, with LVNI_ABOVE) whose state
    // has every LVNI_* state bit of `flags`; -1 for none.
    [[nodiscard]] int Next(int start, UINT flags) const;

    // Puts the rows in a new order: row i becomes the old row order[i] (a permutation).
    void Reorder(const std::vector<int>& order);

private:
    void Forget(const ListViewRow& row, int index);

    std::vector<ListViewRow> m_rows;
    int m_selectedCount = 0;
    int m_focused = -1;
    int m_anchor = -1;
    // No row before this index is selected.
    mutable int m_firstSelectedBound = 0;
    std::uint64_t m_version = 0;
};

// A stable order of `count` elements: an element moves in front of an earlier one only
// when before(later, earlier) says so. It stays in bounds and terminates whatever the
// answers are (they come from a program's callback), in O(count log count) calls.
std::vector<int> StableSortOrder(int count, const std::function<bool(int later, int earlier)>& before);

}  // namespace platform
