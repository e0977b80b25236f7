// Managing hotkeys through the real window with the keyboard alone: a hotkey added with
// Enter, a name, a pressed combination and a target runs when another program has the
// focus; deleted with the Delete key and Yes, its grab is released and the file forgets it.
#include "program_fixture.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <fstream>

namespace program_e2e {
namespace {

namespace fs = std::filesystem;

class ProgramListCommandsTest : public ProgramFixture {
protected:
    // Types printable ASCII text, with Shift where the keyboard needs it.
    void TypeText(const std::string& text)
    {
        for (const char character : text) {
            const auto keysym = static_cast<KeySym>(static_cast<unsigned char>(character));
            const KeyCode keycode = XKeysymToKeycode(m_client->XDisplay(), keysym);
            const bool shifted = XkbKeycodeToKeysym(m_client->XDisplay(), keycode, 0, 0) != keysym;
            if (shifted) {
                m_client->Key(XK_Shift_L, true);
            }
            m_client->PressKeycode(keycode, true);
            m_client->PressKeycode(keycode, false);
            if (shifted) {
                m_client->Key(XK_Shift_L, false);
            }
        }
    }
    fs::path Marker() const { return m_config.ConfigHome() / "marker.txt"; }
};

TEST_F(ProgramListCommandsTest, AHotkeyAddedByKeyboardRunsFromAnotherProgramAndDeletedLetsItsKeysGo)
{
    const fs::path target = m_config.ConfigHome() / "mark.sh";
    fs::create_directories(target.parent_path());
    std::ofstream(target) << "#!/bin/sh\necho ran >> '" << Marker().string() << "'\n";
    fs::permissions(target, fs::perms::owner_all);
    m_config.WriteHotkeyFile("");
    ProgramProcess* program = StartProgram();
    ASSERT_NE(program, nullptr);
    const Window main = WaitForMainWindow();
    ASSERT_NE(main, 0u);

    TapKey(XK_Return);
    ASSERT_TRUE(WaitForFocusedWindow("Add Hotkey"));
    TypeText("Marker");
    TapKey(XK_Tab);
    m_client->Chord({XK_Control_L, XK_Alt_L}, XK_k);
    TapKey(XK_Tab);
    TapKey(XK_Tab);
    TypeText(target.string());
    TapKey(XK_Return);
    ASSERT_TRUE(WaitUntil([&] { return m_view->WindowsTitled("Add Hotkey").empty(); }));
    ASSERT_TRUE(WaitUntil([&] { return GrabRefused(XK_k, ControlMask | Mod1Mask); })) << "the new hotkey is held";
    const std::string value = std::to_string((0x06 << 16) | 'K');
    EXPECT_TRUE(WaitUntil([&] {
        return SectionLines(test_support::ReadText(m_config.HotkeyFile()), "Hotkeys") ==
               std::vector<std::string>{"1=" + value};
    })) << test_support::ReadText(m_config.HotkeyFile());

    const Window other = m_view->ShowOtherWindow("Another program");
    ASSERT_TRUE(WaitForFocusedWindow("Another program"));
    m_client->Chord({XK_Control_L, XK_Alt_L}, XK_k);
    ASSERT_TRUE(WaitUntil([&] { return test_support::ReadText(Marker()) == "ran\n"; }));

    m_view->DestroyWindow(other);
    ASSERT_TRUE(WaitUntil([&] { return m_view->HasKeyboardFocus(main); }));
    m_client->Chord({XK_Shift_L}, XK_Tab);  // from "&Add..." back to the list
    TapKey(XK_Delete);
    ASSERT_TRUE(WaitForFocusedWindow("Delete Hotkey"));
    TapKey(XK_Return);  // Yes
    EXPECT_TRUE(WaitUntil([&] { return !GrabRefused(XK_k, ControlMask | Mod1Mask); })) << "the grab is released";
    EXPECT_TRUE(WaitUntil([&] {
        const std::string file = test_support::ReadText(m_config.HotkeyFile());
        return SectionLines(file, "Hotkeys").value_or(std::vector<std::string>{}).empty() &&
               !SectionLines(file, value).has_value();
    })) << test_support::ReadText(m_config.HotkeyFile());
    EXPECT_TRUE(program->Running());
}

}  // namespace
}  // namespace program_e2e
