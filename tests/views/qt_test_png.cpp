// Writes PNG pictures of the flat and isometric views of a scrambled puzzle (plain, mono,
// orient; landscape and portrait) into the test's build directory, for checking by eye.
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "engine/puzzle.h"
#include "engine/random.h"
#include "engine/turns.h"
#include "frontend/render_png.h"
#include "tests/support/fake_window_system.h"
#include "tests/support/offscreen_gui.h"
#include "views/flat/flat_view.h"
#include "views/isometric/isometric_view.h"

namespace {

// The fixed seed makes every run draw the same scrambled position, so pictures from two runs can
// be compared. Face and position are separate declarators and therefore drawn in that order; as
// arguments of a single call their order would be unspecified and the position could differ
// between compilers.
void scramble(Puzzle& p) {
    seedRandom(12345);
    for (int i = 0; i < 40; ++i) {
        const int face = nextRandom() % 6, position = nextRandom() % 4;
        movePieces(p, face, position, static_cast<Direction>(nextRandom() % 4), kPlainMove, kInstant);
    }
}

}  // namespace

TEST(ViewPictures, WriteScrambledPositions) {
    ensureOffscreenGuiApplication();
    Puzzle p;
    applyDefaultSettings(p.settings);
    resetPuzzle(p);
    scramble(p);
    FakeWindowSystem window;
    p.seams.window = &window;
    p.ui.focus = 1;
    FlatView flatView;
    IsometricView isometricView;
    struct Mode { const char* name; int mono, orient; };
    const Mode modes[] = {{"colour", 0, 0}, {"mono", 1, 0}, {"orient", 0, 1}, {"mono_orient", 1, 1}};
    for (const Mode& mode : modes) {
        p.settings.mono = mode.mono;
        p.settings.orient = mode.orient;
        for (auto [w, h] : {std::pair{640, 480}, std::pair{480, 640}}) {
            const std::string size = std::to_string(w) + "x" + std::to_string(h);
            const std::string flatPath = "flat_" + std::string(mode.name) + "_" + size + ".png";
            const std::string isoPath = "isometric_" + std::string(mode.name) + "_" + size + ".png";
            ASSERT_TRUE(renderViewToPng(p, flatView, w, h, flatPath));
            ASSERT_TRUE(renderViewToPng(p, isometricView, w, h, isoPath));
            // Reading the file back proves it is a decodable picture of the requested size: a
            // QImage that fails to load is null and has width and height 0. The isometric picture
            // is checked only by the writer's return value.
            const QImage image(QString::fromStdString(flatPath));
            EXPECT_EQ(image.width(), w);
            EXPECT_EQ(image.height(), h);
        }
    }
    // Rendering to a file must leave the puzzle's seams as it found them, with the test's window
    // still attached, no drawing context left behind and no message box raised.
    EXPECT_EQ(p.seams.window, &window);
    EXPECT_EQ(p.seams.dc, nullptr);
    EXPECT_TRUE(window.boxes.empty());
}
