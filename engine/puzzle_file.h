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

#include "engine/puzzle.h"

// Where the game is saved: the current directory, else a persistent temporary directory.
struct SavedGamePaths {
    std::string local;
    std::string fallback;
};

// "./gyrel.log" and "<dir>/gyrel.log", dir being "/usr/tmp" when it exists, else "/var/tmp";
// built afresh on each call.
SavedGamePaths savedGamePaths();

// Save command: writes the game to the local path, else the fallback path, replacing the file
// atomically, then prints "Saved to <path>" on stdout. When neither can be written, shows the
// "Cannot write to <local> or <fallback>" box. Changes nothing in the puzzle, sends no event.
void writePuzzle(Puzzle& p);
void writePuzzle(Puzzle& p, const SavedGamePaths& paths, std::ostream& info = std::cout);

// Read command: opens the local path, else the fallback path, and reads it with
// readSavedGame. When neither can be opened, shows the "Cannot read <local> or <fallback>"
// box and changes nothing.
void getPuzzle(Puzzle& p);
void getPuzzle(Puzzle& p, const SavedGamePaths& paths, std::ostream& info = std::cout,
               std::ostream& errors = std::cerr);

// The saved-game text of the puzzle: modes, starting position and undo list.
std::string formatSavedGame(const Puzzle& p);

// Writes the saved-game text to `path`, replacing any old file atomically; false when it
// cannot be written (an existing file is then left as it was).
bool writeSavedGame(const Puzzle& p, const std::string& path);

// What a read found: the file's modes and move count, and whether it was read to the end.
struct SavedGameRead {
    bool complete = false;  // false: a "corrupt ..." line was written and reading stopped
    bool orient = false;
    bool practice = false;
    int moves = 0;
};

// Rebuilds the game from saved-game text: empties the history, switches orient and practice
// through EVENT_ORIENTIZE / EVENT_PRACTICE when the file's modes differ, resets the puzzle,
// sends EVENT_RESTORE, replays each move through movePuzzle (mode 3, one EVENT_MOVED each),
// prints "<name>: orient .., practice .., moves n" on `info`, and finally sets `cheat` and
// sends EVENT_CHEAT. Malformed content, or a value the game cannot produce, writes one
// "corrupt ..." line on `errors` and stops there; what was done before stays done.
// Rotations are read when the file's orient flag is set. Without an event sink the puzzle's
// modes are not switched; the result tells such a caller (a command-line tool) the file's.
SavedGameRead readSavedGame(Puzzle& p, std::istream& in, const std::string& name,
                            std::ostream& info = std::cout, std::ostream& errors = std::cerr);

// Opens `path` (a regular file) and reads it with readSavedGame; false, with nothing
// changed, when it cannot be opened.
bool readSavedGameFile(Puzzle& p, const std::string& path, SavedGameRead* result = nullptr,
                       std::ostream& info = std::cout, std::ostream& errors = std::cerr);
