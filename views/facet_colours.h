#pragma once
// The colours in which the flat and isometric views draw a facet and the frame.
#include "platform/colour.h"

struct Puzzle;

struct FacetColours {
    Colour fill;
    Colour border;
    Colour letter;  // face letter, mono mode only: black or white, whichever stands out on `fill`
    Colour mark;    // orientation mark, orient mode only
};

// Colours of a facet of colour index `colour` (0..5), plain or highlighted, in the
// puzzle's current mono setting.
FacetColours facetColours(const Puzzle& p, int colour, bool highlight);
// Colours of the facet at [face][position] of colour index `colour`: highlighted when
// pressed, shaded towards its contrasting colour with a frame-coloured border while it is in
// the turn preview, else plain.
FacetColours facetLook(const Puzzle& p, int face, int position, int colour, bool highlight);
// `a` moved `share` (0..1) of the way towards `b`, channel by channel.
Colour mixColours(Colour a, Colour b, double share);
// Relative luminance (0 black .. 1 white) as the web's accessibility guidelines define it.
double relativeLuminance(Colour c);
// Their contrast ratio: 1 for equal luminance up to 21 for black against white.
double contrastRatio(Colour a, Colour b);
// Black or white, whichever contrasts more with `fill`: the colour of a letter drawn on it.
Colour contrastingColour(Colour fill);
// Outline colour of the net or the rhombi: `frameColor` with focus, else `pieceBorder`.
Colour frameColour(const Puzzle& p, bool focused);
// True when `colour` indexes the six face colours.
bool isFaceColour(int colour);
