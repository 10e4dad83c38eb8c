#pragma once
// The status bar's texts, derived from the same state as the window title: the move
// counter, the solve timer, the record (or practice), orient mode, the renderer and the
// status message, said in the player's words; and the background build of the search
// tables while there is something to say of it (not in the title).
#include <string>

#include "platform/status_fields.h"

class StatusLine;
struct Puzzle;
struct RecordTable;

// The fields for the status line's and the puzzle's present state, the record read from
// `records` for the puzzle's orient mode.
StatusFields statusBarFields(const StatusLine& status, const Puzzle& p, const RecordTable& records);

// The status message in the player's words, from its kind (never the title's words); a
// solve message tells the moves and the time of the solve, a saved game's message its file
// after words of its own. A message of kind Text is shown as it is.
std::string playerMessage(const StatusLine& status);
