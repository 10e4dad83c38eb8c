// Reset and the solved test.
#include <gtest/gtest.h>

#include "engine/turns.h"
#include "tests/support/engine_fakes.h"

TEST(Puzzle, ResetGivesSolvedFacesAndEmptyHistory) {
    EngineFixture fx;
    Puzzle& p = fx.puzzle;
    p.history.undoList.push({0, 0, 1, 0});
    p.history.redoList.push({0, 0, 1, 0});
    p.facets[2][3] = Facet{4, 2};
    p.currentFace = 3;
    resetPuzzle(p);
    for (int f = 0; f < 6; ++f)
        for (int q = 0; q < 8; ++q) EXPECT_EQ(p.facets[f][q], (Facet{f, 0}));
    EXPECT_FALSE(p.history.undoList.hasMoves());
    EXPECT_FALSE(p.history.redoList.hasMoves());
    EXPECT_EQ(p.history.startingPosition, p.facets);
    EXPECT_EQ(p.currentFace, -1);
    for (int orient : {0, 1}) {
        p.orient = orient;
        EXPECT_TRUE(checkSolved(p));
    }
}

TEST(Puzzle, WholeCubeMoveKeepsItSolvedInBothModes) {
    EngineFixture fx;
    movePieces(fx.puzzle, 2, 0, 1, kWholeCube, kInstant);
    for (int orient : {0, 1}) {
        fx.puzzle.orient = orient;
        EXPECT_TRUE(checkSolved(fx.puzzle));
    }
}

TEST(Puzzle, OneHalfTurnUnsolvesInBothModes) {
    EngineFixture fx;
    movePieces(fx.puzzle, 0, 0, 1, kPlainMove, kInstant);
    for (int orient : {0, 1}) {
        fx.puzzle.orient = orient;
        EXPECT_FALSE(checkSolved(fx.puzzle));
    }
}

TEST(Puzzle, MixedRotationsCountOnlyInOrientMode) {
    EngineFixture fx;
    fx.puzzle.facets[1][5].rotation = 3;
    fx.puzzle.orient = 0;
    EXPECT_TRUE(checkSolved(fx.puzzle));
    fx.puzzle.orient = 1;
    EXPECT_FALSE(checkSolved(fx.puzzle));
    // A face whose eight facets share rotation 2 is done.
    fx.puzzle.facets[1].fill(Facet{1, 2});
    EXPECT_TRUE(checkSolved(fx.puzzle));
}

TEST(Puzzle, DefaultSettings) {
    Puzzle p;
    applyDefaultSettings(p);
    EXPECT_EQ(p.practice, 1);
    EXPECT_EQ(p.renderer, Renderer::SolidModel);
    EXPECT_EQ(p.view, 1);
    EXPECT_EQ(p.delay, 10);
    EXPECT_EQ(p.sound, 0);
    EXPECT_EQ(p.userName, "guest");
    EXPECT_EQ(p.moveSound, "move");
    EXPECT_EQ(std::string(p.faceChar.begin(), p.faceChar.end()), "RYBOWG");
    EXPECT_EQ(p.faceColor[3], rgb(255, 165, 0));
    EXPECT_EQ(p.background, 174u + 178u * 256u + 195u * 65536u);
}
