/*
 * Keeps the combo box's strings and their selection in a vector. Each caller's index is checked
 * with Contains, and the selection is moved so that it stays on the same string when entries are
 * inserted or deleted.
 */
#include "platform/controls/combo_box_strings.h"

#include "platform/base/case_folding.h"

#include <algorithm>

namespace platform {

std::string_view ComboBoxStrings::Text(int index) const
{
    // The view points into the stored string and is valid only until the list is next changed.
    return Contains(index) ? std::string_view(m_items[static_cast<std::size_t>(index)].text) : std::string_view();
}

bool ComboBoxStrings::Select(long long index)
{
    const bool valid = Contains(index);
    m_selection = valid ? static_cast<int>(index) : kNone;
    return valid;
}

int ComboBoxStrings::SortedPosition(std::string_view text) const
{
    // upper_bound puts the text after any equal entries and relies on the list already being in
    // case-insensitive order.
    const auto after = std::upper_bound(m_items.begin(), m_items.end(), text, [](std::string_view value, const Item& item) {
        return LessIgnoringCase(value, item.text);
    });
    return static_cast<int>(after - m_items.begin());
}

int ComboBoxStrings::Insert(long long index, std::string_view text)
{
    if (index > Count()) {
        return kNone;
    }
    // An index equal to Count and any negative index both append.
    const int position = index < 0 ? Count() : static_cast<int>(index);
    m_items.insert(m_items.begin() + position, Item{std::string(text), 0});
    // A selection at or after the new entry moves down one: with 2 selected, inserting at 2 leaves
    // 3 selected.
    if (m_selection >= position) {
        ++m_selection;
    }
    return position;
}

bool ComboBoxStrings::Delete(long long index)
{
    if (!Contains(index)) {
        return false;
    }
    const int position = static_cast<int>(index);
    m_items.erase(m_items.begin() + position);
    if (m_selection == position) {
        m_selection = kNone;
    } else if (m_selection > position) {
        --m_selection;
    }
    return true;
}

void ComboBoxStrings::Clear()
{
    m_items.clear();
    m_selection = kNone;
}

int ComboBoxStrings::Find(long long startAfter, std::string_view text, bool exact) const
{
    const int count = Count();
    // With count 3 and startAfter 2, the search starts at 3 and the modulo wraps it to 0, 1, 2. An
    // empty list never enters the loop, so there is no modulo by zero.
    const int first = Contains(startAfter) ? static_cast<int>(startAfter) + 1 : 0;
    for (int step = 0; step < count; ++step) {
        const int index = (first + step) % count;
        const std::string_view candidate = Text(index);
        if (exact ? EqualIgnoringCase(candidate, text) : StartsWithIgnoringCase(candidate, text)) {
            return index;
        }
    }
    return kNone;
}

LRESULT ComboBoxStrings::Data(int index) const
{
    return Contains(index) ? m_items[static_cast<std::size_t>(index)].data : 0;
}

bool ComboBoxStrings::SetData(long long index, LRESULT data)
{
    if (!Contains(index)) {
        return false;
    }
    m_items[static_cast<std::size_t>(index)].data = data;
    return true;
}

}  // namespace platform
