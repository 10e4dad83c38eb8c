#include "shell/store/record_judgement.h"

SolveVerdict judgeSolve(const RecordTable& records, bool practice, bool helped, bool orient, bool earned, int moves) {
    if (practice) return SolveVerdict::Practice;
    if (helped) return SolveVerdict::Helped;
    if (!earned) return SolveVerdict::NotEarned;
    const RecordEntry& record = records.records[orient ? 1 : 0];
    // A negative count is an empty entry: any solve is its first record.
    if (record.moves >= 0 && record.moves <= moves) return SolveVerdict::NotBetter;
    return SolveVerdict::Better;
}
