// Mono mode in the 2-D views, on pixels: each face's letter is found on that face's facets
// and stands out from them. The letter of one face is blanked and the picture compared with
// the full one: what changed is that face's letter, and it must lie on the face's own fill
// with a contrast of at least 4.5:1 (the accessibility guidelines' figure for text).
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "engine/puzzle.h"
#include "frontend/render_png.h"
#include "tests/support/fake_window_system.h"
#include "tests/support/offscreen_gui.h"
#include "views/facet_colours.h"
#include "views/flat/flat_view.h"
#include "views/isometric/isometric_view.h"

namespace {

constexpr double kLegibleContrast = 4.5;

QImage render(Puzzle& p, PuzzleView& view, int width, int height, const std::string& path) {
    EXPECT_TRUE(renderViewToPng(p, view, width, height, path));
    return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
}

Colour colourOf(QRgb c) { return rgb(qRed(c), qGreen(c), qBlue(c)); }

}  // namespace

TEST(MonoLetters, EachFaceLetterStandsOutOnItsOwnFacets) {
    ensureOffscreenGuiApplication();
    FlatView flat;
    IsometricView isometric;
    struct Case { const char* name; PuzzleView* view; int width, height; };
    const Case cases[] = {{"flat", &flat, 640, 480}, {"flat_portrait", &flat, 480, 640},
                          {"isometric", &isometric, 640, 480}, {"isometric_portrait", &isometric, 480, 640}};
    for (const Case& c : cases) {
        Puzzle p;
        applyDefaultSettings(p.settings);
        resetPuzzle(p);
        FakeWindowSystem window;
        p.seams.window = &window;
        p.settings.mono = 0;
        const QImage colour = render(p, *c.view, c.width, c.height, std::string("colour_") + c.name + ".png");
        p.settings.mono = 1;
        const QImage mono = render(p, *c.view, c.width, c.height, std::string("mono_") + c.name + ".png");
        for (int face = 0; face < kFaces; ++face) {
            SCOPED_TRACE(std::string(c.name) + " face " + std::to_string(face));
            const char letter = p.settings.faceChar[static_cast<std::size_t>(face)];
            p.settings.faceChar[static_cast<std::size_t>(face)] = ' ';
            const QImage without = render(p, *c.view, c.width, c.height, "blanked.png");
            p.settings.faceChar[static_cast<std::size_t>(face)] = letter;
            const Colour fill = p.settings.faceColor[static_cast<std::size_t>(face)];
            const QRgb fillRgb = qRgb(redOf(fill), greenOf(fill), blueOf(fill));
            int onFace = 0, elsewhere = 0;
            double best = 1;
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x) {
                    if (mono.pixel(x, y) == without.pixel(x, y)) continue;
                    if (colour.pixel(x, y) != fillRgb) {
                        ++elsewhere;
                        continue;
                    }
                    ++onFace;
                    best = std::max(best, contrastRatio(colourOf(mono.pixel(x, y)), fill));
                }
            // Eight facets, each with its letter of a few dozen pixels.
            EXPECT_GE(onFace, 8 * 12);
            EXPECT_LE(elsewhere, onFace / 4) << "the letter must lie on its own face";
            EXPECT_GE(best, kLegibleContrast);
        }
    }
}
