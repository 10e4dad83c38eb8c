// The three placing routines: each looks at its candidate facets in order and brings the
// first of colour c to its target with an alternation (or an eight-fold three-cycle)
// wrapped in set-up turns, so only inner facets change.
#include <cstdio>

#include "engine/random.h"
#include "solver/inner_stages.h"
#include "solver/solver_turns.h"

namespace {

void reportNoCandidate(int face, int position) {
    std::printf("Fix face %d pos %d\n", face, position);
    std::fflush(stdout);
}

}  // namespace

void placeTopInner(Puzzle& p, int c) {
    const int b = nextRandom();
    const auto has = [&](int face, int position) { return colourAt(p, face, position) == c; };
    if (has(0, 4)) return;
    if (has(3, 7)) {
        alternate(p, {3, 1, 0}, {3, 3, 1});
    } else if (has(5, 6)) {
        alternate(p, {5, 0, 2}, {5, 2, 1});
    } else if (has(1, 6)) {
        playTurns(p, {{0, 0, 3}});
        alternate(p, {1, 0, 3}, {1, 2, 0});
        playTurns(p, {{0, 0, 3}});
    } else if (has(2, 5)) {
        playTurns(p, {{0, 0, 2}});
        alternate(p, {2, 1, 0}, {2, 3, 1});
        playTurns(p, {{0, 0, 2}});
    } else if (has(4, 7)) {
        if (b % 2 == 1) {
            playTurns(p, {{0, 0, 2}, {3, 3, 2}});
            alternate(p, {4, 1, 0}, {4, 3, 1});
            playTurns(p, {{3, 3, 2}, {0, 0, 2}});
        } else {
            playTurns(p, {{0, 0, 3}, {5, 2, 0}});
            alternate(p, {4, 1, 3}, {4, 3, 2});
            playTurns(p, {{5, 2, 0}, {0, 0, 3}});
        }
    } else {
        reportNoCandidate(0, 4);
    }
}

void placeFrontInner(Puzzle& p, int c) {
    const auto has = [&](int face, int position) { return colourAt(p, face, position) == c; };
    if (has(2, 7)) return;
    if (has(1, 5)) {
        alternate(p, {2, 1, 3}, {2, 3, 2});
    } else if (has(4, 6)) {
        playTurns(p, {{2, 3, 2}});
        alternate(p, {4, 0, 3}, {4, 2, 0});
        playTurns(p, {{2, 3, 2}});
    } else if (has(5, 4)) {
        playTurns(p, {{2, 3, 2}, {1, 1, 3}});
        alternate(p, {4, 0, 2}, {4, 2, 1});
        playTurns(p, {{1, 1, 3}, {2, 3, 2}});
    } else if (has(3, 4)) {
        playTurns(p, {{2, 3, 2}, {1, 1, 3}, {4, 2, 1}});
        alternate(p, {3, 0, 2}, {3, 2, 1});
        playTurns(p, {{4, 2, 1}, {1, 1, 3}, {2, 3, 2}});
    } else {
        reportNoCandidate(2, 7);
    }
}

void placeLeftInner(Puzzle& p, int c) {
    const auto has = [&](int face, int position) { return colourAt(p, face, position) == c; };
    if (has(1, 4)) return;
    if (has(2, 6)) {
        alternate(p, {1, 0, 2}, {1, 2, 3});
    } else if (has(4, 4)) {
        for (int i = 0; i < 8; ++i) {
            playTurns(p, {{2, 3, 2}, {4, 0, 3}});
            if (i % 4 != 3) playTurns(p, {{1, 2, 1}});
        }
    } else if (has(3, 5)) {
        playTurns(p, {{1, 0, 2}, {2, 2, 1}});
        alternate(p, {4, 0, 2}, {4, 2, 1});
        playTurns(p, {{2, 2, 1}, {1, 0, 2}});
    } else if (has(5, 5)) {
        playTurns(p, {{1, 0, 2}, {2, 2, 1}, {4, 0, 2}});
        alternate(p, {5, 1, 0}, {5, 3, 1});
        playTurns(p, {{4, 0, 2}, {2, 2, 1}, {1, 0, 2}});
    } else {
        reportNoCandidate(1, 4);
    }
}
