#pragma once
// The corner stages: the eight corner pieces are solved first, relative to the piece in
// corner slot 3, by fixed turn lists chosen from where each wanted piece sits.
#include <array>
#include <initializer_list>

#include "engine/puzzle.h"

// A facet named face.position.
struct FacetAt {
    int face, position;
};

// cornerSlots[slot]: the three facets of the corner piece sitting in that slot.
inline constexpr std::array<std::array<FacetAt, 3>, 8> cornerSlots = {{
    {{{1, 2}, {4, 2}, {5, 3}}},
    {{{1, 1}, {2, 2}, {4, 3}}},
    {{{0, 3}, {1, 3}, {5, 2}}},
    {{{0, 2}, {2, 3}, {1, 0}}},
    {{{3, 1}, {5, 0}, {4, 1}}},
    {{{2, 1}, {3, 2}, {4, 0}}},
    {{{0, 0}, {5, 1}, {3, 0}}},
    {{{0, 1}, {3, 3}, {2, 0}}},
}};

inline constexpr int kNoSlot = -1;

// The first slot (0..7, skipping `skipSlot`) in which at least `needed` of the three
// facets carry one of `colours`; kNoSlot when none does.
int findCorner(const Puzzle& p, std::initializer_list<int> colours, int needed,
               int skipSlot = kNoSlot);

// Stages 1 to 3: the pieces that share two colours with the slot-3 piece go to slots 7,
// 1 and 2, twisted to agree with it.
void solveReferenceCorners(Puzzle& p);
// The whole-cube moves that carry slots 3, 7, 1, 2 to slots 4, 6, 0, 5.
void turnSolvedCornersAway(Puzzle& p);
// Stages 4 to 6: the remaining pieces go to slots 7, 1 and 2; slot 3 then falls in place.
void solveRemainingCorners(Puzzle& p);
// All corner stages in order; afterwards each face's four corner facets share one colour.
void solveCorners(Puzzle& p);
