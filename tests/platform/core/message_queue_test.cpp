/*
 * Tests MessageQueue: posted messages, keys with their surface, and mouse events come out in a
 * single first-in first-out order, and a quit request is a separate flag carrying a code.
 */
#include "platform/core/message_queue.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageQueue;

TEST(MessageQueue, PostedMessagesKeysAndMouseInputComeOutInTheOrderTheyWentIn)
{
    MessageQueue queue;
    EXPECT_FALSE(queue.Take());
    queue.Post(MSG{nullptr, WM_USER, 1, 0, 0});
    // PostKey stores surface 7 with the key; plain posts carry kNoSurface.
    queue.PostKey(MSG{nullptr, WM_KEYDOWN, 'A', 1, 0}, 7);
    platform::MouseEvent click;
    click.action = platform::MouseAction::Down;
    // A mouse event is queued as a MouseEvent, not a MSG, and comes back in the taken entry's
    // mouse field.
    queue.PostMouse(click);
    queue.Post(MSG{nullptr, WM_USER, 2, 0, 0});

    const auto first = queue.Take();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->message.wParam, 1U);
    EXPECT_EQ(first->keySurface, platform::kNoSurface);
    const auto key = queue.Take();
    EXPECT_EQ(key->keySurface, 7U);
    EXPECT_EQ(key->message.message, static_cast<UINT>(WM_KEYDOWN));
    const auto mouse = queue.Take();
    ASSERT_TRUE(mouse->mouse);
    EXPECT_EQ(mouse->mouse->action, platform::MouseAction::Down);
    EXPECT_EQ(queue.Take()->message.wParam, 2U);
    EXPECT_FALSE(queue.Take());
}

TEST(MessageQueue, AQuitStaysRequestedWithTheLastCode)
{
    MessageQueue queue;
    EXPECT_FALSE(queue.QuitRequested());
    queue.RequestQuit(3);
    // A later request overwrites the code: 3 and then 0 leave 0.
    queue.RequestQuit(0);
    EXPECT_TRUE(queue.QuitRequested());
    EXPECT_EQ(queue.QuitCode(), 0);
    queue.Post(MSG{nullptr, WM_USER, 0, 0, 0});
    EXPECT_TRUE(queue.Take());
    EXPECT_TRUE(queue.QuitRequested()) << "taking messages does not clear it";
}

}  // namespace
