// Move notation: every engine move named and read back to the same turn, the names tied
// to the faces of the flat net, equivalent spellings, and the first unreadable token.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/notation.h"
#include "engine/turns.h"
#include "tests/support/engine_fakes.h"

namespace {

// Checks that turnName and parseMoves agree: the name of an engine move must read back to a move
// with the same effect. Many moves share one name, so the parsed move may differ in its fields,
// and after compares the two by the labelled facets they leave. plainMoves and wholeCubeMoves
// supply the moves, and readOne parses a single name. The later tests cover spellings and
// separators, the limit on kept moves, and the reporting of unreadable tokens. The constants here
// number the faces for the whole-cube cases.
constexpr int kU = 0, kL = 1, kF = 2, kR = 3, kD = 4, kB = 5;

// The facets after `m` from a puzzle whose facets carry their own places.
CubeFacets after(const Move& m) {
    // Starting from labelled facets on a new puzzle makes the result depend on m alone, so equal
    // results mean equal turns.
    Puzzle p;
    p.game.facets = labelledFacets();
    movePieces(p, m, kInstant);
    return p.game.facets;
}

// The one move `name` reads as.
Move readOne(const std::string& name) {
    const MoveParse parse = parseMoves(name);
    EXPECT_TRUE(parse.ok()) << name;
    EXPECT_EQ(parse.moves.size(), 1u) << name;
    // The expectations above record a failure but do not stop the function, so an empty list must
    // be handled before front() is called.
    return parse.moves.empty() ? Move{} : parse.moves.front();
}

// Gives 6 faces x 4 positions x 4 directions x 2 controls = 192 moves. Callers that count
// spellings have to allow for each turn appearing under both controls.
std::vector<Move> plainMoves() {
    std::vector<Move> moves;
    for (int face = 0; face < kFaces; ++face)
        for (int position = 0; position < kQuadrants; ++position)
            for (Direction direction : {kUp, kRight, kDown, kLeft})
                for (Control control : {kPlainMove, kTabMove}) moves.push_back({face, position, direction, control});
    return moves;
}

// Directions 4 to 7 turn the whole cube under any of the three controls, while 0 to 3 do so only
// with kWholeCube. That makes 8 + 4 x 2 = 16 moves a face, 96 in all.
std::vector<Move> wholeCubeMoves() {
    std::vector<Move> moves;
    for (int face = 0; face < kFaces; ++face) {
        for (int d = 0; d < 8; ++d) moves.push_back({face, 1, static_cast<Direction>(d), kWholeCube});
        for (int d = 4; d < 8; ++d)
            for (Control control : {kPlainMove, kTabMove}) moves.push_back({face, 2, static_cast<Direction>(d), control});
    }
    return moves;
}

}  // namespace

TEST(Notation, TheNameTableIsSymmetricAndNamesExactlyTheTwelveEdges) {
    std::set<std::string> names;
    for (const Move& m : plainMoves()) names.insert(std::string(turnName(m)));
    EXPECT_EQ(names, (std::set<std::string>{"UF", "UR", "UB", "UL", "DF", "DR", "DB", "DL", "FR", "FL",
                                            "BR", "BL"}));
    for (int face = 0; face < kFaces; ++face)
        for (int edge = 0; edge < kQuadrants; ++edge) {
            const int other = edgeNeighbour[face][edge].face;
            // Position edge with the next direction round gives a half turn named after that edge;
            // edge 3 wraps to direction 0. The same rule applied on the neighbouring face must
            // produce the same name.
            const std::string name(turnName({face, edge, static_cast<Direction>((edge + 1) % 4), kPlainMove}));
            const std::string back(turnName({other, edgeNeighbour[face][edge].edge,
                                             static_cast<Direction>((edgeNeighbour[face][edge].edge + 1) % 4),
                                             kPlainMove}));
            EXPECT_EQ(name, back) << "the same edge seen from both faces";
            // Only the presence of both letters is tested, since their order in the name does not
            // depend on the face the edge is seen from.
            EXPECT_NE(name.find(kFaceLetters[face]), std::string::npos) << name;
            EXPECT_NE(name.find(kFaceLetters[other]), std::string::npos) << name;
        }
}

TEST(Notation, EveryPlainMoveReadsBackToTheSameHalfTurnEightSpellingsEach) {
    std::map<std::string, int> spellings;
    for (const Move& m : plainMoves()) {
        const std::string name(turnName(m));
        const Move read = readOne(name);
        EXPECT_EQ(after(read), after(m)) << name << " from " << m.face << m.position << m.direction;
        EXPECT_EQ(read.control, kPlainMove);
        EXPECT_EQ(turnName(read), name);
        // Counting one control only gives 96 moves over 12 names, hence 8 each; with kTabMove
        // included it would be 16.
        if (m.control == kPlainMove) ++spellings[name];
    }
    EXPECT_EQ(spellings.size(), 12u);
    for (const auto& [name, count] : spellings) EXPECT_EQ(count, 8) << name;
}

TEST(Notation, EveryWholeCubeMoveReadsBackToTheSameTurn) {
    std::set<std::string> names;
    for (const Move& m : wholeCubeMoves()) {
        const std::string name(turnName(m));
        names.insert(name);
        const Move read = readOne(name);
        EXPECT_EQ(after(read), after(m)) << name << " from " << m.face << m.direction << m.control;
        // Moves made with kPlainMove or kTabMove in directions 4 to 7 also read back as
        // kWholeCube, so the control is not preserved, only the turn.
        EXPECT_EQ(read.control, kWholeCube);
        EXPECT_EQ(turnName(read), name);
    }
    EXPECT_EQ(names, (std::set<std::string>{"x", "x'", "y", "y'", "z", "z'"}));
}

// A recorded diagonal (only a saved game holds one) is named by what redo makes of it.
TEST(Notation, ARecordedDiagonalIsNamedByTheHalfTurnRedoMakes) {
    for (int face = 0; face < kFaces; ++face)
        for (int position = 0; position < kQuadrants; ++position)
            for (Direction direction : {kUpperRight, kLowerRight, kLowerLeft, kUpperLeft}) {
                Puzzle p;
                p.game.facets = labelledFacets();
                // The record goes straight into the redo list, so redoMove plays it on the
                // labelled cube and shows which half turn the name has to stand for.
                p.game.history.redoList.push({face, position, direction, kPlainMove});
                redoMove(p);
                const std::string name(turnName({face, position, direction, kPlainMove}));
                EXPECT_EQ(p.game.facets, after(readOne(name))) << name;
            }
}

// The letters are the faces of the flat net: F in the middle, U above, L left, R right,
// D below, B below D.
TEST(Notation, HalfTurnsMoveTheInnerFacetsOfTheirTwoFacesOnly) {
    for (const Move& m : plainMoves()) {
        const std::string name(turnName(m));
        const CubeFacets moved = after(m);
        const CubeFacets still = labelledFacets();
        std::set<char> faces;
        for (int face = 0; face < kFaces; ++face)
            for (int q = kQuadrants; q < kPositions; ++q)
                if (!(moved[face][q] == still[face][q])) faces.insert(kFaceLetters[face]);
        // Comparing sets ignores the order of the two letters but fails on a third face as well as
        // on a missing one.
        EXPECT_EQ(faces, (std::set<char>{name[0], name[1]})) << name;
    }
}

TEST(Notation, WholeCubeTurnsCarryTheFacesAsCubersExpect) {
    struct Case {
        const char* name;
        int from, to;  // the face whose colours arrive on `to`
    };
    const std::vector<Case> cases = {
        {"x", kF, kU}, {"x", kU, kB}, {"x'", kU, kF}, {"y", kF, kL}, {"y", kR, kF},
        {"y'", kF, kR}, {"z", kU, kR}, {"z", kL, kU}, {"z'", kU, kL},
    };
    for (const Case& c : cases) {
        Puzzle p;
        // A reset cube is used instead of labels because the check is on colours: after x, all
        // facets of face 0 must show colour 2, the number of the face they came from.
        resetPuzzle(p);
        const Move m = readOne(c.name);
        movePieces(p, m, kInstant);
        for (int q = 0; q < kPositions; ++q) EXPECT_EQ(p.game.facets[c.to][q].colour, c.from) << c.name;
    }
}

TEST(Notation, EquivalentSpellingsAndSeparators) {
    const std::vector<Move> expected = parseMoves("UF FR x' y z' DB").moves;
    // Stops the test if the reference did not parse, as the loop would otherwise compare against a
    // wrong or empty list.
    ASSERT_EQ(expected.size(), 6u);
    for (const char* text : {"FU RF X' Y Z' BD", "uf,fr,x\u2019,y,z\u2019,db", " UF\tFR\nx'\r\ny , z'  ,,BD "}) {
        const MoveParse parse = parseMoves(text);
        EXPECT_TRUE(parse.ok()) << text;
        EXPECT_EQ(parse.moves, expected) << text;
    }
    EXPECT_TRUE(parseMoves("").ok());
    EXPECT_TRUE(parseMoves(" ,\n").moves.empty());
}

TEST(Notation, ALongTextIsReadWholeButOnlyTheFirstMovesKept) {
    const MoveParse kept = parseMoves("UF FR x DB BL", 2);
    EXPECT_TRUE(kept.ok());
    // total counts the moves in the whole text, not those kept, so a caller can tell that 3 of the
    // 5 were dropped.
    EXPECT_EQ(kept.total, 5u);
    EXPECT_EQ(kept.moves, parseMoves("UF FR").moves);
    const MoveParse bad = parseMoves("UF FR x DB QQ", 2);
    // The unreadable token lies beyond the limit of 2 and is still found. An error clears both the
    // total and the moves already read.
    EXPECT_EQ(bad.badIndex, 5);
    EXPECT_EQ(bad.total, 0u);
    EXPECT_TRUE(bad.moves.empty());
}

TEST(Notation, AnUnreadableTokenIsNamedAndNoMoveIsRead) {
    struct Case {
        const char* text;
        int index;
        const char* token;
    };
    // The index counts tokens from 1 and separators do not count, so R in "UF, R" is number 2. A
    // token of 26 letters is reported as its first 24 followed by three dots.
    const std::vector<Case> cases = {
        {"UF QQ FR", 2, "QQ"},
        {"UD", 1, "UD"},          // opposite faces share no edge
        {"FF", 1, "FF"},
        {"UF, R", 2, "R"},        // a single face is no turn of this puzzle
        {"x2", 1, "x2"},
        {"x''", 1, "x''"},
        {"UF FR UFR", 3, "UFR"},
        {"UF\xe2\x80\x98", 1, "UF\xe2\x80\x98"},
        {"w", 1, "w"},
        {"UF FR  abcdefghijklmnopqrstuvwxyz", 3, "abcdefghijklmnopqrstuvwx..."},
    };
    for (const Case& c : cases) {
        const MoveParse parse = parseMoves(c.text);
        EXPECT_FALSE(parse.ok()) << c.text;
        EXPECT_EQ(parse.badIndex, c.index) << c.text;
        EXPECT_EQ(parse.badToken, c.token) << c.text;
        EXPECT_TRUE(parse.moves.empty()) << c.text;
    }
}

// A pasted word reaches the terminal and the box only escaped: it may hold terminal
// controls, a NUL or bytes that are no UTF-8.
TEST(Notation, AnUnreadableTokenIsNamedWithItsControlsEscaped) {
    struct Case {
        // These are strings rather than char pointers so that a NUL inside the text does not end
        // it; the case holding one passes its length explicitly.
        std::string text, token;
    };
    // The literal before "2J" is split because a hex escape takes in all hex digits that follow,
    // and the 2 would become part of it.
    const std::vector<Case> cases = {
        {"UF \x1b]0;PWNED\a\x1b[2J", "\\x1b]0;PWNED\\x07\\x1b[2J"},
        {std::string("FR U\0F DB", 10), "U\\x00F"},
        {"x \xff\xfe", "\\xff\\xfe"},
        {"\xc2\x9b" "2J", "\\xc2\\x9b2J"},
        {std::string(25, '\x1b'), [] {  // cut to 24 bytes, then escaped
             // Each of the 24 kept bytes grows to four characters, so the reported token is 96
             // characters plus the dots. The length limit applies to the raw bytes, not to the
             // escaped text.
             std::string s;
             for (int i = 0; i < 24; ++i) s += "\\x1b";
             return s + "...";
         }()},
    };
    for (const Case& c : cases) {
        const MoveParse parse = parseMoves(c.text);
        EXPECT_FALSE(parse.ok()) << c.token;
        EXPECT_EQ(parse.badToken, c.token);
        // Bytes from 0x80 up fail whether char is signed or not: they are either negative or above
        // the upper bound.
        for (char ch : parse.badToken) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << c.token;
    }
}

TEST(Notation, AMoveTheTurnCodeRejectsHasNoName) {
    // Each move has one field just past its range: face 6, position 4, direction 12 and control 3.
    // The result is a placeholder, not an empty name.
    for (const Move& m : std::vector<Move>{{6, 0, kUp, kPlainMove}, {0, 4, kUp, kPlainMove}, {0, 0, static_cast<Direction>(12), kPlainMove}, {0, 0, kUp, static_cast<Control>(3)}})
        EXPECT_EQ(turnName(m), "?");
}
