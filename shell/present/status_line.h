#pragma once
// The status line: receives the engine's events, keeps the move counter, the randomized
// flag, the status message and the record text, switches the modes that belong to the
// shell (practice, orient, view, renderer), judges a solved puzzle and rewrites the window
// title after every event.
#include <optional>
#include <string>

#include "engine/events.h"
#include "platform/renderer.h"
#include "shell/play/scramble_kind.h"
#include "shell/store/solve_history.h"
#include "shell/store/statistics.h"
#include "shell/play/solve_timer.h"

struct Puzzle;
struct RecordTable;

// What the status message says, by kind. The title words each kind in its own fixed text;
// the status bar words it for the player from the kind, never from the title's text. Text
// is a message that needs no other words (a hint, a search's news, a saved game's path).
enum class StatusSaid {
    Text,
    Welcome,
    IllegalMove,
    ScrambleFirst,
    Solved,
    NewRecord,
    SolvedWithHelp,
    AutoSolved,
    AutoSolveStopped,
};

// "wgyrel" + renderer tag ("GL" for the solid model, "3d" for the isometric views, "2d"
// otherwise) + ": (" + moveCount + "/" + recordText + ") - " + message.
std::string formatTitle(Renderer renderer, int moveCount, const std::string& recordText,
                        const std::string& message);

class StatusLine final : public EventSink {
public:
    // The status line reads and stores records in `records`, which must outlive it.
    explicit StatusLine(RecordTable& records) : records_(records) {}

    int moveCount = 0;                     // turns since the last reset
    int randomized = 0;                    // 1 from a randomize until the next solve or reset;
                                           // a solve sets a record only then
    std::string message = "Welcome";       // the title's words; emptied at the start of every event
    StatusSaid said = StatusSaid::Welcome; // the kind of `message`
    std::string recordText = "NOT RECORDED";
    SolveTimer timer;                      // armed by a randomize, stopped by the solve
    // How the puzzle now being solved was scrambled: RandomTurns from every randomize; a
    // command that scrambles another way sets its kind after its EVENT_RANDOMIZE.
    ScrambleKind scramble = ScrambleKind::None;
    // What the detail line says of the scramble: set after its EVENT_RANDOMIZE by a command
    // that scrambles as a set-up or as the day's puzzle (with the day); nothing otherwise.
    std::optional<SolveKind> scrambleDetail;
    std::string scrambleDay;
    bool statisticsWarned = false;         // damaged statistics lines were named once
    SolveLogCache statisticsCache;         // the statistics file as T last read it
    std::string tableBuild;                // the status bar's words on the background table build

    // EVENT_MOVED and EVENT_REDO count one turn up, EVENT_UNDO one down (never below 0);
    // then the title.
    void onMoveEvent(Puzzle& p, PuzzleEvent code) override;
    // Every other event: empties the message, applies the event, then the title.
    void onPuzzleEvent(Puzzle& p, PuzzleEvent code) override;
    // Says `text` (of kind Text) in the title and the status bar; the caller updates them.
    void sayText(std::string text);
    // The record text for the given modes, from the records table.
    void setRecordText(int orient, int practice);
    // Sets the window title of p.window from the status and p.renderer, and the check marks of
    // the practice, orient and sound menu items from the puzzle's modes; tells the window
    // the move list may have changed. Also sets the status bar (updateStatusBar).
    void updateTitle(const Puzzle& p) const;
    // Sets the window's status bar fields from the status and p (the timer's time live).
    void updateStatusBar(const Puzzle& p) const;
    const RecordTable& records() const { return records_; }

private:
    // Sets the message to the title's text for `kind` (not Text).
    void say(StatusSaid kind);
    void onSolved(Puzzle& p);
    // Stops the timer; a solve of a scrambled puzzle goes into the statistics file.
    void finishSolve(const Puzzle& p, bool earned);
    // No solve to time any more.
    void forgetScramble();
    RecordTable& records_;
};
