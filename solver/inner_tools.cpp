// The two tools of the last inner facets: the eight-fold three-cycle and the pair swap.
#include "solver/inner_stages.h"
#include "solver/solver_turns.h"

void cycleInnerThree(Puzzle& p) {
    const int a = colourAt(p, 2, 0);
    if (colourAt(p, 2, 4) == a) return;
    const int b = colourAt(p, 1, 7);
    if (b == colourAt(p, 1, 0) || colourAt(p, 0, 6) == colourAt(p, 0, 0)) return;
    for (int i = 0; i < 8; ++i) {
        if (a == b) {
            // 1.7 to 2.4, 2.4 to 0.6, 0.6 to 1.7.
            playTurns(p, {{0, 1, kLeft}, {1, 3, kRight}});
            if (i % 4 != 3) playTurns(p, {{2, 2, kUp}});
        } else {
            // 0.6 to 2.4, 2.4 to 1.7, 1.7 to 0.6.
            playTurns(p, {{0, 3, kDown}, {2, 0, kLeft}});
            if (i % 4 != 3) playTurns(p, {{1, 1, kUp}});
        }
    }
}

void swapInnerPairs(Puzzle& p) {
    enum class SetUp { None, One, Two };
    SetUp first = SetUp::None, second = SetUp::None;
    // Set-ups move a finished facet out of the way of the swap and back afterwards.
    if (colourAt(p, 2, 1) == colourAt(p, 2, 7)) {
        playTurns(p, {{0, 1, kLeft}, {0, 0, kDown}});
        first = SetUp::Two;
    } else if (colourAt(p, 0, 1) == colourAt(p, 0, 5)) {
        playTurns(p, {{0, 0, kDown}});
        first = SetUp::One;
    }
    if (colourAt(p, 1, 2) == colourAt(p, 1, 4)) {
        playTurns(p, {{0, 3, kDown}, {0, 0, kLeft}});
        second = SetUp::Two;
    } else if (colourAt(p, 0, 3) == colourAt(p, 0, 7)) {
        playTurns(p, {{0, 0, kLeft}});
        second = SetUp::One;
    }
    alternate(p, {0, 1, kLeft}, {0, 3, kDown});
    if (second == SetUp::Two) playTurns(p, {{0, 0, kLeft}, {0, 3, kDown}});
    if (second == SetUp::One) playTurns(p, {{0, 0, kLeft}});
    if (first == SetUp::Two) playTurns(p, {{0, 0, kDown}, {0, 1, kLeft}});
    if (first == SetUp::One) playTurns(p, {{0, 0, kDown}});
}
