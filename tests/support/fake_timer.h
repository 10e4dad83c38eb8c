#pragma once
// A timer that is due only when the test says so: it keeps the waiting call and the
// milliseconds it was started with.
#include <functional>
#include <utility>
#include <vector>

#include "platform/timer.h"

class FakeTimer final : public Timer {
public:
    using Call = std::function<void()>;
    Call due;
    std::vector<int> started;  // the milliseconds of every start, in order

    void start(int ms, std::function<void()> call) override {
        started.push_back(ms);
        due = std::move(call);
    }
    void stop() override { due = nullptr; }
    bool pending() const { return static_cast<bool>(due); }
    // Runs the waiting call, if any; false when none was waiting.
    bool fire() {
        if (!due) return false;
        std::function<void()> call = std::exchange(due, {});
        call();
        return true;
    }
};
