// The host's surfaces by id and by X window.
#pragma once

#include "platform/host/x11/x11_surface.h"

#include <map>
#include <memory>

namespace platform::x11 {

class SurfaceTable {
public:
    SurfaceId Add(Connection& connection, const SurfaceOptions& options);
    void Remove(SurfaceId id);
    void Clear();

    [[nodiscard]] Surface* Find(SurfaceId id) const;
    [[nodiscard]] Surface* FindByWindow(Window window) const;

private:
    SurfaceId m_nextId = 1;
    std::map<SurfaceId, std::unique_ptr<Surface>> m_surfaces;
    std::map<Window, SurfaceId> m_byWindow;
};

}  // namespace platform::x11
