// The message queue: order, low-priority coalesced paint, what the auto-solver sees, and
// the main loop's translation and quit.
#include <gtest/gtest.h>

#include <vector>

#include "shell/message_queue.h"

namespace {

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
    EXPECT_EQ(queue.size(), 3);

    queue.runPending();
    ASSERT_EQ(handled.size(), 3u);
    EXPECT_EQ(handled[0].command, 200);
    EXPECT_EQ(handled[1].command, 201);
    EXPECT_EQ(handled[2].kind, MessageKind::Paint);
    EXPECT_TRUE(queue.empty());
}

TEST_F(QueueFixture, SolverSeesInterruptsWithoutRemovingThem) {
    struct Case {
        Message message;
        PendingMessage seen;
    };
    Message down = plainMessage(MessageKind::LeftButtonDown);
    const std::vector<Case> cases = {
        {key('u'), PendingMessage::Interrupt},
        {down, PendingMessage::Interrupt},
        {plainMessage(MessageKind::RightButtonDown), PendingMessage::Interrupt},
        {plainMessage(MessageKind::MiddleButtonDown), PendingMessage::Interrupt},
        {plainMessage(MessageKind::Close), PendingMessage::Interrupt},
        {plainMessage(MessageKind::LeftButtonUp), PendingMessage::Other},
        {plainMessage(MessageKind::MouseWheel), PendingMessage::Other},
        {plainMessage(MessageKind::Paint), PendingMessage::Other},
        {commandMessage(102), PendingMessage::Other},
    };
    for (const Case& c : cases) {
        MessageQueue q;
        EXPECT_EQ(q.peekPending(), PendingMessage::None);
        q.post(c.message);
        EXPECT_EQ(q.peekPending(), c.seen) << static_cast<int>(c.message.kind);
        EXPECT_EQ(q.peekPending(), c.seen);
        EXPECT_EQ(q.size(), 1);
    }
}

TEST_F(QueueFixture, SolverDispatchSkipsAcceleratorTranslation) {
    int translated = 0;
    queue.setTranslator([&](const Message&) {
        ++translated;
        return std::optional<Message>(commandMessage(200));
    });
    queue.post(key('u'));
    queue.dispatchPending();
    EXPECT_EQ(translated, 0);
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].kind, MessageKind::KeyDown);

    queue.post(key('u'));
    queue.runPending();
    EXPECT_EQ(translated, 1);
    EXPECT_EQ(handled.back().kind, MessageKind::Command);
    EXPECT_EQ(handled.back().command, 200);
}

TEST_F(QueueFixture, TheSolverAsksTheToolkitForEventsBeforeLooking) {
    queue.setPendingEventsHook([this] { queue.post(key('x')); });
    EXPECT_EQ(queue.peekPending(), PendingMessage::Interrupt);
}

TEST_F(QueueFixture, QuitEndsTheLoopAndLeavesLaterMessagesUnhandled) {
    Message quit = plainMessage(MessageKind::Quit);
    quit.exitCode = 0;
    queue.post(commandMessage(200));
    queue.post(quit);
    queue.post(commandMessage(201));
    EXPECT_EQ(queue.runPending(), std::optional<int>(0));
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(queue.quitCode(), std::optional<int>(0));
}

TEST_F(QueueFixture, AQuitTakenByTheSolverIsNotLost) {
    queue.post(plainMessage(MessageKind::Quit));
    queue.dispatchPending();
    EXPECT_TRUE(handled.empty());
    EXPECT_EQ(queue.runPending(), std::optional<int>(0));
}

TEST_F(QueueFixture, TheLoopIsNeverReentered) {
    int depth = 0, deepest = 0;
    queue.setHandler([&](const Message& m) {
        ++depth;
        deepest = std::max(deepest, depth);
        handled.push_back(m);
        if (m.command == 1) {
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
