#pragma once
// The status line: receives the engine's events, keeps the move counter, the randomized
// flag, the status message and the record text, says what a solved puzzle earned (judged by
// judgeSolve) and rewrites the window title after every event. The modes are the engine's:
// it only shows them.
#include <optional>
#include <string>
#include <utility>

#include "engine/events.h"
#include "engine/puzzle_file.h"
#include "platform/renderer.h"
#include "shell/play/scramble_kind.h"
#include "shell/store/solve_history.h"
#include "shell/store/statistics.h"
#include "shell/play/solve_timer.h"

struct Puzzle;
struct RecordTable;

// What the status message says, by kind. The title words each kind in its own fixed text;
// the status bar words it for the player from the kind, never from the title's text.
enum class StatusKind {
    Text,              // a message that needs no other words (a hint, a search's news)
    Welcome,
    IllegalMove,
    ScrambleFirst,
    Solved,
    NewRecord,         // names the player
    SolvedWithHelp,    // names the player
    AutoSolved,
    AutoSolveStopped,
    Saved,             // names the file written
    Loaded,            // names the file read
    LoadedPart,        // names the file read up to a corrupt value
};

// The one status message that the title and the status bar both render.
struct StatusMessage {
    StatusKind kind = StatusKind::Welcome;
    std::string text;  // Text's words; the player or the file the kind names; else empty
    bool operator==(const StatusMessage&) const = default;
};

// The title's words for `message`: "Saved to <file>", "Congratulations <player>!!", ...
std::string titleWords(const StatusMessage& message);

// The message for a Save or Read command's result: the file written or read (printable),
// or no words when none was.
StatusMessage savedGameMessage(const SavedGameResult& result);

// "wgyrel" + renderer tag ("GL" for the solid model, "3d" for the isometric views, "2d"
// otherwise) + ": (" + moveCount + "/" + recordText + ") - " + message.
std::string formatTitle(Renderer renderer, int moveCount, const std::string& recordText,
                        const std::string& message);

class StatusLine final : public EventSink {
public:
    // The status line reads and stores records in `records`, which must outlive it; its
    // solve timer starts as `timer` (a test's clock).
    explicit StatusLine(RecordTable& records, SolveTimer timer = SolveTimer())
        : records_(records), timer_(std::move(timer)) {}

    // Turns since the last reset.
    int moveCount() const { return moveCount_; }
    // 1 from a randomize until the next solve or reset; a solve sets a record only then.
    int randomized() const { return randomized_; }
    // The status message; it has no words from the start of every event.
    const StatusMessage& said() const { return said_; }
    // The title's words for the status message.
    std::string message() const { return titleWords(said_); }
    const std::string& recordText() const { return recordText_; }
    // Armed by a randomize, stopped by the solve.
    const SolveTimer& timer() const { return timer_; }
    // How the puzzle now being solved was scrambled, and what the detail line says of it.
    ScrambleKind scramble() const { return scramble_; }
    const std::optional<SolveKind>& scrambleDetail() const { return scrambleDetail_; }
    const std::string& scrambleDay() const { return scrambleDay_; }
    const RecordTable& records() const { return records_; }
    // The status bar's words on the background table build; empty when none is running.
    const std::string& tableBuild() const { return tableBuild_; }
    void setTableBuild(std::string words) { tableBuild_ = std::move(words); }

    // Moved and Redone count one turn up, Undone one down (never below 0); then the title.
    void onMoveEvent(Puzzle& p, PuzzleEvent code) override;
    // Every other event: empties the message, applies the event, then the title.
    void onPuzzleEvent(Puzzle& p, PuzzleEvent code) override;
    // Says `text` (of kind Text) in the title and the status bar; the caller updates them.
    void sayText(std::string text);
    // Says `message` in the title and the status bar; the caller updates them.
    void say(StatusMessage message) { said_ = std::move(message); }
    // The record text for the given modes, from the records table.
    void setRecordText(int orient, int practice);
    // Names how the puzzle just scrambled (after its Randomized event) was scrambled, when
    // not by random turns: its kind, and for a set-up or the day's puzzle the detail (with
    // the day).
    void describeScramble(ScrambleKind kind, std::optional<SolveKind> detail = {}, std::string day = {});
    // The solve timer pauses while the window is minimised or a box is open.
    void pauseTimer(TimerPause reason) { timer_.pause(reason); }
    void resumeTimer(TimerPause reason) { timer_.resume(reason); }
    // Sets the window title of p.seams.window from the status and p.settings.renderer, and
    // the check marks of the practice, orient and sound menu items from the puzzle's modes;
    // tells the window the move list may have changed. Also sets the status bar
    // (updateStatusBar).
    void updateTitle(const Puzzle& p) const;
    // Sets the window's status bar fields from the status and p (the timer's time live).
    void updateStatusBar(const Puzzle& p) const;

private:
    // Says `kind`, which names nothing or the player.
    void say(StatusKind kind);
    void onSolved(Puzzle& p);
    // Stops the timer; a solve of a scrambled puzzle goes into the statistics file.
    void finishSolve(const Puzzle& p, bool earned);
    // No solve to time any more.
    void forgetScramble();

    RecordTable& records_;
    int moveCount_ = 0;
    int randomized_ = 0;
    StatusMessage said_;
    std::string recordText_ = "NOT RECORDED";
    SolveTimer timer_;
    ScrambleKind scramble_ = ScrambleKind::None;  // RandomTurns from every randomize
    std::optional<SolveKind> scrambleDetail_;
    std::string scrambleDay_;
    std::string tableBuild_;
};
