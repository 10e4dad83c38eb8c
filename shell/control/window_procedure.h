#pragma once
// The window procedure: every message taken from the queue becomes calls of the engine,
// the views, the solver and the status line, on the one thread, each to completion.
#include <memory>
#include <optional>
#include <string>

#include "engine/facet.h"
#include "platform/message.h"
#include "platform/renderer.h"
#include "shell/present/statistics_box.h"
#include "shell/present/status_line.h"
#include "shell/search_commands/search_commands.h"
#include "shell/play/pointer_drag.h"

class MessageQueue;
class Playback;
class QueuedTimer;
class Timer;
class PreferencesEditor;
class StatusLine;
class WindowSystem;
struct Puzzle;
struct RecordTable;

// The pieces the procedure works on; all outlive it.
struct ShellParts {
    Puzzle& puzzle;
    WindowSystem& window;
    MessageQueue& queue;
    StatusLine& status;
    RecordTable& records;
};

class WindowProcedure {
public:
    explicit WindowProcedure(ShellParts parts);
    ~WindowProcedure();

    // Makes this procedure the queue's handler and accelerator translator.
    void install();
    // Handles one message: first the focus test (the frame is redrawn when the window's
    // focus differs from `focus`), then the message itself. Unknown messages do nothing.
    void handle(const Message& m);
    // A key press the accelerator table knows becomes its command message; nothing for
    // any other message.
    std::optional<Message> translate(const Message& m) const;
    // One command of the menu or of an accelerator; numbers not in the table do nothing.
    void command(int number);
    // The hint, fewest-turn solve and random-position scramble commands.
    SearchCommands& searchCommands() { return search_; }
    // A notice for the player, shown in a box over the window once it is first painted.
    void noteAtStart(const std::string& notice);
    // The timer that plays turns and animation frames from the main loop (not owned; it
    // outlives the procedure). Installs the puzzle's playback; without a timer every turn
    // and animation is made at once. A solve still playing is stopped first.
    void setFrameTimer(Timer* timer);
    // The dialog the Preferences command opens (not owned; null: the command does nothing).
    void setPreferencesEditor(PreferencesEditor* editor) { preferencesEditor_ = editor; }

private:
    class DrawingContext;

    void focusTest();
    // Input and commands that change the puzzle stop a playing solve or animation first
    // (after the turn in progress); repaints, resizes and view commands let it play on.
    // True when the message ends a playing solve or animation before it is handled.
    bool stopsPlayback(const Message& m) const;
    void stopPlaybackFor(const Message& m);
    void create();
    void quit();
    void paint();
    void wheel(const Message& m);
    void pointerMove(Direction direction, bool control);
    void invalidate();
    void relayout();
    void resetAndRepaint();
    // Puts a non-empty `message` into the title's message part.
    void showStatus(const std::string& message);
    // Puts `message` into the title and the status bar, unless it has no words.
    void showStatus(StatusMessage message);
    void preferences();
    // Set up scramble: asks for the scramble, sets it up or says why not.
    void setUpScrambleCommand();
    // Puzzle of the day: scrambles to today's (UTC) position.
    void dailyPuzzle();
    // Shows `renderer` and lays the view out again.
    void showRenderer(Renderer renderer);
    // The View menu's marks: the renderer and the viewing angle in use.
    void showViewChoices();

    ShellParts s_;
    StatisticsShown statistics_;  // the Statistics command's file, read once a game
    SearchCommands search_;  // hint, fewest-turn solve, random-position scramble
    PreferencesEditor* preferencesEditor_ = nullptr;
    PointerDrag drag_;         // what the held left button is doing
    std::unique_ptr<QueuedTimer> timer_;
    std::unique_ptr<Playback> playback_;
    std::string startNotice_;  // the records file's start-up notice, shown at the first paint
};
