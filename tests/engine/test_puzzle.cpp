// Reset and the solved test.
#include <gtest/gtest.h>

#include "engine/turns.h"
#include "tests/support/engine_fakes.h"

TEST(Puzzle, ResetGivesSolvedFacesAndEmptyHistory) {
    EngineFixture fx;
    Puzzle& p = fx.puzzle;
    // One move on each list, a foreign facet and a selected face give the reset something to
    // clear; on a fresh puzzle the checks below could pass without it.
    p.game.history.undoList.push({0, 0, kRight, kPlainMove});
    p.game.history.redoList.push({0, 0, kRight, kPlainMove});
    p.game.facets[2][3] = Facet{4, 2};
    p.ui.currentFace = 3;
    resetPuzzle(p);
    for (int f = 0; f < 6; ++f)
        for (int q = 0; q < 8; ++q) EXPECT_EQ(p.game.facets[f][q], (Facet{f, 0}));
    EXPECT_FALSE(p.game.history.undoList.hasMoves());
    EXPECT_FALSE(p.game.history.redoList.hasMoves());
    EXPECT_EQ(p.game.history.startingPosition, p.game.facets);
    EXPECT_EQ(p.ui.currentFace, -1);
    // Every rotation is 0 after the reset, so the facets of a face agree in rotation as well as
    // colour, and both modes must call it solved.
    for (int orient : {0, 1}) {
        p.settings.orient = orient;
        EXPECT_TRUE(checkSolved(p));
    }
}

TEST(Puzzle, WholeCubeMoveKeepsItSolvedInBothModes) {
    EngineFixture fx;
    // Turning the whole cube carries faces to new places, so solved cannot mean that face f shows
    // colour f; it is enough that each face is uniform.
    movePieces(fx.puzzle, 2, 0, kRight, kWholeCube, kInstant);
    for (int orient : {0, 1}) {
        fx.puzzle.settings.orient = orient;
        EXPECT_TRUE(checkSolved(fx.puzzle));
    }
}

TEST(Puzzle, OneHalfTurnUnsolvesInBothModes) {
    EngineFixture fx;
    movePieces(fx.puzzle, 0, 0, kRight, kPlainMove, kInstant);
    for (int orient : {0, 1}) {
        fx.puzzle.settings.orient = orient;
        EXPECT_FALSE(checkSolved(fx.puzzle));
    }
}

TEST(Puzzle, MixedRotationsCountOnlyInOrientMode) {
    EngineFixture fx;
    // The other seven facets of face 1 keep rotation 0, so the face has one colour but two
    // rotations.
    fx.puzzle.game.facets[1][5].rotation = 3;
    fx.puzzle.settings.orient = 0;
    EXPECT_TRUE(checkSolved(fx.puzzle));
    fx.puzzle.settings.orient = 1;
    EXPECT_FALSE(checkSolved(fx.puzzle));
    // A face whose eight facets share rotation 2 is done.
    fx.puzzle.game.facets[1].fill(Facet{1, 2});
    EXPECT_TRUE(checkSolved(fx.puzzle));
}

TEST(Puzzle, DefaultSettings) {
    Puzzle p;
    applyDefaultSettings(p.settings);
    EXPECT_EQ(p.settings.practice, 1);
    EXPECT_EQ(p.settings.renderer, Renderer::SolidModel);
    EXPECT_EQ(p.settings.view, 1);
    EXPECT_EQ(p.settings.delay, 10);
    EXPECT_EQ(p.settings.sound, 0);
    EXPECT_EQ(p.settings.userName, "guest");
    EXPECT_EQ(p.settings.moveSound, "move");
    EXPECT_EQ(std::string(p.settings.faceChar.begin(), p.settings.faceChar.end()), "RYBOWG");
    EXPECT_EQ(p.settings.faceColor[3], rgb(255, 165, 0));
    // The first component sits in the lowest byte: 174 + 45568 + 12779520 = 12825262.
    EXPECT_EQ(p.settings.background, 174u + 178u * 256u + 195u * 65536u);
}
