// The saved jumbling game: round trip, the careful reader, and refused texts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "jumble/jumble_file.h"

using namespace jumble;
namespace fs = std::filesystem;

namespace {

// Checks how a jumbling game is saved and read back as text: a title line, a turn count, then one
// pair of axis and stop a line. Games are written into a temporary directory that goes away with
// its object, or handed to the parser as text. A stop is an index into the angles open to that
// axis in the current position, so a list of turns has meaning only when replayed in order from
// the solved cube. Reading is therefore judged by the key of the position reached as well as by
// the turns, and a refusal by its message.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "gyrel-jumble-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in pattern itself, so the buffer must be
        // writable and is copied only after the call.
        path_ = mkdtemp(pattern.data()) ? pattern : "";
    }
    ~TempDir() {
        std::error_code ec;
        // With an error_code, a failed removal is reported in ec and not thrown; an exception
        // leaving a destructor would end the test program.
        fs::remove_all(path_, ec);
    }
    std::string file(const char* name) const { return (fs::path(path_) / name).string(); }

private:
    std::string path_;
};

// A jumbled game of random legal turns, partial ones among them.
std::vector<IndexedTurn> jumbledGame(int turns, Position& position) {
    std::mt19937 random(27);
    position = solvedPosition();
    std::vector<IndexedTurn> game;
    while (static_cast<int>(game.size()) < turns) {
        const IndexedTurn indexed{static_cast<int>(random() % kAxes), static_cast<int>(random() % 5)};
        Turn turn;
        // A blocked axis, or a stop it does not have here, is skipped and not recorded. The list
        // thus holds legal turns alone, and replaying it from the solved cube gives the same
        // position.
        if (!resolveTurn(position, indexed, turn)) continue;
        EXPECT_TRUE(applyTurn(position, turn));
        game.push_back(indexed);
    }
    return game;
}

}  // namespace

TEST(JumbleFile, ASavedJumbledGameReadsBackToTheSameKey) {
    TempDir dir;
    Position position;
    const std::vector<IndexedTurn> game = jumbledGame(200, position);
    // A game that ended solved would let a reader that lost its turns still match the key below.
    ASSERT_FALSE(isSolved(position));
    ASSERT_TRUE(writeJumbleGame(dir.file("jumble"), game));
    const JumbleRead read = readJumbleGame(dir.file("jumble"));
    ASSERT_TRUE(read.ok) << read.problem;
    EXPECT_EQ(read.turns, game);
    EXPECT_EQ(positionKey(read.position), positionKey(position));
}

TEST(JumbleFile, IndexingATurnFindsItsStop) {
    Position position = solvedPosition();
    IndexedTurn indexed;
    ASSERT_TRUE(indexTurn(position, {3, std::acos(1.0 / 3.0)}, indexed));
    // The solved cube's stops, in rising order, are about -1.911, -1.231, 1.231, 1.911 and 3.142,
    // so arccos(1/3) has index 2.
    EXPECT_EQ(indexed, (IndexedTurn{3, 2}));
    EXPECT_FALSE(indexTurn(position, {3, 0.5}, indexed));
    Turn turn;
    ASSERT_TRUE(resolveTurn(position, {3, 2}, turn));
    EXPECT_NEAR(turn.angle, std::acos(1.0 / 3.0), 1e-15);
    // Five stops end at index 4 and twelve axes at 11, so this call and the next are each one past
    // the end.
    EXPECT_FALSE(resolveTurn(position, {3, 5}, turn));
    EXPECT_FALSE(resolveTurn(position, {12, 0}, turn));
}

TEST(JumbleFile, TheEmptyGameIsTheSolvedCube) {
    const JumbleRead read = parseJumbleGame(formatJumbleGame({}));
    ASSERT_TRUE(read.ok) << read.problem;
    EXPECT_TRUE(isSolved(read.position));
    EXPECT_EQ(formatJumbleGame({{0, 2}, {4, 4}}), "Gyrel jumbling game 1\nturns: 2\n0 2\n4 4\n");
}

TEST(JumbleFile, BadTextsAreRefusedWithTheLine) {
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"", "line 1: not a jumbling game"},
        {"Gyrel jumbling game 2\nturns: 0\n", "line 1: not a jumbling game"},
        {"Gyrel jumbling game 1\n", "line 2: expected \"turns: <count>\""},
        {"Gyrel jumbling game 1\nturns: -1\n", "line 2: expected"},
        {"Gyrel jumbling game 1\nturns: 99999999\n", "line 2: expected"},
        {"Gyrel jumbling game 1\nturns: 2\n0 2\n", "line 4: expected 2 turns"},
        {"Gyrel jumbling game 1\nturns: 1\n0 2\n0 2\n", "line 4: expected 1 turns"},
        {"Gyrel jumbling game 1\nturns: 1\n12 0\n", "line 3: expected \"<axis 0-11> <stop>\""},
        {"Gyrel jumbling game 1\nturns: 1\n0 +1\n", "line 3: expected"},
        {"Gyrel jumbling game 1\nturns: 1\n0  1\n", "line 3: expected"},
        {"Gyrel jumbling game 1\nturns: 1\n0 5\n", "line 3: axis 0 cannot turn to stop 5 here"},
        // After a partial turn about axis 0 the cut plane of axis 2 is crossed.
        {"Gyrel jumbling game 1\nturns: 2\n0 2\n2 0\n", "line 4: axis 2 cannot turn to stop 0 here"},
    };
    for (const auto& c : cases) {
        const JumbleRead read = parseJumbleGame(c.text);
        EXPECT_FALSE(read.ok) << c.text;
        // Searching backwards from position 0 can match only at the start, so a case may give just
        // the first words of the message.
        EXPECT_EQ(read.problem.rfind(c.problem, 0), 0u) << c.text << " -> " << read.problem;
    }
}

TEST(JumbleFile, TheCarefulReaderRefusesLinksAndMissingFiles) {
    TempDir dir;
    ASSERT_TRUE(writeJumbleGame(dir.file("game"), {{0, 4}}));
    // The link leads to a well-formed game, so the refusal must come from the link and not from
    // the contents.
    ASSERT_EQ(symlink(dir.file("game").c_str(), dir.file("link").c_str()), 0);
    const JumbleRead linked = readJumbleGame(dir.file("link"));
    EXPECT_FALSE(linked.ok);
    EXPECT_NE(linked.problem.find("symbolic link"), std::string::npos) << linked.problem;
    const JumbleRead missing = readJumbleGame(dir.file("none"));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.problem.rfind(dir.file("none") + ": ", 0), 0u);
    EXPECT_FALSE(writeJumbleGame(dir.file("no/such/dir"), {}));
}
