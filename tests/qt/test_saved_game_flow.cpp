// Saving and reading the game in the real window: W writes "gyrel.log" in the current
// directory, G reads it back with its history, undo walks back to the saved starting
// position, a hand solve of a read game is not a record, and G without a file warns.
// The title's message says where the game was saved and what was read.
#include <QRegularExpression>
#include <cstdio>
#include <sstream>
#include <vector>

#include "engine/puzzle_file.h"
#include "tests/qt/game_fixture.h"

namespace {

namespace fs = std::filesystem;

// The quadrant next to `quadrant` on the same face across its vertical (up/down) or
// horizontal (left/right) midline: a drag there turns the edge that a half turn in
// `direction` from `quadrant` turns.
int dragTarget(int quadrant, int direction) {
    constexpr int acrossHorizontal[4] = {1, 0, 3, 2};  // up or down
    constexpr int acrossVertical[4] = {3, 2, 1, 0};    // left or right
    return direction % 2 == 0 ? acrossHorizontal[quadrant] : acrossVertical[quadrant];
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The saved-game rows of a position: colours, with rotations in orient mode.
std::string positionRows(const CubeFacets& facets, bool orient) {
    std::string rows;
    char field[16];
    for (const FaceFacets& face : facets) {
        for (const Facet& facet : face) {
            std::snprintf(field, sizeof field, "%4d", facet.colour);
            rows += field;
            if (orient) {
                std::snprintf(field, sizeof field, "%3d", facet.rotation);
                rows += field;
            }
        }
        rows += "\n";
    }
    return rows;
}

// The facets as text, face by face: the colours, with the rotations when they count.
std::string shown(const CubeFacets& facets, bool withRotations) {
    std::string text;
    for (const FaceFacets& face : facets) {
        for (const Facet& facet : face) {
            text += static_cast<char>('0' + facet.colour);
            if (withRotations) text += static_cast<char>('a' + facet.rotation);
        }
        text += ' ';
    }
    return text;
}

class SavedGameFlow : public GameFixture {
protected:
    std::string configuration() const override { return "[setup]\ndim=2\ndelay=0\nuserName=carol\n"; }

    // The move counter shown in the title.
    int shownCount() const {
        static const QRegularExpression counter("^wgyrel2d: \\((-?\\d+)/");
        const QRegularExpressionMatch m = counter.match(title());
        return m.hasMatch() ? m.captured(1).toInt() : -1000;
    }
    bool waitForCount(int count) {
        const bool ok = QTest::qWaitFor([&] { return shownCount() == count; }, 3000);
        if (!ok) ADD_FAILURE() << "title " << title().toStdString() << " expected count " << count;
        return ok;
    }

    // A real drag on the flat net from one corner facet to another.
    void drag(int fromFace, int fromQuadrant, int toFace, int toQuadrant) {
        const auto from = pointOn(fromFace, fromQuadrant), to = pointOn(toFace, toQuadrant);
        ASSERT_TRUE(from && to);
        QTest::mousePress(&client(), Qt::LeftButton, Qt::NoModifier, *from);
        QTest::mouseRelease(&client(), Qt::LeftButton, Qt::NoModifier, *to);
    }

    void randomize() {
        const CubeFacets before = puzzle().game.facets;
        key('z');
        ASSERT_TRUE(QTest::qWaitFor([&] { return puzzle().game.facets != before && shownCount() == 0; }, 3000));
        ASSERT_FALSE(checkSolved(puzzle()));
    }
};

// Orient off and on: the file's rows hold colours, or colour and rotation pairs.
class SavedGameRoundTrip : public SavedGameFlow, public ::testing::WithParamInterface<bool> {};

TEST_P(SavedGameRoundTrip, WriteThenGetRestoresFacetsAndHistory) {
    const bool orient = GetParam();
    if (orient) {
        key('o');
        ASSERT_TRUE(QTest::qWaitFor([&] { return puzzle().settings.orient == 1; }, 3000));
    }
    randomize();
    const CubeFacets start = puzzle().game.facets;

    // Three moves made by hand: a drag, the wheel and the keypad at the pointer.
    std::vector<CubeFacets> after{start};
    drag(2, 0, 2, 1);  // front, top-right corner dragged down
    ASSERT_TRUE(waitForCount(1));
    after.push_back(puzzle().game.facets);
    const auto lowerRight = pointOn(3, 1);
    ASSERT_TRUE(lowerRight);
    pointerTo(*lowerRight);
    wheel(&client(), *lowerRight, 120);  // right face, bottom-right corner up
    ASSERT_TRUE(waitForCount(2));
    after.push_back(puzzle().game.facets);
    const auto topLeft = pointOn(0, 3);
    ASSERT_TRUE(topLeft);
    pointerTo(*topLeft);
    key(Qt::Key_4, Qt::KeypadModifier);  // top face, top-left corner left
    ASSERT_TRUE(waitForCount(3));
    after.push_back(puzzle().game.facets);

    key('w');
    const fs::path file = fs::current_path() / "gyrel.log";
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(file); }, 3000));
    settle();
    const std::string expected = std::string("orient: ") + (orient ? "1" : "0") +
                                 "\npractice: 0\nmoves: 3\n\nstartingPosition:\n" +
                                 positionRows(start, orient) +
                                 "\nmoves\tdir\tcontrol\tface\tposition\n"
                                 "1:\t2\t0\t2\t0\n"
                                 "2:\t0\t0\t3\t1\n"
                                 "3:\t3\t0\t0\t3\n";
    EXPECT_EQ(readFile(file), expected);
    EXPECT_EQ(puzzle().game.facets, after[3]);  // writing changes nothing
    // The window says where the game went.
    EXPECT_TRUE(title().endsWith(" - Saved to ./gyrel.log")) << title().toStdString();
    // Without orient mode the file holds no rotations, and none are read back.
    const auto same = [orient](const CubeFacets& facets) { return shown(facets, orient); };

    // Switching orient resets the puzzle; reading switches the file's mode back on or off.
    key('o');
    ASSERT_TRUE(QTest::qWaitFor([&] { return puzzle().settings.orient == (orient ? 0 : 1); }, 3000));
    ASSERT_TRUE(checkSolved(puzzle()));
    key('g');
    ASSERT_TRUE(waitForCount(3));
    settle();
    EXPECT_EQ(puzzle().settings.orient, orient ? 1 : 0);
    EXPECT_EQ(puzzle().settings.practice, 0);
    EXPECT_EQ(puzzle().game.cheat, 1);
    EXPECT_EQ(same(puzzle().game.facets), same(after[3]));
    EXPECT_EQ(same(puzzle().game.history.startingPosition), same(start));
    EXPECT_EQ(puzzle().game.history.undoList.count(), 3);
    EXPECT_EQ(puzzle().game.history.redoList.count(), 0);
    EXPECT_TRUE(title().endsWith(" - Loaded ./gyrel.log")) << title().toStdString();

    // Undo walks back move by move to the saved starting position.
    for (int count = 2; count >= 0; --count) {
        key('u');
        ASSERT_TRUE(waitForCount(count));
        EXPECT_EQ(same(puzzle().game.facets), same(after[static_cast<std::size_t>(count)]))
            << "after undo to " << count;
    }
    EXPECT_EQ(puzzle().game.history.undoList.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(OrientOffAndOn, SavedGameRoundTrip, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "OrientOn" : "OrientOff";
                         });

TEST_F(SavedGameFlow, HandSolveOfAReadGameShowsTheCheatingMessage) {
    randomize();
    // The auto-solver finds a way back; take back its turns up to its last half turn and
    // save the game one half turn short of solved.
    key('s');
    ASSERT_TRUE(QTest::qWaitFor([&] { return checkSolved(puzzle()) && game->queue().empty(); }, 8000));
    settle();
    Move last;
    do {
        const int before = puzzle().game.history.undoList.count();
        ASSERT_GT(before, 0);
        key('u');
        ASSERT_TRUE(waitForCount(before - 1));
        last = puzzle().game.history.redoList.newestFirst().begin()->unpack();
    } while (last.control != kPlainMove);
    ASSERT_FALSE(checkSolved(puzzle()));
    const int movesSaved = puzzle().game.history.undoList.count();
    const CubeFacets shortOfSolved = puzzle().game.facets;
    key('w');
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists("gyrel.log"); }, 3000));
    settle();

    // A fresh randomize clears the solver's cheat mark; reading the game sets it again.
    randomize();
    ASSERT_EQ(puzzle().game.cheat, 0);
    key('g');
    ASSERT_TRUE(waitForCount(movesSaved));
    settle();
    ASSERT_EQ(shown(puzzle().game.facets, false), shown(shortOfSolved, false));
    ASSERT_EQ(puzzle().game.cheat, 1);

    drag(last.face, last.position, last.face, dragTarget(last.position, last.direction));
    ASSERT_TRUE(waitForTitle(QString("wgyrel2d: (%1/31 alice) - No cheating carol!!").arg(movesSaved + 1)));
    EXPECT_TRUE(checkSolved(puzzle()));
    // Nothing was recorded.
    EXPECT_EQ(readFile(root / "data" / "gyrel.scores"), records());
    EXPECT_FALSE(fs::exists("gyrel.scores"));
}

TEST_F(SavedGameFlow, CorruptMoveStopsTheReplayAndKeepsWhatWasRead) {
    randomize();
    // Two readable moves, then one on a face the cube does not have.
    CubeFacets solved{};
    for (int face = 0; face < kFaces; ++face)
        for (Facet& facet : solved[static_cast<std::size_t>(face)]) facet.colour = face;
    const std::string rows = positionRows(solved, false);
    std::ofstream("gyrel.log") << "orient: 0\npractice: 0\nmoves: 3\n\nstartingPosition:\n" << rows
                               << "\nmoves\tdir\tcontrol\tface\tposition\n"
                                  "1:\t2\t0\t2\t0\n"
                                  "2:\t1\t0\t1\t3\n"
                                  "3:\t0\t0\t9\t0\n";
    ::testing::internal::CaptureStderr();
    key('g');
    const bool replayed = waitForCount(2);
    settle();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(replayed);
    EXPECT_NE(errors.find("corrupt scan, expecting 4 integers for move 2\n"), std::string::npos) << errors;
    EXPECT_EQ(puzzle().game.history.undoList.count(), 2);
    EXPECT_EQ(puzzle().game.cheat, 1);
    EXPECT_FALSE(checkSolved(puzzle()));

    // The game goes on from there: undo reaches the file's solved starting position.
    key('u');
    ASSERT_TRUE(waitForCount(1));
    key('u');
    ASSERT_TRUE(waitForCount(0));
    EXPECT_TRUE(checkSolved(puzzle()));
}

TEST_F(SavedGameFlow, GetWithoutAFileWarnsAndChangesNothing) {
    const SavedGamePaths paths = savedGamePaths((root / "data").string());
    randomize();
    const CubeFacets before = puzzle().game.facets;
    const QString titleBefore = title();

    closeNextBox();
    key('g');
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxSeen.isEmpty(); }, 5000));
    settle();
    EXPECT_EQ(boxSeen.toStdString(), "Warning|Cannot read " + paths.local + " or " + paths.fallback);
    EXPECT_EQ(puzzle().game.facets, before);
    EXPECT_EQ(puzzle().game.cheat, 0);
    EXPECT_EQ(title(), titleBefore);
}

TEST_F(SavedGameFlow, SaveThatFallsBackIsTheOneLoadedAndTheTitleSaysWhere) {
    // The current directory cannot take the game: a directory stands where it would go.
    fs::create_directories("gyrel.log");
    randomize();
    drag(2, 0, 2, 1);
    ASSERT_TRUE(waitForCount(1));
    const CubeFacets saved = puzzle().game.facets;
    key('w');
    const std::string fallback = (root / "data" / "gyrel.log").string();
    ASSERT_TRUE(waitForTitle(QString::fromStdString("wgyrel2d: (1/31 alice) - Saved to " + fallback)));
    key('u');
    ASSERT_TRUE(waitForCount(0));
    key('g');
    ASSERT_TRUE(waitForTitle(QString::fromStdString("wgyrel2d: (1/31 alice) - Loaded " + fallback)));
    EXPECT_EQ(shown(puzzle().game.facets, false), shown(saved, false));
}

}  // namespace
