#include "engine/puzzle.h"

void resetPuzzle(Puzzle& p) {
    for (int f = 0; f < kFaces; ++f)
        for (int q = 0; q < kPositions; ++q) p.facets[f][q] = Facet{f, 0};
    resetHistory(p, p.history.undoList, true);
    resetHistory(p, p.history.redoList, false);
    p.currentFace = -1;
    p.preview = {};
    p.scrambleTurns.clear();
    p.scrambleKnown = true;
}

bool checkSolved(const Puzzle& p) {
    for (const FaceFacets& face : p.facets) {
        const Facet& first = face[0];
        for (int q = 1; q < kPositions; ++q) {
            if (face[q].colour != first.colour) return false;
            if (p.orient && face[q].rotation != first.rotation) return false;
        }
    }
    return true;
}

void applyDefaultSettings(Puzzle& p) {
    p.orient = 0;
    p.practice = 1;
    p.renderer = Renderer::SolidModel;
    p.view = 1;
    p.mono = 0;
    p.reverseVideo = 0;
    p.frameColor = rgb(0, 255, 255);
    p.pieceBorder = rgb(64, 64, 64);
    p.background = rgb(174, 178, 195);
    p.faceColor = {rgb(255, 0, 0),     rgb(255, 255, 0), rgb(0, 0, 255),
                   rgb(255, 165, 0),   rgb(255, 255, 255), rgb(0, 255, 0)};
    p.faceChar = {'R', 'Y', 'B', 'O', 'W', 'G'};
    p.delay = 10;
    p.sound = 0;
    p.backgroundTables = 1;
    p.moveSound = "move";
    p.userName = "guest";
    p.scoreFile.clear();
}
