/*
 * Table test of KeyTranslator, which turns host key events into keyboard messages with lParam
 * flags, plus character messages, without addressing any window. Each case gets a new translator
 * and feeds it the before events to set up modifier state. It then translates one event at time 42
 * and compares every message produced. A repeat count of 1 sits in the low bits of each expected
 * lParam.
 */
#include "platform/core/key_translator.h"

#include "platform/base/virtual_keys.h"
#include "platform/core/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::KeyEvent;
using platform::KeyTranslator;

// These bits follow the Win32 keystroke lParam layout, whose low 16 bits hold the repeat count.
constexpr LPARAM kExtended = LPARAM{1} << 24;
constexpr LPARAM kAlt = LPARAM{1} << 29;
constexpr LPARAM kWasDown = LPARAM{1} << 30;
constexpr LPARAM kReleased = LPARAM{1} << 31;

KeyEvent Down(UINT key, std::string text = {}) { return KeyEvent{1, true, false, key, false, std::move(text)}; }
KeyEvent Up(UINT key) { return KeyEvent{1, false, false, key, false, {}}; }

struct Expected {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct Case {
    const char* name;
    std::vector<KeyEvent> before;  // keys pressed or released first
    KeyEvent event;
    std::vector<Expected> messages;
};

TEST(KeyTranslator, KeysBecomeTheirMessagesWithFlagsAndCharacters)
{
    // Built before the table because their flags are set after construction.
    KeyEvent repeat = Down('A', "a");
    repeat.repeat = true;
    KeyEvent arrow = Down(VK_LEFT);
    arrow.extended = true;
    // Rows show that Alt turns keys into system keys without characters, that Ctrl+Alt does not,
    // that F10 is a system key without the Alt bit, that right Alt is reported as VK_MENU, and
    // that two-character text gives one WM_CHAR for each character.
    const Case cases[] = {
        {"a plain letter types its character", {}, Down('A', "a"), {{WM_KEYDOWN, 'A', 1}, {WM_CHAR, 'a', 1}}},
        {"a release", {}, Up('A'), {{WM_KEYUP, 'A', 1 | kWasDown | kReleased}}},
        {"auto-repeat says the key was down", {}, repeat, {{WM_KEYDOWN, 'A', 1 | kWasDown}, {WM_CHAR, 'a', 1 | kWasDown}}},
        {"an extended key", {}, arrow, {{WM_KEYDOWN, VK_LEFT, 1 | kExtended}}},
        {"each character of the text", {}, Down('E', "é€"), {{WM_KEYDOWN, 'E', 1}, {WM_CHAR, 0xE9, 1}, {WM_CHAR, 0x20AC, 1}}},
        {"Alt makes system keys and no characters", {Down(VK_LMENU)}, Down('F', "f"), {{WM_SYSKEYDOWN, 'F', 1 | kAlt}}},
        {"Alt itself is a system key", {}, Down(VK_RMENU), {{WM_SYSKEYDOWN, VK_MENU, 1 | kAlt}}},
        {"F10 is a system key", {}, Down(VK_F10), {{WM_SYSKEYDOWN, VK_F10, 1}}},
        {"Ctrl+Alt is not a system key", {Down(VK_LCONTROL), Down(VK_LMENU)}, Down('N', "n"), {{WM_KEYDOWN, 'N', 1 | kAlt}}},
        {"Control types no characters", {Down(VK_RCONTROL)}, Down('C', "c"), {{WM_KEYDOWN, 'C', 1}}},
        {"a modifier stays down while its other side is", {Down(VK_LMENU), Down(VK_RMENU), Up(VK_LMENU)}, Down('G', "g"),
         {{WM_SYSKEYDOWN, 'G', 1 | kAlt}}},
        {"a released modifier no longer counts", {Down(VK_LMENU), Up(VK_LMENU)}, Down('G', "g"), {{WM_KEYDOWN, 'G', 1}, {WM_CHAR, 'g', 1}}},
        {"the generic modifier key counts on its own", {Down(VK_MENU)}, Down('H', "h"), {{WM_SYSKEYDOWN, 'H', 1 | kAlt}}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A new translator for each row keeps modifier state from leaking between rows.
        KeyTranslator translator;
        for (const KeyEvent& earlier : testCase.before) {
            // Messages from earlier events are thrown away; only their effect on modifier state
            // matters.
            translator.Translate(earlier, 0);
        }
        const std::vector<MSG> messages = translator.Translate(testCase.event, 42);
        ASSERT_EQ(messages.size(), testCase.messages.size());
        for (std::size_t index = 0; index < messages.size(); ++index) {
            EXPECT_EQ(messages[index].message, testCase.messages[index].message) << index;
            EXPECT_EQ(messages[index].wParam, testCase.messages[index].wParam) << index;
            EXPECT_EQ(messages[index].lParam, testCase.messages[index].lParam) << index;
            EXPECT_EQ(messages[index].time, 42U);
            EXPECT_EQ(messages[index].hwnd, nullptr);
        }
    }
}

}  // namespace
