// The first window on a small, scaled screen: run with QT_SCALE_FACTOR=2 on a 1600x1000
// X screen (800 x 500 device-independent pixels), the whole window, puzzle included, fits
// on the screen it opens on.
#include <QScreen>

#include "tests/qt/game_fixture.h"

class SmallScreen : public GameFixture {};

TEST_F(SmallScreen, TheFirstWindowFitsTheScreenItOpensOn) {
    QScreen* screen = game->window().screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->geometry().size(), QSize(800, 500)) << "run under QT_SCALE_FACTOR=2 on 1600x1000";
    const QRect available = screen->availableGeometry();
    const QRect window = game->window().frameGeometry();
    EXPECT_TRUE(available.contains(window)) << window.width() << "x" << window.height() << "+" << window.x()
                                            << "+" << window.y();
    // The client area, where the puzzle is drawn, is all on the screen and not squeezed flat.
    const QWidget& area = client();
    const QRect onScreen(area.mapToGlobal(QPoint(0, 0)), area.size());
    EXPECT_TRUE(available.contains(onScreen));
    EXPECT_GE(area.height(), 300);
}
