#pragma once
// The codes by which the engine and the solver report to the shell.

struct Puzzle;

enum PuzzleEvent : int {
    EVENT_HIDE = 103,
    EVENT_SOLVE_REFUSED = 106,
    EVENT_RESTORE = 107,
    EVENT_RESET = 108,
    EVENT_ILLEGAL = 110,
    EVENT_MOVED = 111,
    EVENT_SOLVED = 113,
    EVENT_COMPUTED = 114,
    EVENT_UNDO = 200,
    EVENT_REDO = 201,
    EVENT_CLEAR = 202,
    EVENT_PRACTICE = 203,
    EVENT_RANDOMIZE = 204,
    EVENT_ORIENTIZE = 206,
    EVENT_SOUND = 209,
    EVENT_VIEW = 210,
    EVENT_DIM = 211,
    EVENT_CHEAT = 212,
};

// Receives the engine's events; the shell's status line implements it.
class EventSink {
public:
    virtual ~EventSink() = default;
    // Counter events: EVENT_MOVED, EVENT_REDO, EVENT_UNDO.
    virtual void onMoveEvent(Puzzle& puzzle, PuzzleEvent code) = 0;
    // Every other event.
    virtual void onPuzzleEvent(Puzzle& puzzle, PuzzleEvent code) = 0;
};

// Routes the event to the sink installed on the puzzle (nothing when none is).
void sendEvent(Puzzle& puzzle, PuzzleEvent code);
