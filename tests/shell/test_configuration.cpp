// Start-up settings from the data directory's wgyrel.ini and the engine start that follows.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/colour.h"
#include "engine/puzzle.h"
#include "shell/store/configuration.h"
#include "shell/store/ini_file.h"
#include "tests/shell/temp_dirs.h"
#include "tests/support/fake_window_system.h"

namespace {

// Tests how settings text becomes values in a Puzzle. The fixture points the puzzle's window seam
// at a fake that records message boxes; a test then puts wgyrel.ini into the data directory, calls
// readConfiguration and compares the settings, the recorded boxes and, where captured, stderr.
// Both window and puzzle last for a whole test, so loops over several inputs clear the boxes or
// rebuild the puzzle between rounds. The closing tests call the parsing helpers leadingInteger and
// cutText directly, without the fixture.
class ConfigurationTest : public TempDirsTest {
protected:
    FakeWindowSystem window;
    Puzzle puzzle;

    void SetUp() override {
        TempDirsTest::SetUp();
        puzzle.seams.window = &window;
    }
    // Replaces the ini file and reads it at once. Neither the puzzle nor the recorded boxes are
    // reset here, so a test calling this repeatedly must clear whatever it checks afterwards.
    void readWith(const std::string& ini) {
        writeFile(data / "wgyrel.ini", ini);
        readConfiguration(puzzle);
    }
};

}  // namespace

TEST_F(ConfigurationTest, NoFileGivesTheFactorySettings) {
    // Dirty the game state first, so that the checks after the read prove a real reset and not
    // just the initial values of a new Puzzle.
    puzzle.game.cheat = 1;
    puzzle.ui.focus = 1;
    puzzle.game.history.undoList.push(Move{0, 0, kRight, kPlainMove});
    puzzle.game.history.redoList.push(Move{0, 0, kRight, kPlainMove});
    puzzle.game.facets[0][0].colour = 3;
    readConfiguration(puzzle);
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_EQ(puzzle.settings.orient, 0);
    EXPECT_EQ(puzzle.settings.practice, 1);
    EXPECT_EQ(puzzle.settings.renderer, Renderer::SolidModel);
    EXPECT_EQ(puzzle.settings.view, 1);
    EXPECT_EQ(puzzle.settings.mono, 0);
    EXPECT_EQ(puzzle.settings.reverseVideo, 0);
    EXPECT_EQ(puzzle.settings.delay, 10);
    EXPECT_EQ(puzzle.settings.sound, 0);
    EXPECT_EQ(puzzle.settings.moveSound, "move");
    EXPECT_EQ(puzzle.settings.userName, "guest");
    EXPECT_EQ(puzzle.settings.scoreFile, "");
    EXPECT_EQ(puzzle.settings.frameColor, rgb(0, 255, 255));
    EXPECT_EQ(puzzle.settings.pieceBorder, rgb(64, 64, 64));
    EXPECT_EQ(puzzle.settings.background, rgb(174, 178, 195));
    const std::array<Colour, 6> faces = {rgb(255, 0, 0),   rgb(255, 255, 0),   rgb(0, 0, 255),
                                         rgb(255, 165, 0), rgb(255, 255, 255), rgb(0, 255, 0)};
    // The colours stand in the same face order as the letters checked next: red R, yellow Y, blue
    // B, orange O, white W, green G.
    EXPECT_EQ(puzzle.settings.faceColor, faces);
    // The letters are joined from an iterator range because faceChar holds one char per face and
    // is compared here as a whole string.
    EXPECT_EQ(std::string(puzzle.settings.faceChar.begin(), puzzle.settings.faceChar.end()), "RYBOWG");
    // The engine start: focus off, cheat off, solved puzzle, empty history.
    EXPECT_EQ(puzzle.ui.focus, 0);
    EXPECT_EQ(puzzle.game.cheat, 0);
    EXPECT_TRUE(checkSolved(puzzle));
    EXPECT_FALSE(puzzle.game.history.undoList.hasMoves());
    EXPECT_FALSE(puzzle.game.history.redoList.hasMoves());
}

// Feeds one setup line at a time to a fresh puzzle. Numbers take their leading integer, so "  2
// flat" gives 2 and "2.9" gives 2, while text without digits keeps the default. An unlisted
// renderer number such as 9 is kept, but orient=5 is reduced to 1.
TEST_F(ConfigurationTest, EachValueKind) {
    struct Case {
        std::string line;
        std::function<void(const Puzzle&)> check;
    };
    // Colours need three space-separated parts from 0 to 255; trailing words are ignored, and
    // anything else keeps the default. Red sits in the lowest byte, so "1 2 3" is 0x030201. A user
    // name is cut to 79 bytes. A face letter is the first character of its value, but one that
    // takes several bytes in UTF-8 leaves the default, here 'Y'.
    const std::vector<Case> cases = {
        {"dim=3", [](const Puzzle& p) { EXPECT_EQ(p.settings.renderer, Renderer::Isometric); }},
        {"dim=  2 flat", [](const Puzzle& p) { EXPECT_EQ(p.settings.renderer, Renderer::FlatNet); }},
        {"dim=+3", [](const Puzzle& p) { EXPECT_EQ(p.settings.renderer, Renderer::Isometric); }},
        {"dim=flat", [](const Puzzle& p) { EXPECT_EQ(p.settings.renderer, Renderer::SolidModel); }},
        {"dim=", [](const Puzzle& p) { EXPECT_EQ(p.settings.renderer, Renderer::SolidModel); }},
        {"dim=-", [](const Puzzle& p) { EXPECT_EQ(p.settings.renderer, Renderer::SolidModel); }},
        {"dim=9", [](const Puzzle& p) { EXPECT_EQ(rendererNumber(p.settings.renderer), 9); }},
        {"view=-2", [](const Puzzle& p) { EXPECT_EQ(p.settings.view, -2); }},
        {"view=2.9", [](const Puzzle& p) { EXPECT_EQ(p.settings.view, 2); }},
        {"delay=99", [](const Puzzle& p) { EXPECT_EQ(p.settings.delay, 99); }},
        {"practice=0", [](const Puzzle& p) { EXPECT_EQ(p.settings.practice, 0); }},
        {"orient=5", [](const Puzzle& p) { EXPECT_EQ(p.settings.orient, 1); }},
        {"sound=1", [](const Puzzle& p) { EXPECT_EQ(p.settings.sound, 1); }},
        {"mono=1", [](const Puzzle& p) { EXPECT_EQ(p.settings.mono, 1); }},
        {"reverseVideo=1", [](const Puzzle& p) { EXPECT_EQ(p.settings.reverseVideo, 1); }},
        {"userName=player1", [](const Puzzle& p) { EXPECT_EQ(p.settings.userName, "player1"); }},
        {"userName=" + std::string(100, 'u'), [](const Puzzle& p) { EXPECT_EQ(p.settings.userName, std::string(79, 'u')); }},
        {"userName=\"quoted name\"", [](const Puzzle& p) { EXPECT_EQ(p.settings.userName, "quoted name"); }},
        {"userName=", [](const Puzzle& p) { EXPECT_EQ(p.settings.userName, ""); }},
        {"moveSound=click", [](const Puzzle& p) { EXPECT_EQ(p.settings.moveSound, "click"); }},
        {"scoreFile=mine.scores", [](const Puzzle& p) { EXPECT_EQ(p.settings.scoreFile, "mine.scores"); }},
        {"background=0 0 0", [](const Puzzle& p) { EXPECT_EQ(p.settings.background, rgb(0, 0, 0)); }},
        {"frameColor=1 2 3", [](const Puzzle& p) { EXPECT_EQ(p.settings.frameColor, 0x030201u); }},
        {"frameColor=1 2 3 more", [](const Puzzle& p) { EXPECT_EQ(p.settings.frameColor, rgb(1, 2, 3)); }},
        {"frameColor=256 0 0", [](const Puzzle& p) { EXPECT_EQ(p.settings.frameColor, rgb(0, 255, 255)); }},
        {"frameColor=-1 0 0", [](const Puzzle& p) { EXPECT_EQ(p.settings.frameColor, rgb(0, 255, 255)); }},
        {"frameColor=1 2", [](const Puzzle& p) { EXPECT_EQ(p.settings.frameColor, rgb(0, 255, 255)); }},
        {"frameColor=red", [](const Puzzle& p) { EXPECT_EQ(p.settings.frameColor, rgb(0, 255, 255)); }},
        {"frameColor=1,2,3", [](const Puzzle& p) { EXPECT_EQ(p.settings.frameColor, rgb(0, 255, 255)); }},
        {"faceColor5=10 20 30", [](const Puzzle& p) { EXPECT_EQ(p.settings.faceColor[5], rgb(10, 20, 30)); }},
        {"faceChar2=Xyz", [](const Puzzle& p) { EXPECT_EQ(p.settings.faceChar[2], 'X'); }},
        {"faceChar0=", [](const Puzzle& p) { EXPECT_EQ(p.settings.faceChar[0], '\0'); }},
        {"faceChar1=\xC3\x89t\xC3\xA9", [](const Puzzle& p) { EXPECT_EQ(p.settings.faceChar[1], 'Y'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        puzzle = Puzzle{};
        // Assigning a new Puzzle also replaces its seams, so the fake window has to be attached
        // again before the read.
        puzzle.seams.window = &window;
        readWith("[setup]\n" + c.line + "\n");
        c.check(puzzle);
    }
    // Rejected values such as "frameColor=red" fall back without opening a box, so the count stays
    // zero over all the rows.
    EXPECT_TRUE(window.boxes.empty());
}

TEST_F(ConfigurationTest, OnlyTheSetupSectionCounts) {
    // The dim lines before any section and under [other] must not count. Section and key names
    // match regardless of case and surrounding spaces, CRLF endings are accepted, and a line
    // without a key is skipped without ending the section.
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
    // Within the section the first dim wins: "DIM = 2" gives FlatNet, and the later dim=3 does not
    // replace it.
    EXPECT_EQ(puzzle.settings.renderer, Renderer::FlatNet);
    EXPECT_EQ(puzzle.settings.view, 3);
}

TEST_F(ConfigurationTest, NegativeDelayIsReportedAndMadePositive) {
    // The absolute value, 30, lies below the cap, so exactly one warning is expected.
    readWith("[setup]\ndelay=-30\n");
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].text, "Delay cannot be negative (-30), taking absolute value");
    EXPECT_EQ(window.boxes[0].caption, "Warning");
    EXPECT_EQ(puzzle.settings.delay, 30);
}

TEST_F(ConfigurationTest, MostNegativeDelayBecomesTheLargest) {
    // The text is first clamped to the int range, giving -2147483648. Its absolute value does not
    // fit in an int, so 2147483647 is taken instead, and that in turn exceeds the cap. Hence two
    // boxes, in this order.
    readWith("[setup]\ndelay=-99999999999\n");
    ASSERT_EQ(window.boxes.size(), 2u);
    EXPECT_EQ(window.boxes[0].text, "Delay cannot be negative (-2147483648), taking absolute value");
    EXPECT_EQ(window.boxes[1].text, "Delay too large (2147483647), taking 100");
    EXPECT_EQ(puzzle.settings.delay, kDelayMax);
}

TEST_F(ConfigurationTest, DelayIsCappedWithAWarning) {
    struct Case {
        const char* line;
        int delay;
        std::vector<std::string> boxes;
    };
    // The cap itself, 100, passes silently and 101 is the first value to warn. The negative check
    // comes before the cap, so -5000 becomes 5000 and then 100, with a warning for each step.
    const std::vector<Case> cases = {
        {"delay=100", 100, {}},
        {"delay=101", 100, {"Delay too large (101), taking 100"}},
        {"delay=536870920", 100, {"Delay too large (536870920), taking 100"}},
        {"delay=99999999999", 100, {"Delay too large (2147483647), taking 100"}},
        {"delay=-5000", 100,
         {"Delay cannot be negative (-5000), taking absolute value", "Delay too large (5000), taking 100"}},
    };
    for (const Case& c : cases) {
        // The fake window keeps its boxes from one round to the next, and the count below is per
        // line.
        window.boxes.clear();
        ::testing::internal::CaptureStderr();
        readWith(std::string("[setup]\n") + c.line + "\n");
        // Ends the capture begun before the read. GoogleTest allows one stderr capture at a time,
        // so this must happen in each round before the next capture starts.
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(puzzle.settings.delay, c.delay) << c.line;
        // Must be an ASSERT: the loop below indexes window.boxes by the expected count and would
        // run past its end if a box were missing.
        ASSERT_EQ(window.boxes.size(), c.boxes.size()) << c.line;
        for (std::size_t i = 0; i < c.boxes.size(); ++i) {
            EXPECT_EQ(window.boxes[i].text, c.boxes[i]);
            // Each warning must reach stderr as well as the box; a search is used since the
            // captured text may hold more than the message.
            EXPECT_NE(err.find(c.boxes[i]), std::string::npos) << err;
        }
    }
}

TEST_F(ConfigurationTest, ScoreFileMustBeAPlainFileName) {
    // Names with a slash are refused whether relative or absolute, and so are the bare directory
    // names "." and "..".
    for (const char* name : {"../.profile", "/etc/passwd", "sub/x.scores", "..", "."}) {
        window.boxes.clear();
        ::testing::internal::CaptureStderr();
        readWith(std::string("[setup]\nscoreFile=") + name + "\n");
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(puzzle.settings.scoreFile, "") << name;
        ASSERT_EQ(window.boxes.size(), 1u) << name;
        EXPECT_EQ(window.boxes[0].text,
                  std::string("scoreFile must be a plain file name (") + name + "), taking gyrel.scores");
    }
    window.boxes.clear();
    // Leading dots alone are no reason to refuse: this name has no slash and is not exactly "..".
    readWith("[setup]\nscoreFile=..mine.scores\n");
    EXPECT_EQ(puzzle.settings.scoreFile, "..mine.scores");
    EXPECT_TRUE(window.boxes.empty());
}

// Values quoted from the file reach the terminal and the box with their controls escaped.
TEST_F(ConfigurationTest, QuotedValuesHaveTheirControlsEscaped) {
    window.boxes.clear();
    ::testing::internal::CaptureStderr();
    // A hex escape in a C++ literal takes in every hex digit that follows, so a digit or a letter
    // from a to f placed straight after \x1b or \xff would change the byte.
    readWith("[setup]\nscoreFile=../\x1b]0;PWNED\a\npalette=\x1b[2J\xff\n");
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Only the scoreFile value opens a box; the palette value is reported on stderr alone.
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].text, "scoreFile must be a plain file name (../\\x1b]0;PWNED\\x07), taking gyrel.scores");
    EXPECT_NE(err.find("palette \"\\x1b[2J\\xff\""), std::string::npos) << err;
    // Covers the whole captured output, so a raw escape byte printed in any message would fail the
    // test.
    EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
}

// What may stand where wgyrel.ini is expected: the game starts with the defaults, says
// which file it could not read, and neither crashes nor waits.
TEST_F(ConfigurationTest, UnreadableFileStartsWithTheDefaultsAndSaysSo) {
    // One obstacle: plant creates it at the path it is given, and why is the reason expected in
    // brackets in the message. The FIFO has no writer, so a plain blocking open for reading would
    // hang the test.
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> plant;
        std::string why;
    };
    // Any id other than that of the running user would do; the case using it runs as root, whose
    // id is 0.
    constexpr unsigned kNobody = 65534;
    std::vector<Case> cases = {
        {"directory", [](const std::filesystem::path& f) { std::filesystem::create_directories(f); },
         "not a regular file"},
        {"FIFO", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         "not a regular file"},
        {"too large",
         [](const std::filesystem::path& f) {
             // The filler alone reaches the limit, and the 21 bytes before it push the file over.
             // The valid userName line at the front would show up in the settings if the file were
             // read in part.
             writeFile(f, "[setup]\nuserName=big\n" + std::string(kIniFileMaxBytes, ';'));
         },
         "too large"},
        {"symbolic link to a directory",
         [this](const std::filesystem::path& f) { std::filesystem::create_directory_symlink(work, f); },
         "not a regular file"},
    };
    // Only root can give a file away; another user's settings are not taken.
    if (::geteuid() == 0)
        cases.push_back({"another user's file",
                         [](const std::filesystem::path& f) {
                             writeFile(f, "[setup]\nuserName=mallory\n");
                             ASSERT_EQ(::chown(f.c_str(), kNobody, kNobody), 0);
                         },
                         "owned by another user"});
    const std::filesystem::path file = data / "wgyrel.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous obstacle, since mkfifo and the symlink call fail on an existing
        // path. remove_all deletes a symbolic link itself and does not follow it, so the work
        // directory survives.
        std::filesystem::remove_all(file);
        // An ASSERT that fails inside plant returns from the lambda only, so the checks below
        // still run for that case.
        c.plant(file);
        window.boxes.clear();
        // A value that is not the default, so the comparison below shows that the failed read
        // really restored the defaults.
        puzzle.settings.userName = "someone";
        ::testing::internal::CaptureStderr();
        readConfiguration(puzzle);
        const std::string err = ::testing::internal::GetCapturedStderr();
        const std::string text = "Cannot read " + file.string() + " (" + c.why + "), starting with the default settings";
        ASSERT_EQ(window.boxes.size(), 1u);
        EXPECT_EQ(window.boxes[0].text, text);
        // Compared for equality, so anything printed besides this single prefixed line fails the
        // case.
        EXPECT_EQ(err, "wgyrel: " + text + "\n");
        Puzzle defaults;
        applyDefaultSettings(defaults.settings);
        EXPECT_EQ(puzzle.settings.userName, defaults.settings.userName);
        EXPECT_EQ(puzzle.settings.delay, defaults.settings.delay);
    }
    std::filesystem::remove_all(file);
}

TEST_F(ConfigurationTest, FileWithoutReadPermissionIsReported) {
    // Root bypasses permission bits, so the read would succeed and no message would appear.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    writeFile(data / "wgyrel.ini", "[setup]\nuserName=me\n");
    std::filesystem::permissions(data / "wgyrel.ini", std::filesystem::perms::none);
    ::testing::internal::CaptureStderr();
    readConfiguration(puzzle);
    ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(window.boxes.size(), 1u);
    // The reason in brackets is the system's own error text for a refused open.
    EXPECT_EQ(window.boxes[0].text,
              "Cannot read " + (data / "wgyrel.ini").string() + " (Permission denied), starting with the default settings");
}

TEST(LeadingInteger, TakesTheIntegerAtTheStart) {
    struct Case {
        const char* text;
        int value;
    };
    // The second argument, -1, comes back when no integer starts the text. Leading blanks and tabs
    // are skipped, but a sign must touch its digits, so "- 3" fails. "0x10" stops at the x and
    // gives 0. Values beyond the int range stop at its ends: 2147483648 gives INT_MAX.
    const std::vector<Case> cases = {
        {"42", 42},  {"  7x", 7},   {"\t-3", -3}, {"+8", 8},          {"x7", -1},
        {"", -1},    {"- 3", -1},   {"0x10", 0},  {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},   {"-99999999999999999999", INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(leadingInteger(c.text, -1), c.value) << c.text;
}

// The limit counts bytes, not characters. In "ab\xC3\xA9" a limit of 3 falls inside the two-byte
// character, so the whole character goes; a limit of 4 keeps it. With two four-byte characters, a
// limit of 6 leaves just the first.
TEST(CutText, NeverSplitsACharacter) {
    EXPECT_EQ(cutText("abcdef", 4), "abcd");
    EXPECT_EQ(cutText("abc", 79), "abc");
    EXPECT_EQ(cutText("ab\xC3\xA9", 3), "ab");
    EXPECT_EQ(cutText("ab\xC3\xA9z", 4), "ab\xC3\xA9");
    EXPECT_EQ(cutText("\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 6), "\xF0\x9F\x98\x80");
}

// Backing up over continuation bytes in search of a character start would empty a text made of
// nothing else, so such runs are cut exactly at the limit.
TEST(CutText, StrayContinuationBytesAreCutNotDropped) {
    const std::string stray(200, '\x80');
    EXPECT_EQ(cutText(stray, 119), stray.substr(0, 119));
    // The lead byte \xC3 accounts for one continuation byte only, so a cut at 119 lies far outside
    // its character and must not move back to it.
    EXPECT_EQ(cutText("\xC3" + stray, 119), ("\xC3" + stray).substr(0, 119));
    EXPECT_EQ(cutText("a\x80\x80\x80\x80\x80", 4), "a\x80\x80\x80");
}
