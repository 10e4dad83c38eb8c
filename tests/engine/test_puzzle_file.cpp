/*
 * Checks the saved-game text format, how the reader copes with good and damaged input, and the
 * choice between two places on disk. The fixture joins one puzzle to recording fakes for events
 * and drawing, and gives each test its own temporary directory. A typical test plays moves,
 * formats or writes the game, resets the puzzle and reads the text back, then compares facets,
 * recorded moves and events. The reset in between matters, because an unchanged puzzle would
 * otherwise pass for a restored one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/controls.h"
#include "engine/puzzle_file.h"
#include "engine/random.h"
#include "engine/turns.h"
#include "tests/support/engine_fakes.h"

namespace fs = std::filesystem;

namespace {

using Events = std::vector<PuzzleEvent>;

// Gives an empty string for a file that cannot be opened, so a save that went missing fails the
// comparison with formatSavedGame instead of throwing.
std::string slurp(const fs::path& path) {
    std::ostringstream s;
    s << std::ifstream(path).rdbuf();
    return s.str();
}

// The facets as a game without orient mode keeps them: colours only.
CubeFacets coloursOf(CubeFacets facets) {
    for (auto& face : facets)
        for (Facet& f : face) f.rotation = 0;
    return facets;
}

std::vector<Move> recorded(const Puzzle& p) {
    std::vector<Move> moves;
    for (const MoveRecord& r : p.game.history.undoList.oldestFirst()) moves.push_back(r.unpack());
    return moves;
}

struct PuzzleFileTest : ::testing::Test {
    Puzzle p;
    RecordingEvents events;  // the reader switches the modes itself
    RecordingView view;
    fs::path dir;
    std::ostringstream info, errors;

    void SetUp() override {
        applyDefaultSettings(p.settings);
        p.settings.renderer = Renderer::FlatNet;
        p.seams.events = &events;
        p.seams.views = &view;
        resetPuzzle(p);
        dir = fs::temp_directory_path() /
              ("gyrel-file-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a directory left by a killed run is emptied before
        // use.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Only builds the two names and creates nothing. A test leaves a directory out when it needs
    // that place to be missing.
    SavedGamePaths pathsIn(const fs::path& local, const fs::path& fallback) const {
        return {(local / "gyrel.log").string(), (fallback / "gyrel.log").string()};
    }

    // A scrambled starting position followed by a few moves of every kind, one undone.
    void playSomeGame() {
        // A caller that needs practice on has to set it again afterwards.
        p.settings.practice = 0;
        seedRandom(11);
        randomizePuzzle(p);
        movePuzzle(p, 2, 0, kDown, kPlainMove, kInstant);
        movePuzzle(p, 0, 3, kRight, kWholeCube, kInstant);
        movePuzzle(p, 4, 1, kCounterclockwise, kTabMove, kInstant);
        movePuzzle(p, 5, 2, kUp, kTabMove, kInstant);
        movePuzzle(p, 1, 1, kLeft, kPlainMove, kInstant);
        // Five moves less this one leave four on the undo list, and the fifth becomes a redo
        // entry.
        undoMove(p);
        events.events.clear();
    }

    // Reads from memory under the name "game", which the info line then starts with in place of a
    // path.
    SavedGameRead readText(const std::string& text) {
        std::istringstream in(text);
        return readSavedGame(p, in, "game", info, errors);
    }
};

// The rows under startingPosition show the solved cube although two moves were made: the file
// holds the position before the first move, and the moves themselves. A move row is direction,
// control, face, position, so 2 0 2 0 is the plain kDown turn of face 2 at position 0, and 1 1 3 1
// the whole-cube kRight turn of face 3 at position 1.
TEST_F(PuzzleFileTest, WritesTheExactFormat) {
    p.settings.practice = 1;
    movePuzzle(p, 2, 0, kDown, kPlainMove, kInstant);
    movePuzzle(p, 3, 1, kRight, kWholeCube, kInstant);
    EXPECT_EQ(formatSavedGame(p),
              "orient: 0\n"
              "practice: 1\n"
              "moves: 2\n"
              "\n"
              "startingPosition:\n"
              "   0   0   0   0   0   0   0   0\n"
              "   1   1   1   1   1   1   1   1\n"
              "   2   2   2   2   2   2   2   2\n"
              "   3   3   3   3   3   3   3   3\n"
              "   4   4   4   4   4   4   4   4\n"
              "   5   5   5   5   5   5   5   5\n"
              "\n"
              "moves\tdir\tcontrol\tface\tposition\n"
              "1:\t2\t0\t2\t0\n"
              "2:\t1\t1\t3\t1\n");

    p.settings.orient = 7;  // any non-zero mode is written as 1, and rows gain rotations
    p.settings.practice = 0;
    p.game.history.startingPosition[1][2].rotation = 3;
    const std::string text = formatSavedGame(p);
    EXPECT_EQ(text.substr(0, 31), "orient: 1\npractice: 0\nmoves: 2\n");
    // Each facet is now a pair of colour and rotation. The rotation 3 set on face 1, position 2 is
    // the second number of the third pair in the second row.
    EXPECT_NE(text.find("\n   0  0   0  0   0  0   0  0   0  0   0  0   0  0   0  0\n"
                        "   1  0   1  0   1  3   1  0"),
              std::string::npos);
}

TEST_F(PuzzleFileTest, RoundTripRestoresTheGameWithOrientOffAndOn) {
    for (int orient : {0, 1}) {
        SCOPED_TRACE(orient);
        resetPuzzle(p);
        p.settings.orient = orient;
        playSomeGame();
        const fs::path file = dir / "gyrel.log";
        ASSERT_TRUE(writeSavedGame(p, file.string()));
        // Without orient mode the file holds no rotations, and none are compared.
        const auto kept = [orient](const CubeFacets& f) { return orient ? f : coloursOf(f); };
        const CubeFacets start = kept(p.game.history.startingPosition), facets = kept(p.game.facets);
        const std::vector<Move> moves = recorded(p);
        ASSERT_EQ(moves.size(), 4u);

        p.game.cheat = 0;
        resetPuzzle(p);
        movePuzzle(p, 1, 0, kUp, kPlainMove, kInstant);  // a redo entry that must go
        undoMove(p);
        events.events.clear();
        info.str("");
        SavedGameRead read;
        ASSERT_TRUE(readSavedGameFile(p, file.string(), &read, info, errors));

        EXPECT_TRUE(read.complete);
        EXPECT_EQ(kept(p.game.history.startingPosition), start);
        EXPECT_EQ(kept(p.game.facets), facets);
        EXPECT_EQ(recorded(p), moves);
        EXPECT_FALSE(p.game.history.redoList.hasMoves());
        EXPECT_EQ(p.game.cheat, 1);
        // Both modes already match the file here, so no toggle event is due in the list below.
        EXPECT_EQ(p.settings.orient, orient);
        EXPECT_EQ(p.settings.practice, 0);
        // Counted once per replayed move, so the move counter ends at the move count.
        EXPECT_EQ(events.events, (Events{PuzzleEvent::Restored, PuzzleEvent::Moved, PuzzleEvent::Moved, PuzzleEvent::Moved,
                                         PuzzleEvent::Moved, PuzzleEvent::CheatChanged}));
        EXPECT_EQ(info.str(), file.string() + ": orient " + (orient ? "true" : "false") +
                                  ", practice false, moves 4\n");
        EXPECT_EQ(errors.str(), "");
    }
}

TEST_F(PuzzleFileTest, RotationsOfAnOrientGameComeBack) {
    p.settings.orient = 1;
    playSomeGame();
    // Without a turned facet in the start, the final comparison would pass even if the reader
    // dropped the rotations.
    bool anyTurned = false;
    for (const auto& face : p.game.history.startingPosition)
        for (const Facet& f : face) anyTurned |= f.rotation != 0;
    ASSERT_TRUE(anyTurned);
    const std::string text = formatSavedGame(p);
    const CubeFacets facets = p.game.facets;

    resetPuzzle(p);
    EXPECT_TRUE(readText(text).complete);
    EXPECT_EQ(p.game.facets, facets);
}

TEST_F(PuzzleFileTest, OrientFileReadWithOrientOffSwitchesItOnFirst) {
    p.settings.orient = 1;
    p.settings.practice = 1;
    playSomeGame();
    // playSomeGame has set practice to 0; with 1 on both sides only orient differs, so just one
    // toggle event is due.
    p.settings.practice = 1;
    const std::string text = formatSavedGame(p);
    const CubeFacets facets = p.game.facets;

    p.settings.orient = 0;
    p.settings.practice = 1;
    resetPuzzle(p);
    // The header's orient value decides whether a row has eight numbers or sixteen, so the mode
    // must be switched before the first row is read.
    const SavedGameRead read = readText(text);
    EXPECT_TRUE(read.complete);
    EXPECT_TRUE(read.orient);
    EXPECT_EQ(p.settings.orient, 1);
    EXPECT_EQ(p.game.facets, facets);  // the rotations were read, not taken as colours
    EXPECT_EQ(events.events, (Events{PuzzleEvent::OrientToggled, PuzzleEvent::Restored, PuzzleEvent::Moved, PuzzleEvent::Moved,
                                     PuzzleEvent::Moved, PuzzleEvent::Moved, PuzzleEvent::CheatChanged}));
}

TEST_F(PuzzleFileTest, EventsInOrderWhenBothModesDiffer) {
    p.settings.orient = 0;
    p.settings.practice = 1;
    // Single spaces replace the writer's padded columns, as only the numbers count. Both header
    // values differ from the current modes, and the toggles come in header order, before the
    // position is restored.
    readText("orient: 1\npractice: 0\nmoves: 1\n\nstartingPosition:\n"
             "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0\n"
             "2 0 2 0 2 0 2 0 2 0 2 0 2 0 2 0\n3 0 3 0 3 0 3 0 3 0 3 0 3 0 3 0\n"
             "4 0 4 0 4 0 4 0 4 0 4 0 4 0 4 0\n5 0 5 0 5 0 5 0 5 0 5 0 5 0 5 0\n"
             "\nmoves\tdir\tcontrol\tface\tposition\n1:\t2\t0\t2\t0\n");
    EXPECT_EQ(events.events, (Events{PuzzleEvent::OrientToggled, PuzzleEvent::PracticeToggled, PuzzleEvent::Restored,
                                     PuzzleEvent::Moved, PuzzleEvent::CheatChanged}));
    EXPECT_EQ(info.str(), "game: orient true, practice false, moves 1\n");
    EXPECT_EQ(errors.str(), "");
}

TEST_F(PuzzleFileTest, ShortMovesFileReplaysWhatItHolds) {
    p.settings.practice = 1;
    movePuzzle(p, 2, 0, kDown, kPlainMove, kInstant);
    movePuzzle(p, 3, 1, kRight, kPlainMove, kInstant);
    const std::vector<Move> moves = recorded(p);
    std::string text = formatSavedGame(p);
    // The header now promises three moves while two rows follow. Moves are counted from 0 in the
    // error line, so the missing third one is reported as move 2.
    text.replace(text.find("moves: 2"), 8, "moves: 3");

    resetPuzzle(p);
    events.events.clear();
    const SavedGameRead read = readText(text);
    // The two good moves stay on the undo list, yet the read counts as incomplete and writes no
    // info line; the cheat flag is still set.
    EXPECT_FALSE(read.complete);
    EXPECT_EQ(recorded(p), moves);
    EXPECT_EQ(errors.str(), "corrupt scan, expecting 4 integers for move 2\n");
    EXPECT_EQ(info.str(), "");
    EXPECT_EQ(events.events, (Events{PuzzleEvent::Restored, PuzzleEvent::Moved, PuzzleEvent::Moved, PuzzleEvent::CheatChanged}));
    EXPECT_EQ(p.game.cheat, 1);
}

TEST_F(PuzzleFileTest, GameWithoutMoves) {
    seedRandom(5);
    randomizePuzzle(p);
    // Orient is off, so the file drops the scramble's rotations and the restored facets can match
    // the colours only.
    const CubeFacets start = coloursOf(p.game.facets);
    const std::string text = formatSavedGame(p);
    EXPECT_TRUE(text.ends_with("\nmoves\tdir\tcontrol\tface\tposition\n"));

    resetPuzzle(p);
    events.events.clear();
    const SavedGameRead read = readText(text);
    EXPECT_TRUE(read.complete);
    EXPECT_EQ(read.moves, 0);
    EXPECT_EQ(p.game.facets, start);
    EXPECT_EQ(p.game.history.startingPosition, start);
    EXPECT_FALSE(p.game.history.undoList.hasMoves());
    EXPECT_EQ(events.events, (Events{PuzzleEvent::Restored, PuzzleEvent::CheatChanged}));
}

TEST_F(PuzzleFileTest, ReaderToleratesLabelsSpacingAndTrailingText) {
    p.settings.practice = 1;
    // Each header value and each move follows the next colon, whatever words come before it, while
    // the 48 colours run on after a single one. +1 reads as practice 1. The table header must hold
    // no colon, as the first move starts after one. The moves are 2 0 2 0 and 0 0 3 1 in the
    // file's order, whereas a Move literal starts with face and position. The text after the
    // second move is left alone, since the count is 2.
    const std::string text =
        "mode orient= ignored:0 practice says:\n\n  +1 count of moves: 2\nstart:"
        "0 0 0 0 0 0 0 0\t1 1 1 1 1 1 1 1 2 2 2 2 2 2 2 2\n\n3 3 3 3 3 3 3 3 4 4 4 4 4 4 4 4 "
        "5 5 5 5 5 5 5 5 a header without colons\n"
        "first:2 0\n2 0\nsecond one: 0 0 3 1 and then: anything at all: 9 9";
    const SavedGameRead read = readText(text);
    EXPECT_TRUE(read.complete);
    EXPECT_EQ(recorded(p), (std::vector<Move>{{2, 0, kDown, kPlainMove}, {3, 1, kUp, kPlainMove}}));
}

TEST_F(PuzzleFileTest, ReplayMakesNoAnimation) {
    p.settings.renderer = Renderer::SolidModel;
    p.settings.practice = 1;
    movePuzzle(p, 2, 0, kDown, kPlainMove, kInstant);
    const std::string text = formatSavedGame(p);
    resetPuzzle(p);
    view.animations = 0;
    readText(text);
    EXPECT_EQ(view.animations, 0);
    EXPECT_GE(view.allFacetsDrawn, 1);
}

// A saved game that the reader must stop on: the error line, and whether the starting
// position was taken (the game is then restored up to the fault).
struct CorruptCase {
    const char* what;
    std::string text;
    std::string error;
    // 0 means that the position was taken and the first move was faulty; a higher number counts
    // the good moves before the fault.
    int movesReplayed;   // -1: stopped before the starting position was taken
};

// Rows of the solved cube: 48 numbers, or 96 with orient, where each facet gets rotation 1, a
// legal value shared by the whole face.
std::string startRows(bool orient) {
    std::string rows;
    for (int face = 0; face < 6; ++face) {
        for (int pos = 0; pos < 8; ++pos)
            rows += std::to_string(face) + (orient ? " 1 " : " ");
        rows += "\n";
    }
    return rows;
}

// count is separate from movesText, so a case can promise more moves than it gives or place its
// fault at a later one.
std::string game(int orient, const std::string& rows, const std::string& movesText, int count = 1) {
    return "orient: " + std::to_string(orient) + "\npractice: 1\nmoves: " + std::to_string(count) +
           "\n\nstartingPosition:\n" + rows + "\nmoves\tdir\tcontrol\tface\tposition\n" + movesText;
}

// index counts numbers, not facets. In plain rows face 3, position 5 is 3 * 8 + 5 = 29; with
// orient each facet takes two, so 9 is the rotation of position 4 on face 0. An index past the end
// throws from at().
std::string withFacet(std::string rows, int index, const std::string& value) {
    // Replaces the index-th number of the rows.
    std::istringstream in(rows);
    std::vector<std::string> numbers;
    std::string n;
    while (in >> n) numbers.push_back(n);
    numbers.at(index) = value;
    std::string out;
    // Eight numbers go on a line even for orient rows, which splits a face over two lines; the
    // reader takes any white space between numbers.
    for (std::size_t i = 0; i < numbers.size(); ++i) out += numbers[i] + (i % 8 == 7 ? "\n" : " ");
    return out;
}

TEST_F(PuzzleFileTest, CorruptValuesStopTheReadWithTheirLine) {
    const std::string plain = startRows(false), turned = startRows(true);
    const std::string start = "corrupt start record, expecting an integer for ";
    const std::string rotation = "corrupt start orient record, expecting an integer for ";
    const std::string scan = "corrupt scan, expecting 4 integers for move ";
    const std::string oneMove = "1:\t2\t0\t2\t0\n";
    // An error names face and position, or the number of the move from 0. In the ninth-facet case
    // number 8 becomes a ninth 0, caught at face 1, position 0, as a colour has eight facets. For
    // the missing rotations the plain rows are taken in pairs: 0 0 and 1 1, four times each, fill
    // face 0, the 2s and 3s fill face 1, and then 4 4 fails at face 2, position 0, because 4 is a
    // colour but no rotation.
    const CorruptCase cases[] = {
        {"empty file", "", "corrupt record, expecting an integer for orient\n", -1},
        {"orient not a number", "orient: yes\n", "corrupt record, expecting an integer for orient\n", -1},
        {"no practice", "orient: 0\n", "corrupt record, expecting an integer for practice\n", -1},
        {"practice not a number", "orient: 0\npractice: -\n", "corrupt record, expecting an integer for practice\n", -1},
        {"no moves count", "orient: 0\npractice: 1\nmoves: many\n", "corrupt record, expecting an integer for moves\n", -1},
        {"negative moves count", "orient: 0\npractice: 1\nmoves: -22\n", "corrupt record, expecting an integer for moves\n", -1},
        {"no position", "orient: 0\npractice: 1\nmoves: 0\n", start + "0 0\n", -1},
        {"colour above 5", game(0, withFacet(plain, 0, "6"), oneMove), start + "0 0\n", -1},
        {"negative colour", game(0, withFacet(plain, 29, "-1"), oneMove), start + "3 5\n", -1},
        {"colour too large for int", game(0, withFacet(plain, 47, "99999999999"), oneMove), start + "5 7\n", -1},
        {"colour unreadable", game(0, withFacet(plain, 12, "x"), oneMove), start + "1 4\n", -1},
        {"ninth facet of a colour", game(0, withFacet(plain, 8, "0"), oneMove), start + "1 0\n", -1},
        {"row cut short", game(0, "0 0 0 0 0 0 0 0\n1 1 1", oneMove), start + "1 3\n", -1},
        {"rotation above 3", game(1, withFacet(turned, 9, "4"), oneMove), rotation + "0 4\n", -1},
        {"negative rotation", game(1, withFacet(turned, 95, "-1"), oneMove), rotation + "5 7\n", -1},
        {"rotation missing", game(1, plain, oneMove), rotation + "2 0\n", -1},
        {"direction above 11", game(0, plain, oneMove + "2:\t12\t0\t2\t0\n", 2), scan + "1\n", 1},
        {"negative direction", game(0, plain, "1:\t-1\t0\t2\t0\n"), scan + "0\n", 0},
        {"control above 2", game(0, plain, "1:\t2\t3\t2\t0\n"), scan + "0\n", 0},
        // Diagonals are recorded as the half turn they name; the game never writes them.
        {"plain diagonal", game(0, plain, oneMove + "2:\t8\t0\t2\t0\n", 2), scan + "1\n", 1},
        {"tab diagonal", game(0, plain, "1:\t11\t2\t3\t1\n"), scan + "0\n", 0},
        {"negative control", game(0, plain, "1:\t2\t-1\t2\t0\n"), scan + "0\n", 0},
        {"face above 5", game(0, plain, "1:\t2\t0\t6\t0\n"), scan + "0\n", 0},
        {"negative face", game(0, plain, "1:\t2\t0\t-1\t0\n"), scan + "0\n", 0},
        {"position above 3", game(0, plain, oneMove + oneMove + "3:\t2\t0\t2\t4\n", 3), scan + "2\n", 2},
        {"negative position", game(0, plain, "1:\t2\t0\t2\t-2\n"), scan + "0\n", 0},
        {"move cut short", game(0, plain, "1:\t2\t0\t2\n"), scan + "0\n", 0},
    };
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.what);
        p.settings.orient = 0;
        p.settings.practice = 1;
        resetPuzzle(p);
        movePuzzle(p, 4, 2, kLeft, kPlainMove, kInstant);  // a game in progress
        p.game.cheat = 0;
        events.events.clear();
        errors.str("");
        info.str("");

        const SavedGameRead read = readText(c.text);
        EXPECT_FALSE(read.complete);
        EXPECT_EQ(errors.str(), c.error);
        EXPECT_EQ(info.str(), "");
        EXPECT_EQ(p.game.cheat, 1);
        EXPECT_EQ(events.events.back(), PuzzleEvent::CheatChanged);
        // Whatever happened, the history still leads from the starting position to the facets.
        Puzzle replay;
        // A second puzzle repeats the recorded moves on the kept starting position, so a read that
        // changed the facets but not the history, or the reverse, shows up here.
        replay.game.facets = p.game.history.startingPosition;
        for (const Move& m : recorded(p)) movePieces(replay, m, kInstant);
        EXPECT_EQ(replay.game.facets, p.game.facets);
        // The read stopped before it had a whole position, so nothing was restored, and the kLeft
        // turn of the game in progress is gone from the history too.
        if (c.movesReplayed < 0) {
            EXPECT_EQ(std::count(events.events.begin(), events.events.end(), PuzzleEvent::Restored), 0);
            EXPECT_FALSE(p.game.history.undoList.hasMoves());
        } else {
            EXPECT_EQ(std::count(events.events.begin(), events.events.end(), PuzzleEvent::Moved), c.movesReplayed);
            EXPECT_EQ(p.game.history.undoList.count(), c.movesReplayed);
        }
    }
}

TEST_F(PuzzleFileTest, EveryAcceptedRecordIsUndoneToTheStartAndRedone) {
    // From a scrambled start, each (direction, control) pair the reader takes is replayed,
    // undone back to the file's starting position and redone to the replayed position.
    p.settings.practice = 0;
    seedRandom(5);
    // Facets of one colour look alike on a solved cube, so a wrong undo could go unnoticed there.
    randomizePuzzle(p);
    // With the list empty the text says "moves: 0", which the loop below looks for; without a
    // match, replace would throw.
    p.game.history.undoList.clear();
    const std::string rows = formatSavedGame(p);
    // Keeps the header and the position and cuts off the moves table. The tab in the search text
    // keeps it from matching the line with the count.
    const std::string header = rows.substr(0, rows.find("moves\tdir"));
    int accepted = 0;
    for (int direction = 0; direction <= kUpperLeft; ++direction)
        for (int control = kPlainMove; control <= kTabMove; ++control)
            for (int position = 0; position < kQuadrants; ++position) {
                SCOPED_TRACE(::testing::Message() << "direction " << direction << " control " << control
                                                  << " position " << position);
                std::string text = header + "moves\tdir\tcontrol\tface\tposition\n1:\t" +
                                   std::to_string(direction) + "\t" + std::to_string(control) + "\t3\t" +
                                   std::to_string(position) + "\n";
                text.replace(text.find("moves: 0"), 8, "moves: 1");
                const SavedGameRead read = readText(text);
                // Of the 12 * 3 = 36 pairs, the four diagonals with plain or tab control are
                // refused, which leaves 28 for each position; the count after the loops shows that
                // no other pair was skipped here.
                if (!read.complete) continue;
                ++accepted;
                const CubeFacets start = p.game.history.startingPosition, replayed = p.game.facets;
                // A record that moved nothing would pass the undo check below for no reason.
                ASSERT_NE(countDifferences(start, replayed), 0);
                // The read has replaced the history, so there is just this one move to take back.
                undoMove(p);
                EXPECT_EQ(p.game.facets, start);
                redoMove(p);
                EXPECT_EQ(p.game.facets, replayed);
            }
    // Edge directions with every control, cube turns with every control, diagonals only
    // as whole-cube records.
    EXPECT_EQ(accepted, (4 * 3 + 4 * 3 + 4) * kQuadrants);
}

TEST_F(PuzzleFileTest, CorruptStartingPositionLeavesTheResetPuzzle) {
    movePuzzle(p, 4, 2, kLeft, kPlainMove, kInstant);
    // Number 40 is face 5, position 0, so the fault comes after forty good colours. The puzzle is
    // solved afterwards, without the turn made just before.
    readText(game(0, withFacet(startRows(false), 40, "9"), ""));
    EXPECT_TRUE(checkSolved(p));
    EXPECT_EQ(p.game.history.startingPosition, p.game.facets);
}

TEST_F(PuzzleFileTest, SaveGoesToTheCurrentDirectoryFirst) {
    const fs::path local = dir / "here", fallback = dir / "tmp";
    fs::create_directories(local);
    fs::create_directories(fallback);
    std::ofstream(local / "gyrel.log") << "an older game that was longer than this one will be\n";
    movePuzzle(p, 2, 0, kDown, kPlainMove, kInstant);
    events.events.clear();
    const SavedGameResult saved = writePuzzle(p, pathsIn(local, fallback), info);
    EXPECT_EQ(info.str(), "Saved to " + (local / "gyrel.log").string() + "\n");
    EXPECT_EQ(slurp(local / "gyrel.log"), formatSavedGame(p));
    EXPECT_FALSE(fs::exists(fallback / "gyrel.log"));
    // One entry in the directory means that no temporary file was left beside the saved game.
    EXPECT_EQ(std::distance(fs::directory_iterator(local), fs::directory_iterator()), 1);
    EXPECT_TRUE(events.events.empty());
    EXPECT_EQ(saved.warning, "");
}

TEST_F(PuzzleFileTest, UnwritableCurrentDirectoryFallsBack) {
    // The save does not create a missing current directory but moves on to the fallback. A missing
    // directory fails for root too, which permission bits would not ensure.
    const fs::path missing = dir / "gone", fallback = dir / "tmp";
    fs::create_directories(fallback);
    const SavedGameResult saved = writePuzzle(p, pathsIn(missing, fallback), info);
    EXPECT_EQ(info.str(), "Saved to " + (fallback / "gyrel.log").string() + "\n");
    EXPECT_EQ(slurp(fallback / "gyrel.log"), formatSavedGame(p));
    EXPECT_EQ(saved.warning, "");
}

TEST_F(PuzzleFileTest, NeitherPlaceWritableGivesTheWarning) {
    std::ofstream(dir / "a-file") << "no directory\n";  // the fallback's directory cannot be made
    // Not even root can make a path below a regular file, and the first directory is missing, so
    // both writes fail.
    const SavedGamePaths paths = pathsIn(dir / "gone", dir / "a-file");
    const SavedGameResult saved = writePuzzle(p, paths, info);
    EXPECT_EQ(info.str(), "");
    EXPECT_EQ(saved.warning, "Cannot write to " + paths.local + " or " + paths.fallback);
}

TEST_F(PuzzleFileTest, ReadsTheFallbackWhenThereIsNoLocalGame) {
    const fs::path local = dir / "here", fallback = dir / "tmp";
    fs::create_directories(local / "gyrel.log");  // a directory is not a saved game
    fs::create_directories(fallback);
    movePuzzle(p, 2, 0, kDown, kPlainMove, kInstant);
    ASSERT_TRUE(writeSavedGame(p, (fallback / "gyrel.log").string()));
    resetPuzzle(p);
    const SavedGameResult loaded = getPuzzle(p, pathsIn(local, fallback), info, errors);
    EXPECT_EQ(recorded(p), (std::vector<Move>{{2, 0, kDown, kPlainMove}}));
    EXPECT_EQ(info.str(), (fallback / "gyrel.log").string() + ": orient false, practice true, moves 1\n");
    EXPECT_EQ(loaded.warning, "");
}

TEST_F(PuzzleFileTest, NothingToReadGivesTheWarningAndChangesNothing) {
    movePuzzle(p, 2, 0, kDown, kPlainMove, kInstant);
    const CubeFacets facets = p.game.facets;
    events.events.clear();
    const SavedGamePaths paths = pathsIn(dir / "gone", dir / "also-gone");
    const SavedGameResult loaded = getPuzzle(p, paths, info, errors);
    EXPECT_EQ(loaded.warning, "Cannot read " + paths.local + " or " + paths.fallback);
    // No file was found, so the read ends before the reset that a corrupt file would bring: the
    // move, the cheat flag and the events are as before.
    EXPECT_EQ(p.game.facets, facets);
    EXPECT_EQ(p.game.history.undoList.count(), 1);
    EXPECT_EQ(p.game.cheat, 0);
    EXPECT_TRUE(events.events.empty());
}

// A directory name with terminal controls (from the environment, say) is quoted escaped.
TEST_F(PuzzleFileTest, PathsAreQuotedWithTheirControlsEscaped) {
    // The bytes 27 and 7 enclose a text that a terminal would take as its window title if they
    // were printed as they are.
    const fs::path odd = dir / "\x1b]0;PWNED\a";
    fs::create_directories(odd / "gyrel.log");  // there, but no saved game
    const SavedGameResult loaded = getPuzzle(p, pathsIn(odd, dir / "gone"), info, errors);
    // Byte 27 turns into the four characters \x1b and byte 7 into \x07, two hex digits each.
    const std::string shown = (dir / "\\x1b]0;PWNED\\x07" / "gyrel.log").string();
    EXPECT_EQ(loaded.warning, "Cannot read " + shown + " or " + (dir / "gone" / "gyrel.log").string() + " (" +
                                  shown + ": not a regular file)");
    EXPECT_EQ(errors.str(), loaded.warning + "\n");
}

// Each way a Save or a Read can go, told by the result alone: the outcome, the title's text,
// the warning, the corrupt value found, what reached the error stream, and the moves kept.
struct OutcomeCase {
    const char* what;
    bool save;  // Write, else Get
    std::function<void(const fs::path& local, const fs::path& fallback)> plant;
    SavedGameOutcome outcome;
    std::string status, warning, fault;  // {local} and {fallback} stand for the two paths
    // Three moves are played before each command, so 3 means that game is still there and 1 that
    // the file's game took its place.
    int movesAfter;
};

// Replaces every occurrence, as one warning names {local} twice. The search starts from the front
// each time, so a path that held the token itself would keep the loop going for ever.
std::string withPaths(std::string text, const std::string& local, const std::string& fallback) {
    for (const auto& [token, path] : {std::pair{std::string("{local}"), local}, std::pair{std::string("{fallback}"), fallback}})
        for (std::size_t at; (at = text.find(token)) != std::string::npos;) text.replace(at, token.size(), path);
    return text;
}

TEST_F(PuzzleFileTest, EachOutcomeComesWithItsTexts) {
    movePuzzle(p, 2, 0, kDown, kPlainMove, kInstant);
    const std::string oneMove = formatSavedGame(p);
    std::string damaged = oneMove;
    // Two moves promised, one given: the reader keeps the good one and reports move 1, counted
    // from 0.
    damaged.replace(damaged.find("moves: 1"), 8, "moves: 2");
    const auto file = [](const std::string& text) {
        // text is captured by copy, because the returned function outlives the parameter.
        return [text](const fs::path& local, const fs::path&) { std::ofstream(local / "gyrel.log") << text; };
    };
    const OutcomeCase cases[] = {
        {"saved", true, [](const fs::path&, const fs::path&) {}, SavedGameOutcome::Saved, "Saved to {local}", "", "", 3},
        {"unwritable target", true,
         [](const fs::path& local, const fs::path& fallback) {
             fs::remove(local);
             // The caller passes place / "data" as fallback, so this path is fallback itself, now
             // a file where gyrel.log would need a directory.
             std::ofstream(fallback.parent_path() / "data") << "a file where the directory would go\n";
         },
         SavedGameOutcome::NotWritten, "", "Cannot write to {local} or {fallback}", "", 3},
        {"good file", false, file(oneMove), SavedGameOutcome::Loaded, "Loaded {local}", "", "", 1},
        {"damaged file", false, file(damaged), SavedGameOutcome::LoadedPart, "Loaded part of corrupt {local}", "",
         "corrupt scan, expecting 4 integers for move 1", 1},
        {"unreadable file", false, [](const fs::path& local, const fs::path&) { fs::create_directory(local / "gyrel.log"); },
         SavedGameOutcome::NotRead, "", "Cannot read {local} or {fallback} ({local}: not a regular file)", "", 3},
        {"missing files", false, [](const fs::path&, const fs::path&) {}, SavedGameOutcome::NotRead, "",
         "Cannot read {local} or {fallback}", "", 3},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's name doubles as a directory name, which keeps the files of one case from
        // reaching the next.
        const fs::path place = dir / c.what, local = place / "here";
        fs::create_directories(local);
        c.plant(local, place / "data");
        const SavedGamePaths paths = pathsIn(local, place / "data");
        resetPuzzle(p);
        for (int i = 0; i < 3; ++i) movePuzzle(p, 1, i, kUp, kPlainMove, kInstant);
        errors.str("");

        const SavedGameResult result = c.save ? writePuzzle(p, paths, info) : getPuzzle(p, paths, info, errors);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.status, withPaths(c.status, paths.local, paths.fallback));
        EXPECT_EQ(result.warning, withPaths(c.warning, paths.local, paths.fallback));
        EXPECT_EQ(result.read.fault, c.fault);
        const bool read = c.outcome == SavedGameOutcome::Loaded || c.outcome == SavedGameOutcome::LoadedPart;
        EXPECT_EQ(result.path, read || c.outcome == SavedGameOutcome::Saved ? paths.local : "");
        // Only a read's faults and refusals reach the error stream.
        const std::string said = c.save ? "" : !c.fault.empty() ? c.fault : result.warning;
        EXPECT_EQ(errors.str(), said.empty() ? "" : said + "\n");
        EXPECT_EQ(p.game.history.undoList.count(), c.movesAfter);
    }
}

TEST(SavedGamePaths, CurrentDirectoryThenTheDataDirectory) {
    const SavedGamePaths paths = savedGamePaths("/home/me/.local/share/gyrel");
    EXPECT_EQ(paths.local, "./gyrel.log");
    EXPECT_EQ(paths.fallback, "/home/me/.local/share/gyrel/gyrel.log");
}

TEST_F(PuzzleFileTest, CommandsUseTheCurrentDirectoryAndSayWhatTheyDid) {
    const fs::path here = fs::current_path();
    // The current directory belongs to the whole process, so it is put back before the checks, and
    // nothing in between returns early. TearDown then removes a directory that is no longer in
    // use.
    fs::current_path(dir);
    movePuzzle(p, 2, 0, kDown, kPlainMove, kInstant);
    testing::internal::CaptureStdout();
    const std::string saved = writePuzzle(p, savedGamePaths((dir / "data").string())).status;
    resetPuzzle(p);
    const std::string loaded = getPuzzle(p, savedGamePaths((dir / "data").string())).status;
    const std::string out = testing::internal::GetCapturedStdout();
    fs::current_path(here);
    EXPECT_EQ(out, "Saved to ./gyrel.log\n./gyrel.log: orient false, practice true, moves 1\n");
    EXPECT_EQ(saved, "Saved to ./gyrel.log");
    EXPECT_EQ(loaded, "Loaded ./gyrel.log");
    EXPECT_EQ(recorded(p), (std::vector<Move>{{2, 0, kDown, kPlainMove}}));
}

TEST_F(PuzzleFileTest, SaveToTheFallbackCreatesTheDataDirectory) {
    // Neither data nor gyrel below it exists, so the save has to make both levels.
    const fs::path data = dir / "data" / "gyrel";
    EXPECT_EQ(writePuzzle(p, pathsIn(dir / "gone", data), info).status, "Saved to " + (data / "gyrel.log").string());
    EXPECT_EQ(slurp(data / "gyrel.log"), formatSavedGame(p));
}

TEST_F(PuzzleFileTest, LoadNeverTakesAnOlderGameThanTheLastSave) {
    const fs::path local = dir / "here", fallback = dir / "data";
    fs::create_directories(local);
    fs::create_directories(fallback);
    ASSERT_TRUE(writeSavedGame(p, (local / "gyrel.log").string()));  // an older game, no moves
    // Sets the file five minutes back, so the two times differ clearly whatever the resolution of
    // the file system's clock.
    fs::last_write_time(local / "gyrel.log", fs::file_time_type::clock::now() - std::chrono::minutes(5));
    movePuzzle(p, 2, 0, kDown, kPlainMove, kInstant);
    // The last save went to the fallback (the current directory was full then).
    ASSERT_TRUE(writeSavedGame(p, (fallback / "gyrel.log").string()));
    resetPuzzle(p);
    EXPECT_EQ(getPuzzle(p, pathsIn(local, fallback), info, errors).status, "Loaded " + (fallback / "gyrel.log").string());
    EXPECT_EQ(recorded(p), (std::vector<Move>{{2, 0, kDown, kPlainMove}}));

    // Saved in the current directory again later: that one is the newer.
    resetPuzzle(p);
    ASSERT_TRUE(writeSavedGame(p, (local / "gyrel.log").string()));
    // This move is not saved, so a count of 0 at the end can only come from the file.
    movePuzzle(p, 2, 0, kDown, kPlainMove, kInstant);
    EXPECT_EQ(getPuzzle(p, pathsIn(local, fallback), info, errors).status, "Loaded " + (local / "gyrel.log").string());
    EXPECT_EQ(p.game.history.undoList.count(), 0);
}

// What may sit where a saved game is expected; none of it is read, and the warning says why.
struct RefusedSavedGame {
    const char* what;
    // realGame is a valid game, so a refusal comes from what stands at place and not from its
    // content.
    std::function<void(const fs::path& place, const fs::path& realGame)> plant;
    std::string why;
};

TEST_F(PuzzleFileTest, LoadReadsOnlyTheSavedGameOfThePlayer) {
    // A link is refused even though it leads to a valid game. The FIFO has no writer, and a plain
    // open for reading would wait for one, so a load that did not look first would hang here.
    const std::vector<RefusedSavedGame> cases = {
        {"symbolic link", [](const fs::path& place, const fs::path& real) { fs::create_symlink(real, place); },
         "a symbolic link"},
        {"FIFO", [](const fs::path& place, const fs::path&) { ASSERT_EQ(::mkfifo(place.c_str(), 0600), 0); },
         "not a regular file"},
        {"another user's file",
         [](const fs::path& place, const fs::path& real) {
             fs::copy_file(real, place);
             // GTEST_SKIP returns from this lambda only, so the loop asks for the skip itself. The
             // case has to stand last: the mark stays set for the rest of the test, and later
             // cases would be passed over.
             if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
             ASSERT_EQ(::chown(place.c_str(), 65534, 65534), 0);
         },
         "owned by another user"},
    };
    movePuzzle(p, 2, 0, kDown, kPlainMove, kInstant);
    const fs::path real = dir / "real.log";
    ASSERT_TRUE(writeSavedGame(p, real.string()));
    for (const RefusedSavedGame& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path local = dir / c.what;
        fs::create_directories(local);
        c.plant(local / "gyrel.log", real);
        // Without this check, the ones below would run on a copy that the player owns, and that
        // copy would load.
        if (testing::Test::IsSkipped()) continue;
        resetPuzzle(p);
        const SavedGamePaths paths = pathsIn(local, dir / "none");
        const SavedGameResult loaded = getPuzzle(p, paths, info, errors);
        EXPECT_EQ(loaded.status, "");
        EXPECT_EQ(loaded.warning, "Cannot read " + paths.local + " or " + paths.fallback + " (" + paths.local +
                                      ": " + c.why + ")");
        EXPECT_EQ(p.game.history.undoList.count(), 0);
        EXPECT_FALSE(readSavedGameFile(p, paths.local, nullptr, info, errors));
    }
}

TEST_F(PuzzleFileTest, LongGameReplaysWithoutDrawingThenDrawsOnce) {
    p.settings.renderer = Renderer::SolidModel;
    RecordingSound sound;
    p.seams.soundSink = &sound;
    // With sound on and a renderer that animates, silence and the lack of drawing come from the
    // reader.
    p.settings.sound = 1;
    for (int i = 0; i < 500; ++i) movePuzzle(p, i % 6, i % 4, kDown, kPlainMove, kInstant);
    const std::string text = formatSavedGame(p);
    const CubeFacets position = p.game.facets;
    resetPuzzle(p);
    view.allFacetsDrawn = 0;
    view.drawn.clear();
    sound.played.clear();
    readText(text);
    EXPECT_EQ(p.game.facets, position);
    EXPECT_EQ(view.allFacetsDrawn, 1);
    EXPECT_TRUE(view.drawn.empty());
    EXPECT_TRUE(sound.played.empty());
    // A reader that takes the view and the sound away for the replay has to put them back, or
    // later turns would be neither seen nor heard.
    EXPECT_EQ(p.seams.views, &view);
    EXPECT_EQ(p.seams.soundSink, &sound);
}

TEST_F(PuzzleFileTest, SaveRemovesOnlyStaleTemporaryFilesOfOurs) {
    // Sets the modification time back by age, since that time is what tells a leftover from a save
    // still at work.
    const auto aged = [&](const fs::path& path, std::chrono::seconds age) {
        std::ofstream(path) << "left by a killed save\n";
        fs::last_write_time(path, fs::file_time_type::clock::now() - age);
    };
    aged(dir / "gyrel.log.Ab3xY9", std::chrono::minutes(10));    // stale: removed
    // One second old is kept and ten minutes old is removed, so the limit lies in between.
    aged(dir / "gyrel.log.Qq1234", std::chrono::seconds(1));      // another save in progress
    // mkstemp fills in six characters, and bak has three; its age alone would not keep it.
    aged(dir / "gyrel.log.bak", std::chrono::minutes(10));     // not a name mkstemp makes
    aged(dir / "gyrel.scores.Ab3xY9", std::chrono::minutes(10));  // another file's
    fs::create_directories(dir / "gyrel.log.Zz9zz9");             // not a file
    ASSERT_TRUE(writeSavedGame(p, (dir / "gyrel.log").string()));
    EXPECT_FALSE(fs::exists(dir / "gyrel.log.Ab3xY9"));
    for (const char* kept : {"gyrel.log.Qq1234", "gyrel.log.bak", "gyrel.scores.Ab3xY9", "gyrel.log.Zz9zz9"})
        EXPECT_TRUE(fs::exists(dir / kept)) << kept;
}

}  // namespace
