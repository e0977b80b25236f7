// Selecting in a list view as the standard control does: a click selects a row, Shift
// extends from the anchor, Ctrl toggles; the arrow and page keys move the focus, Space
// selects, and typing finds the next row whose text starts with what was typed. Every
// change goes through ListViewChanges, so the parent hears of it and may refuse it.
#pragma once

#include "platform/controls/control.h"
#include "platform/protocol/list_view_protocol.h"

#include <cstdint>
#include <string>

namespace platform {

class ListViewChanges;
class ListViewControl;
class ListViewItems;
class ListViewViewport;

class ListViewSelection {
public:
    ListViewSelection(ListViewControl& list, ListViewItems& items, ListViewChanges& changes,
                      ListViewViewport& viewport)
        : m_list(list), m_items(items), m_changes(changes), m_viewport(viewport)
    {
    }

    void OnButtonDown(bool right, MouseKeys keys, POINT point);
    void OnDoubleClick(MouseKeys keys, POINT point);
    // The navigation keys and Space; false for any other key.
    bool OnKeyDown(UINT virtualKey, bool shift, bool control);
    // The incremental search.
    void OnChar(char32_t character);
    void OnFocusChange(bool gained);

private:
    // False when the list went away while it took the focus.
    bool TakeFocus();
    void NotifyActivation(UINT code, MouseKeys keys, POINT point);
    void SelectOnly(int index);
    void SelectRange(int from, int to, bool keepOthers);
    void ToggleSelected(int index, UINT alsoSet);
    // Moves the focus to `index` and selects as the modifiers say.
    void MoveFocusTo(int index, bool shift, bool control);
    [[nodiscard]] int KeyTarget(UINT virtualKey) const;
    [[nodiscard]] bool IsSingleSelection() const;

    ListViewControl& m_list;
    ListViewItems& m_items;
    ListViewChanges& m_changes;
    ListViewViewport& m_viewport;
    std::string m_search;               // typed so far by the incremental search
    std::uint64_t m_lastSearchKey = 0;  // when its last character came (host clock)
};

}  // namespace platform
