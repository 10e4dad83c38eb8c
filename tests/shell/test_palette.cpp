// The `palette` key: the colour-blind-safe face colours, single faceColor keys on top of
// either palette, and a clear word for a palette the game does not know.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/puzzle.h"
#include "shell/store/configuration.h"
#include "tests/shell/temp_dirs.h"

namespace {

// Writes a small configuration file into the test's own data directory, reads it into a puzzle,
// and checks the resulting face colours and whatever was printed as an error. One puzzle serves
// all the readings of a test, so each reading must also replace the colours left by the one
// before.
class PaletteTest : public TempDirsTest {
protected:
    Puzzle puzzle;
    std::string readWith(const std::string& ini) {
        writeFile(data / "wgyrel.ini", ini);
        ::testing::internal::CaptureStderr();
        readConfiguration(puzzle);
        return ::testing::internal::GetCapturedStderr();
    }
};

}  // namespace

TEST_F(PaletteTest, ChoosesTheFaceColoursAndFaceColorKeysStillWin) {
    Puzzle defaults;
    applyDefaultSettings(defaults.settings);
    auto withFace2 = [](std::array<Colour, 6> colours) {
        colours[2] = rgb(1, 2, 3);
        return colours;
    };
    struct Case { std::string ini; std::array<Colour, 6> colours; std::string error; };
    // The faceColor2 key stands before the palette key in one case, so the single colour must win
    // whatever the order of the lines. The unknown palette follows colour-blind readings and must
    // still end with the defaults.
    const std::vector<Case> cases = {
        {"[setup]\n", defaults.settings.faceColor, ""},
        {"[setup]\npalette=default\n", defaults.settings.faceColor, ""},
        {"[setup]\npalette=colourblind\n", colourBlindFaceColours(), ""},
        {"[setup]\nfaceColor2=1 2 3\npalette=colourblind\n", withFace2(colourBlindFaceColours()), ""},
        {"[setup]\npalette=rainbow\n", defaults.settings.faceColor,
         "wgyrel.ini: palette \"rainbow\" is neither default nor colourblind; the default colours stay\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        EXPECT_EQ(readWith(c.ini), c.error);
        EXPECT_EQ(puzzle.settings.faceColor, c.colours);
    }
}

TEST(Palette, ColourBlindColoursAreSixDifferentColours) {
    const auto colours = colourBlindFaceColours();
    // Starting b after a compares each pair once: 15 pairs for six colours.
    for (std::size_t a = 0; a < colours.size(); ++a)
        for (std::size_t b = a + 1; b < colours.size(); ++b) EXPECT_NE(colours[a], colours[b]) << a << " " << b;
}
