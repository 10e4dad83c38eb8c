#pragma once
// The game's one-shot timer on a QTimer of Qt's event loop.
#include <QObject>
#include <QTimer>
#include <functional>

#include "platform/timer.h"

class QtTimer final : public Timer {
public:
    QtTimer() {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // Taken out first: the call usually starts the timer again.
            std::function<void()> due = std::move(due_);
            due_ = nullptr;
            if (due) due();
        });
    }
    void start(int ms, std::function<void()> due) override {
        due_ = std::move(due);
        timer_.start(ms);
    }
    void stop() override {
        timer_.stop();
        due_ = nullptr;
    }

private:
    QTimer timer_;
    std::function<void()> due_;
};
