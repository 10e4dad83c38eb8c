#include "views/facet_colours.h"

#include "engine/puzzle.h"

Colour contrastingColour(Colour fill) {
    // Rec. 601 luma: black on light fills, white on dark ones.
    const int luma = 299 * redOf(fill) + 587 * greenOf(fill) + 114 * blueOf(fill);
    return luma >= 128 * 1000 ? rgb(0, 0, 0) : rgb(255, 255, 255);
}

FacetColours facetColours(const Puzzle& p, int colour, bool highlight) {
    const Colour own = p.faceColor[static_cast<std::size_t>(colour)];
    if (!highlight)
        return {own, p.pieceBorder, contrastingColour(own), p.mono ? p.background : p.pieceBorder};
    if (p.mono) return {p.background, own, p.pieceBorder, p.pieceBorder};
    // In colour mode a highlighted facet has no letter; the letter colour is unused.
    return {p.pieceBorder, own, p.pieceBorder, own};
}

Colour frameColour(const Puzzle& p, bool focused) {
    return focused ? p.frameColor : p.pieceBorder;
}

bool isFaceColour(int colour) { return colour >= 0 && colour < kFaces; }
