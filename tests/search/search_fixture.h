#pragma once
// Search tests never touch the player's cache: each process gets its own cache directory,
// which starts with the small tables (tests/support/table_cache.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/puzzle.h"
#include "engine/turns.h"
#include "search/coordinates.h"
#include "tests/support/table_cache.h"

// The player's cache directory as the process found it, before the environment below points
// XDG_CACHE_HOME elsewhere: tests of tables too big to build here read them from it or skip.
inline const std::string playerCacheDirectory = [] {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    return xdg && *xdg ? std::string(xdg) + "/gyrel" : home && *home ? std::string(home) + "/.cache/gyrel" : std::string();
}();

inline TemporaryTableCache* const temporaryCache = static_cast<TemporaryTableCache*>(
    ::testing::AddGlobalTestEnvironment(new TemporaryTableCache("gyrel-search-test-")));

// A solved puzzle with no seams installed.
inline Puzzle solvedPuzzle() {
    Puzzle p;
    resetPuzzle(p);
    return p;
}

// Plays game turns on the colouring (control 0, no animation).
template <class Turns>
void playTurns(Puzzle& p, const Turns& turns) {
    for (const auto& t : turns) ASSERT_TRUE(movePuzzle(p, t.face, t.position, t.direction, kPlainMove, kInstant));
}

// One number per reduced position, for hashing.
inline std::uint64_t coordinatesKey(const search::Coordinates& c) {
    std::uint64_t k = std::uint64_t{c.cornerPerm} * search::kCornerTwists + c.cornerTwist;
    for (auto o : c.orbit) k = k * 1024 + o;
    return k;
}

// Distances of every reduced position within kBallDepth turns, breadth-first (reduced turns
// are the game's): the reference the tables, frames and symmetries are checked against.
inline constexpr int kBallDepth = 5;
struct PositionBall {
    std::unordered_map<std::uint64_t, int> distance;  // by coordinatesKey
    std::vector<std::vector<search::Coordinates>> levels;
};

inline const PositionBall& positionBall() {
    static const PositionBall b = [] {
        PositionBall out;
        const search::MoveTables& t = search::moveTables();
        out.levels.push_back({search::solvedCoordinates()});
        out.distance[coordinatesKey(search::solvedCoordinates())] = 0;
        for (int d = 1; d <= kBallDepth; ++d) {
            out.levels.emplace_back();
            for (const search::Coordinates& c : out.levels[d - 1])
                for (int m = 0; m < search::kHalfTurns; ++m) {
                    const search::Coordinates n = search::applyTurn(t, c, m);
                    if (out.distance.emplace(coordinatesKey(n), d).second) out.levels[d].push_back(n);
                }
        }
        return out;
    }();
    return b;
}
