// Start-up settings from the data directory's wgyrel.ini and the engine start that follows.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "platform/colour.h"
#include "engine/puzzle.h"
#include "shell/configuration.h"
#include "shell/ini_file.h"
#include "tests/shell/temp_dirs.h"
#include "tests/support/fake_window_system.h"

namespace {

class ConfigurationTest : public TempDirsTest {
protected:
    FakeWindowSystem window;
    Puzzle puzzle;

    void SetUp() override {
        TempDirsTest::SetUp();
        puzzle.window = &window;
    }
    void readWith(const std::string& ini) {
        writeFile(data / "wgyrel.ini", ini);
        readConfiguration(puzzle);
    }
};

}  // namespace

TEST_F(ConfigurationTest, NoFileGivesTheFactorySettings) {
    puzzle.cheat = 1;
    puzzle.focus = 1;
    puzzle.history.undoList.push(Move{0, 0, 1, 0});
    puzzle.history.redoList.push(Move{0, 0, 1, 0});
    puzzle.facets[0][0].colour = 3;
    readConfiguration(puzzle);
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_EQ(puzzle.orient, 0);
    EXPECT_EQ(puzzle.practice, 1);
    EXPECT_EQ(puzzle.dim, 4);
    EXPECT_EQ(puzzle.view, 1);
    EXPECT_EQ(puzzle.mono, 0);
    EXPECT_EQ(puzzle.reverseVideo, 0);
    EXPECT_EQ(puzzle.delay, 10);
    EXPECT_EQ(puzzle.sound, 0);
    EXPECT_EQ(puzzle.moveSound, "move");
    EXPECT_EQ(puzzle.userName, "guest");
    EXPECT_EQ(puzzle.scoreFile, "");
    EXPECT_EQ(puzzle.frameColor, rgb(0, 255, 255));
    EXPECT_EQ(puzzle.pieceBorder, rgb(64, 64, 64));
    EXPECT_EQ(puzzle.background, rgb(174, 178, 195));
    const std::array<Colour, 6> faces = {rgb(255, 0, 0),   rgb(255, 255, 0),   rgb(0, 0, 255),
                                         rgb(255, 165, 0), rgb(255, 255, 255), rgb(0, 255, 0)};
    EXPECT_EQ(puzzle.faceColor, faces);
    EXPECT_EQ(std::string(puzzle.faceChar.begin(), puzzle.faceChar.end()), "RYBOWG");
    // The engine start: focus off, cheat off, solved puzzle, empty history.
    EXPECT_EQ(puzzle.focus, 0);
    EXPECT_EQ(puzzle.cheat, 0);
    EXPECT_TRUE(checkSolved(puzzle));
    EXPECT_FALSE(puzzle.history.undoList.hasMoves());
    EXPECT_FALSE(puzzle.history.redoList.hasMoves());
}

TEST_F(ConfigurationTest, EachValueKind) {
    struct Case {
        std::string line;
        std::function<void(const Puzzle&)> check;
    };
    const std::vector<Case> cases = {
        {"dim=3", [](const Puzzle& p) { EXPECT_EQ(p.dim, 3); }},
        {"dim=  2 flat", [](const Puzzle& p) { EXPECT_EQ(p.dim, 2); }},
        {"dim=+3", [](const Puzzle& p) { EXPECT_EQ(p.dim, 3); }},
        {"dim=flat", [](const Puzzle& p) { EXPECT_EQ(p.dim, 4); }},
        {"dim=", [](const Puzzle& p) { EXPECT_EQ(p.dim, 4); }},
        {"dim=-", [](const Puzzle& p) { EXPECT_EQ(p.dim, 4); }},
        {"dim=9", [](const Puzzle& p) { EXPECT_EQ(p.dim, 9); }},
        {"view=-2", [](const Puzzle& p) { EXPECT_EQ(p.view, -2); }},
        {"view=2.9", [](const Puzzle& p) { EXPECT_EQ(p.view, 2); }},
        {"delay=99999999999", [](const Puzzle& p) { EXPECT_EQ(p.delay, INT_MAX); }},
        {"practice=0", [](const Puzzle& p) { EXPECT_EQ(p.practice, 0); }},
        {"orient=5", [](const Puzzle& p) { EXPECT_EQ(p.orient, 1); }},
        {"sound=1", [](const Puzzle& p) { EXPECT_EQ(p.sound, 1); }},
        {"mono=1", [](const Puzzle& p) { EXPECT_EQ(p.mono, 1); }},
        {"reverseVideo=1", [](const Puzzle& p) { EXPECT_EQ(p.reverseVideo, 1); }},
        {"userName=player1", [](const Puzzle& p) { EXPECT_EQ(p.userName, "player1"); }},
        {"userName=" + std::string(100, 'u'), [](const Puzzle& p) { EXPECT_EQ(p.userName, std::string(79, 'u')); }},
        {"userName=\"quoted name\"", [](const Puzzle& p) { EXPECT_EQ(p.userName, "quoted name"); }},
        {"userName=", [](const Puzzle& p) { EXPECT_EQ(p.userName, ""); }},
        {"moveSound=click", [](const Puzzle& p) { EXPECT_EQ(p.moveSound, "click"); }},
        {"scoreFile=mine.scores", [](const Puzzle& p) { EXPECT_EQ(p.scoreFile, "mine.scores"); }},
        {"background=0 0 0", [](const Puzzle& p) { EXPECT_EQ(p.background, rgb(0, 0, 0)); }},
        {"frameColor=1 2 3", [](const Puzzle& p) { EXPECT_EQ(p.frameColor, 0x030201u); }},
        {"frameColor=1 2 3 more", [](const Puzzle& p) { EXPECT_EQ(p.frameColor, rgb(1, 2, 3)); }},
        {"frameColor=256 0 0", [](const Puzzle& p) { EXPECT_EQ(p.frameColor, rgb(0, 255, 255)); }},
        {"frameColor=-1 0 0", [](const Puzzle& p) { EXPECT_EQ(p.frameColor, rgb(0, 255, 255)); }},
        {"frameColor=1 2", [](const Puzzle& p) { EXPECT_EQ(p.frameColor, rgb(0, 255, 255)); }},
        {"frameColor=red", [](const Puzzle& p) { EXPECT_EQ(p.frameColor, rgb(0, 255, 255)); }},
        {"frameColor=1,2,3", [](const Puzzle& p) { EXPECT_EQ(p.frameColor, rgb(0, 255, 255)); }},
        {"faceColor5=10 20 30", [](const Puzzle& p) { EXPECT_EQ(p.faceColor[5], rgb(10, 20, 30)); }},
        {"faceChar2=Xyz", [](const Puzzle& p) { EXPECT_EQ(p.faceChar[2], 'X'); }},
        {"faceChar0=", [](const Puzzle& p) { EXPECT_EQ(p.faceChar[0], '\0'); }},
        {"faceChar1=\xC3\x89t\xC3\xA9", [](const Puzzle& p) { EXPECT_EQ(p.faceChar[1], 'Y'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        puzzle = Puzzle{};
        puzzle.window = &window;
        readWith("[setup]\n" + c.line + "\n");
        c.check(puzzle);
    }
    EXPECT_TRUE(window.boxes.empty());
}

TEST_F(ConfigurationTest, OnlyTheSetupSectionCounts) {
    readWith(
        "; the game's settings\n"
        "dim=3\n"
        "[other]\n"
        "dim=3\n"
        "[ Setup ]\r\n"
        "# a comment\r\n"
        "  DIM = 2 \r\n"
        "dim=3\r\n"
        "not a key line\r\n"
        "view=3\r\n");
    EXPECT_EQ(puzzle.dim, 2);
    EXPECT_EQ(puzzle.view, 3);
}

TEST_F(ConfigurationTest, NegativeDelayIsReportedAndMadePositive) {
    readWith("[setup]\ndelay=-30\n");
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].text, "Delay cannot be negative (-30), taking absolute value");
    EXPECT_EQ(window.boxes[0].caption, "Warning");
    EXPECT_EQ(puzzle.delay, 30);
}

TEST_F(ConfigurationTest, MostNegativeDelayBecomesTheLargest) {
    readWith("[setup]\ndelay=-99999999999\n");
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].text, "Delay cannot be negative (-2147483648), taking absolute value");
    EXPECT_EQ(puzzle.delay, INT_MAX);
}

TEST(LeadingInteger, TakesTheIntegerAtTheStart) {
    struct Case {
        const char* text;
        int value;
    };
    const std::vector<Case> cases = {
        {"42", 42},  {"  7x", 7},   {"\t-3", -3}, {"+8", 8},          {"x7", -1},
        {"", -1},    {"- 3", -1},   {"0x10", 0},  {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},   {"-99999999999999999999", INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(leadingInteger(c.text, -1), c.value) << c.text;
}

TEST(CutText, NeverSplitsACharacter) {
    EXPECT_EQ(cutText("abcdef", 4), "abcd");
    EXPECT_EQ(cutText("abc", 79), "abc");
    EXPECT_EQ(cutText("ab\xC3\xA9", 3), "ab");
    EXPECT_EQ(cutText("ab\xC3\xA9z", 4), "ab\xC3\xA9");
}
