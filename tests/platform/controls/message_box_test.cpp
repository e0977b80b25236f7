/*
 * Tests the modal message box against a headless desktop. Each test queues scripted steps on the
 * host, then calls MessageBoxA, which blocks in its own loop; the loop runs those steps in order
 * while the box is open. Steps press keys, click buttons or inject window-manager requests, and
 * they record state for the checks that follow the returned answer. The fixture's owner window,
 * which records its messages, is the box's parent in every test. Queued steps must be used up by
 * the box they were written for, or they leak into the next call.
 */
#include "button_test_support.h"

#include "platform/controls/message_box.h"
#include "platform/controls/menu.h"
#include "platform/protocol/static_protocol.h"
#include "platform/base/virtual_keys.h"
#include "platform/gdi/font.h"

#include <gtest/gtest.h>

namespace {

// One scripted input: a key, a key with Alt held, a click on the control with that id, or a close
// request from the window manager.
struct Action {
    enum class Kind { Key, AltKey, Click, CloseBox };
    Kind kind = Kind::Key;
    // The virtual key for the key kinds and the control id for Click. CloseBox ignores it.
    UINT value = 0;
};

Action Key(UINT key) { return {Action::Kind::Key, key}; }
Action AltKey(UINT key) { return {Action::Kind::AltKey, key}; }
Action Click(int id) { return {Action::Kind::Click, static_cast<UINT>(id)}; }
Action CloseBox() { return {Action::Kind::CloseBox, 0}; }

struct MessageBoxTest : ::testing::Test {
    test_support::HeadlessDesktop headless;
    HWND owner = nullptr;
    button_tests::RecordingWindow* ownerWindow = nullptr;

    void SetUp() override { ownerWindow = button_tests::CreateOwner(headless, &owner); }

    [[nodiscard]] HWND Box(const char* caption) { return headless.desktop.FindWindowByTitle(caption); }

    // Queues one action for the box with this caption. The action runs later, inside the box's
    // loop, so the box is looked up only then. The step fails if no window has the caption at that
    // point.
    void Script(const char* caption, Action action)
    {
        headless.host.Script([this, caption, action] {
            const HWND box = Box(caption);
            ASSERT_NE(box, nullptr);
            switch (action.kind) {
            case Action::Kind::Key:
                headless.host.PressKey(action.value);
                break;
            case Action::Kind::AltKey:
                // VK_MENU is the Alt key, held while the key is pressed.
                headless.host.PressKey(action.value, {VK_MENU});
                break;
            case Action::Kind::Click:
                // The id is looked up as a child of the box, so Click(IDYES) presses the box's Yes
                // button.
                headless.ClickControl(GetDlgItem(box, static_cast<int>(action.value)));
                break;
            case Action::Kind::CloseBox:
                // Sent to the box's host surface, as if its title-bar close box were used.
                headless.host.Inject(platform::SystemCommandEvent{headless.SurfaceOf(box), platform::WindowManagerRequest::Close});
                break;
            }
        });
    }

    // The box's children of one class, in creation order.
    std::vector<platform::Window*> Children(HWND box, const char* className)
    {
        std::vector<platform::Window*> found;
        // Children() is walked in its own order, and the class name must match exactly.
        for (platform::Window* child : headless.desktop.FromHandle(box)->Children()) {
            if (std::string_view(child->ClassName()) == className) {
                found.push_back(child);
            }
        }
        return found;
    }
};

// Each case queues all its actions before the call that opens the box. The box keeps running steps
// until one of them answers it.
TEST_F(MessageBoxTest, AnswersComeFromClicksKeysAndTheCloseBoxAsTheTypeAllows)
{
    struct Case {
        UINT type;
        std::vector<Action> actions;
        int expected;
    };
    // In MB_YESNO, Escape and the close box both go unanswered, because the box has no Cancel. So
    // only the trailing 'N' ends that case. In MB_OK both of them answer IDOK.
    const Case cases[] = {
        {MB_YESNO, {Click(IDYES)}, IDYES},
        {MB_YESNO, {Click(IDNO)}, IDNO},
        {MB_YESNO, {Key('Y')}, IDYES},
        {MB_YESNO, {AltKey('N')}, IDNO},
        {MB_YESNO, {Key(VK_RETURN)}, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, {Key(VK_RETURN)}, IDNO},
        {MB_YESNO, {Key(VK_TAB), Key(VK_RETURN)}, IDNO},
        {MB_YESNO, {Key(VK_ESCAPE), CloseBox(), Key('N')}, IDNO},
        {MB_YESNOCANCEL, {Key(VK_ESCAPE)}, IDCANCEL},
        {MB_OKCANCEL, {CloseBox()}, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON2, {Key(VK_RETURN)}, IDCANCEL},
        {MB_OK, {Key(VK_ESCAPE)}, IDOK},
        {MB_OK, {CloseBox()}, IDOK},
        {MB_OK, {Key(VK_SPACE)}, IDOK},
    };
    for (const Case& test : cases) {
        for (const Action& action : test.actions) {
            Script("Question", action);
        }
        // The expected answer alone cannot show whether an early action answered the box and left
        // later steps queued. The two checks that follow cover that.
        EXPECT_EQ(MessageBoxA(owner, "Delete it?", "Question", test.type), test.expected)
            << "type " << test.type << " after " << test.actions.size() << " actions";
        // Zero pending steps proves that every action in the case was taken by this box, with none
        // left for the next case.
        EXPECT_EQ(headless.host.PendingSteps(), 0U);
        // The box is gone once MessageBoxA returns.
        EXPECT_EQ(Box("Question"), nullptr);
    }
}

TEST_F(MessageBoxTest, IsRecordedDisablesItsOwnerAndDoesNotBeep)
{
    bool ownerDisabled = false;
    bool titled = false;
    // This step runs while the box is open. That is the only time the owner's disabled state and
    // the title can be seen.
    headless.host.Script([&] {
        ownerDisabled = !IsWindowEnabled(owner);
        titled = headless.screen.FindSurfaceByTitle("Error") != nullptr;
        headless.host.PressKey(VK_RETURN);
    });
    // A null caption is passed on purpose, to get the default title.
    EXPECT_EQ(MessageBoxA(owner, "It failed.", nullptr, MB_OK | MB_ICONEXCLAMATION), IDOK);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(titled) << "a box without a caption is titled Error";
    EXPECT_TRUE(IsWindowEnabled(owner));
    // After the box closes, activation returns to the owner.
    EXPECT_EQ(GetActiveWindow(), owner);
    // The host records each box shown, with its caption after the default is applied, its text and
    // its type unchanged.
    ASSERT_EQ(headless.host.MessageBoxes().size(), 1U);
    const platform::ShownMessageBox& shown = headless.host.MessageBoxes()[0];
    EXPECT_EQ(shown.caption, "Error");
    EXPECT_EQ(shown.text, "It failed.");
    EXPECT_EQ(shown.type, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(headless.host.BeepCount(), 0);
}

TEST_F(MessageBoxTest, LongTextWrapsAndTheButtonsAreCentredBelowIt)
{
    const std::string text(
        "The target of this hotkey could not be started because the file it names does not exist any more "
        "or has been moved to another folder on this computer.");
    RECT textRect{};
    RECT iconRect{};
    RECT client{};
    RECT outer{};
    std::vector<RECT> buttons;
    HICON icon = nullptr;
    // The layout is captured from inside the box's loop; after the return, the box and its
    // controls no longer exist.
    headless.host.Script([&] {
        const HWND box = Box("Execute Error");
        GetClientRect(box, &client);
        GetWindowRect(box, &outer);
        const auto statics = Children(box, "Static");
        // Exactly two statics are expected: the icon first and the text second, in creation order.
        ASSERT_EQ(statics.size(), 2U);
        iconRect = statics[0]->WindowRect();
        icon = reinterpret_cast<HICON>(SendMessageA(statics[0]->Handle(), STM_GETICON, 0, 0));
        textRect = statics[1]->WindowRect();
        for (platform::Window* button : Children(box, "Button")) {
            buttons.push_back(button->WindowRect());
        }
        headless.host.PressKey(VK_RETURN);
    });
    MessageBoxA(owner, text.c_str(), "Execute Error", MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_NE(icon, nullptr);
    // The icon static is 32 pixels wide, and the text begins at or right of its right edge.
    EXPECT_EQ(iconRect.Width(), 32);
    EXPECT_GE(textRect.left, iconRect.right);
    // The text is at most 420 pixels wide. With that cap, this text must take at least two lines
    // of the default GUI font.
    EXPECT_LE(textRect.Width(), 420);
    EXPECT_GE(textRect.Height(), 2 * platform::DefaultGuiFont()->LineHeight()) << "the text wraps";
    ASSERT_EQ(buttons.size(), 3U);
    EXPECT_GE(buttons[0].top, textRect.bottom);
    EXPECT_EQ(buttons[0].top, buttons[2].top);
    // The buttons are centred: the gap left of the first one matches the gap right of the last
    // one, within a pixel of rounding.
    EXPECT_NEAR(buttons[0].left, client.right - buttons[2].right, 1);
    EXPECT_LE(buttons[2].bottom, client.bottom);
    // The screen is 1024 pixels wide, so equal margins on both sides mean the box is centred
    // horizontally.
    EXPECT_NEAR(outer.left, 1024 - outer.right, 1) << "centred on the screen";
}

TEST_F(MessageBoxTest, ABoxInsideABoxReturnsToTheOuterOne)
{
    int inner = 0;
    // WM_USER is the signal for the owner to open the inner box from inside its own window
    // procedure. Returning true marks the message handled.
    ownerWindow->log.onMessage = [&](UINT message, WPARAM, LPARAM) {
        if (message == WM_USER) {
            inner = MessageBoxA(owner, "Inner question", "Inner", MB_YESNO);
            return true;
        }
        return false;
    };
    // Steps run in queue order. The post is handled by the outer box's loop, which opens the inner
    // box. Its 'N' step is then used by the inner box, and the third step sees the outer box
    // again.
    headless.host.Script([&] { PostMessageA(owner, WM_USER, 0, 0); });
    Script("Inner", Key('N'));
    bool outerActive = false;
    headless.host.Script([&] {
        // This holds only if the inner box is destroyed and the outer one is active once more.
        outerActive = GetActiveWindow() == Box("Outer") && Box("Inner") == nullptr;
        headless.host.PressKey('Y');
    });
    EXPECT_EQ(MessageBoxA(owner, "Outer question", "Outer", MB_YESNO), IDYES);
    EXPECT_EQ(inner, IDNO);
    EXPECT_TRUE(outerActive);
    // The owner is disabled by both boxes, yet it is enabled again once both have closed.
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(MessageBoxTest, HotkeysReachTheOwnerWhileTheBoxIsOpen)
{
    ASSERT_TRUE(RegisterHotKey(owner, 3, MOD_ALT, VK_F2));
    std::size_t hotkeys = 0;
    // The hotkey press runs in one step and the check in the next, so the posted WM_HOTKEY has
    // been handled by the open box's loop in between.
    headless.host.Script([&] { headless.screen.PressHotkey(MOD_ALT, VK_F2); });
    headless.host.Script([&] {
        hotkeys = ownerWindow->log.Of(WM_HOTKEY).size();
        headless.host.PressKey(VK_RETURN);
    });
    EXPECT_EQ(MessageBoxA(owner, "Waiting", "Wait", MB_OK), IDOK);
    EXPECT_EQ(hotkeys, 1U);
}

TEST_F(MessageBoxTest, OnceTheSessionEndsNoBoxWaitsAndItsTextGoesToStandardError)
{
    // The owner refuses to end when asked; a lost display does not ask.
    for (const bool displayLost : {false, true}) {
        // The shared fixture is reused, so the second pass starts with whatever the first pass
        // left on the host.
        SCOPED_TRACE(displayLost ? "display lost" : "end refused");
        int late = -1;
        // The owner's handler opens the late box while handling WM_ENDSESSION, which is the case
        // under test.
        ownerWindow->log.onMessage = [&](UINT message, WPARAM, LPARAM) {
            if (message == WM_QUERYENDSESSION) {
                return true;  // answers 0
            }
            if (message == WM_ENDSESSION) {
                late = MessageBoxA(owner, "Cannot save", "Late", MB_OK);
                return true;
            }
            return false;
        };
        // The end-session event reaches the owner while the "Early" box is waiting.
        headless.host.Script([&] { headless.host.Inject(platform::EndSessionEvent{.displayLost = displayLost}); });
        if (!displayLost) {
            // Refused: the box waits on, for its answer.
            headless.host.Script([&] { headless.host.PressKey(VK_RETURN); });
        }
        testing::internal::CaptureStderr();
        // Stderr is captured around the blocking call, because the late box writes inside it. The
        // early box is answered IDOK by the scripted Return when the end is refused, and ends with
        // IDCANCEL when the display is lost.
        EXPECT_EQ(MessageBoxA(owner, "Open at the end", "Early", MB_OK), displayLost ? IDCANCEL : IDOK);
        const std::string errors = testing::internal::GetCapturedStderr();
        if (displayLost) {
            EXPECT_EQ(late, 0) << "the late box returned at once, unanswered";
            // The late box's text goes to stderr as "caption: text" plus a newline. The last shown
            // box is still "Early", so the late box is not added to the shown list.
            EXPECT_EQ(errors, "Late: Cannot save\n");
            EXPECT_EQ(headless.host.MessageBoxes().back().caption, "Early");
            EXPECT_TRUE(headless.desktop.Queue().QuitRequested());
        } else {
            // When the end is refused, WM_ENDSESSION never arrives, so the late box is never
            // opened.
            EXPECT_EQ(late, -1);
            EXPECT_FALSE(headless.desktop.Queue().QuitRequested());
        }
    }
}

TEST_F(MessageBoxTest, AYesNoBoxGraysItsCloseItem)
{
    UINT closeState = 0;
    headless.host.Script([&] {
        // A yes/no box has no Cancel, so its system menu's close item is grayed while it is open.
        closeState = GetMenuState(GetSystemMenu(Box("Question"), FALSE), SC_CLOSE, MF_BYCOMMAND);
        headless.host.PressKey('Y');
    });
    MessageBoxA(owner, "Sure?", "Question", MB_YESNO);
    EXPECT_NE(closeState & MF_GRAYED, 0U);
}

}  // namespace
