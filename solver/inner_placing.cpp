// The three placing routines: each looks at its candidate facets in order and brings the
// first of colour c to its target with an alternation (or an eight-fold three-cycle)
// wrapped in set-up turns, so only inner facets change.
#include <cstdio>
#include <span>

#include "engine/random.h"
#include "solver/corner_stages.h"
#include "solver/inner_stages.h"
#include "solver/solver_turns.h"

namespace {

void reportNoCandidate(int face, int position) {
    std::printf("Fix face %d pos %d\n", face, position);
    std::fflush(stdout);
}

using TurnList = std::span<const SolverMove>;

// How a candidate facet is brought to the target: set-up turns, an alternation of x and y
// (see alternate), then the set-up turns backwards, so that only inner facets change.
struct InnerPlacement {
    FacetAt candidate;
    TurnList setUp;
    SolverMove x, y;
};

// The top face's target 0.4. Its last candidate, 4.7, takes one of two set-ups by a draw.
constexpr SolverMove kTopFrom16[] = {{0, 0, kLeft}};
constexpr SolverMove kTopFrom25[] = {{0, 0, kDown}};
constexpr InnerPlacement kTopPlacements[] = {
    {{3, 7}, {}, {3, 1, kUp}, {3, 3, kRight}},
    {{5, 6}, {}, {5, 0, kDown}, {5, 2, kRight}},
    {{1, 6}, kTopFrom16, {1, 0, kLeft}, {1, 2, kUp}},
    {{2, 5}, kTopFrom25, {2, 1, kUp}, {2, 3, kRight}},
};
constexpr SolverMove kTopFrom47Odd[] = {{0, 0, kDown}, {3, 3, kDown}};
constexpr SolverMove kTopFrom47Even[] = {{0, 0, kLeft}, {5, 2, kUp}};
constexpr InnerPlacement kTopFrom47OnOdd{{4, 7}, kTopFrom47Odd, {4, 1, kUp}, {4, 3, kRight}};
constexpr InnerPlacement kTopFrom47OnEven{{4, 7}, kTopFrom47Even, {4, 1, kLeft}, {4, 3, kDown}};

// The front face's target 2.7.
constexpr SolverMove kFrontFrom46[] = {{2, 3, kDown}};
constexpr SolverMove kFrontFrom54[] = {{2, 3, kDown}, {1, 1, kLeft}};
constexpr SolverMove kFrontFrom34[] = {{2, 3, kDown}, {1, 1, kLeft}, {4, 2, kRight}};
constexpr InnerPlacement kFrontPlacements[] = {
    {{1, 5}, {}, {2, 1, kLeft}, {2, 3, kDown}},
    {{4, 6}, kFrontFrom46, {4, 0, kLeft}, {4, 2, kUp}},
    {{5, 4}, kFrontFrom54, {4, 0, kDown}, {4, 2, kRight}},
    {{3, 4}, kFrontFrom34, {3, 0, kDown}, {3, 2, kRight}},
};

// The left face's target 1.4. Its second candidate, 4.4, is brought by an eight-fold
// three-cycle instead (placeLeftInner).
constexpr SolverMove kLeftFrom35[] = {{1, 0, kDown}, {2, 2, kRight}};
constexpr SolverMove kLeftFrom55[] = {{1, 0, kDown}, {2, 2, kRight}, {4, 0, kDown}};
constexpr InnerPlacement kLeftFrom26{{2, 6}, {}, {1, 0, kDown}, {1, 2, kLeft}};
constexpr InnerPlacement kLeftPlacements[] = {
    {{3, 5}, kLeftFrom35, {4, 0, kDown}, {4, 2, kRight}},
    {{5, 5}, kLeftFrom55, {5, 1, kUp}, {5, 3, kRight}},
};
constexpr SolverMove kLeftFrom44Cycle[] = {{2, 3, kDown}, {4, 0, kLeft}};
constexpr SolverMove kLeftFrom44Step[] = {{1, 2, kRight}};

bool shows(const Puzzle& p, FacetAt facet, int c) { return colourAt(p, facet.face, facet.position) == c; }

void playPlacement(Puzzle& p, const InnerPlacement& placement) {
    playTurns(p, placement.setUp);
    alternate(p, placement.x, placement.y);
    for (auto turn = placement.setUp.rbegin(); turn != placement.setUp.rend(); ++turn) playTurns(p, {*turn});
}

// Plays the first placement whose candidate shows colour c; false when none does.
bool placeFirstCandidate(Puzzle& p, int c, std::span<const InnerPlacement> placements) {
    for (const InnerPlacement& placement : placements) {
        if (!shows(p, placement.candidate, c)) continue;
        playPlacement(p, placement);
        return true;
    }
    return false;
}

}  // namespace

void placeTopInner(Puzzle& p, int c) {
    const int b = nextRandom();
    if (shows(p, {0, 4}, c)) return;
    if (placeFirstCandidate(p, c, kTopPlacements)) return;
    if (shows(p, kTopFrom47OnOdd.candidate, c))
        playPlacement(p, b % 2 == 1 ? kTopFrom47OnOdd : kTopFrom47OnEven);
    else
        reportNoCandidate(0, 4);
}

void placeFrontInner(Puzzle& p, int c) {
    if (shows(p, {2, 7}, c)) return;
    if (!placeFirstCandidate(p, c, kFrontPlacements)) reportNoCandidate(2, 7);
}

void placeLeftInner(Puzzle& p, int c) {
    if (shows(p, {1, 4}, c)) return;
    if (shows(p, kLeftFrom26.candidate, c)) {
        playPlacement(p, kLeftFrom26);
    } else if (shows(p, {4, 4}, c)) {
        for (int i = 0; i < 8; ++i) {
            playTurns(p, kLeftFrom44Cycle);
            if (i % 4 != 3) playTurns(p, kLeftFrom44Step);
        }
    } else if (!placeFirstCandidate(p, c, kLeftPlacements)) {
        reportNoCandidate(1, 4);
    }
}
