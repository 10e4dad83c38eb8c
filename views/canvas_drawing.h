#pragma once
// Drawing steps shared by the flat and isometric views. Each step uses its own pen and
// brush for that step only.
#include "platform/colour.h"
#include "platform/canvas.h"

class PuzzleView;
struct Puzzle;

// Filled closed polygon with a width-1 border. When `absolute` is false, points[0] is a
// pixel and every later point an offset from the point before it. Ends the program with
// "Not enough memory (POLYGON), exiting." when the point array cannot be allocated.
void fillPolygon(Canvas& dc, Colour fill, Colour border, const Point* points, int count,
                 bool absolute);
// Open polyline in `colour`, points as for fillPolygon. Ends the program with
// "Not enough memory (POLYLINE), exiting." when the point array cannot be allocated.
void drawPolyline(Canvas& dc, Colour colour, const Point* points, int count, bool absolute);
// Straight width-1 line including both end points: the far end pixel first, then the line.
void drawSegment(Canvas& dc, Colour colour, Point nearEnd, Point farEnd);
// Fills the client area with `background` (pixel (0, 0) first when it is a single pixel).
void fillClientArea(Puzzle& p);
// The order in which a 2-D view draws every facet: per face and quadrant, the inner
// facet, then the corner facet unhighlighted.
void drawFacetsInOrder(PuzzleView& view, Puzzle& p);
// A 2-D view's full paint: the background, the frame in the colour of the current focus,
// then every facet. Nothing without a drawing context.
void paintInOrder(PuzzleView& view, Puzzle& p);
