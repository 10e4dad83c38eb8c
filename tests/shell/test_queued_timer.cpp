// The turn and frame timer run through the message queue: a due tick waits behind the
// messages posted before it, and a tick of a stopped or restarted timer runs nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/play/message_queue.h"
#include "shell/play/queued_timer.h"
#include "tests/support/fake_timer.h"

namespace {

struct QueuedTimerFixture : ::testing::Test {
    FakeTimer toolkit;
    MessageQueue queue;
    QueuedTimer timer{toolkit, queue};
    std::vector<std::string> log;

    void SetUp() override {
        queue.setHandler([this](const Message& m) {
            if (m.kind == MessageKind::TimerTick) timer.runDue(m.command);
            else log.push_back("message");
        });
    }
};

TEST_F(QueuedTimerFixture, ADueTickIsHandledAfterTheMessagesBeforeIt) {
    timer.start(40, [this] { log.push_back("tick"); });
    EXPECT_EQ(toolkit.started, std::vector<int>{40});
    queue.post(commandMessage(200));
    ASSERT_TRUE(toolkit.fire());
    EXPECT_TRUE(log.empty()) << "nothing runs inside the toolkit's timer";
    queue.runPending();
    EXPECT_EQ(log, (std::vector<std::string>{"message", "tick"}));
}

TEST_F(QueuedTimerFixture, ATickOfAForgottenStartRunsNothing) {
    struct Case {
        const char* what;
        bool restart;
    };
    for (const Case c : {Case{"stopped", false}, Case{"restarted", true}}) {
        log.clear();
        timer.start(10, [this] { log.push_back("old"); });
        FakeTimer::Call posted = toolkit.due;  // the toolkit's call, as if already due
        if (c.restart) timer.start(10, [this] { log.push_back("new"); });
        else timer.stop();
        posted();
        queue.runPending();
        EXPECT_TRUE(log.empty()) << c.what;
        if (c.restart) {
            ASSERT_TRUE(toolkit.fire());
            queue.runPending();
            EXPECT_EQ(log, std::vector<std::string>{"new"});
        }
    }
}

}  // namespace
