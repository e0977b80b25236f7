// How a framework window routes a message: the most derived class's message-map entry, then
// its bases', then the window's own procedure; an owner-draw request the parent does not map
// goes back to the child control that sent it.
#include "framework/cwnd.h"

#include "platform/protocol/button_protocol.h"
#include "platform/protocol/static_protocol.h"
#include "support/headless_desktop.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Private messages from the WM_USER range, one for each routing case.
constexpr UINT kShared = WM_USER + 1;    // mapped by the base and the derived class
constexpr UINT kBaseOnly = WM_USER + 2;  // mapped by the base class only
constexpr UINT kUnmapped = WM_USER + 3;
constexpr int kButtonId = 7;

// Handlers return the distinct values 1, 2 and 3 and log their names in `calls`, so a test can
// tell from SendMessage's result and from the log which entry ran.
class BaseWindow : public CWnd {
public:
    std::vector<std::string> calls;

protected:
    LRESULT OnSharedInBase(WPARAM, LPARAM)
    {
        calls.emplace_back("base shared");
        return 1;
    }
    LRESULT OnBaseOnly(WPARAM, LPARAM)
    {
        calls.emplace_back("base only");
        return 2;
    }
    void OnButtonInBase() { calls.emplace_back("base button"); }

    DECLARE_MESSAGE_MAP()
};

// DerivedWindow's map overrides the kShared and kButtonId entries; kBaseOnly has only this entry.
BEGIN_MESSAGE_MAP(BaseWindow, CWnd)
    ON_MESSAGE(kShared, OnSharedInBase)
    ON_MESSAGE(kBaseOnly, OnBaseOnly)
    ON_COMMAND(kButtonId, OnButtonInBase)
END_MESSAGE_MAP()

class DerivedWindow : public BaseWindow {
protected:
    LRESULT OnSharedInDerived(WPARAM, LPARAM)
    {
        calls.emplace_back("derived shared");
        return 3;
    }
    void OnButtonInDerived() { calls.emplace_back("derived button"); }

    DECLARE_MESSAGE_MAP()
};

// Naming BaseWindow as the base is what lets a lookup fall through to the base entries for
// messages this map does not list.
BEGIN_MESSAGE_MAP(DerivedWindow, BaseWindow)
    ON_MESSAGE(kShared, OnSharedInDerived)
    ON_COMMAND(kButtonId, OnButtonInDerived)
END_MESSAGE_MAP()

// A parent that maps the owner-draw request itself, so its child is not asked.
class DrawingParent : public BaseWindow {
protected:
    LRESULT OnDrawItem(WPARAM, LPARAM)
    {
        calls.emplace_back("parent draws");
        return TRUE;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DrawingParent, BaseWindow)
    ON_MESSAGE(WM_DRAWITEM, OnDrawItem)
END_MESSAGE_MAP()

// A control that draws itself when its parent passes the request back.
class SelfDrawingControl : public CWnd {
public:
    std::vector<UINT> reflected;

protected:
    // Records each message the parent passes back and returns TRUE to claim it.
    BOOL OnChildNotify(UINT message, WPARAM, LPARAM, LRESULT*) override
    {
        reflected.push_back(message);
        return TRUE;
    }
};

class CWndRouting : public ::testing::Test {
protected:
    // The platform window under a framework object: it records what reaches its own procedure.
    test_support::RecordingWindow* CreateWindow(HWND parent = nullptr, int controlId = 0)
    {
        auto owned = std::make_unique<test_support::RecordingWindow>();
        test_support::RecordingWindow* window = owned.get();
        platform::CreateParams params;
        params.text = parent != nullptr ? "Control" : "Window";
        params.style = parent != nullptr ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_CAPTION | WS_VISIBLE;
        params.rect = parent != nullptr ? RECT{5, 5, 50, 25} : RECT{100, 100, 300, 200};
        params.parent = parent;
        params.controlId = controlId;
        headless.desktop.CreateWindowObject(std::move(owned), params);
        return window;
    }
    // True when the window's own procedure logged `message` at least once.
    static bool Reached(const test_support::RecordingWindow& window, UINT message)
    {
        return !window.log.Of(message).empty();
    }

    // The framework objects outlive the desktop, which tells them when their windows go.
    DerivedWindow derived;
    DrawingParent drawingParent;
    SelfDrawingControl control;
    SelfDrawingControl otherControl;
    // Declared after the framework objects, so it is destroyed before them.
    test_support::HeadlessDesktop headless;
};

TEST_F(CWndRouting, TheMostDerivedEntryWinsThenTheBasesThenTheWindowsOwnProcedure)
{
    test_support::RecordingWindow* window = CreateWindow();
    ASSERT_TRUE(derived.SubclassWindow(window->Handle()));

    // The result is 3, not 1, because the derived entry shadows the base one; kBaseOnly falls
    // through to the base handler, which returns 2.
    EXPECT_EQ(derived.SendMessage(kShared), 3);
    EXPECT_EQ(derived.SendMessage(kBaseOnly), 2);
    // A BN_CLICKED command from control kButtonId reaches only the derived command handler.
    derived.SendMessage(WM_COMMAND, MAKEWPARAM(kButtonId, BN_CLICKED), 0);
    EXPECT_EQ(derived.calls, (std::vector<std::string>{"derived shared", "base only", "derived button"}));
    EXPECT_FALSE(Reached(*window, kShared)) << "a mapped message stops at its handler";
    EXPECT_FALSE(Reached(*window, WM_COMMAND));

    // wParam 4 and lParam 5 must arrive unchanged at the platform window's procedure.
    derived.SendMessage(kUnmapped, 4, 5);
    ASSERT_TRUE(Reached(*window, kUnmapped)) << "an unmapped message goes to the window's own procedure";
    EXPECT_EQ(window->log.Of(kUnmapped).front().wParam, 4U);
    EXPECT_EQ(window->log.Of(kUnmapped).front().lParam, 5);
    // Setting the text has no map entry, so its default handling must still store the text that
    // GetWindowText reads back.
    derived.SetWindowText("Renamed");
    EXPECT_EQ(derived.GetWindowText(), "Renamed") << "the default handling of a system message still runs";
}

TEST_F(CWndRouting, AnOwnerDrawRequestTheParentDoesNotMapReachesTheChildControl)
{
    struct Case {
        const char* name;
        CWnd* parent;
        bool childAsked;
    };
    // `derived` has no WM_DRAWITEM entry, so the request is passed back to the child;
    // drawingParent handles it itself.
    const Case cases[] = {{"parent without an entry", &derived, true}, {"parent with an entry", &drawingParent, false}};
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        test_support::RecordingWindow* parentWindow = CreateWindow();
        ASSERT_TRUE(testCase.parent->SubclassWindow(parentWindow->Handle()));
        // Separate control objects keep the two cases' `reflected` lists apart.
        SelfDrawingControl& child = testCase.childAsked ? control : otherControl;
        test_support::RecordingWindow* childWindow = CreateWindow(parentWindow->Handle(), kButtonId);
        ASSERT_TRUE(child.SubclassWindow(childWindow->Handle()));

        DRAWITEMSTRUCT draw{};
        draw.CtlID = kButtonId;
        draw.hwndItem = child.m_hWnd;
        // The result is TRUE either way, from the parent's handler or from the child's
        // OnChildNotify.
        EXPECT_EQ(testCase.parent->SendMessage(WM_DRAWITEM, kButtonId, reinterpret_cast<LPARAM>(&draw)), TRUE);
        EXPECT_EQ(child.reflected, testCase.childAsked ? std::vector<UINT>{WM_DRAWITEM} : std::vector<UINT>{});
        EXPECT_FALSE(Reached(*parentWindow, WM_DRAWITEM)) << "a handled request stops there";
    }
    // Only the second case's parent drew, and it drew once.
    EXPECT_EQ(drawingParent.calls, std::vector<std::string>{"parent draws"});
}

}  // namespace
