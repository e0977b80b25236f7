/*
 * Holds the list's rows and the bookkeeping that keeps per-row queries cheap: the selected-row
 * count, the focused index, the anchor index, and a lower bound below which no row is selected.
 * Each insert, erase, clear, reorder and state change updates these together. m_version goes up
 * whenever rows are added, removed or reordered. NextSelected reads the bound and tightens it when
 * it scans from the start. StableSortOrder builds the permutation that Reorder applies. Text,
 * SetText, SetState and Erase do not check the row index, so callers must pass a valid one.
 */
#include "platform/controls/list_view_items.h"

#include "platform/protocol/list_view_protocol.h"

#include <algorithm>
#include <cassert>

namespace platform {

const std::string& ListViewItems::Text(int index, int subItem) const
{
    // A static empty string lets a reference be returned for a sub-item the row does not store.
    static const std::string empty;
    const ListViewRow& row = m_rows[static_cast<std::size_t>(index)];
    if (subItem < 0 || static_cast<std::size_t>(subItem) >= row.texts.size()) {
        return empty;
    }
    return row.texts[static_cast<std::size_t>(subItem)];
}

bool ListViewItems::SetText(int index, int subItem, std::string_view text)
{
    if (subItem < 0) {
        return false;
    }
    ListViewRow& row = m_rows[static_cast<std::size_t>(index)];
    const auto slot = static_cast<std::size_t>(subItem);
    // The text vector grows only for non-empty text. Setting texts of size 1 at sub-item 3 to "x"
    // resizes it to 4 and leaves slots 1 and 2 empty; setting an empty text beyond the end changes
    // nothing and returns false.
    if (slot >= row.texts.size()) {
        if (text.empty()) {
            return false;
        }
        row.texts.resize(slot + 1);
    }
    // The result is true only when the stored text actually changes.
    if (row.texts[slot] == text) {
        return false;
    }
    row.texts[slot] = std::string(text);
    return true;
}

void ListViewItems::SetState(int index, UINT state)
{
    ListViewRow& row = m_rows[static_cast<std::size_t>(index)];
    // The count moves only on a transition, so setting the same state twice never counts a row
    // twice.
    const bool wasSelected = (row.state & LVIS_SELECTED) != 0;
    const bool selected = (state & LVIS_SELECTED) != 0;
    if (selected && !wasSelected) {
        ++m_selectedCount;
        // Lowering the bound keeps NextSelected from skipping the newly selected row.
        m_firstSelectedBound = std::min(m_firstSelectedBound, index);
    } else if (!selected && wasSelected) {
        --m_selectedCount;
    }
    if ((state & LVIS_FOCUSED) != 0) {
        // At most one row holds the focus, so the previously focused row must lose it first.
        assert((m_focused == -1 || m_focused == index) && "two rows would have the focus");
        m_focused = index;
    } else if (m_focused == index) {
        m_focused = -1;
    }
    row.state = state;
}

int ListViewItems::Insert(int index, ListViewRow row)
{
    // An index out of range appends: -1 with 5 rows inserts at 5.
    if (index < 0 || index > Count()) {
        index = Count();
    }
    // The row goes in with state 0 so that SetState below sees it as a transition and counts its
    // selection.
    const UINT state = row.state;
    row.state = 0;
    m_rows.insert(m_rows.begin() + index, std::move(row));
    ++m_version;
    m_firstSelectedBound = std::min(m_firstSelectedBound, index);
    // The focus and the anchor at or after the insertion point move down one row with their rows.
    if (m_focused >= index) {
        ++m_focused;
    }
    if (m_anchor >= index) {
        ++m_anchor;
    }
    // A new row that asks for the focus takes it from the current holder first, which keeps the
    // single-focus rule in SetState.
    if ((state & LVIS_FOCUSED) != 0 && m_focused >= 0) {
        SetState(m_focused, State(m_focused) & ~LVIS_FOCUSED);
    }
    SetState(index, state);
    return index;
}

// Updates the bookkeeping for the row at `index` before it is removed; the caller does the erase.
void ListViewItems::Forget(const ListViewRow& row, int index)
{
    if ((row.state & LVIS_SELECTED) != 0) {
        --m_selectedCount;
    }
    if (m_focused == index) {
        m_focused = -1;
    } else if (m_focused > index) {
        --m_focused;
    }
    if (m_anchor == index) {
        m_anchor = -1;
    } else if (m_anchor > index) {
        --m_anchor;
    }
    // The bound only ever goes down here, so it stays a valid lower bound.
    m_firstSelectedBound = std::min(m_firstSelectedBound, index);
}

void ListViewItems::Erase(int index)
{
    // Forget runs while the row still exists, because it reads the row's state.
    Forget(m_rows[static_cast<std::size_t>(index)], index);
    m_rows.erase(m_rows.begin() + index);
    ++m_version;
}

void ListViewItems::Clear()
{
    m_rows.clear();
    m_selectedCount = 0;
    m_focused = -1;
    m_anchor = -1;
    m_firstSelectedBound = 0;
    ++m_version;
}

int ListViewItems::NextSelected(int after) const
{
    if (m_selectedCount == 0) {
        return -1;
    }
    // Only a scan starting at or before the bound finds the true first selected row, so only such
    // a scan raises the bound. With the bound at 0 and rows 3 and 7 selected, NextSelected(-1)
    // returns 3 and stores 3.
    const bool fromStart = after < m_firstSelectedBound;
    for (int index = std::max(after + 1, m_firstSelectedBound); index < Count(); ++index) {
        if ((m_rows[static_cast<std::size_t>(index)].state & LVIS_SELECTED) != 0) {
            if (fromStart) {
                m_firstSelectedBound = index;
            }
            return index;
        }
    }
    if (fromStart) {
        // When no selected row lies at or after the bound, the bound moves to the end.
        m_firstSelectedBound = Count();
    }
    return -1;
}

void ListViewItems::Reorder(const std::vector<int>& order)
{
    if (static_cast<int>(order.size()) != Count()) {
        return;
    }
    std::vector<ListViewRow> reordered;
    reordered.reserve(m_rows.size());
    // newIndexOf maps each old index to its new position. All entries are checked before any row
    // moves, so an out-of-range or repeated entry leaves everything unchanged.
    std::vector<int> newIndexOf(m_rows.size(), -1);
    for (std::size_t position = 0; position < order.size(); ++position) {
        const int old = order[position];
        if (!IsValid(old) || newIndexOf[static_cast<std::size_t>(old)] != -1) {
            return;  // not a permutation: keep the rows as they are
        }
        newIndexOf[static_cast<std::size_t>(old)] = static_cast<int>(position);
    }
    for (const int old : order) {
        reordered.push_back(std::move(m_rows[static_cast<std::size_t>(old)]));
    }
    m_rows = std::move(reordered);
    // The focus and the anchor follow their rows: with order {2,0,1}, a focus on row 0 becomes
    // newIndexOf[0] = 1.
    if (m_focused >= 0) {
        m_focused = newIndexOf[static_cast<std::size_t>(m_focused)];
    }
    if (m_anchor >= 0) {
        m_anchor = newIndexOf[static_cast<std::size_t>(m_anchor)];
    }
    // Selected rows may have moved earlier, so the bound restarts at 0.
    m_firstSelectedBound = 0;
    ++m_version;
}

int ListViewItems::Next(int start, UINT flags) const
{
    start = std::max(start, -1);
    // Only these state flags are compared, and a row matches when it has every wanted bit; with
    // none wanted, the next row matches.
    const UINT wanted = flags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT | LVNI_DROPHILITED);
    auto matches = [&](int index) { return (m_rows[static_cast<std::size_t>(index)].state & wanted) == wanted; };
    if ((flags & LVNI_ABOVE) != 0) {
        // LVNI_ABOVE searches backwards from the row before `start`, with `start` clamped to the
        // count.
        for (int index = std::min(start, Count()) - 1; index >= 0; --index) {
            if (matches(index)) {
                return index;
            }
        }
        return -1;
    }
    if ((flags & (LVNI_TOLEFT | LVNI_TORIGHT)) != 0) {
        return -1;  // report view has one row per line: nothing beside a row
    }
    if ((wanted & LVNI_FOCUSED) != 0) {
        // Only one row can have the focus, so checking that single row is enough.
        const int focused = Focused();
        return focused > start && matches(focused) ? focused : -1;
    }
    if ((wanted & LVNI_SELECTED) != 0) {
        // The search for selected rows hops between selected rows only.
        for (int index = NextSelected(start); index != -1; index = NextSelected(index)) {
            if (matches(index)) {
                return index;
            }
        }
        return -1;
    }
    for (int index = start + 1; index < Count(); ++index) {
        if (matches(index)) {
            return index;
        }
    }
    return -1;
}

std::vector<int> StableSortOrder(int count, const std::function<bool(int later, int earlier)>& before)
{
    // A negative count gives an empty order; position p of the result holds the old index of the
    // row that goes there.
    std::vector<int> order(static_cast<std::size_t>(std::max(0, count)));
    for (std::size_t index = 0; index < order.size(); ++index) {
        order[index] = static_cast<int>(index);
    }
    // Bottom-up merge sort: every merge reads each run once, from left to right, so no
    // answer of `before` can make it step outside the runs.
    std::vector<int> merged(order.size());
    // Runs double each pass (1, 2, 4, ...); 5 rows take three passes.
    for (std::size_t width = 1; width < order.size(); width *= 2) {
        for (std::size_t start = 0; start < order.size(); start += 2 * width) {
            const std::size_t middle = std::min(start + width, order.size());
            const std::size_t end = std::min(start + 2 * width, order.size());
            std::size_t left = start;
            std::size_t right = middle;
            std::size_t out = start;
            while (left < middle && right < end) {
                // Taking from the right run only on a clear "before" keeps equal rows in order.
                if (before(order[right], order[left])) {
                    merged[out++] = order[right++];
                } else {
                    merged[out++] = order[left++];
                }
            }
            while (left < middle) {
                merged[out++] = order[left++];
            }
            while (right < end) {
                merged[out++] = order[right++];
            }
        }
        // Every slot of `merged` is written on each pass, tails included, so after the swap the
        // old order buffer can take the next pass's output.
        order.swap(merged);
    }
    return order;
}

}  // namespace platform
