#pragma once
// The screen centres of the facets a 2-D view draws, for the keyboard cursor
// (engine/keyboard_cursor.h): each facet is drawn once into a canvas that only notes its
// triangle, and the triangle's centroid is its centre. The real canvas is not touched.
#include <vector>

#include "engine/keyboard_cursor.h"

class PuzzleView;
struct Puzzle;

// The centres of the 48 facets as `view` (laid out for the puzzle's client size by its
// resizeView) draws them, in face and position order; a facet the view does not draw (a
// colour that is no face's) is left out.
std::vector<FacetCentre> drawnFacetCentres(PuzzleView& view, Puzzle& p);
