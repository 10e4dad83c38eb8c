#pragma once
// The solid model drawn inside every frame: the dark core, 8 corner pieces and 24 inner
// pieces with their coloured facets, the highlight of the pressed corner facet and, in
// orient mode, the orientation marks. Draws in GL world coordinates (gl_geometry.h) into
// the current model-view matrix and leaves that matrix as it found it.
#include "views/gl/gl_colours.h"
#include "views/gl/gl_geometry.h"

struct Puzzle;

// Draws the core, then the ten facets of the edge `axis` turned by `degrees` about it, then
// every other piece at rest. A null axis draws the whole puzzle at rest.
void drawPieces(Puzzle& p, const GlColours& colours, const gl_model::Vec3* axis, float degrees);

// Draws the core at rest and all 32 pieces turned together by `degrees` about `axis`.
void drawWholeCubeTurn(Puzzle& p, const GlColours& colours, gl_model::Vec3 axis, float degrees);

// Draws the orientation mark of a facet of `face` turned `rotation` quarter turns, at
// `anchor` in the current frame. A rotation outside 0..3 draws nothing and warns the player.
void drawOrientLine(Puzzle& p, const GlColours& colours, int face, int rotation,
                    gl_model::Vec3 anchor);

// The hint shown (the puzzle's `hint`), drawn on the model at rest: a broad outline on the
// corner facet to press in black or white, whichever stands out on it, and an arrow in the
// face's plane to the corner facet the drag ends on. Nothing when no hint is shown.
void drawHintMark(const Puzzle& p, const GlColours& colours);
// The keyboard cursor, when shown, drawn on the model at rest: a thinner outline than the
// hint's on its facet (corner or inner), in black or white, whichever stands out on it.
void drawCursorMark(const Puzzle& p, const GlColours& colours);
