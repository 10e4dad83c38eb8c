/*
 * Builds the settings in layers: factory defaults, then what the profile holds, then corrections
 * of unusable values, each announced through warnPlayer. applyConfiguration passes the present
 * value of a setting as its fallback, so a missing key leaves it alone and the defaults must be in
 * place beforehand. readConfiguration runs these steps in order and then empties the histories,
 * resets the puzzle and seeds the random generator.
 */
#include "shell/store/configuration.h"

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "engine/history.h"
#include "engine/puzzle.h"
#include "engine/random.h"
#include "engine/text.h"
#include "platform/window_system.h"
#include "shell/store/ini_file.h"
#include "shell/store/paths.h"
#include "shell/store/records.h"

namespace {

constexpr std::string_view kSection = "setup";

// A number other than 0 counts as on, so 2 and -1 both give 1. A value without a leading integer
// falls back to `current`, itself reduced to 0 or 1.
int readFlag(const IniFile& ini, std::string_view key, int current) {
    return ini.readInt(kSection, key, current) != 0 ? 1 : 0;
}

Colour readColour(const IniFile& ini, std::string_view key, Colour current) {
    const auto text = ini.value(kSection, key);
    // Text that parseColour cannot read has the same effect as a missing key: `current` stays.
    return text ? parseColour(*text, current) : current;
}

// The first character of the value; an empty value gives no character. A value that
// starts outside plain ASCII keeps the current letter, since the views draw one byte.
char readChar(const IniFile& ini, std::string_view key, char current) {
    const auto text = ini.value(kSection, key);
    if (!text) return current;
    if (text->empty()) return '\0';
    const unsigned char first = static_cast<unsigned char>(text->front());
    return first < 0x80 ? static_cast<char>(first) : current;
}

std::string readText(const IniFile& ini, std::string_view key, const std::string& current) {
    // The length limit holds for `current` too, because IniFile::readText cuts after choosing
    // between value and fallback.
    return ini.readText(kSection, key, current, kSettingTextMax);
}

// One decimal integer after optional white space, as "%d" scans it; false when none.
bool scanInt(std::string_view& s, long long& out) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // The digit must follow the sign directly, so "- 5" is refused. What was scanned is already
    // gone from `s`; a caller has to give up on false, as parseColour does.
    if (s.empty() || !std::isdigit(static_cast<unsigned char>(s.front()))) return false;
    long long v = 0;
    while (!s.empty() && std::isdigit(static_cast<unsigned char>(s.front()))) {
        // Once v has reached a million, further digits are consumed but no longer added, so a long
        // run cannot overflow: 99999999 stops at 9999999.
        if (v < 1000000) v = v * 10 + (s.front() - '0');  // large enough to fail the range test
        s.remove_prefix(1);
    }
    out = negative ? -v : v;
    return true;
}

}  // namespace

void warnPlayer(Puzzle& p, const std::string& text) {
    std::fprintf(stderr, "wgyrel: %s\n", text.c_str());
    if (p.seams.window) p.seams.window->messageBox(text, "Warning", BoxIcon::None);
}

std::string configurationPath() { return dataDirectory() + "/wgyrel.ini"; }

Colour parseColour(const std::string& text, Colour fallback) {
    std::string_view s = text;
    long long c[3];
    // Each scan continues where the last one ended. "255 128 0 9" gives 255, 128, 0, while
    // "255,128,0" fails at the first comma and yields the fallback.
    for (long long& v : c)
        if (!scanInt(s, v) || v < 0 || v > 255) return fallback;
    return rgb(static_cast<int>(c[0]), static_cast<int>(c[1]), static_cast<int>(c[2]));
}

namespace {

// `palette` chooses the face colours that faceColor0..5 may then change one by one.
void applyPalette(Settings& s, const std::string& palette) {
    // The name is compared exactly, case included. An unknown one is reported on stderr without a
    // message box, and the face colours stay as they were.
    if (palette == "colourblind") s.faceColor = colourBlindFaceColours();
    else if (palette != "default")
        std::fprintf(stderr, "wgyrel.ini: palette \"%s\" is neither default nor colourblind; "
                             "the default colours stay\n", printableText(palette).c_str());
}

}  // namespace

void applyConfiguration(Settings& s, const IniFile& ini) {
    s.orient = readFlag(ini, "orient", s.orient);
    s.practice = readFlag(ini, "practice", s.practice);
    // A missing key sends the present renderer's own number back through the conversion.
    s.renderer = rendererFromNumber(ini.readInt(kSection, "dim", rendererNumber(s.renderer)));
    s.view = ini.readInt(kSection, "view", s.view);
    s.mono = readFlag(ini, "mono", s.mono);
    s.reverseVideo = readFlag(ini, "reverseVideo", s.reverseVideo);
    s.frameColor = readColour(ini, "frameColor", s.frameColor);
    s.pieceBorder = readColour(ini, "pieceBorder", s.pieceBorder);
    s.background = readColour(ini, "background", s.background);
    // This must come before the loop, since the palette replaces the whole set of face colours.
    // With palette=colourblind and faceColor2=0 0 0, face 2 turns black and the others keep the
    // palette's colours; in the reverse order the black would be lost.
    applyPalette(s, readText(ini, "palette", "default"));
    for (int i = 0; i < kFaces; ++i) {
        const std::string n = std::to_string(i);
        s.faceColor[i] = readColour(ini, "faceColor" + n, s.faceColor[i]);
        s.faceChar[i] = readChar(ini, "faceChar" + n, s.faceChar[i]);
    }
    s.delay = ini.readInt(kSection, "delay", s.delay);
    s.sound = readFlag(ini, "sound", s.sound);
    s.backgroundTables = readFlag(ini, "backgroundTables", s.backgroundTables);
    s.moveSound = readText(ini, "moveSound", s.moveSound);
    s.userName = readText(ini, "userName", s.userName);
    s.scoreFile = readText(ini, "scoreFile", s.scoreFile);
}

void readConfiguration(Puzzle& p) {
    applyDefaultSettings(p.settings);
    std::string problem;
    const std::string path = configurationPath();
    applyConfiguration(p.settings, IniFile::load(path, &problem));
    if (!problem.empty())
        warnPlayer(p, "Cannot read " + printableText(path) + " (" + problem + "), starting with the default settings");
    p.ui.focus = 0;
    // The sign is corrected before the limit is tested, so -250 first becomes 250 and is then
    // capped at 100, with a warning for each step.
    if (p.settings.delay < 0) {
        warnPlayer(p, intCat("Delay cannot be negative (", p.settings.delay) + "), taking absolute value");
        // The most negative int has no positive twin; it becomes the largest delay.
        p.settings.delay = p.settings.delay == INT_MIN ? INT_MAX : -p.settings.delay;
    }
    if (p.settings.delay > kDelayMax) {
        warnPlayer(p, intCat("Delay too large (", p.settings.delay) + intCat("), taking ", kDelayMax));
        p.settings.delay = kDelayMax;
    }
    if (!isPlainFileName(p.settings.scoreFile)) {
        warnPlayer(p, "scoreFile must be a plain file name (" + printableText(p.settings.scoreFile) + "), taking " +
                          kSharedRecordsName);
        p.settings.scoreFile.clear();
    }
    // From here on the settings are no longer changed, so the engine is reset with their corrected
    // values.
    resetHistory(p, p.game.history.undoList, false);
    resetHistory(p, p.game.history.redoList, false);
    p.game.cheat = 0;
    resetPuzzle(p);
    // The whole clock: the generator maps it into its seed range (no 2038 wrap).
    seedRandom(static_cast<std::int64_t>(std::time(nullptr)));
}
