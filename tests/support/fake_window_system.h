#pragma once
// A window system that records what the game asks of it.
#include <string>
#include <vector>

#include "platform/window_system.h"

class FakeWindowSystem : public WindowSystem {
public:
    struct Box {
        std::string text, caption;
        BoxIcon icon;
    };
    std::vector<Box> boxes;
    std::vector<std::string> titles;
    int minimised = 0;
    int clientWidth = 400, clientHeight = 300;

    void messageBox(const std::string& text, const std::string& caption, BoxIcon icon) override {
        boxes.push_back({text, caption, icon});
    }
    void setTitle(const std::string& title) override { titles.push_back(title); }
    void minimise() override { ++minimised; }
    void clientSize(int& width, int& height) override {
        width = clientWidth;
        height = clientHeight;
    }
};
