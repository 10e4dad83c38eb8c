#pragma once
// The codes by which the engine and the solver report to the shell.

struct Puzzle;

// The numbers are the codes these events always had; nothing stores them.
enum class PuzzleEvent : int {
    Hide = 103,            // the window asks to be minimised
    SolveRefused = 106,    // the auto-solver does not solve in orient mode
    Restored = 107,        // a saved game's starting position is in place
    Reset = 108,           // back to a fresh count (a solve or scramble starts over)
    IllegalMove = 110,     // a turn the puzzle refused
    Moved = 111,           // a turn counted
    Solved = 113,          // a counted turn solved the puzzle
    AutoSolveEnded = 114,  // the auto-solver has played its last turn or was stopped
    Undone = 200,
    Redone = 201,
    Cleared = 202,
    PracticeToggled = 203,
    Randomized = 204,
    OrientToggled = 206,
    SoundToggled = 209,
    ViewChanged = 210,
    RendererChanged = 211,
    CheatChanged = 212,    // `cheat` was set by help or cleared by a scramble
};

// Receives the engine's events; the shell's status line implements it.
class EventSink {
public:
    virtual ~EventSink() = default;
    // Counter events: Moved, Redone, Undone.
    virtual void onMoveEvent(Puzzle& puzzle, PuzzleEvent code) = 0;
    // Every other event.
    virtual void onPuzzleEvent(Puzzle& puzzle, PuzzleEvent code) = 0;
};

// Routes the event to the sink installed on the puzzle (nothing when none is).
void sendEvent(Puzzle& puzzle, PuzzleEvent code);
