// The order of the inner-facet stages: top face, the upper side facets in two kinds, the
// cube turned over, the three-cycles, the pair swaps and the final correction.
#include "solver/inner_stages.h"
#include "solver/solver_turns.h"

namespace {

struct Pair {
    int face, position;  // an inner facet, compared with corner facet face.0
};

template <std::size_t N>
int countWrong(const Puzzle& p, const Pair (&facets)[N]) {
    int wrong = 0;
    for (const Pair& f : facets) wrong += colourAt(p, f.face, f.position) != colourAt(p, f.face, 0);
    return wrong;
}

// Calls place once, then three times after a quarter turn about the axis through
// faces 0 and 4, so each of the four places on the ring is served once.
template <class Place>
void aroundVerticalAxis(Puzzle& p, Place place) {
    const Direction d = randomCubeDirection();
    place();
    for (int i = 0; i < 3; ++i) {
        playCubeTurn(p, 1, 0, d);
        place();
    }
}

// Repairs the last four wrong inner facets: set-ups chosen from the colours of 0.6, 1.7
// and 2.7 bring them under an alternation on face 1 wrapped in fixed turns; the set-ups
// are then played back in reverse.
void correctLastFour(Puzzle& p) {
    const int s = colourAt(p, 0, 6), v = colourAt(p, 1, 7);
    int x = colourAt(p, 2, 7);
    bool z = false, y = false, k = false, l = false;

    const auto setUp = [&] {
        playTurns(p, {{2, 0, kDown}, {3, 1, kLeft}, {4, 1, kLeft}, {5, 3, kDown}});
        y = true;
        x = colourAt(p, 2, 7);
    };
    if (s == colourAt(p, 0, 3)) {
        playTurns(p, {{1, 3, kRight}});
        z = true;
        setUp();
    } else if (v == colourAt(p, 1, 2)) {
        setUp();
    }

    if (x == colourAt(p, 2, 2)) {
        playTurns(p, {{3, 0, kDown}, {5, 0, kLeft}, {1, 2, kRight}, {1, 1, kUp}, {0, 1, kUp}});
        k = l = true;
    } else if (colourAt(p, 3, 0) == colourAt(p, 3, 4)) {
        playTurns(p, {{0, 1, kUp}});
        l = true;
    }

    playTurns(p, {{3, 0, kDown}, {5, 0, kLeft}, {1, 2, kRight}});
    alternate(p, {1, 1, kUp}, {1, 3, kRight});
    playTurns(p, {{1, 2, kRight}, {5, 0, kLeft}, {3, 0, kDown}});

    if (l) {
        playTurns(p, {{0, 1, kUp}});
        if (k) playTurns(p, {{1, 1, kUp}, {1, 2, kRight}, {5, 0, kLeft}, {3, 0, kDown}});
    }
    if (y) {
        playTurns(p, {{5, 3, kDown}, {4, 1, kLeft}, {3, 1, kLeft}, {2, 0, kDown}});
        if (z) playTurns(p, {{1, 3, kRight}});
    }
}

}  // namespace

void solveInnerFacets(Puzzle& p) {
    aroundVerticalAxis(p, [&] { placeTopInner(p, colourAt(p, 0, 0)); });
    aroundVerticalAxis(p, [&] { placeFrontInner(p, colourAt(p, 2, 0)); });
    aroundVerticalAxis(p, [&] { placeLeftInner(p, colourAt(p, 1, 0)); });

    // Turn the cube over: the finished face goes to the bottom.
    playCubeTurn(p, 0, 0, kDown);
    playCubeTurn(p, 0, 0, kDown);

    aroundVerticalAxis(p, [&] { cycleInnerThree(p); });

    static constexpr Pair firstPairs[] = {{0, 5}, {0, 7}, {1, 4}, {2, 7}, {3, 4}, {5, 5}};
    if (countWrong(p, firstPairs) == 4) swapInnerPairs(p);

    static constexpr Pair secondPairs[] = {{0, 4}, {0, 6}, {1, 7}, {2, 4}, {3, 7}, {5, 6}};
    if (countWrong(p, secondPairs) == 4) {
        playCubeTurn(p, 1, 0, randomCubeDirection());
        swapInnerPairs(p);
    }

    static constexpr Pair lastFour[] = {{0, 5}, {0, 6}, {1, 7}, {2, 4}, {2, 7}, {3, 4}};
    const Direction d = randomCubeDirection();
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (countWrong(p, lastFour) == 4) {
            correctLastFour(p);
            return;
        }
        playCubeTurn(p, 1, 0, d);
    }
}
