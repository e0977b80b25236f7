/*
 * Keeps the program's dialog templates, strings and icons in three id-keyed maps inside one lazily
 * built table. The Add functions store, and a second Add with the same id replaces the first; the
 * Find and Load functions look up, answering null or empty text when the id is absent.
 */
#include "framework/resources.h"

#include <map>

namespace framework {
namespace {

// Resources are read-only data of the program once registered, as if linked into it.
struct ResourceTable {
    std::map<UINT, platform::DialogTemplate> dialogs;
    std::map<UINT, std::string> strings;
    std::map<UINT, HICON> icons;
};

ResourceTable& Table()
{
    // A function-local static is built on the first call, so registration from other static
    // initialisers still finds the table ready.
    static ResourceTable table;
    return table;
}

}  // namespace

void AddDialogResource(UINT id, platform::DialogTemplate dialogTemplate)
{
    Table().dialogs[id] = std::move(dialogTemplate);
}

const platform::DialogTemplate* FindDialogResource(UINT id)
{
    const auto found = Table().dialogs.find(id);
    // Points into the map node. std::map keeps node addresses stable when other ids are added, and
    // a later Add for the same id replaces the value behind this pointer.
    return found != Table().dialogs.end() ? &found->second : nullptr;
}

void AddStringResource(UINT id, std::string text) { Table().strings[id] = std::move(text); }

std::string LoadStringResource(UINT id)
{
    const auto found = Table().strings.find(id);
    return found != Table().strings.end() ? found->second : std::string();
}

bool HasStringResource(UINT id) { return Table().strings.contains(id); }

void AddIconResource(UINT id, HICON icon) { Table().icons[id] = icon; }

HICON LoadIconResource(UINT id)
{
    const auto found = Table().icons.find(id);
    return found != Table().icons.end() ? found->second : nullptr;
}

}  // namespace framework
