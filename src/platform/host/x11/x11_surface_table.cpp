/*
 * Owns every Surface and indexes it twice: by id for the layer, and by X window for event
 * dispatch. Add and Remove keep both maps in step. Ids start at 1 and only grow, so a removed id
 * is not handed out again while the table lives.
 */
#include "platform/host/x11/x11_surface_table.h"

namespace platform::x11 {

SurfaceId SurfaceTable::Add(Connection& connection, const SurfaceOptions& options)
{
    const SurfaceId id = m_nextId++;
    // An owner id not in the table, including 0, which is never issued, gives no transient-for
    // window.
    const Surface* owner = Find(options.owner);
    auto surface = std::make_unique<Surface>(connection, id, options, owner != nullptr ? owner->XWindow() : 0);
    m_byWindow[surface->XWindow()] = id;
    m_surfaces[id] = std::move(surface);
    return id;
}

void SurfaceTable::Remove(SurfaceId id)
{
    const auto found = m_surfaces.find(id);
    if (found == m_surfaces.end()) {
        return;
    }
    // Out of the tables before the window goes, in case destroying it reports anything.
    std::unique_ptr<Surface> surface = std::move(found->second);
    m_surfaces.erase(found);
    m_byWindow.erase(surface->XWindow());
}

void SurfaceTable::Clear()
{
    // Moving the surfaces out empties the tables before any window is destroyed; the surfaces die
    // when this local goes out of scope.
    std::map<SurfaceId, std::unique_ptr<Surface>> surfaces = std::move(m_surfaces);
    m_surfaces.clear();
    m_byWindow.clear();
}

Surface* SurfaceTable::Find(SurfaceId id) const
{
    const auto found = m_surfaces.find(id);
    return found != m_surfaces.end() ? found->second.get() : nullptr;
}

Surface* SurfaceTable::FindByWindow(Window window) const
{
    const auto found = m_byWindow.find(window);
    // A window without an entry, such as a frame or another client's window, yields null.
    return found != m_byWindow.end() ? Find(found->second) : nullptr;
}

}  // namespace platform::x11
