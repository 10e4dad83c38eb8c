#pragma once
// What a solved puzzle earns against the records, before anything is stored or said.
#include "shell/store/records.h"

enum class SolveVerdict {
    Practice,   // practice solves count for nothing
    Helped,     // a hint, a paste, a solver or a loaded game helped: no record
    NotEarned,  // no randomize, or no counted turn since one, led to the solve
    NotBetter,  // as many moves as the mode's record or more
    Better,     // fewer moves than the mode's record, or its first: to be stored
};

// The verdict on a solve in `moves` counted turns, in the order the checks apply: practice,
// help, earned (a randomize and a counted turn since), then the record of the orient mode.
SolveVerdict judgeSolve(const RecordTable& records, bool practice, bool helped, bool orient, bool earned, int moves);
