// What a solve earns against the records: the checks and their order.
#include <gtest/gtest.h>

#include <vector>

#include "shell/store/record_judgement.h"

// Runs judgeSolve on a table with a record in one mode and none in the other, giving it solves
// with several flags set at once so that the verdict shows which check comes first.
TEST(JudgeSolve, ChecksPracticeHelpEarnedThenTheModesRecord) {
    RecordTable records;
    records.records[0] = {12, "ann"};
    // A count of -1 means no record. Compared as a plain number no solve could beat it, yet the
    // first orient solve must count as better, even with 400 moves.
    records.records[1] = {-1, kNoRecordHolder};  // no orient record yet
    struct Case {
        const char* name;
        bool practice, helped, orient, earned;
        int moves;
        SolveVerdict verdict;
    };
    // Against 12 moves, 11 is better, while 12 only ties and earns nothing. Where several reasons
    // apply, the verdict names the earliest check.
    const std::vector<Case> cases = {
        {"better", false, false, false, true, 11, SolveVerdict::Better},
        {"a tie is no record", false, false, false, true, 12, SolveVerdict::NotBetter},
        {"worse", false, false, false, true, 40, SolveVerdict::NotBetter},
        {"first of the orient mode", false, false, true, true, 400, SolveVerdict::Better},
        {"practice before everything", true, true, false, false, 1, SolveVerdict::Practice},
        {"help before earning", false, true, false, false, 1, SolveVerdict::Helped},
        {"helped, better", false, true, false, true, 1, SolveVerdict::Helped},
        {"not earned", false, false, false, false, 1, SolveVerdict::NotEarned},
        {"not earned, orient", false, false, true, false, 1, SolveVerdict::NotEarned},
    };
    for (const Case& c : cases)
        EXPECT_EQ(judgeSolve(records, c.practice, c.helped, c.orient, c.earned, c.moves), c.verdict) << c.name;
}
