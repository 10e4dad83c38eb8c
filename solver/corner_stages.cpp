#include "solver/corner_stages.h"

#include "solver/solver_turns.h"

int findCorner(const Puzzle& p, std::initializer_list<int> colours, int needed, int skipSlot) {
    for (int slot = 0; slot < static_cast<int>(cornerSlots.size()); ++slot) {
        if (slot == skipSlot) continue;
        int count = 0;
        for (const FacetAt& f : cornerSlots[slot]) {
            const int colour = colourAt(p, f.face, f.position);
            for (int wanted : colours) {
                if (colour == wanted) {
                    ++count;
                    break;
                }
            }
            if (count >= needed) return slot;
        }
    }
    return kNoSlot;
}

namespace {

constexpr int kReferenceSlot = 3;

bool colourIs(const Puzzle& p, int face, int position, int colour) {
    return colourAt(p, face, position) == colour;
}

// Stage 1: the piece with 0.2's and 2.3's colours goes to slot 7 (faces 0, 2, 3).
void placeSlotSeven(Puzzle& p) {
    const int a = colourAt(p, 0, 2), b = colourAt(p, 2, 3);
    switch (findCorner(p, {a, b}, 2, kReferenceSlot)) {
        case 0: playTurns(p, {{4, 1, 3}, {4, 1, 0}, {2, 1, 0}}); break;
        case 1: playTurns(p, {{2, 1, 3}, {2, 1, 0}}); break;
        case 2: playTurns(p, {{0, 0, 3}, {0, 1, 2}}); break;
        case 4: playTurns(p, {{4, 1, 0}, {2, 1, 0}}); break;
        case 5: playTurns(p, {{2, 1, 0}}); break;
        case 6: playTurns(p, {{0, 1, 2}}); break;
        default: break;
    }
    if (colourIs(p, 0, 1, a)) return;
    if (colourIs(p, 2, 0, a))
        playTurns(p, {{3, 3, 1}, {3, 0, 2}, {3, 1, 3}, {3, 2, 0}});
    else
        playTurns(p, {{3, 3, 2}, {3, 2, 1}, {3, 1, 0}, {3, 0, 3}});
}

// Stage 2: the piece with 2.3's and 1.0's colours goes to slot 1 (faces 1, 2, 4).
void placeSlotOne(Puzzle& p) {
    const int a = colourAt(p, 2, 3), b = colourAt(p, 1, 0);
    switch (findCorner(p, {a, b}, 2, kReferenceSlot)) {
        case 0: playTurns(p, {{4, 2, 0}}); break;
        case 2: playTurns(p, {{5, 2, 0}, {4, 2, 0}}); break;
        case 4: playTurns(p, {{4, 1, 0}, {2, 1, 3}}); break;
        case 5: playTurns(p, {{2, 1, 3}}); break;
        case 6: playTurns(p, {{5, 1, 0}, {4, 1, 0}, {2, 1, 3}}); break;
        default: break;
    }
    if (colourIs(p, 2, 2, a)) return;
    if (colourIs(p, 1, 1, a))
        playTurns(p, {{4, 3, 1}, {4, 0, 2}, {4, 1, 3}, {4, 2, 0}});
    else
        playTurns(p, {{4, 3, 2}, {4, 2, 1}, {4, 1, 0}, {4, 0, 3}});
}

// Stage 3: the piece with 0.2's and 1.0's colours goes to slot 2 (faces 0, 1, 5).
void placeSlotTwo(Puzzle& p) {
    const int a = colourAt(p, 0, 2), b = colourAt(p, 1, 0);
    switch (findCorner(p, {a, b}, 2, kReferenceSlot)) {
        case 0: playTurns(p, {{5, 3, 2}}); break;
        case 4: playTurns(p, {{5, 0, 3}, {5, 3, 2}}); break;
        case 5: playTurns(p, {{4, 0, 2}, {5, 0, 3}, {5, 3, 2}}); break;
        case 6: playTurns(p, {{5, 1, 0}, {5, 0, 3}, {5, 3, 2}}); break;
        default: break;
    }
    if (colourIs(p, 0, 3, a)) return;
    if (colourIs(p, 1, 3, a))
        playTurns(p, {{5, 2, 1}, {5, 1, 0}, {5, 0, 3}, {5, 3, 2}});
    else
        playTurns(p, {{5, 2, 0}, {5, 3, 1}, {5, 0, 2}, {5, 1, 3}});
}

// Which of three colours a test facet shows: 0 for the first, 1 for the second, 2 else.
int whichColour(const Puzzle& p, int face, int position, int first, int second) {
    const int colour = colourAt(p, face, position);
    if (colour == first) return 0;
    if (colour == second) return 1;
    return 2;
}

// Stage 4: the piece with 0.0's, 3.0's and 2.1's colours goes to slot 7.
void placeFourthInSlotSeven(Puzzle& p) {
    const int e = colourAt(p, 0, 0), f = colourAt(p, 3, 0), g = colourAt(p, 2, 1);
    switch (findCorner(p, {e, f, g}, 3)) {
        case 1:
            switch (whichColour(p, 1, 1, e, f)) {
                case 0: playTurns(p, {{2, 2, 0}, {0, 2, 1}}); break;
                case 1: playTurns(p, {{2, 2, 0}, {0, 2, 0}, {0, 3, 1}, {0, 0, 2}, {0, 3, 1}}); break;
                default: playTurns(p, {{2, 2, 1}, {2, 1, 0}, {2, 2, 1}}); break;
            }
            break;
        case 2:
            switch (whichColour(p, 5, 2, e, g)) {
                case 0: playTurns(p, {{0, 3, 2}, {0, 2, 1}}); break;
                case 1: playTurns(p, {{0, 3, 2}, {2, 3, 2}, {2, 2, 1}, {2, 1, 0}, {2, 2, 1}}); break;
                default: playTurns(p, {{0, 3, 1}, {0, 0, 2}, {0, 3, 1}}); break;
            }
            break;
        case 3:
            switch (whichColour(p, 2, 3, e, f)) {
                case 0: playTurns(p, {{0, 2, 3}}); break;
                case 1: playTurns(p, {{0, 2, 0}, {0, 3, 1}, {0, 0, 2}, {0, 3, 1}}); break;
                default: playTurns(p, {{2, 3, 2}, {2, 2, 3}, {2, 1, 0}, {2, 2, 3}}); break;
            }
            break;
        case 7:
            switch (whichColour(p, 2, 0, e, f)) {
                case 0: playTurns(p, {{2, 0, 2}, {2, 1, 3}, {2, 0, 2}, {2, 2, 0}, {2, 3, 1}}); break;
                case 1: playTurns(p, {{0, 1, 0}, {0, 0, 3}, {0, 1, 0}, {0, 3, 2}, {0, 2, 1}}); break;
                default: break;  // already placed and twisted right
            }
            break;
        default: break;
    }
}

// Stage 5: the piece with 2.1's, 4.0's and 1.2's colours goes to slot 1.
void placeFifthInSlotOne(Puzzle& p) {
    const int g = colourAt(p, 2, 1), t = colourAt(p, 4, 0), u = colourAt(p, 1, 2);
    const auto playP = [&] { playTurns(p, {{2, 3, 1}, {2, 0, 2}, {2, 1, 3}, {2, 0, 2}, {2, 3, 1}}); };
    const auto playQ = [&] {
        playTurns(p, {{2, 2, 1}, {2, 1, 0}, {2, 0, 3}, {2, 1, 0}, {2, 2, 1}, {2, 3, 2}});
    };
    switch (findCorner(p, {g, t, u}, 3)) {
        case 1:
            switch (whichColour(p, 1, 1, g, t)) {
                case 0: playTurns(p, {{2, 2, 0}}); playP(); break;
                case 1: playQ(); break;
                default: break;
            }
            break;
        case 2:
            switch (whichColour(p, 0, 3, g, t)) {
                case 0: playTurns(p, {{0, 3, 2}, {2, 3, 2}}); break;
                case 1: playTurns(p, {{0, 3, 2}}); playP(); break;
                default: playTurns(p, {{0, 3, 2}, {2, 3, 2}}); playQ(); break;
            }
            break;
        case 3:
            switch (whichColour(p, 1, 0, g, t)) {
                case 0: playTurns(p, {{2, 3, 2}}); break;
                case 1: playP(); break;
                default:
                    playTurns(p, {{0, 2, 1}, {0, 1, 0}, {0, 0, 3}, {0, 1, 0}, {0, 2, 1}, {0, 3, 2},
                                  {2, 3, 2}});
                    break;
            }
            break;
        default: break;
    }
}

// Stage 6: the piece with 0.0's, 1.2's and 5.1's colours goes to slot 2.
void placeSixthInSlotTwo(Puzzle& p) {
    const int e = colourAt(p, 0, 0), u = colourAt(p, 1, 2), w = colourAt(p, 5, 1);
    switch (findCorner(p, {e, u, w}, 3)) {
        case 2:
            switch (whichColour(p, 1, 3, e, w)) {
                case 0: playTurns(p, {{1, 3, 2}, {1, 0, 2}, {1, 1, 3}, {1, 2, 0}, {1, 1, 0}, {1, 0, 3}}); break;
                case 1: playTurns(p, {{0, 2, 1}, {0, 3, 1}, {0, 1, 0}, {0, 1, 3}, {0, 0, 3}, {0, 3, 2}}); break;
                default: break;
            }
            break;
        case 3:
            switch (whichColour(p, 1, 0, e, u)) {
                case 0: playTurns(p, {{0, 2, 0}}); break;
                case 1: playTurns(p, {{1, 3, 2}, {1, 0, 2}, {1, 1, 3}, {1, 2, 0}, {1, 1, 0}}); break;
                default: playTurns(p, {{0, 2, 1}, {0, 3, 1}, {0, 1, 0}, {0, 1, 3}, {0, 0, 3}}); break;
            }
            break;
        default: break;
    }
}

}  // namespace

void solveReferenceCorners(Puzzle& p) {
    placeSlotSeven(p);
    placeSlotOne(p);
    placeSlotTwo(p);
}

void turnSolvedCornersAway(Puzzle& p) {
    playCubeTurn(p, 0, 0, 2);
    playCubeTurn(p, 0, 0, 2);
    playCubeTurn(p, 0, 0, 3);
}

void solveRemainingCorners(Puzzle& p) {
    placeFourthInSlotSeven(p);
    placeFifthInSlotOne(p);
    placeSixthInSlotTwo(p);
}

void solveCorners(Puzzle& p) {
    solveReferenceCorners(p);
    turnSolvedCornersAway(p);
    solveRemainingCorners(p);
}
