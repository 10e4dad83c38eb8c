#pragma once
// The renderer's colour table: the configured 0x00BBGGRR colours as GL RGBA floats.
#include <array>

#include "platform/colour.h"

struct Puzzle;

using GlColour = std::array<float, 4>;
// Entries 0..5 the face colours, 6 the piece border, 7 the background.
using GlColours = std::array<GlColour, 8>;
inline constexpr int kBorderColour = 6;
inline constexpr int kBackgroundColour = 7;

// One colour as RGBA with alpha 1; in mono mode every channel takes the colour's grey
// (0.3 R + 0.59 G + 0.11 B) / 255.
GlColour glColourOf(Colour colour, bool mono);
// The table for the puzzle's current colours and mono setting.
GlColours makeGlColours(const Puzzle& p);

// The lighting of the model (fractions of full intensity): the ambient light, taken in
// each facet's own colour, and the diffuse and specular parts of the two lights. Chosen so
// that the six face colours stay apart on all three faces in each of the four views.
inline constexpr float kAmbientLight = 0.8f, kLightDiffuse = 0.25f, kSpecular = 0.2f;
