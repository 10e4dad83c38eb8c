#pragma once
// The saved game "gyrel.log": the modes, the starting position and the moves made from it,
// so that reading it back restores the history along with the cube.
//
// Text format (values follow colons; the text before a colon is only a label):
//   orient: 0|1
//   practice: 0|1
//   moves: <count>
//   <empty line>
//   startingPosition:
//   six rows, faces 0..5: per position 0..7 the colour ("%4d") and, in orient mode only,
//   the rotation ("%3d")
//   <empty line>
//   moves<TAB>dir<TAB>control<TAB>face<TAB>position
//   one line per move, oldest first: "<n>:<TAB>dir<TAB>control<TAB>face<TAB>position"
#include <iosfwd>
#include <iostream>
#include <string>
#include <utility>

#include "engine/puzzle.h"

// Where the game is saved: the current directory, else the player's data directory.
struct SavedGamePaths {
    std::string local;
    std::string fallback;
};

// "./gyrel.log" and "<dataDirectory>/gyrel.log".
SavedGamePaths savedGamePaths(const std::string& dataDirectory);

// What a read found: the file's modes and move count, and whether it was read to the end.
struct SavedGameRead {
    bool complete = false;  // false: a "corrupt ..." line was written and reading stopped
    std::string fault;      // that line, without its newline; empty when complete
    bool orient = false;
    bool practice = false;
    int moves = 0;
};

// What a Save or Read command came to.
enum class SavedGameOutcome {
    Saved,       // written to `path`
    NotWritten,  // neither place could be written; `warning` says so
    Loaded,      // `path` read to the end
    LoadedPart,  // `path` read up to a corrupt value (`read.fault`); what came before stays
    NotRead,     // neither file could be read; nothing changed; `warning` says why
};

// What the player is told about a Save or Read: the title's text and the text of a warning
// box (either may be empty), besides the outcome and what a read found.
struct SavedGameResult {
    SavedGameOutcome outcome = SavedGameOutcome::NotRead;
    std::string path;     // the file written or read, as given; empty when none was
    std::string status;   // "Saved to <path>", "Loaded <path>", "Loaded part of corrupt <path>"
    std::string warning;  // "Cannot write to ..." or "Cannot read ..."; empty when all went well
    SavedGameRead read;   // what the file held, when one was read
};

// Save command: writes the game to the local path, else the fallback path (creating its
// directory), replacing the file atomically, then prints "Saved to <path>" on `info`; the
// result's status is that text. When neither can be written, the outcome is NotWritten with
// the warning "Cannot write to <local> or <fallback>". Changes nothing in the puzzle, sends
// no event, shows nothing.
SavedGameResult writePuzzle(const Puzzle& p, const SavedGamePaths& paths, std::ostream& info = std::cout);

// Read command: reads the newer of the two saved games that openSavedGame accepts (the
// local one when both are as new) with readSavedGame; the status is "Loaded <path>"
// ("Loaded part of corrupt <path>" when the read stopped at a corrupt value). When neither
// can be read, the outcome is NotRead with the warning "Cannot read <local> or <fallback>",
// followed by " (<path>: <why>)" for each file that exists but was refused, which is also
// written on `errors`, and nothing changes. Shows nothing.
SavedGameResult getPuzzle(Puzzle& p, const SavedGamePaths& paths, std::ostream& info = std::cout,
                          std::ostream& errors = std::cerr);

// The saved-game text of the puzzle: modes, starting position and undo list.
std::string formatSavedGame(const Puzzle& p);

// Writes the saved-game text to `path`, replacing any old file atomically; false when it
// cannot be written (an existing file is then left as it was).
bool writeSavedGame(const Puzzle& p, const std::string& path);

// Rebuilds the game from saved-game text: empties the history, switches orient and practice
// with orientizePuzzle / practicePuzzle when the file's modes differ, resets the puzzle,
// sends PuzzleEvent::Restored, replays each move through movePuzzle (mode 3, one PuzzleEvent::Moved each),
// prints "<name>: orient .., practice .., moves n" on `info`, and finally sets `cheat` and
// sends PuzzleEvent::CheatChanged. Malformed content, or a value the game cannot produce,
// writes one "corrupt ..." line on `errors` (kept in the result's `fault`) and stops there;
// what was done before stays done.
// Rotations are read when the file's orient flag is set. The result also tells the file's
// modes.
SavedGameRead readSavedGame(Puzzle& p, std::istream& in, const std::string& name,
                            std::ostream& info = std::cout, std::ostream& errors = std::cerr);

// The largest saved game read: 64 bytes a move, a million moves.
inline constexpr long long kSavedGameMaxBytes = 64LL << 20;

// A saved game opened for reading: its text when `ok`, else why not (`missing` when there
// is no such file, which is no fault).
struct OpenedSavedGame {
    bool ok = false;
    bool missing = false;
    std::string problem;
    std::string text;
    std::pair<long long, long long> modified{};  // seconds and nanoseconds
};

// Reads `path` only when it is a regular file owned by the player, not a symbolic link
// (checked on the opened descriptor, so it cannot be swapped between check and read), and
// not larger than kSavedGameMaxBytes. A FIFO does not block.
OpenedSavedGame openSavedGame(const std::string& path);

// Reads the saved game at `path`, as openSavedGame accepts it, with readSavedGame; false,
// with nothing changed and the reason in `problem` (when given), when it cannot be opened.
bool readSavedGameFile(Puzzle& p, const std::string& path, SavedGameRead* result = nullptr,
                       std::ostream& info = std::cout, std::ostream& errors = std::cerr,
                       std::string* problem = nullptr);
