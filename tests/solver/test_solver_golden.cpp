// The auto-solver's exact turns for a few fixed positions and seeds. The other solver tests
// check what a solve achieves; these pin every turn, so that swapping a turn for an
// equivalent one, or moving a random draw, shows. The lists were taken from the verified
// solver; a change to them needs the same verification again.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/controls.h"
#include "engine/puzzle_file.h"
#include "engine/random.h"
#include "engine/turns.h"
#include "solver/solver.h"
#include "tests/support/engine_fakes.h"

namespace {

// The solver's turns, oldest first: four characters each (face, position, direction in
// hex, control), separated by blanks.
std::string turnsMade(const Puzzle& p, int firstTurn) {
    std::string text;
    int index = 0;
    for (const MoveRecord& record : p.game.history.undoList.oldestFirst()) {
        // Skips turns made before the solve: with firstTurn 6, indexes 0 to 5 are passed over and
        // the text starts at index 6.
        if (index++ < firstTurn) continue;
        const Move m = record.unpack();
        // A blank goes before every turn but the first, so the text has none at either end. The
        // comparison with the lists is exact, so a stray blank would fail it.
        if (!text.empty()) text += ' ';
        text += static_cast<char>('0' + m.face);
        text += static_cast<char>('0' + m.position);
        // Directions reach 11, and adding 10 to '0' would give a colon. The digit table keeps each
        // turn at four characters, so 0031 reads as face 0, position 0, direction 3, control 1, a
        // whole-cube turn.
        text += "0123456789ab"[m.direction];
        text += static_cast<char>('0' + m.control);
    }
    return text;
}

// Holds the puzzle that both tests scramble. No playback is attached, so solvePuzzle() returns
// with all its turns in the undo list, ready to be written out and compared. The lists depend on
// the position and on the random numbers drawn, so each test fixes the seed at a precise point.
struct GoldenSolve : ::testing::Test {
    EngineFixture engine;
    Puzzle& p = engine.puzzle;

    void SetUp() override {
        p.settings.delay = 0;
        p.settings.practice = 0;
    }
};

TEST_F(GoldenSolve, RandomizedScrambles) {
    struct Case {
        int seed;  // for the randomize, whose draws the solve continues
        // Adjacent literals join into one string. Each piece but the last must end in a blank, or
        // two turns would run together and the comparison would fail.
        const char* turns;
    };
    const Case cases[] = {
        {1,
         "4130 4100 2100 3320 3210 3100 3030 4320 4210 4100 4030 5030 5320 5210 5100 5030 "
         "5320 0021 0021 0031 2200 0200 0310 0020 0310 2320 0200 5210 5020 5210 5020 5210 "
         "5020 1031 0030 5200 4320 4130 4320 4130 4320 4130 5200 0030 1031 0020 2310 2100 "
         "2310 2100 2310 2100 0020 1031 0030 1200 1030 1200 1030 1200 1030 0030 2320 1130 "
         "4210 4020 4210 4020 4210 4020 1130 2320 1031 2320 2130 2320 2130 2320 2130 1031 "
         "2320 4200 4030 4200 4030 4200 4030 2320 1031 2320 1130 4020 4210 4020 4210 4020 "
         "4210 1130 2320 1020 2210 4210 4020 4210 4020 4210 4020 2210 1020 1031 1031 1230 "
         "1020 1230 1020 1230 1020 1031 0021 0021 1031 0130 1310 2200 0130 1310 2200 0130 "
         "1310 2200 0130 1310 0130 1310 2200 0130 1310 2200 0130 1310 2200 0130 1310 1031 "
         "0130 1310 2200 0130 1310 2200 0130 1310 2200 0130 1310 0130 1310 2200 0130 1310 "
         "2200 0130 1310 2200 0130 1310 1031 1310 2020 3130 4130 5320 3020 5030 1210 1100 "
         "0100 3020 5030 1210 1310 1100 1310 1100 1310 1100 1210 5030 3020 0100 1100 1210 "
         "5030 3020 5320 4130 3130 2020 1310"},
        {4711,
         "2130 2100 5100 4100 2130 4320 4210 4100 4030 5100 5030 5320 0021 0021 0031 0310 "
         "0020 0310 0210 0100 0030 0100 0210 0320 2320 3310 3100 3310 3100 3310 3100 1011 "
         "0030 5200 4320 4130 4320 4130 4320 4130 5200 0030 1011 0030 1030 1200 1030 1200 "
         "1030 1200 0030 1011 0030 1030 1200 1030 1200 1030 1200 0030 1011 2320 4030 4200 "
         "4030 4200 4030 4200 2320 1011 2320 1130 4020 4210 4020 4210 4020 4210 1130 2320 "
         "1011 2320 4200 4030 4200 4030 4200 4030 2320 2320 4030 1210 2320 4030 1210 2320 "
         "4030 1210 2320 4030 2320 4030 1210 2320 4030 1210 2320 4030 1210 2320 4030 1031 "
         "2320 4030 1210 2320 4030 1210 2320 4030 1210 2320 4030 2320 4030 1210 2320 4030 "
         "1210 2320 4030 1210 2320 4030 1031 1031 0021 0021 1031 1031 1031 1011 1011 1011 "
         "3020 5030 1210 1100 1310 1100 1310 1100 1310 1210 5030 3020"},
        {20240601,
         "2130 2100 3320 3210 3100 3030 5200 4200 5030 5320 5200 5310 5020 5130 0021 0021 "
         "0031 2210 2100 2210 0200 3100 3310 3100 3310 3100 3310 1011 3100 3310 3100 3310 "
         "3100 3310 1011 0020 3320 4310 4100 4310 4100 4310 4100 3320 0020 1011 0030 1200 "
         "1030 1200 1030 1200 1030 0030 1011 1011 1011 2320 4030 4200 4030 4200 4030 4200 "
         "2320 2320 4030 1210 2320 4030 1210 2320 4030 1210 2320 4030 2320 4030 1210 2320 "
         "4030 1210 2320 4030 1210 2320 4030 1031 2320 4030 1210 2320 4030 1210 2320 4030 "
         "1210 2320 4030 2320 4030 1210 2320 4030 1210 2320 4030 1210 2320 4030 1031 1031 "
         "1020 2210 4020 4210 4020 4210 4020 4210 2210 1020 0021 0021 1031 1031 1031 1031 "
         "0130 0020 0320 0030 0320 0130 0320 0130 0320 0130 0030 0320 0020 0130 1011 1011 "
         "1011 1011"},
    };
    for (const Case& c : cases) {
        // The cases share one puzzle, so each begins by dropping the position and the turns that
        // the previous solve left behind.
        resetPuzzle(p);
        // The only seeding in a case. The solve goes on from wherever the randomize leaves the
        // generator, so one draw more or less in randomizePuzzle() changes the scramble, the
        // solver's choices, or both.
        seedRandom(c.seed);
        randomizePuzzle(p);
        // A solve of an already solved puzzle makes no turns, and the mismatch with the list would
        // then hide the real cause.
        ASSERT_FALSE(checkSolved(p));
        solvePuzzle(p);
        EXPECT_TRUE(checkSolved(p));
        // Starting from turn 0 relies on the randomize leaving nothing in the undo list; any turn
        // recorded there would appear in front of the solver's.
        EXPECT_EQ(turnsMade(p, 0), c.turns) << "seed " << c.seed;
    }
}

TEST_F(GoldenSolve, ReplayedSavedGameWithWholeCubeMoves) {
    // A scrambled game continued with whole-cube moves, Tab moves and half turns, saved
    // and read back into a fresh puzzle: the solve starts from the replayed position.
    seedRandom(3);
    randomizePuzzle(p);
    // The six moves mix the controls and also use directions beyond the four straight ones. Each
    // has to survive both the writing and the reading for the solver to meet the same position.
    const Move played[] = {
        {0, 3, kRight, kWholeCube}, {2, 1, kDown, kPlainMove},           {4, 0, kClockwise, kWholeCube},
        {5, 2, kUp, kTabMove},      {1, 0, kCounterclockwise, kTabMove}, {3, 2, kUpperLeft, kWholeCube},
    };
    // A refused move would be absent from the history, and the position to solve would no longer
    // be the one the lists belong to.
    for (const Move& m : played) ASSERT_TRUE(movePuzzle(p, m.face, m.position, m.direction, m.control, kInstant));
    // Written once and read back for each case, so both cases solve an identical position.
    const std::string saved = formatSavedGame(p);

    struct Case {
        int seed;  // for the solve
        const char* turns;
    };
    // The position is the same and only the solver's draws differ. Both lists share their first 23
    // turns; then seed 5 goes on with 3100 3310 and seed 77 with 3310 3100, the same alternation
    // begun from its other turn. Later the two solves part further, because a different starting
    // order can lead to different work in the following steps.
    const Case cases[] = {
        {5,
         "2100 4100 2130 4310 4020 4130 4200 5320 5200 5310 5020 5130 0021 0021 0031 0320 "
         "2320 2210 2100 2030 2100 2210 2320 3100 3310 3100 3310 3100 3310 1031 1031 0030 "
         "5200 4130 4320 4130 4320 4130 4320 5200 0030 1031 3310 3100 3310 3100 3310 3100 "
         "2320 1130 4210 3210 3020 3210 3020 3210 3020 4210 1130 2320 1011 2320 1130 4020 "
         "4210 4020 4210 4020 4210 1130 2320 1011 2130 2320 2130 2320 2130 2320 1011 1020 "
         "2210 4020 4210 4020 4210 4020 4210 2210 1020 1031 1020 2210 4020 4210 4020 4210 "
         "4020 4210 2210 1020 1031 1031 1020 2210 4020 4210 4020 4210 4020 4210 2210 1020 "
         "0021 0021 0320 2030 1100 0320 2030 1100 0320 2030 1100 0320 2030 0320 2030 1100 "
         "0320 2030 1100 0320 2030 1100 0320 2030 1031 0320 2030 1100 0320 2030 1100 0320 "
         "2030 1100 0320 2030 0320 2030 1100 0320 2030 1100 0320 2030 1100 0320 2030 1031 "
         "0130 1310 2200 0130 1310 2200 0130 1310 2200 0130 1310 0130 1310 2200 0130 1310 "
         "2200 0130 1310 2200 0130 1310 1031 0320 2030 1100 0320 2030 1100 0320 2030 1100 "
         "0320 2030 0320 2030 1100 0320 2030 1100 0320 2030 1100 0320 2030 1011 1011 1011 "
         "1011"},
        {77,
         "2100 4100 2130 4310 4020 4130 4200 5320 5200 5310 5020 5130 0021 0021 0031 0320 "
         "2320 2210 2100 2030 2100 2210 2320 3310 3100 3310 3100 3310 3100 1031 1031 0030 "
         "5200 4130 4320 4130 4320 4130 4320 5200 0030 1031 3100 3310 3100 3310 3100 3310 "
         "2320 1130 4210 3210 3020 3210 3020 3210 3020 4210 1130 2320 1031 1031 2130 2320 "
         "2130 2320 2130 2320 1031 2320 1130 4210 4020 4210 4020 4210 4020 1130 2320 1031 "
         "1020 2210 4020 4210 4020 4210 4020 4210 2210 1020 1031 1020 2210 4210 4020 4210 "
         "4020 4210 4020 2210 1020 1031 1020 2210 4210 4020 4210 4020 4210 4020 2210 1020 "
         "0021 0021 0130 1310 2200 0130 1310 2200 0130 1310 2200 0130 1310 0130 1310 2200 "
         "0130 1310 2200 0130 1310 2200 0130 1310 1011 0320 2030 1100 0320 2030 1100 0320 "
         "2030 1100 0320 2030 0320 2030 1100 0320 2030 1100 0320 2030 1100 0320 2030 1011 "
         "0320 2030 1100 0320 2030 1100 0320 2030 1100 0320 2030 0320 2030 1100 0320 2030 "
         "1100 0320 2030 1100 0320 2030 1011 0320 2030 1100 0320 2030 1100 0320 2030 1100 "
         "0320 2030 0320 2030 1100 0320 2030 1100 0320 2030 1100 0320 2030 1011 1011 1011 "
         "1011"},
    };
    for (const Case& c : cases) {
        // Nothing carries over from the saved puzzle or from the previous case except the text, so
        // whatever the solver needs must come out of the reader.
        EngineFixture fresh;
        fresh.puzzle.settings.delay = 0;
        std::istringstream in(saved);
        std::ostringstream info, errors;
        // The reader's error text is attached to the assertion, so a rejected file shows its
        // reason.
        ASSERT_TRUE(readSavedGame(fresh.puzzle, in, "game", info, errors).complete) << errors.str();
        const int replayed = fresh.puzzle.game.history.undoList.count();
        // The replayed moves are recorded as turns, while the scramble under them is not: six
        // moves give a count of 6. The value then tells turnsMade() where the solver's own turns
        // begin.
        ASSERT_EQ(replayed, 6);
        // Seeded after the reading, so the solve starts with the seed's first number whatever the
        // reader may have drawn.
        seedRandom(c.seed);
        solvePuzzle(fresh.puzzle);
        EXPECT_TRUE(checkSolved(fresh.puzzle));
        EXPECT_EQ(turnsMade(fresh.puzzle, replayed), c.turns) << "seed " << c.seed;
    }
}

}  // namespace
