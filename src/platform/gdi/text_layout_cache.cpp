/*
 * Caches shaped Pango layouts of recent texts in one font, evicting the least recently used first.
 * m_entries keeps entries most recent first and m_index maps each text to its list node, so a hit
 * costs one hash lookup and a splice to the front. The cache owns every layout and its own copy of
 * the font description.
 */
#include "platform/gdi/text_layout_cache.h"

#include <algorithm>

namespace platform::detail {

// Capacity is raised to at least 1, so a miss always finds either a free slot or an entry to
// evict.
TextLayoutCache::TextLayoutCache(PangoContext* context, const PangoFontDescription* description, std::size_t capacity)
    : m_context(context), m_description(pango_font_description_copy(description)), m_capacity(std::max<std::size_t>(capacity, 1))
{
}

TextLayoutCache::~TextLayoutCache()
{
    for (Entry& entry : m_entries) {
        g_object_unref(entry.layout);
    }
    pango_font_description_free(m_description);
}

PangoLayout* TextLayoutCache::CreateLayout() const
{
    PangoLayout* layout = pango_layout_new(m_context);
    pango_layout_set_font_description(layout, m_description);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    return layout;
}

PangoLayout* TextLayoutCache::Get(std::string_view text)
{
    if (auto found = m_index.find(text); found != m_index.end()) {
        m_entries.splice(m_entries.begin(), m_entries, found->second);
        return found->second->layout;
    }
    PangoLayout* layout = nullptr;
    if (m_entries.size() >= m_capacity) {
        // Reuse the least recently used layout rather than making a new one.
        m_index.erase(m_entries.back().text);
        layout = m_entries.back().layout;
        // Popping destroys the string that the erased index key viewed, which is why the erase
        // comes first.
        m_entries.pop_back();
    } else {
        layout = CreateLayout();
    }
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    m_entries.push_front(Entry{std::string(text), layout});
    // The key views the string inside the list node, and list nodes do not move, so the view stays
    // valid until that entry is popped.
    m_index.emplace(m_entries.front().text, m_entries.begin());
    return layout;
}

}  // namespace platform::detail
