#pragma once
// Start-up settings: the profile "wgyrel.ini" in the data directory, section "setup".
// Only the Preferences dialog writes it (shell/preferences.h); other run-time changes last
// until the program ends.
#include <array>
#include <string>

#include "platform/colour.h"

class IniFile;
struct Puzzle;
struct Settings;

// The largest delay (milliseconds between the moves of a solve or a scramble) the
// configuration may set: ten times the default, so the window never pauses for long.
inline constexpr int kDelayMax = 100;
// Where the configuration lives: dataDirectory() + "/wgyrel.ini".
std::string configurationPath();

// Fills `s` from `ini`, key by key in the file's order, each missing key
// (or an unreadable value) leaving the factory setting. Flags (orient, practice, mono,
// reverseVideo, sound, backgroundTables) become 0 or 1; the renderer (key dim) and view
// are kept as written.
void applyConfiguration(Settings& s, const IniFile& ini);

// Reads the configuration file into `p`, then starts the engine: a file that exists but
// cannot be read is reported ("Cannot read <path> (<why>), starting with the default
// settings") and the defaults stay; focus off, a negative delay reported on p.seams.window
// ("Warning" box) and made positive, a delay above kDelayMax reported and capped, a
// scoreFile that is no plain file name reported and dropped, both history lists
// emptied, cheat off, the puzzle reset, the random generator seeded with the time.
// The window then paints its background with p.settings.background.
void readConfiguration(Puzzle& p);

// A "Warning" box on p.seams.window (when there is one) and the same line on stderr.
void warnPlayer(Puzzle& p, const std::string& text);

// The colour of a "r g b" text of three integers in 0..255 (anything after the third is
// ignored); `fallback` when the text does not hold three such integers.
Colour parseColour(const std::string& text, Colour fallback);

// The face colours of `palette=colourblind`: the Okabe-Ito colours, told apart with every
// common colour-vision deficiency (vermillion, yellow, blue, reddish purple, white, bluish
// green, in place of the default red, yellow, blue, orange, white, green).
constexpr std::array<Colour, 6> colourBlindFaceColours() {
    return {rgb(213, 94, 0), rgb(240, 228, 66), rgb(0, 114, 178),
            rgb(204, 121, 167), rgb(255, 255, 255), rgb(0, 158, 115)};
}
