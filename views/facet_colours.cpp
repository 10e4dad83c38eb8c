/*
 * Picks a facet's colours from the settings, then adjusts them for the turn preview. facetLook
 * starts from facetColours and shades the fill of a previewed facet, while letters take black or
 * white by contrast ratio.
 */
#include "views/facet_colours.h"

#include <algorithm>
#include <cmath>

#include "engine/puzzle.h"

double relativeLuminance(Colour c) {
    auto linear = [](int channel) {
        const double s = channel / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(redOf(c)) + 0.7152 * linear(greenOf(c)) + 0.0722 * linear(blueOf(c));
}

// The 0.05 keeps the divisor above zero for black. Argument order does not matter, and results run
// from 1 to 21.
double contrastRatio(Colour a, Colour b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The switch lies near luminance 0.179; a tie goes to black.
Colour contrastingColour(Colour fill) {
    const Colour black = rgb(0, 0, 0), white = rgb(255, 255, 255);
    return contrastRatio(fill, black) >= contrastRatio(fill, white) ? black : white;
}

FacetColours facetColours(const Puzzle& p, int colour, bool highlight) {
    // The colour must already pass isFaceColour, because it is used directly as an index.
    const Colour own = p.settings.faceColor[static_cast<std::size_t>(colour)];
    if (!highlight)
        return {own, p.settings.pieceBorder, contrastingColour(own), p.settings.mono ? p.settings.background : p.settings.pieceBorder};
    if (p.settings.mono) return {p.settings.background, own, p.settings.pieceBorder, p.settings.pieceBorder};
    // In colour mode a highlighted facet has no letter; the letter colour is unused.
    return {p.settings.pieceBorder, own, p.settings.pieceBorder, own};
}

Colour mixColours(Colour a, Colour b, double share) {
    auto mix = [share](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * share)); };
    return rgb(mix(redOf(a), redOf(b)), mix(greenOf(a), greenOf(b)), mix(blueOf(a), blueOf(b)));
}

FacetColours facetLook(const Puzzle& p, int face, int position, int colour, bool highlight) {
    // The range checks come before the lookup, so a place outside the cube simply counts as not
    // previewed.
    const bool previewed = face >= 0 && face < kFaces && position >= 0 && position < kPositions &&
                           p.ui.preview[static_cast<std::size_t>(face)][static_cast<std::size_t>(position)];
    FacetColours look = facetColours(p, colour, highlight);
    // A highlight takes precedence over the preview.
    if (highlight || !previewed) return look;
    // A 40 % shade keeps the facet's own hue readable while the turning group stands out.
    look.fill = mixColours(look.fill, contrastingColour(look.fill), 0.4);
    look.border = p.settings.frameColor;
    // Chosen again because the shade can flip it: pure red has a black letter, but its shaded fill
    // (153, 0, 0) needs a white one.
    look.letter = contrastingColour(look.fill);
    return look;
}

Colour frameColour(const Puzzle& p, bool focused) {
    return focused ? p.settings.frameColor : p.settings.pieceBorder;
}

bool isFaceColour(int colour) { return colour >= 0 && colour < kFaces; }
