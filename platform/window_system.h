#pragma once
#include <string>

// Icons of the modal message boxes.
enum class BoxIcon { None, Question, Exclamation, Information };

// What the game asks of the desktop's window system. The Qt implementation lives in
// platform/qt; tests use a fake that records what was asked.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // Modal message box on the main window with an OK button.
    virtual void messageBox(const std::string& text, const std::string& caption, BoxIcon icon) = 0;
    virtual void setTitle(const std::string& title) = 0;
    virtual void minimise() = 0;
    // Size of the main window's client area in pixels.
    virtual void clientSize(int& width, int& height) = 0;
};
