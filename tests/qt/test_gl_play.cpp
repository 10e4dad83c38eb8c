// Playing on the solid model (renderer 4, view 1: top, left and front faces in sight) in the
// real window: drags on one face and across to the next, keypad and arrow keys and the
// wheel at the pointer make counted turns; input on the background makes none.
#include <map>
#include <utility>
#include <vector>

#include "tests/qt/game_fixture.h"
#include "views/gl/gl_camera.h"

namespace {

using FacetKey = std::pair<int, int>;  // face, quadrant

class GlPlayFlow : public GameFixture {
protected:
    std::string configuration() const override { return "[setup]\ndim=4\ndelay=0\n"; }

    void SetUp() override {
        GameFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&glSurface()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return locateFacets(); }, 5000)) << "no facet found on the GL surface";
    }

    // Scans the surface with the renderer's own picking and keeps, for every corner facet
    // in sight, a point well inside it: of the grid points whose eight neighbours two grid
    // steps away pick the same facet, the one nearest the middle of all its points (the
    // seams between pieces are to be avoided: some let the background show through).
    // True once all twelve facets of the three faces in sight were found.
    bool locateFacets() {
        constexpr int kStep = 4;
        int width = 0, height = 0;
        game->window().clientSize(width, height);
        const int columns = width / kStep, rows = height / kStep;
        std::vector<FacetKey> grid(static_cast<std::size_t>(columns * rows), FacetKey{-1, -1});
        const auto cell = [&](int column, int row) -> FacetKey& {
            return grid[static_cast<std::size_t>(row * columns + column)];
        };
        std::map<FacetKey, std::pair<QPoint, int>> sums;
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                FacetKey& facet = cell(column, row);
                if (!viewsOf(puzzle()).selectFacet(puzzle(), column * kStep, row * kStep, facet.first, facet.second))
                    continue;
                auto& [sum, n] = sums[facet];
                sum += QPoint(column, row);
                ++n;
            }
        const auto inside = [&](int column, int row) {
            for (int dy = -2; dy <= 2; dy += 2)
                for (int dx = -2; dx <= 2; dx += 2) {
                    const int c = column + dx, r = row + dy;
                    if (c < 0 || r < 0 || c >= columns || r >= rows || cell(c, r) != cell(column, row))
                        return false;
                }
            return true;
        };
        centres.clear();
        std::map<FacetKey, int> bestDistance;
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                const FacetKey facet = cell(column, row);
                if (facet.first < 0 || !inside(column, row)) continue;
                const auto& [sum, n] = sums[facet];
                const QPoint offset = QPoint(column, row) - sum / n;
                const int distance = offset.x() * offset.x() + offset.y() * offset.y();
                const auto best = bestDistance.find(facet);
                if (best != bestDistance.end() && best->second <= distance) continue;
                bestDistance[facet] = distance;
                centres[facet] = QPoint(column * kStep, row * kStep);
            }
        return centres.size() == 12;
    }

    QPoint at(int face, int quadrant) {
        const auto found = centres.find({face, quadrant});
        if (found == centres.end()) {
            ADD_FAILURE() << "facet " << face << "." << quadrant << " not in sight";
            return {};
        }
        return found->second;
    }

    // A point of the surface where no part of the cube is drawn.
    QPoint background() {
        int face = -1, quadrant = -1;
        const QPoint corner(4, 4);
        EXPECT_FALSE(viewsOf(puzzle()).selectFacet(puzzle(), corner.x(), corner.y(), face, quadrant));
        return corner;
    }

    void glPointerTo(QPoint point) {
        QCursor::setPos(glSurface().mapToGlobal(point));
        QTest::qWait(50);
    }

    void drag(QPoint from, QPoint to) {
        QTest::mousePress(&glSurface(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(&glSurface(), to);
        QTest::mouseRelease(&glSurface(), Qt::LeftButton, Qt::NoModifier, to);
    }

    bool waitForCount(int count) {
        return waitForTitle(QString("wgyrelGL: (%1/practice) - ").arg(count));
    }

    Move lastMove() {
        if (!puzzle().game.history.undoList.hasMoves()) return Move{-1, -1, static_cast<Direction>(-1), static_cast<Control>(-1)};
        return puzzle().game.history.undoList.newestFirst().begin()->unpack();
    }

    std::map<FacetKey, QPoint> centres;
};

TEST_F(GlPlayFlow, DragToTheNeighbourOnTheSameFaceTurnsItsEdge) {
    // Front face, top-right corner dragged down: the half turn about the front-right edge
    // brings the right face's colour onto that corner.
    drag(at(2, 0), at(2, 1));
    ASSERT_TRUE(waitForCount(1));
    EXPECT_EQ(lastMove(), (Move{2, 0, kDown, kPlainMove}));
    EXPECT_EQ(puzzle().game.facets[2][0].colour, 3);
    EXPECT_EQ(puzzle().game.facets[3][3].colour, 2);

    // Front face, bottom-left corner dragged right: the bottom-front edge.
    drag(at(2, 2), at(2, 1));
    ASSERT_TRUE(waitForCount(2));
    EXPECT_EQ(lastMove(), (Move{2, 2, kRight, kPlainMove}));
}

TEST_F(GlPlayFlow, DragToTheAdjacentFaceTurnsTheCornersOtherEdge) {
    // From the front's top-right corner onto the top face: the turn about the top-right
    // edge, which swaps front and back, so the back's colour comes to the front.
    drag(at(2, 0), at(0, 1));
    ASSERT_TRUE(waitForCount(1));
    EXPECT_EQ(puzzle().game.facets[2][0].colour, 5);
    EXPECT_EQ(lastMove().control, kPlainMove);

    // From the left face onto the front: the other edge of that corner piece.
    const CubeFacets before = puzzle().game.facets;
    drag(at(1, 0), at(2, 3));
    ASSERT_TRUE(waitForCount(2));
    EXPECT_NE(puzzle().game.facets, before);
}

TEST_F(GlPlayFlow, KeypadAndArrowsTurnThePieceUnderThePointer) {
    glPointerTo(at(2, 0));
    key(Qt::Key_8, Qt::KeypadModifier);
    ASSERT_TRUE(waitForCount(1));
    EXPECT_EQ(lastMove(), (Move{2, 0, kUp, kPlainMove}));

    glPointerTo(at(1, 3));
    key(Qt::Key_Right);
    ASSERT_TRUE(waitForCount(2));
    EXPECT_EQ(lastMove(), (Move{1, 3, kRight, kPlainMove}));

    // The top face is seen turned by 45 degrees: the upper-right key means its right.
    glPointerTo(at(0, 0));
    key(Qt::Key_9, Qt::KeypadModifier);
    ASSERT_TRUE(waitForCount(3));
    EXPECT_EQ(lastMove(), (Move{0, 0, kRight, kPlainMove}));

    // Control with a key turns the whole cube.
    glPointerTo(at(2, 3));
    key(Qt::Key_Left, Qt::ControlModifier);
    ASSERT_TRUE(waitForCount(4));
    EXPECT_EQ(lastMove().control, kWholeCube);
}

TEST_F(GlPlayFlow, WheelTurnsThePieceUnderThePointer) {
    glPointerTo(at(2, 1));
    wheel(&glSurface(), at(2, 1), 120);
    ASSERT_TRUE(waitForCount(1));
    EXPECT_EQ(lastMove(), (Move{2, 1, kUp, kPlainMove}));

    glPointerTo(at(1, 0));
    wheel(&glSurface(), at(1, 0), -120);
    ASSERT_TRUE(waitForCount(2));
    EXPECT_EQ(lastMove(), (Move{1, 0, kDown, kPlainMove}));
}

// Zoom is Control with the wheel (and + and -), wherever the pointer is: notches over a
// cube that grows under the pointer turn nothing. The plain wheel keeps its meaning (on the
// background: nothing), and B and V put the first zoom back.
TEST_F(GlPlayFlow, ControlWheelZoomsAndNotchesOverTheGrownCubeTurnNothing) {
    const auto zoom = [&] { return game->glView().camera(puzzle()).zoom; };
    const QPoint outside = background();
    glPointerTo(outside);
    wheel(&glSurface(), outside, 120);
    wheel(&glSurface(), outside, -120);
    settle();
    EXPECT_FLOAT_EQ(zoom(), kDefaultZoom) << "the plain wheel does not zoom";

    const QPoint on = at(2, 1);
    glPointerTo(on);
    for (int notch = 0; notch < 15; ++notch) wheel(&glSurface(), on, 120, Qt::ControlModifier);
    settle();
    EXPECT_FLOAT_EQ(zoom(), kMaxZoom);
    EXPECT_EQ(puzzle().game.history.undoList.count(), 0);
    EXPECT_TRUE(checkSolved(puzzle()));

    key('-');
    settle();
    EXPECT_LT(zoom(), kMaxZoom);
    key('b');
    settle();
    EXPECT_FLOAT_EQ(zoom(), kDefaultZoom);
    key('+');
    key('v');
    settle();
    EXPECT_FLOAT_EQ(zoom(), kDefaultZoom);
    EXPECT_EQ(puzzle().game.history.undoList.count(), 0);
}

TEST_F(GlPlayFlow, InputOnTheBackgroundMakesNoTurn) {
    const QPoint outside = background();
    const QString before = title();

    QTest::mouseClick(&glSurface(), Qt::LeftButton, Qt::NoModifier, outside);
    drag(outside, at(2, 0));
    drag(at(2, 0), outside);
    glPointerTo(outside);
    key(Qt::Key_8, Qt::KeypadModifier);
    key(Qt::Key_Up);
    wheel(&glSurface(), outside, 120);
    settle();

    EXPECT_EQ(title(), before);
    EXPECT_EQ(puzzle().game.history.undoList.count(), 0);
    EXPECT_TRUE(checkSolved(puzzle()));
    EXPECT_EQ(puzzle().ui.currentFace, -1);

    // The game still takes a turn afterwards. The drag that started on the background
    // turned the free camera: V four times comes back to the first view, as it was.
    for (int i = 0; i < 4; ++i) key('v');
    settle();
    drag(at(2, 0), at(2, 3));
    ASSERT_TRUE(waitForCount(1));
}

}  // namespace
