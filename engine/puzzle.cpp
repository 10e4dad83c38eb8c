/*
 * Sets up a solved cube with a fresh history, fills in factory settings, and tests for a solved
 * position, whose answer depends on the orient setting as well as the facets.
 */
#include "engine/puzzle.h"

void resetPuzzle(Puzzle& p) {
    for (int f = 0; f < kFaces; ++f)
        for (int q = 0; q < kPositions; ++q) p.game.facets[f][q] = Facet{f, 0};
    resetHistory(p, p.game.history.undoList, true);
    resetHistory(p, p.game.history.redoList, false);
    p.ui.currentFace = -1;
    p.ui.preview = {};
    p.game.scrambleTurns.clear();
    // No turns lead to a solved cube, so the empty list is exact; reading a saved game clears this
    // flag afterwards.
    p.game.scrambleKnown = true;
}

bool checkSolved(const Puzzle& p) {
    for (const FaceFacets& face : p.game.facets) {
        // Comparing with the face's own first facet, not the face number, lets a solved cube
        // turned as a whole pass.
        const Facet& first = face[0];
        for (int q = 1; q < kPositions; ++q) {
            if (face[q].colour != first.colour) return false;
            if (p.settings.orient && face[q].rotation != first.rotation) return false;
        }
    }
    return true;
}

void applyDefaultSettings(Settings& s) {
    s.orient = 0;
    s.practice = 1;
    s.renderer = Renderer::SolidModel;
    s.view = 1;
    s.mono = 0;
    s.reverseVideo = 0;
    s.frameColor = rgb(0, 255, 255);
    s.pieceBorder = rgb(64, 64, 64);
    s.background = rgb(174, 178, 195);
    s.faceColor = {rgb(255, 0, 0),     rgb(255, 255, 0), rgb(0, 0, 255),
                 rgb(255, 165, 0),   rgb(255, 255, 255), rgb(0, 255, 0)};
    // Same order as faceColor: index 3 is orange and 'O'.
    s.faceChar = {'R', 'Y', 'B', 'O', 'W', 'G'};
    s.delay = 10;
    s.sound = 0;
    s.backgroundTables = 1;
    s.moveSound = "move";
    s.userName = "guest";
    s.scoreFile.clear();
}
