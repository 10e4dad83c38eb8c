// Consistency of the cube's geometry tables.
#include <gtest/gtest.h>

#include "engine/geometry.h"
#include "engine/turns.h"
#include "tests/support/engine_fakes.h"

// Checks the cube's constant lookup tables against each other, so that a changed entry which no
// longer fits its counterpart fails here. The edge, cycle, axis and release tests only read the
// tables: they follow an entry and test the way back or the matching entry. The diagonal tests go
// through afterHalfTurn instead, which plays a half turn on a labelled cube, so two differently
// written entries count as the same turn when they leave the same facets.
TEST(Geometry, EdgeNeighbourLeadsBackWithOppositeRotation) {
    for (int face = 0; face < 6; ++face)
        for (int edge = 0; edge < 4; ++edge) {
            const EdgeLink there = edgeNeighbour[face][edge];
            const EdgeLink back = edgeNeighbour[there.face][there.edge];
            EXPECT_EQ(back.face, face) << face << "," << edge;
            EXPECT_EQ(back.edge, edge) << face << "," << edge;
            // Rotations are compared modulo 4, so the way out and the way back must cancel: 1
            // pairs with 3, and 2 with 2.
            EXPECT_EQ((there.rotation + back.rotation) % 4, 0) << face << "," << edge;
        }
}

TEST(Geometry, EdgeCornerRotationsOfAnEdgePairCancel) {
    for (int face = 0; face < 6; ++face)
        for (int edge = 0; edge < 4; ++edge) {
            const EdgeLink there = edgeNeighbour[face][edge];
            const FacetRef c = edgeCorner[face][edge];
            const FacetRef d = edgeCorner[there.face][there.edge];
            EXPECT_EQ((c.rotation + d.rotation) % 4, 0) << face << "," << edge;
            // The third facet lies on neither face of the edge, and the two differ.
            EXPECT_NE(c.face, face);
            EXPECT_NE(c.face, there.face);
            EXPECT_NE(c.face, d.face);
            EXPECT_LT(c.position, 4);
        }
}

TEST(Geometry, CubeTurnCycleReturnsAfterFourStepsWithWholeTurns) {
    for (int face = 0; face < 6; ++face)
        for (int dir = 0; dir < 4; ++dir) {
            // f and c hold the face and direction reached so far. The turns of a step also shift
            // c, so the next lookup uses the direction as it reads on the new face: c = 3 with
            // turns = 2 gives c = 1.
            int f = face, c = dir, turns = 0;
            for (int step = 0; step < 4; ++step) {
                const CycleStep next = cubeTurnCycle[f][c];
                // The axis comes from the starting face and dir, not from f and c, so all four
                // steps must avoid the same face.
                EXPECT_NE(next.face, cubeTurnAxis[face][dir]);
                turns += next.turns;
                c = (c + next.turns) % 4;
                f = next.face;
            }
            EXPECT_EQ(f, face);
            EXPECT_EQ(c, dir);
            EXPECT_EQ(turns % 4, 0);
        }
}

TEST(Geometry, CubeTurnAxisOppositeDirectionsNameOppositeFaces) {
    // Pairs face 0 with 4, 1 with 3 and 2 with 5.
    auto opposite = [](int f) { constexpr int o[6] = {4, 3, 5, 1, 0, 2}; return o[f]; };
    for (int face = 0; face < 6; ++face)
        for (int dir = 0; dir < 4; ++dir)
            EXPECT_EQ(cubeTurnAxis[face][(dir + 2) % 4], opposite(cubeTurnAxis[face][dir]));
}

TEST(Geometry, ReleaseTablesAgree) {
    for (int a = 0; a < 6; ++a)
        for (int b = 0; b < 6; ++b) {
            bool anyLegal = false;
            // A negative entry marks a quadrant without a legal release. One legal quadrant is
            // enough to require a direction for the pair; with none, the direction must be
            // negative as well.
            for (int q = 0; q < 4; ++q) anyLegal |= releasePosition[a][b][q] >= 0;
            EXPECT_EQ(anyLegal, releaseDirection[a][b] >= 0) << a << "->" << b;
        }
}

// Applies a half turn (face, position, direction) to a labelled cube.
static CubeFacets afterHalfTurn(int face, int position, int direction) {
    // A fresh puzzle for each call gives all results the same start, and the labels show where a
    // facet went even between facets of one colour.
    Puzzle p;
    p.game.facets = labelledFacets();
    movePieces(p, face, position, static_cast<Direction>(direction), kPlainMove, kInstant);
    return p.game.facets;
}

TEST(Geometry, DiagonalTablesNameTheSameHalfTurnAlongTheCut) {
    for (int face = 0; face < 6; ++face)
        for (int q = 0; q < 4; ++q) {
            const TurnRef k0 = diagonalTurn[face][q][0];
            const TurnRef k1 = diagonalTurn[face][q][1];
            const CubeFacets expected = afterHalfTurn(k0.face, k0.position, k0.direction);
            EXPECT_EQ(afterHalfTurn(k1.face, k1.position, k1.direction), expected) << face << "," << q;
            for (int direction = 8; direction <= 11; ++direction) {
                // For q = 0 this keeps directions 9 and 11, for q = 1 directions 8 and 10. The
                // next test takes the ones skipped here.
                if ((q + direction) % 2 == 0) continue;  // not along the cut
                const TurnRef h = historyDiagonalTurn[face][q][direction - 8];
                EXPECT_EQ(afterHalfTurn(h.face, h.position, h.direction), expected)
                    << face << "," << q << " dir " << direction;
            }
        }
}

TEST(Geometry, HistoryDiagonalsAcrossTheCutTurnAnEdgeOfTheFace) {
    for (int face = 0; face < 6; ++face)
        for (int q = 0; q < 4; ++q)
            for (int direction = 8; direction <= 11; ++direction) {
                if ((q + direction) % 2 == 1) continue;
                const TurnRef h = historyDiagonalTurn[face][q][direction - 8];
                // The turn moves this face's facets of quadrant q.
                const CubeFacets after = afterHalfTurn(h.face, h.position, h.direction);
                EXPECT_NE(after[face][q], labelledFacets()[face][q]) << face << "," << q << "," << direction;
            }
}

TEST(Geometry, FaceAxisTurnLeavesThePointedFaceOnTheAxis) {
    for (int face = 0; face < 6; ++face) {
        const FaceDirection m = faceAxisTurn[face];
        EXPECT_EQ(cubeTurnAxis[m.face][m.direction], face);
    }
}
