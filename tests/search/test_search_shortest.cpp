// Shortest solutions measured against breadth-first distances: every position within 5 turns
// (from all 24 solved colourings) and sampled positions up to 9 (meet in the middle). Every
// answer, fast or proven, solves its position; unreachable colourings are refused; random
// positions are reachable and uniform.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/random.h"
#include "search/ida.h"
#include "search/shortcut.h"
#include "search/shortest.h"
#include "tests/search/search_fixture.h"

using namespace search;

namespace {

// A colouring packed into three words (3 bits per facet), the breadth-first key.
struct Packed {
    // A word takes 21 facets (63 bits), so the 48 facets fill words 0 and 1 and leave 6 for word
    // 2. The unused bits stay zero, which lets plain word comparison decide equality and order.
    std::array<std::uint64_t, 3> w{};
    friend bool operator<(const Packed& a, const Packed& b) { return a.w < b.w; }
    friend bool operator==(const Packed& a, const Packed& b) { return a.w == b.w; }
};

// Colours must lie in 0..7, or they would spill into the next facet's bits. Facet 22, for example,
// is face 2, index 6, and goes to word 1 at bit 3.
Packed pack(const CubeFacets& f) {
    Packed p;
    for (int i = 0; i < 48; ++i) p.w[i / 21] |= std::uint64_t(f[i / 8][i % 8].colour) << (3 * (i % 21));
    return p;
}

// Restores the colours alone; whatever else a facet holds keeps its initial value.
CubeFacets unpack(const Packed& p) {
    CubeFacets f{};
    for (int i = 0; i < 48; ++i) f[i / 8][i % 8].colour = static_cast<int>((p.w[i / 21] >> (3 * (i % 21))) & 7);
    return f;
}

// Gives each reduced position its own number. The corner part stays below 5040 x 2187 =
// 11,022,480, which fits 24 bits, and each orbit rank is below 720, so it fits the 10 bits that
// the factor 1024 makes room for. 24 + 4 x 10 = 64 bits, so nothing overflows.
std::uint64_t key(const Coordinates& c) {
    std::uint64_t k = std::uint64_t{c.cornerPerm} * kCornerTwists + c.cornerTwist;
    for (auto o : c.orbit) k = k * 1024 + o;
    return k;
}

// Distances of every reduced position within `depth` turns, from a breadth-first search
// over colourings that starts at all 24 orientations of the solved cube.
struct NearSolved {
    std::unordered_map<std::uint64_t, int> distance;  // by reduced position
    std::vector<std::vector<CubeFacets>> levels;      // one colouring per position, by distance
};

// Built at the first call and shared by the tests after it, so the expectations inside are
// reported in whichever test asks first.
const NearSolved& nearSolved() {
    static const NearSolved near = [] {
        constexpr int kDepth = 5;
        NearSolved n;
        std::vector<Packed> previous, current;
        Puzzle p = solvedPuzzle();
        current.push_back(pack(p.game.facets));
        // The list grows while it is walked, so it is indexed: a push_back may move the elements
        // and would invalidate an iterator. The loop ends once no whole-cube move gives a new
        // colouring.
        for (std::size_t i = 0; i < current.size(); ++i)  // closure under whole-cube moves
            for (int face = 0; face < 6; ++face)
                for (int d = 0; d < 4; ++d) {
                    p.game.facets = unpack(current[i]);
                    movePieces(p, face, 0, static_cast<Direction>(d), kWholeCube, kInstant);
                    if (std::find(current.begin(), current.end(), pack(p.game.facets)) == current.end())
                        current.push_back(pack(p.game.facets));
                }
        // The binary searches below need each level sorted.
        std::sort(current.begin(), current.end());
        EXPECT_EQ(current.size(), 24u);
        // At the top of each pass, current holds the colourings exactly depth turns from solved
        // and previous those one turn nearer (empty at depth 0).
        for (int depth = 0; depth <= kDepth; ++depth) {
            n.levels.emplace_back();
            for (const Packed& packed : current) {
                const auto r = reduce(unpack(packed));
                // emplace keeps an entry that is already there, so the orientations of a position
                // collapse into the first one met: the 24 solved colourings leave a single
                // position in level 0. A later orientation must find the same depth stored.
                const auto [it, added] = n.distance.emplace(key(r->coords), depth);
                EXPECT_EQ(it->second, depth);  // each orientation of a position at one distance
                if (added) n.levels.back().push_back(unpack(packed));
            }
            // The last level is recorded but not expanded.
            if (depth == kDepth) break;
            std::vector<Packed> next;
            // These are 24 moves for twelve half turns, so the same colourings come up repeatedly,
            // both from one colouring and from different ones.
            for (const Packed& packed : current)
                for (int face = 0; face < 6; ++face)
                    for (int edge = 0; edge < 4; ++edge) {
                        p.game.facets = unpack(packed);
                        movePieces(p, face, edge, static_cast<Direction>((edge + 1) % 4), kPlainMove, kInstant);
                        next.push_back(pack(p.game.facets));
                    }
            // std::unique drops only adjacent duplicates, so the sort has to come first.
            std::sort(next.begin(), next.end());
            next.erase(std::unique(next.begin(), next.end()), next.end());
            std::vector<Packed> fresh;
            // A turn can be undone by a turn, so a neighbour of this level lies one level back, in
            // the same level or one further on. Checking those two sets is therefore enough, and
            // older levels can be forgotten. Picking from the sorted next leaves fresh sorted too.
            for (const Packed& q : next)
                if (!std::binary_search(current.begin(), current.end(), q) &&
                    !std::binary_search(previous.begin(), previous.end(), q))
                    fresh.push_back(q);
            // The order matters: current has to be handed to previous before it is overwritten.
            previous = std::move(current);
            current = std::move(fresh);
        }
        return n;
    }();
    return near;
}

// The mode stays at its default, from which the tests below expect proven answers.
SolveOptions provenWithSmallTables() {
    SolveOptions o;
    o.provenTables = TableLevel::Small;
    o.threads = 1;
    return o;
}

// A scramble as the game's randomize makes one: 24 or 25 random half turns.
CubeFacets gameScramble(unsigned seed) {
    // Seeds the shared generator, so a seed gives the same scramble as long as the draws below
    // keep their order: the turn count, then face, position and direction for each turn.
    seedRandom(seed);
    Puzzle p = solvedPuzzle();
    const int turns = nextRandom() % 2 + 24;
    for (int k = 0; k < turns; ++k) {
        const int face = nextRandom() % 6, position = nextRandom() % 4;
        // Picks one of the two directions next to the position's own number: position 3 gives 0 or
        // 2.
        const auto direction = static_cast<Direction>(nextRandom() % 2 == 1 ? (position + 1) % 4 : (position + 3) % 4);
        movePuzzle(p, face, position, direction, kPlainMove, kInstant);
    }
    return p.game.facets;
}

// Plays the solution on the position and checks that the cube ends solved.
void expectSolves(const CubeFacets& position, const Solution& s) {
    ASSERT_EQ(s.status, SolveStatus::Solved);
    Puzzle p = solvedPuzzle();
    p.game.facets = position;
    playTurns(p, s.turns);
    EXPECT_TRUE(checkSolved(p));
}

// The exact distance of a position up to 9 turns: every position 4 turns from it is looked up
// among the positions within 5 turns of solved.
int meetInTheMiddle(const Coordinates& start) {
    const MoveTables& t = moveTables();
    const auto& near = nearSolved().distance;
    // Returned unchanged when the position is more than 9 turns away, so callers must start from
    // walks of at most 9.
    int best = 99;
    std::vector<std::pair<Coordinates, int>> stack{{start, 0}};
    while (!stack.empty()) {
        // The entry is copied out, since pop_back destroys it.
        const auto [c, g] = stack.back();
        stack.pop_back();
        const auto found = near.find(key(c));
        if (found != near.end()) best = std::min(best, g + found->second);
        if (g < 4)
            for (int m = 0; m < kHalfTurns; ++m) stack.push_back({applyTurn(t, c, m), g + 1});
    }
    return best;
}

}  // namespace

TEST(SearchShortest, EveryPositionWithinFiveTurnsIsSolvedInItsBreadthFirstDistance) {
    const NearSolved& near = nearSolved();
    // Depths 0 to 5 make six levels, and twelve half turns from solved must lead to twelve
    // different positions.
    ASSERT_EQ(near.levels.size(), 6u);
    EXPECT_EQ(near.levels[1].size(), 12u);
    for (int depth = 0; depth < 6; ++depth)
        for (const CubeFacets& position : near.levels[depth]) {
            const Solution s = solve(position, provenWithSmallTables());
            // Asserted rather than expected: the first wrong length ends the test instead of
            // repeating the failure over thousands of positions.
            ASSERT_EQ(static_cast<int>(s.turns.size()), depth);
            EXPECT_TRUE(s.proven);
            expectSolves(position, s);
        }
}

TEST(SearchShortest, SampledPositionsUpToNineTurnsAreSolvedInTheirExactDistance) {
    std::mt19937 rng(17);
    std::map<int, int> seen;
    for (int i = 0; i < 120; ++i) {
        Puzzle p = solvedPuzzle();
        // Walks of 6 to 9 turns, 30 of each, stay within what meetInTheMiddle can measure. A walk
        // may double back, so its length is only an upper bound on the distance.
        const int walk = 6 + i % 4;
        for (int k = 0; k < walk; ++k) {
            const int face = static_cast<int>(rng() % 6), edge = static_cast<int>(rng() % 4);
            movePuzzle(p, face, edge, static_cast<Direction>((edge + 1) % 4), kPlainMove, kInstant);
        }
        const int exact = meetInTheMiddle(reduce(p.game.facets)->coords);
        const Solution s = solve(p.game.facets, provenWithSmallTables());
        EXPECT_EQ(static_cast<int>(s.turns.size()), exact);
        EXPECT_TRUE(s.proven);
        expectSolves(p.game.facets, s);
        ++seen[exact];
    }
    // Only the 30 walks of 9 turns can end at distance 9, and some of them fall short of it.
    EXPECT_GT(seen[9], 5);  // the sample reaches the deepest distance checked
}

// A search from a given length on (IdaLimits::firstLength) looks at no length below it, so it
// claims none ruled out, and what it finds solves the position within that length; from the
// table bound (no first length) it proves the exact distance as before.
TEST(SearchShortest, SearchFromAGivenLengthNeverClaimsALengthRuledOut) {
    const PruningTables* tables = pruningTables(TableLevel::Small);
    ASSERT_NE(tables, nullptr);
    struct Case {
        int above;        // first length above the exact distance; kProof: none
        bool mayFind;     // a solution exists within the first length
    };
    // A marker outside the real offsets, which leaves firstLength and maxLength at their defaults.
    constexpr int kProof = -99;
    // The offsets are even because each turn flips the corner parity: solutions of one position
    // have lengths of one parity, so exact + 1 could never be found. With -2 the search stops
    // short of the shortest solution.
    const Case cases[] = {{kProof, true}, {2, true}, {4, true}, {-2, false}};
    std::mt19937 rng(41);
    for (int i = 0; i < 12; ++i) {
        Coordinates start = solvedCoordinates();
        for (int k = 0, walk = 6 + i % 4; k < walk; ++k)
            start = applyTurn(moveTables(), start, static_cast<int>(rng() % kHalfTurns));
        const int exact = meetInTheMiddle(start);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "walk " << i << ", exact " << exact << ", above " << c.above);
            IdaLimits limits;
            limits.threads = 1;
            // Searching above the exact length can be costly, so the budget may run out; the found
            // check further down allows for that.
            limits.nodeBudget = 3'000'000;
            // Equal first and last lengths confine the search to a single length.
            if (c.above != kProof) limits.firstLength = limits.maxLength = exact + c.above;
            const IdaResult r = idaSearch(*tables, start, limits);
            if (c.above == kProof) {
                ASSERT_TRUE(r.found);
                EXPECT_EQ(static_cast<int>(r.turns.size()), exact);
                // Lengths of the wrong parity are skipped, so the last one searched in vain is two
                // below: for an exact distance of 8 it is 6.
                EXPECT_EQ(r.ruledOut, exact - 2);
                continue;
            }
            // Below the table bound the search is the proof itself, whose claims are true.
            EXPECT_LT(r.ruledOut, exact);
            // A first length at the table bound, or one above it when the bound has the wrong
            // parity, skips no possible length, so a claim made there is justified. Further up,
            // lengths were passed over unsearched and -1 means that none is claimed.
            if (limits.firstLength > lowerBound(*tables, start) + 1) {
                EXPECT_EQ(r.ruledOut, -1);
            }
            if (!c.mayFind) {
                EXPECT_FALSE(r.found);
                continue;
            }
            if (!r.found) continue;  // out of budget: nothing claimed, nothing to check
            // The search may find a solution shorter than the length it was given: with an exact
            // distance of 7 and a first length of 9, both 7 and 9 turns are right.
            EXPECT_GE(static_cast<int>(r.turns.size()), exact);
            EXPECT_LE(static_cast<int>(r.turns.size()), limits.firstLength);
            Coordinates end = start;
            for (int m : r.turns) end = applyTurn(moveTables(), end, m);
            EXPECT_EQ(end, solvedCoordinates());
        }
    }
}

// The same checks with the corner class table (read from the player's cache, never built
// here): positions within five turns (a sample of each depth) and up to nine (meet in the middle).
TEST(SearchShortest, ProofsWithTheCornerClassTableKeepTheirExactLengths) {
    // Checked before solving, so that a missing file skips the test instead of starting a build of
    // the table.
    if (playerCacheDirectory.empty() || !std::filesystem::exists(playerCacheDirectory + "/corner-classes.table"))
        GTEST_SKIP() << "the corner class table is not cached in " << playerCacheDirectory;
    SolveOptions o = provenWithSmallTables();
    o.cornerClassTable = true;
    o.tables.cacheDirectory = playerCacheDirectory;
    const NearSolved& near = nearSolved();
    for (int depth = 0; depth < 6; ++depth)
        for (std::size_t i = 0; i < near.levels[depth].size(); i += 1 + near.levels[depth].size() / 200) {
            const Solution s = solve(near.levels[depth][i], o);
            ASSERT_EQ(static_cast<int>(s.turns.size()), depth);
            EXPECT_TRUE(s.proven);
            expectSolves(near.levels[depth][i], s);
        }
    std::mt19937 rng(29);
    for (int i = 0; i < 60; ++i) {
        Puzzle p = solvedPuzzle();
        for (int k = 0, walk = 6 + i % 4; k < walk; ++k) {
            const int face = static_cast<int>(rng() % 6), edge = static_cast<int>(rng() % 4);
            movePuzzle(p, face, edge, static_cast<Direction>((edge + 1) % 4), kPlainMove, kInstant);
        }
        const Solution s = solve(p.game.facets, o);
        EXPECT_EQ(static_cast<int>(s.turns.size()), meetInTheMiddle(reduce(p.game.facets)->coords));
        EXPECT_TRUE(s.proven);
        expectSolves(p.game.facets, s);
    }
}

TEST(SearchShortest, FastAnswersSolveTheirPositionsAndReportProgress) {
    std::mt19937 rng(23);
    for (int i = 0; i < 3; ++i) {
        Puzzle p = solvedPuzzle();
        for (int k = 0; k < 8; ++k) {
            const int face = static_cast<int>(rng() % 6), edge = static_cast<int>(rng() % 4);
            movePuzzle(p, face, edge, static_cast<Direction>((edge + 1) % 4), kPlainMove, kInstant);
        }
        SolveOptions fast;
        fast.mode = SolveMode::Fast;
        fast.fastBudgetSeconds = 0.5;
        std::vector<SolveProgress> updates;
        // The callback writes to a local list by reference, which outlives the solve call.
        fast.progress = [&](const SolveProgress& u) { updates.push_back(u); };
        const Solution s = solve(p.game.facets, fast);
        expectSolves(p.game.facets, s);
        ASSERT_FALSE(updates.empty());
        // The last report must describe the answer that is returned, so a display following the
        // progress ends on the right length.
        EXPECT_EQ(updates.back().bestLength, static_cast<int>(s.turns.size()));
        // A proven answer has every shorter length ruled out, wrong parity included, so here the
        // value is the length minus 1, unlike the raw search result with its minus 2. Without a
        // proof it only has to stay below the length found.
        if (s.proven) {
            EXPECT_EQ(s.ruledOut, static_cast<int>(s.turns.size()) - 1);
        } else {
            EXPECT_LT(s.ruledOut, static_cast<int>(s.turns.size()));
        }
    }
}

TEST(SearchShortest, FastModeAlwaysAnswersDeepPositions) {
    // Random positions 1..3 (the first once ended with no solution at all) and game scrambles.
    struct Case {
        const char* what;
        CubeFacets position;
    };
    const std::vector<Case> cases = {
        {"random position 1", randomReachablePosition(1)},
        {"random position 2", randomReachablePosition(2)},
        {"random position 3", randomReachablePosition(3)},
        {"game scramble 12345", gameScramble(12345)},
        {"game scramble 7", gameScramble(7)},
    };
    for (const Case& c : cases) {
        SolveOptions fast;
        fast.mode = SolveMode::Fast;
        fast.fastBudgetSeconds = 0.2;
        fast.twoPhase = false;  // the beams, which answer should the two-phase search not
        // Stays -1 if no progress arrives, which no solution length can equal, so a silent solve
        // fails the comparison below.
        int bestReported = -1;
        fast.progress = [&](const SolveProgress& u) { bestReported = u.bestLength; };
        const Solution s = solve(c.position, fast);
        SCOPED_TRACE(c.what);
        expectSolves(c.position, s);
        EXPECT_EQ(bestReported, static_cast<int>(s.turns.size()));
        EXPECT_LE(s.turns.size(), 60u);
        if (s.proven) {
            EXPECT_EQ(s.ruledOut, static_cast<int>(s.turns.size()) - 1);
        } else {
            EXPECT_LT(s.ruledOut, static_cast<int>(s.turns.size()));
        }
    }
}

TEST(SearchShortest, CancelStopsTheFastMode) {
    // The flag is raised before the solve starts, so the outcome does not depend on timing.
    std::atomic<bool> cancel{true};
    SolveOptions fast;
    fast.mode = SolveMode::Fast;
    fast.cancel = &cancel;
    EXPECT_EQ(solve(randomReachablePosition(1), fast).status, SolveStatus::Cancelled);
}

TEST(SearchShortest, ShorteningKeepsASolutionAndDropsDetours) {
    const PruningTables* tables = pruningTables(TableLevel::Small);
    const MoveTables& t = moveTables();
    const auto& inverse = inverseTurns();
    std::mt19937 rng(5);
    for (int trial = 0; trial < 4; ++trial) {
        // A solution of a 10-turn walk: a 6-turn detour and its undoing, then the walk undone.
        std::vector<int> walk, detour;
        for (int k = 0; k < 10; ++k) walk.push_back(static_cast<int>(rng() % kHalfTurns));
        for (int k = 0; k < 6; ++k) detour.push_back(static_cast<int>(rng() % kHalfTurns));
        Coordinates start = solvedCoordinates();
        for (int m : walk) start = applyTurn(t, start, m);
        // The solution has 6 + 6 + 10 = 22 turns. Undoing a sequence takes its turns in reverse
        // order, each through the inverse table, because a turn can change the frame in which the
        // next one is named and the same index need not undo it.
        std::vector<int> solution = detour;
        for (auto it = detour.rbegin(); it != detour.rend(); ++it) solution.push_back(inverse[*it]);
        for (auto it = walk.rbegin(); it != walk.rend(); ++it) solution.push_back(inverse[*it]);
        const std::vector<int> shorter = shortenSolution(*tables, start, solution, {});
        Coordinates end = start;
        for (int m : shorter) end = applyTurn(t, end, m);
        EXPECT_EQ(end, solvedCoordinates());
        // The bound is the walk's 10 turns, not the exact distance: shortening has to remove the
        // detour but need not reach the optimum.
        EXPECT_LE(shorter.size(), walk.size());
    }
}

TEST(SearchShortest, EveryTurnIsUndoneByItsInverseFromAnyPosition) {
    const MoveTables& t = moveTables();
    for (int seed = 0; seed < 20; ++seed) {
        const Coordinates c = reduce(randomReachablePosition(seed))->coords;
        // The solutions that other tests assemble by undoing walks depend on this holding for each
        // of the twelve turns.
        for (int m = 0; m < kHalfTurns; ++m) EXPECT_EQ(applyTurn(t, applyTurn(t, c, m), inverseTurns()[m]), c);
    }
}

TEST(SearchShortest, UnreachableColouringsAreRefused) {
    struct Case {
        const char* what;
        std::function<void(CubeFacets&)> edit;
    };
    const std::vector<Case> cases = {
        {"two inner facets of one orbit swapped",
         [](CubeFacets& f) { std::swap(f[0][4].colour, f[1][geometry().orbitFacets[0][1] % 8].colour); }},
        {"one corner twisted in place",
         [](CubeFacets& f) {
             const auto& slot = geometry().cornerFacets[3];
             // The first colour is saved because the cycle overwrites it. The three colours move
             // round by one, which changes this corner's twist alone, while turns keep the sum of
             // the twists at zero modulo 3.
             const int a = f[slot[0] / 8][slot[0] % 8].colour;
             f[slot[0] / 8][slot[0] % 8].colour = f[slot[1] / 8][slot[1] % 8].colour;
             f[slot[1] / 8][slot[1] % 8].colour = f[slot[2] / 8][slot[2] % 8].colour;
             f[slot[2] / 8][slot[2] % 8].colour = a;
         }},
        {"a colour that is no face", [](CubeFacets& f) { f[3][6].colour = 9; }},
    };
    for (const Case& c : cases) {
        Puzzle p = solvedPuzzle();
        // One turn first, so that the edits are made on a position that is not solved.
        movePuzzle(p, 2, 1, kDown, kPlainMove, kInstant);
        c.edit(p.game.facets);
        // The three entry points must agree: the plain check says no, the solver reports its own
        // status, and the path from solved comes back empty.
        EXPECT_FALSE(isReachable(p.game.facets)) << c.what;
        EXPECT_EQ(solve(p.game.facets).status, SolveStatus::Unreachable) << c.what;
        EXPECT_TRUE(turnsFromSolved(p.game.facets).empty()) << c.what;
    }
}

TEST(SearchShortest, SolvedCubeNeedsNoTurnsAndCancelStopsASearch) {
    const Solution solved = solve(solvedPuzzle().game.facets);
    EXPECT_EQ(solved.status, SolveStatus::Solved);
    EXPECT_TRUE(solved.turns.empty());
    EXPECT_TRUE(solved.proven);

    std::atomic<bool> cancel{true};
    SolveOptions o = provenWithSmallTables();
    // With the flag already up, the proof must stop without handing out a partial list of turns.
    o.cancel = &cancel;
    const Solution stopped = solve(randomReachablePosition(3), o);
    EXPECT_EQ(stopped.status, SolveStatus::Cancelled);
    EXPECT_TRUE(stopped.turns.empty());
}

TEST(SearchShortest, TurnsFromSolvedReachTheTargetUpToOrientation) {
    // One position seen in several orientations: the frames must be followed correctly.
    Puzzle target = solvedPuzzle();
    for (const auto& [face, edge] : {std::pair{0, 1}, {2, 3}, {5, 0}, {1, 2}, {3, 3}, {4, 1}, {0, 2}})
        movePuzzle(target, face, edge, static_cast<Direction>((edge + 1) % 4), kPlainMove, kInstant);
    for (int turn = 0; turn < 6; ++turn) {
        // The whole-cube moves add up, so each pass shows the same position in a further
        // orientation. Here turn serves both as the face and, modulo 4, as the direction.
        movePuzzle(target, turn, 0, static_cast<Direction>(turn % 4), kWholeCube, kInstant);
        const std::vector<CanonicalTurn> turns = turnsFromSolved(target.game.facets, provenWithSmallTables());
        EXPECT_EQ(turns.size(), 7u);
        Puzzle p = solvedPuzzle();
        playTurns(p, turns);
        // Reduced coordinates are compared rather than facets, since the path reaches the position
        // but not necessarily the orientation of the target.
        EXPECT_EQ(reduce(p.game.facets)->coords, reduce(target.game.facets)->coords);
    }
}

TEST(SearchShortest, RandomPositionsAreReachableRepeatableAndUniform) {
    EXPECT_EQ(randomReachablePosition(42), randomReachablePosition(42));
    EXPECT_NE(randomReachablePosition(42), randomReachablePosition(43));
    // Enough draws to fill the cells well: about 686 expected in each of the 21 corner cells and
    // 480 in each of the 30 orbit cells.
    constexpr int kDraws = 14400;
    // Cells: where corner piece 1 is and its twist (7 x 3), and each orbit's arrangement of
    // the colours on faces 0 and 1 (30 cells each).
    std::vector<int> corner(21, 0);
    std::vector<std::vector<int>> orbits(kOrbits, std::vector<int>(30, 0));
    int reachable = 0;
    for (int i = 0; i < kDraws; ++i) {
        // The seeds are fixed, 1000 to 15399, so the statistics come out the same on every run and
        // the test cannot fail by chance now and then.
        const CubeFacets f = randomReachablePosition(1000 + i);
        reachable += isReachable(f);
        const Coordinates c = reduce(f)->coords;
        int pieces[7];
        unrankPermutation(c.cornerPerm, 7, pieces);
        const int slot = static_cast<int>(std::find(pieces, pieces + 7, 0) - pieces);
        int twist = c.cornerTwist;
        // The twist is a base-3 number whose last digit belongs to slot 6, so 6 - slot divisions
        // bring the wanted digit to the end. For twist 100 (0010201 in base 3) and slot 4, two
        // divisions leave 11, and 11 % 3 = 2, which counts in cell 4 x 3 + 2 = 14.
        for (int s = 6; s > slot; --s) twist /= 3;
        ++corner[slot * 3 + twist % 3];
        for (int o = 0; o < kOrbits; ++o) {
            int colours[6];
            unrankPermutation(c.orbit[o], 6, colours);
            // The second colour differs from the first, so it has five possible values, and those
            // above the first move down by one to close the gap: (2, 4) gives 10 + 3 = 13, (2, 1)
            // gives 11, and (5, 4) gives the last cell, 29.
            ++orbits[o][colours[0] * 5 + (colours[1] - (colours[1] > colours[0]))];
        }
    }
    EXPECT_EQ(reachable, kDraws);
    // Chi-square against uniform cells; the bounds are the 99.99 % points.
    auto chiSquare = [](const std::vector<int>& cells, int draws) {
        // The draws are shared evenly over the cells, and the counts must add up to draws for the
        // result to mean anything. A cell with 500 where 480 are expected adds 400 / 480, about
        // 0.83.
        const double expected = static_cast<double>(draws) / cells.size();
        double x = 0;
        for (int n : cells) x += (n - expected) * (n - expected) / expected;
        return x;
    };
    // The fixed total takes one degree of freedom away: 21 cells leave 20, and 30 cells leave 29.
    EXPECT_LT(chiSquare(corner, kDraws), 52.4);  // 20 degrees of freedom
    for (const auto& cells : orbits) EXPECT_LT(chiSquare(cells, kDraws), 64.0);  // 29
}
