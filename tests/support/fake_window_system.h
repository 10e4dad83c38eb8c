/*
 * Stands in for the game's window: requests are appended to lists, counted or kept as the last
 * value, while questions such as client size, focus and cursor position are answered from public
 * fields. A test sets those fields before it runs the code and reads the records afterwards. No
 * real window is touched, and no call depends on an earlier one having been made.
 */
#pragma once
// A window system that records what the game asks of it.
#include <map>
#include <optional>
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

    bool focused = true;
    int cursorX = -1, cursorY = -1;
    Canvas* canvas = nullptr;  // handed out by beginDrawing
    int drawingsBegun = 0, drawingsEnded = 0;
    Colour background = 0;
    // Tells a background that was never set from one set to 0, the starting value.
    int backgroundsSet = 0;
    std::vector<Renderer> renderersShown;
    int aboutBoxes = 0;

    void messageBox(const std::string& text, const std::string& caption, BoxIcon icon) override {
        boxes.push_back({text, caption, icon});
    }
    void setTitle(const std::string& title) override { titles.push_back(title); }
    void minimise() override { ++minimised; }
    void clientSize(int& width, int& height) override {
        width = clientWidth;
        height = clientHeight;
    }
    bool hasFocus() override { return focused; }
    void cursorPosition(int& x, int& y) override {
        x = cursorX;
        y = cursorY;
    }
    // Counts the call even while canvas is null, as it is until a test supplies one.
    Canvas* beginDrawing() override {
        ++drawingsBegun;
        return canvas;
    }
    void endDrawing() override { ++drawingsEnded; }
    void setBackground(Colour colour) override {
        background = colour;
        ++backgroundsSet;
    }
    void showRenderer(Renderer renderer) override { renderersShown.push_back(renderer); }
    void aboutBox() override { ++aboutBoxes; }
    std::map<int, bool> checked;  // the last check mark set for each command
    void setCommandChecked(int command, bool on) override { checked[command] = on; }
    std::string clipboard;
    int moveListChanges = 0, moveListToggles = 0;
    std::string clipboardText() override { return clipboard; }
    void setClipboardText(const std::string& text) override { clipboard = text; }
    void moveListChanged() override { ++moveListChanges; }
    void toggleMoveList() override { ++moveListToggles; }
    // The move entry line and the line box of Set up scramble.
    std::string moveEntry;
    std::vector<std::string> moveEntryResults;  // each result shown: empty for played moves
    int moveEntryOpenings = 0;
    std::optional<std::string> textAnswer;      // what askText answers (nothing: cancelled)
    std::vector<std::string> textQuestions;
    void openMoveEntry() override { ++moveEntryOpenings; }
    std::string moveEntryText() override { return moveEntry; }
    // An empty error stands for played moves and empties the entry line; after any other result
    // the typed text stays, so moveEntryText still returns it.
    void showMoveEntryResult(const std::string& error) override {
        moveEntryResults.push_back(error);
        if (error.empty()) moveEntry.clear();
    }
    // Keeps the caption and ignores the second argument. The answer is not used up: repeated
    // questions get the same one until the test changes textAnswer.
    std::optional<std::string> askText(const std::string& caption, const std::string&) override {
        textQuestions.push_back(caption);
        return textAnswer;
    }
};
