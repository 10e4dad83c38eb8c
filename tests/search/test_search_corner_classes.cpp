// Corner states in classes under the 48 symmetries: the reachable ranks, every sampled
// state's representative the smallest of its images with one class index for all of them, the
// class sizes adding up to every state, and the class table's turns those of the positions.
// The table itself (56 MB) is never built here: checked when the player's cache holds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <set>

#include "search/corner_classes.h"
#include "search/ida.h"
#include "search/table_file.h"
#include "tests/search/search_fixture.h"

using namespace search;

namespace {

const std::string& playerCache = playerCacheDirectory;

int twistSum(int twist) {
    int sum = 0;
    for (; twist > 0; twist /= 3) sum += twist % 3;
    return sum % 3;
}

Coordinates randomWalk(std::mt19937& rng, int turns) {
    Coordinates c = solvedCoordinates();
    for (int k = 0; k < turns; ++k) c = applyTurn(moveTables(), c, static_cast<int>(rng() % kHalfTurns));
    return c;
}

TEST(SearchCornerClasses, ReachableRanksAreTheTwistsThatAddUpToZero) {
    const MoveTables& t = moveTables();
    for (int w = 0; w < kCornerTwists; ++w)
        for (int m = 0; m < kHalfTurns && twistSum(w) == 0; ++m) ASSERT_EQ(twistSum(t.cornerTwist[w][m]), 0) << w;
    for (int six = 0; six < kTwistsOfSixSlots; ++six) {
        const int twist = completedTwist(six);
        ASSERT_EQ(twistSum(twist), 0);
        ASSERT_EQ(reachableCornerRank(7, static_cast<std::uint16_t>(twist)), 7u * kTwistsOfSixSlots + six);
    }
    EXPECT_EQ(kReachableCornerStates, 3674160);  // a third of 5040 x 2187, the corner table's reach
}

TEST(SearchCornerClasses, RepresentativeIsTheSmallestImageAndTheClassIsShared) {
    const CornerClasses& classes = cornerClasses();
    std::mt19937 rng(3);
    for (int sample = 0; sample < 400; ++sample) {
        const std::uint32_t rank = sample < 4 ? sample : static_cast<std::uint32_t>(rng() % kReachableCornerStates);
        const CornerArrays state = cornerArrays(static_cast<int>(rank / kTwistsOfSixSlots),
                                                completedTwist(static_cast<int>(rank % kTwistsOfSixSlots)));
        const std::uint32_t packed = classes.ofState[rank];
        const std::uint32_t cls = packed >> kPairBits, pair = packed & kPairMask;
        std::uint32_t smallest = rank;
        int fixing = 0;
        for (int k = 0; k < kSymmetries; ++k) {
            int anchor = 0;
            std::uint16_t perm = 0, twist = 0;
            cornerCoordinates(conjugatedCorners(state, k, anchor), perm, twist);
            const std::uint32_t image = reachableCornerRank(perm, twist);
            smallest = std::min(smallest, image);
            fixing += image == rank;
            ASSERT_EQ(classes.ofState[image] >> kPairBits, cls) << "rank " << rank << " symmetry " << k;
        }
        EXPECT_EQ(classes.representative[cls], smallest);
        EXPECT_EQ(classes.stabiliser[cls], fixing);  // a class's members share their stabiliser's size
        // The stored conjugation leads to the representative.
        int anchor = 0;
        std::uint16_t perm = 0, twist = 0;
        cornerCoordinates(conjugatedCorners(state, static_cast<int>(pair % kSymmetries), anchor), perm, twist);
        EXPECT_EQ(anchor, static_cast<int>(pair / kSymmetries));
        EXPECT_EQ(reachableCornerRank(perm, twist), classes.representative[cls]);
    }
}

TEST(SearchCornerClasses, ClassSizesAddUpToEveryState) {
    const CornerClasses& classes = cornerClasses();
    std::uint64_t states = 0;
    std::uint32_t symmetric = 0;
    for (std::uint32_t c = 0; c < classes.count(); ++c) {
        ASSERT_EQ(kSymmetries % classes.stabiliser[c], 0) << c;
        states += kSymmetries / classes.stabiliser[c];  // orbit x stabiliser = group
        symmetric += classes.stabiliser[c] > 1;
    }
    EXPECT_EQ(states, std::uint64_t{kReachableCornerStates});
    EXPECT_EQ(classes.stabiliser[0], kSymmetries);  // the solved corners
    EXPECT_TRUE(std::is_sorted(classes.representative.begin(), classes.representative.end()));
    std::cout << "corner classes: " << classes.count() << " (" << symmetric << " with a symmetry of their own)\n";
}

// From any position, the entries its 12 children look up are the entry's 12 neighbours, up to
// the symmetries of a self-symmetric class (entries of one state, so of one distance).
TEST(SearchCornerClasses, TableNeighboursAreThePositionsChildren) {
    const CornerClasses& classes = cornerClasses();
    const OrbitConjugation& oc = orbitConjugation();
    const TableGraph graph = cornerOrbitClassTableGraph();
    auto entry = [&](const Coordinates& c, int o) {
        return cornerOrbitClassIndex(classes.ofState[reachableCornerRank(c.cornerPerm, c.cornerTwist)], oc, o, c.orbit[o]);
    };
    std::mt19937 rng(7);
    for (int sample = 0; sample < 200; ++sample) {
        const Coordinates c = randomWalk(rng, sample % 30);
        for (int o = 0; o < kOrbits; ++o) {
            std::multiset<std::uint64_t> children, neighbours;
            // The child's orbit o lands on orbitTarget; the entry follows that orbit.
            for (int m = 0; m < kHalfTurns; ++m)
                children.insert(smallestEquivalentEntry(entry(applyTurn(moveTables(), c, m), moveTables().orbitTarget[m][o])));
            std::uint64_t out[kHalfTurns];
            const int n = graph.neighbours(entry(c, o), out);
            for (int k = 0; k < n; ++k) neighbours.insert(smallestEquivalentEntry(out[k]));
            ASSERT_EQ(children, neighbours) << "sample " << sample << " orbit " << o;
            ASSERT_LT(entry(c, o), graph.entries);
        }
    }
    EXPECT_EQ(graph.goals.size(), std::size_t{kOrbits});
    for (int o = 0; o < kOrbits; ++o) EXPECT_EQ(entry(solvedCoordinates(), o), graph.goals[o]);
}

// The breadth-first search needs a symmetric graph: an entry is among the neighbours of each of
// its neighbours, which holds because every turn leads to its target's smallest form (sampled
// entries of self-symmetric classes first: the solved corners and the classes near them).
TEST(SearchCornerClasses, TableTurnsLeadToSmallestFormsAndBack) {
    const CornerClasses& classes = cornerClasses();
    const TableGraph graph = cornerOrbitClassTableGraph();
    std::mt19937_64 rng(31);
    int symmetricSeen = 0;
    for (int sample = 0; sample < 300; ++sample) {
        const std::uint64_t index = sample < 100 ? smallestEquivalentEntry(rng() % (64 * kOrbits * kOrbitArrangements))
                                                 : smallestEquivalentEntry(rng() % graph.entries);
        symmetricSeen += classes.stabiliser[index / (kOrbits * kOrbitArrangements)] > 1;
        std::uint64_t out[kHalfTurns], back[kHalfTurns];
        ASSERT_EQ(graph.neighbours(index, out), kHalfTurns);
        for (int m = 0; m < kHalfTurns; ++m) {
            ASSERT_EQ(smallestEquivalentEntry(out[m]), out[m]);
            graph.neighbours(out[m], back);
            ASSERT_TRUE(std::find(back, back + kHalfTurns, index) != back + kHalfTurns) << "entry " << index << " turn " << m;
        }
    }
    EXPECT_GT(symmetricSeen, 10);
}

// Every turn flips the reduced corner permutation's parity, and a conjugation keeps it (the
// class's representative has its states' parity): so a turn changes every class entry's
// distance by one, never by nothing, which lets 2 bits hold the distance modulo 3.
TEST(SearchCornerClasses, TurnsFlipTheCornerParityWhichTheConjugationsKeep) {
    const CornerClasses& classes = cornerClasses();
    auto parityOfRank = [](std::uint32_t rank) {
        Coordinates c;
        c.cornerPerm = static_cast<std::uint16_t>(rank / kTwistsOfSixSlots);
        return cornerParity(c);
    };
    std::mt19937 rng(5);
    for (int sample = 0; sample < 2000; ++sample) {
        const Coordinates c = randomWalk(rng, sample % 30);
        const std::uint32_t packed = classes.ofState[reachableCornerRank(c.cornerPerm, c.cornerTwist)];
        ASSERT_EQ(parityOfRank(classes.representative[packed >> kPairBits]), cornerParity(c)) << sample;
        for (int m = 0; m < kHalfTurns; ++m) ASSERT_NE(cornerParity(applyTurn(moveTables(), c, m)), cornerParity(c));
    }
}

// The player's cached table, mapped as a proof maps it (skipped when absent).
struct CachedClassTable {
    TableGraph graph = cornerOrbitClassTableGraph();
    ResidueTable table;
    std::string skip;  // why the table is not there
};
CachedClassTable cachedClassTable() {
    CachedClassTable out;
    const std::string path = playerCache + "/" + out.graph.name + ".table";
    if (playerCache.empty() || !std::filesystem::exists(path)) {
        out.skip = "the corner class table is not cached in " + playerCache;
        return out;
    }
    const TableFileRead read = mapTableFile(path, tableIdentity(out.graph), ChecksumCheck::Always);
    if (read.ok) out.table = {read.payload.data, out.graph.entries, read.payload.storage};
    else out.skip = "the cached corner class table is refused (" + read.why + "): a proof rebuilds it";
    return out;
}

// With the player's cached table: sampled entries' exact distances (by descents) lie exactly
// one turn from each of their neighbours'; a position's class distances are at most its walk's
// length, with its parity; and followed turn by turn they equal fresh descents.
TEST(SearchCornerClasses, CachedTableHoldsExactDistancesOneTurnApart) {
    const CachedClassTable cached = cachedClassTable();
    if (cached.table.empty()) GTEST_SKIP() << cached.skip;
    const TableGraph& graph = cached.graph;
    const ResidueTable& table = cached.table;
    std::string why;
    ASSERT_TRUE(holdsKnownDistances(graph, table, &why)) << why;
    std::mt19937_64 rng(41);
    std::uint64_t out[kHalfTurns];
    int deep = 0;
    for (int sample = 0; sample < 300; ++sample) {
        const std::uint64_t index = rng() % graph.entries;
        const int d = descendedDistance(graph, table, index);
        if (d < 0) continue;
        deep += d >= kUnreached;
        for (int k = 0, n = graph.neighbours(index, out); k < n; ++k)
            ASSERT_EQ(std::abs(descendedDistance(graph, table, out[k]) - d), 1) << "entry " << index;
    }
    EXPECT_GT(deep, 0);  // past what a nibble holds
    std::mt19937 walks(17);
    for (int trial = 0; trial < 400; ++trial) {
        const int turns = trial % 26;
        const Coordinates c = randomWalk(walks, turns);
        for (int d : cornerOrbitClassDistances(table, c)) {
            ASSERT_GE(d, 0);
            ASSERT_LE(d, turns);
            ASSERT_EQ(d % 2, turns % 2) << "turns " << turns;  // a turn swaps two corners
        }
    }
    const MoveTables& t = moveTables();
    for (int walk = 0; walk < 10; ++walk) {
        Coordinates c = solvedCoordinates();
        std::array<int, kOrbits> followed = cornerOrbitClassDistances(table, c);
        for (int step = 0; step < 40; ++step) {
            const int m = static_cast<int>(walks() % kHalfTurns);
            const Coordinates n = applyTurn(t, c, m);
            const std::uint32_t packed = cornerClasses().ofState[reachableCornerRank(n.cornerPerm, n.cornerTwist)];
            std::array<int, kOrbits> next{};
            for (int o = 0; o < kOrbits; ++o) {
                const int slot = t.orbitTarget[m][o];
                next[slot] = residueStep(followed[o], table.get(cornerOrbitClassIndex(packed, orbitConjugation(), slot, n.orbit[slot])));
            }
            ASSERT_EQ(next, cornerOrbitClassDistances(table, n)) << "walk " << walk << " step " << step;
            c = n;
            followed = next;
        }
    }
}

// Proofs with the cached table beside the small ones: the same lengths, never more nodes.
TEST(SearchCornerClasses, ProofsWithTheCachedTableKeepTheirLengthsWithFewerNodes) {
    if (playerCache.empty() || !std::filesystem::exists(playerCache + "/corner-classes.table"))
        GTEST_SKIP() << "the corner class table is not cached in " << playerCache;
    TableOptions cached;
    cached.cacheDirectory = playerCache;
    const PruningTables* small = pruningTables(TableLevel::Small);
    ASSERT_TRUE(small);
    PruningTables withClasses = *small;
    withClasses.cornerOrbitClasses = cornerOrbitClassTable(cached);
    ASSERT_FALSE(withClasses.cornerOrbitClasses.empty());
    IdaLimits limits;
    limits.threads = 1;
    std::uint64_t nodesWithout = 0, nodesWith = 0;
    std::mt19937 rng(23);
    for (int trial = 0; trial < 10; ++trial) {
        const Coordinates c = randomWalk(rng, 10 + trial % 4);
        const IdaResult without = idaSearch(*small, c, limits), with = idaSearch(withClasses, c, limits);
        ASSERT_TRUE(without.found && with.found);
        EXPECT_EQ(with.turns.size(), without.turns.size()) << "trial " << trial;
        EXPECT_LE(with.nodes, without.nodes);
        nodesWithout += without.nodes;
        nodesWith += with.nodes;
    }
    EXPECT_LT(nodesWith, nodesWithout);
}

}  // namespace
