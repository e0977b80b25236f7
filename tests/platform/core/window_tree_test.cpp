/*
 * Tests WindowTree on its own: a class registry, adoption with parent and owner links, burying
 * windows with destruction put off until a sweep, and handles for foreign windows. The headless
 * desktop is only passed to Adopt; the windows belong to the fixture's own tree.
 */
#include "platform/core/window_tree.h"

#include "platform/gdi/bitmap.h"
#include "support/headless_desktop.h"

#include <gtest/gtest.h>

namespace {

using platform::CreateParams;
using platform::Window;
using platform::WindowTree;

// Counts its own destruction and what its hook was told.
class Tracked : public Window {
public:
    explicit Tracked(int* destroyed) : m_destroyed(destroyed) {}
    // Counts destructions through a shared counter.
    ~Tracked() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

// Passes every message straight to the window and counts WindowDestroyed calls.
struct ForgettingHook final : platform::MessageHook {
    int forgotten = 0;
    LRESULT HookedWindowProc(Window& window, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        return window.CallWindowProc(message, wParam, lParam);
    }
    void WindowDestroyed(Window&) override { ++forgotten; }
};

struct WindowTreeTest : ::testing::Test {
    test_support::HeadlessDesktop headless;  // a desktop for the windows to belong to
    WindowTree tree;

    // Adopts with a fixed rectangle and a visible child style; a null result means adoption
    // failed.
    Window* Adopt(std::unique_ptr<Window> window, HWND parent = nullptr, HWND owner = nullptr)
    {
        CreateParams params;
        params.parent = parent;
        params.owner = owner;
        params.style = WS_VISIBLE | WS_CHILD;
        params.rect = {1, 2, 30, 40};
        return tree.Adopt(std::move(window), headless.desktop, params);
    }
};

TEST_F(WindowTreeTest, ClassesAreFoundIgnoringCase)
{
    tree.RegisterClass("Button", [] { return std::make_unique<Window>(); });
    EXPECT_NE(tree.MakeWindowOfClass("BUTTON"), nullptr);
    EXPECT_NE(tree.MakeWindowOfClass("button"), nullptr);
    EXPECT_EQ(tree.MakeWindowOfClass("Buttons"), nullptr);
}

TEST_F(WindowTreeTest, AdoptionLinksParentsOwnersAndTopLevels)
{
    Window* top = Adopt(std::make_unique<Window>());
    ASSERT_NE(top, nullptr);
    Window* dialog = Adopt(std::make_unique<Window>(), nullptr, top->Handle());
    Window* child = Adopt(std::make_unique<Window>(), top->Handle());
    ASSERT_NE(child, nullptr);
    // A handle the tree never issued is refused as parent.
    EXPECT_EQ(Adopt(std::make_unique<Window>(), reinterpret_cast<HWND>(0x4)), nullptr) << "no such parent";

    // A window with no parent is a top-level even when it has an owner.
    EXPECT_EQ(tree.TopLevels(), (std::vector<Window*>{top, dialog}));
    EXPECT_EQ(dialog->Owner(), top);
    EXPECT_EQ(child->Parent(), top);
    EXPECT_EQ(child->Owner(), nullptr) << "a child has a parent, not an owner";
    EXPECT_EQ(top->Children(), (std::vector<Window*>{child}));
    EXPECT_EQ(tree.OwnedBy(*top), (std::vector<HWND>{dialog->Handle()}));
    EXPECT_FALSE(child->IsVisible()) << "showing sets the visible style, not adoption";
    EXPECT_EQ(child->WindowRect(), (RECT{1, 2, 30, 40}));
    EXPECT_NE(top->Handle(), child->Handle());
}

TEST_F(WindowTreeTest, ABuriedWindowStopsResolvingButLivesUntilTheSweep)
{
    int destroyed = 0;
    ForgettingHook hook;
    Window* top = Adopt(std::make_unique<Tracked>(&destroyed));
    Window* child = Adopt(std::make_unique<Tracked>(&destroyed), top->Handle());
    child->SetHook(&hook);
    const HWND childHandle = child->Handle();

    // DetachLastChild returns the child it removes; with no children left it returns null.
    EXPECT_EQ(tree.DetachLastChild(*top), child);
    EXPECT_EQ(tree.DetachLastChild(*top), nullptr);
    // Burying stops the handle resolving, tells the hook and clears it, but keeps the object
    // alive.
    tree.Bury(*child);
    EXPECT_EQ(tree.FromHandle(childHandle), nullptr);
    EXPECT_EQ(hook.forgotten, 1);
    EXPECT_EQ(child->Hook(), nullptr);
    EXPECT_EQ(destroyed, 0) << "a handler of the window may still be running";
    // The bitmap lets the test check that burying a top-level frees its pixels at once.
    top->TopLevelData().pixels = std::make_unique<platform::Bitmap>(300, 200);
    // Unlinking removes top from the top-level list before it is buried.
    tree.Unlink(*top);
    tree.Bury(*top);
    EXPECT_TRUE(tree.TopLevels().empty());
    EXPECT_EQ(top->Pixels()->Width(), 0) << "its pixels are given back at once";
    // The sweep destroys both buried windows.
    tree.SweepGraveyard();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(WindowTreeTest, AForeignWindowKeepsOneHandle)
{
    // The same foreign id always maps to the same handle, a different id to another handle, and
    // the handle maps back to its foreign window.
    const HWND first = tree.HandleOfForeign(platform::ForeignWindow{7});
    EXPECT_EQ(tree.HandleOfForeign(platform::ForeignWindow{7}), first);
    EXPECT_NE(tree.HandleOfForeign(platform::ForeignWindow{8}), first);
    EXPECT_EQ(tree.ForeignFromHandle(first), platform::ForeignWindow{7});
    EXPECT_EQ(tree.FromHandle(first), nullptr) << "a foreign window has no object here";
}

}  // namespace
