// Recently laid-out lines of text of one font (internal to the drawing layer).
//
// A list repaints the same cell texts over and over, and each is both measured and drawn;
// shaping is the expensive step, so the shaped layouts of the most recent texts are kept.
#pragma once

#include <pango/pango.h>

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform::detail {

class TextLayoutCache {
public:
    static constexpr std::size_t kDefaultCapacity = 512;

    TextLayoutCache(PangoContext* context, const PangoFontDescription* description,
                    std::size_t capacity = kDefaultCapacity);
    ~TextLayoutCache();
    TextLayoutCache(const TextLayoutCache&) = delete;
    TextLayoutCache& operator=(const TextLayoutCache&) = delete;

    // A single-line layout of `text` (valid UTF-8). It stays valid until the next call.
    PangoLayout* Get(std::string_view text);

    [[nodiscard]] std::size_t Size() const { return m_entries.size(); }

private:
    struct Entry {
        std::string text;
        PangoLayout* layout = nullptr;
    };

    PangoLayout* CreateLayout() const;

    PangoContext* m_context;
    PangoFontDescription* m_description;
    std::size_t m_capacity;
    std::list<Entry> m_entries;  // most recently used first
    std::unordered_map<std::string_view, std::list<Entry>::iterator> m_index;  // keys view the entries' text
};

}  // namespace platform::detail
