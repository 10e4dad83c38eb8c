/*
 * Converts the puzzle's configured colours into the renderer's table of floats, splitting each
 * packed colour into channels scaled to 0..1 or, in mono mode, into one shared grey.
 */
#include "views/gl/gl_colours.h"

#include "engine/puzzle.h"

GlColour glColourOf(Colour colour, bool mono) {
    const int r = redOf(colour), g = greenOf(colour), b = blueOf(colour);
    if (mono) {
        // The weights add up to 1, so white stays 1.0, while pure red becomes 0.3.
        const float grey = static_cast<float>(r * 0.3 + g * 0.59 + b * 0.11) / 255.0f;
        return {grey, grey, grey, 1.0f};
    }
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, 1.0f};
}

GlColours makeGlColours(const Puzzle& p) {
    GlColours colours{};
    for (int i = 0; i < 6; ++i) colours[i] = glColourOf(p.settings.faceColor[i], p.settings.mono != 0);
    colours[kBorderColour] = glColourOf(p.settings.pieceBorder, p.settings.mono != 0);
    colours[kBackgroundColour] = glColourOf(p.settings.background, p.settings.mono != 0);
    return colours;
}
