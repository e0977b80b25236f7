/*
 * Keeps every window object of one desktop in a map keyed by handle value, with child lists on the
 * windows themselves and a list of top levels in creation order. Adopt takes ownership of a new
 * window and links it in. Bury moves a window out of the map into the graveyard, where it stays
 * until SweepGraveyard. Window handles and foreign-window handles come from one counter, so the
 * two maps never share a key. FromHandle stops resolving a window as soon as its destruction
 * begins.
 */
#include "platform/core/window_tree.h"

#include "platform/base/case_folding.h"
#include "platform/gdi/bitmap.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

std::string LowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return FoldCase(c); });
    return text;
}

std::uintptr_t HandleValue(HWND handle) { return reinterpret_cast<std::uintptr_t>(handle); }

}  // namespace

void WindowTree::RegisterClass(const std::string& className, WindowFactory factory)
{
    // Registering the same name again, in any letter case, replaces the earlier factory.
    m_classes[LowerCase(className)] = std::move(factory);
}

std::unique_ptr<Window> WindowTree::MakeWindowOfClass(const std::string& className) const
{
    const auto found = m_classes.find(LowerCase(className));
    // The factory runs on each call, so every call yields a fresh window; an unknown class yields
    // nullptr.
    return found == m_classes.end() ? nullptr : found->second();
}

HWND WindowTree::NewHandle()
{
    // Steps of 4 from 0x100, so the first handle is 0x104 and the next 0x108; own windows and
    // foreign windows share this counter.
    m_nextHandle += 4;
    return reinterpret_cast<HWND>(m_nextHandle);
}

Window* WindowTree::Adopt(std::unique_ptr<Window> owned, Desktop& desktop, const CreateParams& params)
{
    Window* parent = params.parent != nullptr ? FromHandle(params.parent) : nullptr;
    // A parent handle that does not resolve (unknown, or its window being destroyed) rejects the
    // window, and the unique_ptr parameter deletes it on return before any handle is given.
    if (params.parent != nullptr && parent == nullptr) {
        return nullptr;
    }
    Window& window = *owned;
    const HWND handle = NewHandle();
    m_windows.emplace(HandleValue(handle), std::move(owned));
    window.m_desktop = &desktop;
    window.m_handle = handle;
    window.m_parent = parent;
    // Only a top-level window keeps an owner; a child's owner stays empty, and so does an owner
    // handle that does not resolve.
    window.m_owner = parent == nullptr ? FromHandle(params.owner) : nullptr;
    // WS_VISIBLE is taken off so the window starts hidden and only showing sets it.
    window.m_style = params.style & ~WS_VISIBLE;
    window.m_exStyle = params.exStyle;
    window.m_controlId = params.controlId;
    window.m_text = params.text;
    // A child without a font of its own takes the parent's font at creation; a top level without
    // one gets none.
    window.m_font = params.font != nullptr ? params.font : (parent != nullptr ? parent->m_font : nullptr);
    window.m_rect = params.rect;
    if (parent != nullptr) {
        parent->m_children.push_back(&window);
    } else {
        m_topLevels.push_back(&window);
    }
    return &window;
}

Window* WindowTree::DetachLastChild(Window& window)
{
    if (window.m_children.empty()) {
        return nullptr;
    }
    // Only the parent's list and the child's parent link change: the child stays in the handle map
    // and joins no top-level list.
    Window* child = window.m_children.back();
    window.m_children.pop_back();
    child->m_parent = nullptr;
    return child;
}

void WindowTree::Unlink(Window& window)
{
    // The list is picked by the current parent link, so a window whose link was cleared, as
    // DetachLastChild does, is looked for among the top levels.
    auto& list = window.m_parent != nullptr ? window.m_parent->m_children : m_topLevels;
    std::erase(list, &window);
}

void WindowTree::Bury(Window& window)
{
    // Set first so FromHandle already refuses the window while its hook runs below.
    window.m_destroying = true;
    // The object must wait, its pixels need not: a message box closed inside a long handler
    // (one per failed hotkey while the file loads) would keep them until that handler ends.
    if (window.m_topLevel.pixels) {
        window.m_topLevel.pixels->Resize(0, 0);
    }
    if (window.m_hook != nullptr) {
        // The hook is cleared before it is told, so the window no longer points at it during or
        // after WindowDestroyed.
        MessageHook* hook = window.m_hook;
        window.m_hook = nullptr;
        hook->WindowDestroyed(window);
    }
    auto found = m_windows.find(HandleValue(window.m_handle));
    if (found != m_windows.end()) {
        m_graveyard.push_back(std::move(found->second));
        m_windows.erase(found);
    }
}

Window* WindowTree::FromHandle(HWND handle) const
{
    const auto found = m_windows.find(HandleValue(handle));
    // A window still in the map but marked destroying resolves to nothing, the same as an unknown
    // handle.
    if (found == m_windows.end() || found->second->m_destroying) {
        return nullptr;
    }
    return found->second.get();
}

Window* WindowTree::TopLevelOfSurface(SurfaceId surface) const
{
    for (Window* top : m_topLevels) {
        if (top->Surface() == surface) {
            return top;
        }
    }
    return nullptr;
}

std::vector<HWND> WindowTree::OwnedBy(const Window& owner) const
{
    std::vector<HWND> owned;
    for (Window* top : m_topLevels) {
        if (top->m_owner == &owner) {
            owned.push_back(top->Handle());
        }
    }
    return owned;
}

HWND WindowTree::FindTopLevelByTitle(const std::string& title) const
{
    for (Window* top : m_topLevels) {
        // Exact, case-sensitive match; the first top level in creation order wins.
        if (top->m_text == title) {
            return top->Handle();
        }
    }
    return nullptr;
}

HWND WindowTree::HandleOfForeign(ForeignWindow foreign)
{
    // A linear search, so the same foreign window always maps back to the handle it was first
    // given.
    for (const auto& [value, known] : m_foreign) {
        if (known == foreign) {
            return reinterpret_cast<HWND>(value);
        }
    }
    const HWND handle = NewHandle();
    m_foreign.emplace(HandleValue(handle), foreign);
    return handle;
}

std::optional<ForeignWindow> WindowTree::ForeignFromHandle(HWND handle) const
{
    const auto found = m_foreign.find(HandleValue(handle));
    if (found == m_foreign.end()) {
        return std::nullopt;
    }
    return found->second;
}

HWND WindowTree::LastActivePopup(HWND owner) const
{
    const Window* current = FromHandle(owner);
    if (current == nullptr) {
        return nullptr;
    }
    // Each step goes one ownership level down, so this ends however the windows are owned.
    const std::vector<Window*> tops = TopLevels();
    for (std::size_t depth = 0; depth < tops.size(); ++depth) {
        const Window* next = nullptr;
        for (const Window* top : tops) {
            // When several owned windows qualify, the one created last is followed. Example: A
            // owns a visible, enabled B, and B owns C; from A the walk goes to B, then C, and
            // answers C, or B if C were disabled.
            if (top->Owner() == current && top->IsVisible() && top->IsEnabled()) {
                next = top;
            }
        }
        if (next == nullptr) {
            break;
        }
        current = next;
    }
    // When no owned window is visible and enabled, current is still the owner itself.
    return current->Handle();
}

}  // namespace platform
