#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "platform/colour.h"
#include "platform/renderer.h"
#include "platform/status_fields.h"
#include "platform/table_box.h"

class Canvas;

// What the progress window of a long search shows.
struct SearchProgressView {
    std::string text;          // what the search has done so far, in lines
    bool canPlayBest = false;  // a solution was found: "Play the best found" can be offered
};

// Icons of the modal message boxes.
enum class BoxIcon { None, Question, Exclamation, Information };

// What the game asks of the desktop's window system, in small interfaces by job, so that a
// part of the game can be handed only the one it uses. The Qt implementation (frontend/)
// provides them all as one WindowSystem; tests use a fake that records what was asked.

// Modal boxes on the main window.
class WindowBoxes {
public:
    virtual ~WindowBoxes() = default;
    // Modal message box on the main window with an OK button.
    virtual void messageBox(const std::string& text, const std::string& caption, BoxIcon icon) = 0;
    // The modal About dialog on the main window; returns when it was closed with OK.
    virtual void aboutBox() {}
    // A modal box showing `table`; by default its text in a message box.
    virtual void tableBox(const TableBox& table) { messageBox(tableBoxText(table), table.caption, BoxIcon::Information); }
    // A help text (many paragraphs) in a modal window the player can scroll; by default a
    // message box.
    virtual void helpBox(const std::string& text, const std::string& caption, BoxIcon icon) {
        messageBox(text, caption, icon);
    }
    // A modal box asking for a line of text; nothing when it was cancelled.
    virtual std::optional<std::string> askText(const std::string& /*caption*/, const std::string& /*prompt*/) {
        return std::nullopt;
    }
    // The Statistics window: `summary` (the box's table) and, where the window can show it,
    // the solve history of the statistics file at `path`; by default the summary's box.
    virtual void statisticsWindow(const TableBox& summary, const std::string& /*path*/) { tableBox(summary); }
};

// The main window itself: its title, its state and the area the puzzle is drawn in.
class MainWindow {
public:
    virtual ~MainWindow() = default;
    virtual void setTitle(const std::string& title) = 0;
    virtual void minimise() = 0;
    // Size of the main window's client area in pixels.
    virtual void clientSize(int& width, int& height) = 0;
    // True while a window of the program has the keyboard focus.
    virtual bool hasFocus() { return true; }
    // The mouse pointer in client coordinates (it may lie outside the client area).
    virtual void cursorPosition(int& x, int& y) { x = y = -1; }
    // A drawing context for the client area, valid until endDrawing; null when the
    // window cannot be drawn into. Drawing shows on the screen once it is ended.
    virtual Canvas* beginDrawing() { return nullptr; }
    virtual void endDrawing() {}
    // The colour the client area is cleared to.
    virtual void setBackground(Colour) {}
    // Shows the client area that `renderer` draws into: the OpenGL surface for the solid
    // model, the 2-D image otherwise.
    virtual void showRenderer(Renderer) {}
};

// The parts of the window around the puzzle: menu check marks, status bar, move list.
class WindowPanels {
public:
    virtual ~WindowPanels() = default;
    // Shows the state of the mode that menu command `command` switches (its check mark).
    virtual void setCommandChecked(int /*command*/, bool /*checked*/) {}
    // Shows `fields` in the window's status bar; a window without one shows nothing.
    virtual void setStatusFields(const StatusFields& /*fields*/) {}
    // The move history may have changed: a shown move list is brought up to date.
    virtual void moveListChanged() {}
    // Shows the move list panel when it is hidden, hides it when it is shown.
    virtual void toggleMoveList() {}
    // Shows the status bar when it is hidden, hides it when it is shown.
    virtual void toggleStatusBar() {}
    // Shows the move entry line (with the move list) and gives it the keyboard; its Enter
    // posts the PlayTypedMoves command.
    virtual void openMoveEntry() {}
    // The text the move entry line holds.
    virtual std::string moveEntryText() { return {}; }
    // What playing the typed moves did: an empty `error` empties the line; otherwise the
    // line keeps the text and shows the error beside it.
    virtual void showMoveEntryResult(const std::string& /*error*/) {}
};

// The windows the game opens beside the main one, without blocking it.
class SideWindows {
public:
    virtual ~SideWindows() = default;
    // Opens (or updates) the window that shows a long search's progress, without blocking
    // the game; its Cancel posts the CancelSearch command, its play button PlayBestFound,
    // and closing it counts as Cancel.
    virtual void showSearchProgress(const SearchProgressView& /*view*/) {}
    // Closes the search progress window; nothing when it is not open.
    virtual void hideSearchProgress() {}
    // Opens the jumbling window, or raises it when it is open.
    virtual void showJumbling() {}
};

// The desktop's clipboard, as text.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // The text on the clipboard; empty when it holds none.
    virtual std::string clipboardText() { return {}; }
    // The size in bytes of the clipboard's text, found without converting it where the
    // toolkit allows, so that a huge text can be refused before it is read.
    virtual std::size_t clipboardTextSize() { return clipboardText().size(); }
    // Puts `text` on the clipboard.
    virtual void setClipboardText(const std::string& /*text*/) {}
};

// All of them: what the game's window is.
class WindowSystem : public WindowBoxes, public MainWindow, public WindowPanels, public SideWindows, public Clipboard {};
