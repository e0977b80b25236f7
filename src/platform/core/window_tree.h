// The windows of one desktop: handles, window classes, the parent/child/owner links, the
// top-level windows in creation order, and windows of other processes known by handle.
//
// A destroyed window leaves the tree at once (its handle stops resolving) but its object
// is kept in a graveyard until no window procedure is running, since a window may destroy
// itself from inside one of its own handlers.
#pragma once

#include "platform/core/window.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

struct CreateParams {
    DWORD exStyle = 0;
    std::string className;
    std::string text;
    DWORD style = 0;
    RECT rect;              // outer rectangle: parent client coordinates, or screen for a top level
    HWND parent = nullptr;  // none: a top-level window
    HWND owner = nullptr;   // for a top-level window: its owner (dialogs, popups)
    int controlId = 0;
    HFONT font = nullptr;
};

class WindowTree {
public:
    using WindowFactory = std::function<std::unique_ptr<Window>()>;

    // Class names compare ignoring case.
    void RegisterClass(const std::string& className, WindowFactory factory);
    [[nodiscard]] std::unique_ptr<Window> MakeWindowOfClass(const std::string& className) const;

    // Links a new window into the tree under params.parent (or as a top level owned by
    // params.owner) and gives it its handle, style, text, font and rectangle. The visible
    // style is left to showing. None when the parent does not exist.
    Window* Adopt(std::unique_ptr<Window> window, Desktop& desktop, const CreateParams& params);
    // Lets the window finish its own set-up once it has everything the tree and the desktop
    // give it, before WM_CREATE.
    static void FinishCreating(Window& window) { window.OnCreated(); }
    // Takes the window's last child out of the tree's links, or none.
    Window* DetachLastChild(Window& window);
    // Takes a window out of its parent's children or the top-level list.
    void Unlink(Window& window);
    // The window is gone: its handle stops resolving, its hook forgets it, and the object
    // waits in the graveyard.
    void Bury(Window& window);
    // Frees the buried windows; only when no window procedure is running.
    void SweepGraveyard() { m_graveyard.clear(); }

    [[nodiscard]] Window* FromHandle(HWND handle) const;
    [[nodiscard]] const std::vector<Window*>& TopLevels() const { return m_topLevels; }
    [[nodiscard]] Window* TopLevelOfSurface(SurfaceId surface) const;
    [[nodiscard]] std::vector<HWND> OwnedBy(const Window& owner) const;
    [[nodiscard]] HWND FindTopLevelByTitle(const std::string& title) const;
    // The window that stands for `owner` to the user: a visible, enabled top-level window it
    // owns (followed down to the last such, the innermost open modal dialog), else `owner`.
    [[nodiscard]] HWND LastActivePopup(HWND owner) const;

    // A window of another process stands in the tree as a handle without an object.
    HWND HandleOfForeign(ForeignWindow foreign);
    [[nodiscard]] std::optional<ForeignWindow> ForeignFromHandle(HWND handle) const;

private:
    HWND NewHandle();

    std::uintptr_t m_nextHandle = 0x100;
    std::map<std::string, WindowFactory> m_classes;
    std::unordered_map<std::uintptr_t, std::unique_ptr<Window>> m_windows;
    std::unordered_map<std::uintptr_t, ForeignWindow> m_foreign;
    std::vector<Window*> m_topLevels;  // creation order
    std::vector<std::unique_ptr<Window>> m_graveyard;
};

}  // namespace platform
