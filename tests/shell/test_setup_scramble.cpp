// Scrambles in notation: reading one for Set up scramble (refusals named as a paste names
// them), the canonical text Copy scramble writes, and the same position whichever way the
// text is played.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/controls.h"
#include "engine/facet.h"
#include "engine/notation.h"
#include "engine/puzzle.h"
#include "engine/turns.h"
#include "shell/play/move_list.h"
#include "shell/play/setup_scramble.h"
#include "tests/support/fake_window_system.h"

namespace {

// Half turns as randomize draws them: either direction beside the edge, so the recorded
// moves vary while the turn is the same.
std::vector<Move> randomizeLikeTurns(unsigned seed, int count) {
    std::mt19937 rng(seed);
    std::vector<Move> turns;
    for (int i = 0; i < count; ++i) {
        const int face = static_cast<int>(rng() % kFaces), position = static_cast<int>(rng() % kQuadrants);
        const auto direction = static_cast<Direction>(rng() % 2 ? (position + 1) % 4 : (position + 3) % 4);
        turns.push_back(Move{face, position, direction, kPlainMove});
    }
    return turns;
}

TEST(SetUpScramble, ReadsAnyWayOfWritingIntoCanonicalNotation) {
    struct Case {
        const char* typed;
        const char* canonical;
    };
    const Case cases[] = {
        {"UF UR x'", "UF UR x'"},
        {"fu, RU\tX\u2019\n  db", "UF UR x' DB"},
        {"LD BL y z' FL", "DL BL y z' FL"},
    };
    for (const Case& c : cases) {
        const SetUpScramble s = readSetUpScramble(c.typed, false);
        ASSERT_TRUE(s.ok()) << c.typed << ": " << s.error;
        EXPECT_EQ(s.text, c.canonical);
        EXPECT_EQ(canonicalNotation(c.typed), c.canonical);
        // The canonical text reads back into the same moves.
        EXPECT_EQ(readSetUpScramble(s.text, false).moves, s.moves) << c.typed;
        EXPECT_EQ(scrambleText(s.moves), s.text);
    }
}

TEST(SetUpScramble, RefusesWhatCannotBePlayedAndSaysWhy) {
    struct Case {
        std::string typed;
        std::string error;
    };
    std::string tooMany;
    for (std::size_t i = 0; i <= kSetUpMovesMax; ++i) tooMany += "UF ";
    const std::vector<Case> cases = {
        {"UF UR QQ DB", "Cannot read \"QQ\" (word 3 of the scramble) as a move; nothing was set up."},
        {"UD", "Cannot read \"UD\" (word 1 of the scramble) as a move; nothing was set up."},
        {"", "The scramble holds no moves; nothing was set up."},
        {" ,\n ", "The scramble holds no moves; nothing was set up."},
        {"UF FU", "The scramble leaves the cube solved; nothing was set up."},
        {"x y' z", "The scramble leaves the cube solved; nothing was set up."},
        {tooMany, "The scramble holds 10001 moves, more than the 10000 a set-up plays; nothing was set up."},
    };
    for (const Case& c : cases) {
        const SetUpScramble s = readSetUpScramble(c.typed, false);
        EXPECT_EQ(s.error, c.error) << c.typed.substr(0, 40);
        EXPECT_TRUE(s.moves.empty());
    }
    EXPECT_FALSE(canonicalNotation("UF QQ"));
    EXPECT_EQ(canonicalNotation(""), "");
}

TEST(SetUpScramble, TheSamePositionAsPastingOrScramblingWithTheText) {
    for (const char* text : {"UF UR x' DB", "FR DL y BR UB z DF", "UL UL UB"}) {
        const SetUpScramble s = readSetUpScramble(text, false);
        ASSERT_TRUE(s.ok()) << s.error;
        EXPECT_EQ(positionAfter(s.moves), s.position);

        // Pasted into a solved game in practice mode.
        Puzzle pasted;
        applyDefaultSettings(pasted.settings);
        resetPuzzle(pasted);
        FakeWindowSystem window;
        window.clipboard = text;
        pasteMoves(pasted, window);
        EXPECT_EQ(pasted.game.facets, s.position) << text;

        // Set up as a scramble: the game's own scramble steps.
        Puzzle scrambled;
        applyDefaultSettings(scrambled.settings);
        resetPuzzle(scrambled);
        scramblePuzzle(scrambled, s.moves);
        EXPECT_EQ(scrambled.game.facets, s.position) << text;
        EXPECT_EQ(scrambled.game.history.startingPosition, s.position);
        EXPECT_FALSE(scrambled.game.history.undoList.hasMoves());
    }
}

TEST(SetUpScramble, AGamesScrambleCopiedAndSetUpAgainGivesItsPosition) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const std::vector<Move> turns = randomizeLikeTurns(seed, 24 + static_cast<int>(seed % 2));
        const CubeFacets position = positionAfter(turns);
        const std::string copied = scrambleText(turns);
        const SetUpScramble again = readSetUpScramble(copied, true);
        if (!again.ok()) {
            // Only a scramble that undoes itself is refused.
            EXPECT_EQ(again.error, "The scramble leaves the cube solved; nothing was set up.");
            continue;
        }
        EXPECT_EQ(again.position, position) << copied;
        EXPECT_EQ(again.text, copied);
    }
}

}  // namespace
