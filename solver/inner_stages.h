#pragma once
// The inner-facet stages: with the corners solved every face's colour is known, and the
// 24 inner facets are placed by an alternation that swaps two pairs and a sequence that
// cycles three, with whole-cube moves bringing each face to where the tools work.
#include "engine/puzzle.h"

// Brings a facet of colour c to 0.4 (draws one random number first, always).
// Prints "Fix face 0 pos 4" when no candidate has colour c.
void placeTopInner(Puzzle& p, int c);
// Brings a facet of colour c to 2.7; "Fix face 2 pos 7" when no candidate has it.
void placeFrontInner(Puzzle& p, int c);
// Brings a facet of colour c to 1.4; "Fix face 1 pos 4" when no candidate has it.
void placeLeftInner(Puzzle& p, int c);
// Cycles the inner facets 0.6, 1.7 and 2.4 when that puts face 2's colour on 2.4.
void cycleInnerThree(Puzzle& p);
// Exchanges 0.5 with 2.7 and 0.7 with 1.4, with set-up turns that keep finished facets.
void swapInnerPairs(Puzzle& p);
// All inner-facet stages in order, ending with the final correction.
void solveInnerFacets(Puzzle& p);
