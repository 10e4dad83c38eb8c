// The message queue: order, low-priority coalesced paint, what the auto-solver sees, and
// the main loop's translation and quit.
#include <gtest/gtest.h>

#include <vector>

#include "shell/play/message_queue.h"

namespace {

// Posts messages to a queue, runs it and checks what came out and in which order. The fixture's
// handler copies each message into handled, so the tests compare that list with what was posted.
// The tests of peeking and of re-entry use a queue or handler of their own. Sizes are checked
// before running, since merging happens when a message is posted.
Message key(char32_t c) {
    Message m = plainMessage(MessageKind::KeyDown);
    m.key = Key::Character;
    m.character = c;
    return m;
}

struct QueueFixture : ::testing::Test {
    MessageQueue queue;
    std::vector<Message> handled;
    void SetUp() override {
        queue.setHandler([this](const Message& m) { handled.push_back(m); });
    }
};

TEST_F(QueueFixture, PointerMovesInARowMergeIntoTheLatestButNeverAcrossOtherMessages) {
    auto move = [](int x) {
        Message m = plainMessage(MessageKind::PointerMove);
        m.x = x;
        return m;
    };
    queue.post(move(1));
    queue.post(move(2));
    queue.post(move(3));
    queue.post(plainMessage(MessageKind::LeftButtonUp));
    queue.post(move(4));
    // Moves 1, 2 and 3 collapse into one message carrying x = 3. The button release stands between
    // them and move 4, so three messages remain.
    EXPECT_EQ(queue.size(), 3);
    queue.runPending();
    ASSERT_EQ(handled.size(), 3u);
    EXPECT_EQ(handled[0].x, 3);
    EXPECT_EQ(handled[1].kind, MessageKind::LeftButtonUp);
    EXPECT_EQ(handled[2].x, 4);
}

TEST_F(QueueFixture, PaintWaitsForEveryOtherMessageAndIsPostedOnce) {
    queue.post(plainMessage(MessageKind::Paint));
    queue.post(commandMessage(200));
    queue.post(plainMessage(MessageKind::Paint));
    queue.post(commandMessage(201));
    // Four posts leave three messages: the second paint finds one already waiting. That paint
    // still runs last, although it was posted first.
    EXPECT_EQ(queue.size(), 3);

    queue.runPending();
    ASSERT_EQ(handled.size(), 3u);
    EXPECT_EQ(handled[0].command, 200);
    EXPECT_EQ(handled[1].command, 201);
    EXPECT_EQ(handled[2].kind, MessageKind::Paint);
    EXPECT_TRUE(queue.empty());
}

TEST_F(QueueFixture, InputStopsASolveAndLooksLeaveItQueued) {
    struct Case {
        Message message;
        bool interrupts;
    };
    Message down = plainMessage(MessageKind::LeftButtonDown);
    const std::vector<Case> cases = {
        {key('u'), true},
        {down, true},
        {plainMessage(MessageKind::RightButtonDown), true},
        {plainMessage(MessageKind::MiddleButtonDown), true},
        {plainMessage(MessageKind::Close), true},
        {plainMessage(MessageKind::LeftButtonUp), false},
        {plainMessage(MessageKind::MouseWheel), false},
        {plainMessage(MessageKind::Paint), false},
        {plainMessage(MessageKind::TimerTick), false},
        {commandMessage(102), false},
    };
    for (const Case& c : cases) {
        // A fresh queue for each case makes peek show exactly this message. Peeking must not
        // remove it, hence the size of 1 afterwards.
        MessageQueue q;
        EXPECT_EQ(q.peek(), nullptr);
        q.post(c.message);
        ASSERT_NE(q.peek(), nullptr);
        EXPECT_EQ(interruptsSolver(*q.peek()), c.interrupts) << static_cast<int>(c.message.kind);
        EXPECT_EQ(q.size(), 1);
    }
}

TEST_F(QueueFixture, QuitEndsTheLoopAndLeavesLaterMessagesUnhandled) {
    Message quit = plainMessage(MessageKind::Quit);
    quit.exitCode = 0;
    queue.post(commandMessage(200));
    queue.post(quit);
    queue.post(commandMessage(201));
    // An optional holding 0 is not an empty one, so a quit with exit code 0 still counts as a
    // quit. The handler sees only command 200, not the quit itself.
    EXPECT_EQ(queue.runPending(), std::optional<int>(0));
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(queue.quitCode(), std::optional<int>(0));
}

TEST_F(QueueFixture, TheLoopIsNeverReentered) {
    int depth = 0, deepest = 0;
    queue.setHandler([&](const Message& m) {
        ++depth;
        deepest = std::max(deepest, depth);
        handled.push_back(m);
        if (m.command == 1) {
            // Command 2 is posted while command 1 is still being handled. The nested run leaves it
            // queued and the outer loop handles it afterwards, so the depth stays at 1 and both
            // commands arrive in order.
            queue.post(commandMessage(2));
            queue.runPending();  // a handler that runs the loop again returns at once
        }
        --depth;
    });
    queue.post(commandMessage(1));
    queue.runPending();
    EXPECT_EQ(deepest, 1);
    ASSERT_EQ(handled.size(), 2u);
    EXPECT_EQ(handled[1].command, 2);
}

TEST_F(QueueFixture, EveryPostWakesTheToolkit) {
    int wakes = 0;
    queue.setPostedHook([&] { ++wakes; });
    queue.post(commandMessage(1));
    queue.post(plainMessage(MessageKind::Paint));
    queue.post(plainMessage(MessageKind::Paint));  // coalesced: nothing new to run
    EXPECT_EQ(wakes, 2);
}

}  // namespace
