#pragma once
// Test doubles for the seams the engine reaches: events, sound and the view operations.
#include <string>
#include <utility>
#include <vector>

#include "engine/events.h"
#include "engine/puzzle.h"
#include "engine/puzzle_view.h"
#include "engine/sound_sink.h"

// Records every event in the order sent.
class RecordingEvents final : public EventSink {
public:
    std::vector<PuzzleEvent> events;
    void onMoveEvent(Puzzle&, PuzzleEvent code) override { events.push_back(code); }
    void onPuzzleEvent(Puzzle&, PuzzleEvent code) override { events.push_back(code); }
};

class RecordingSound final : public SoundSink {
public:
    std::vector<std::string> played;
    void playSound(const std::string& name) override { played.push_back(name); }
};

// Records the facets the engine redraws, as (face, position) pairs.
class RecordingView final : public PuzzleView {
public:
    std::vector<std::pair<int, int>> drawn;
    int allFacetsDrawn = 0;
    int animations = 0;
    void drawCornerFacet(Puzzle&, int face, int quadrant, bool) override { drawn.emplace_back(face, quadrant); }
    void drawInnerFacet(Puzzle&, int face, int quadrant) override { drawn.emplace_back(face, 4 + quadrant); }
    void drawAllFacets(Puzzle&) override { ++allFacetsDrawn; }
    void animateTurn(Puzzle&, int, int, Direction, Control, MoveMode) override { ++animations; }
};

// A renderer whose picking the test controls: the client area is a grid of square cells,
// `cell` pixels wide, face x / cell across and quadrant y / cell down; a point left of or
// above the grid, or beyond its 6 x 4 cells, is off the cube. With a cell of 1, point
// (face, quadrant) picks that facet. Tests derive from it to record what they need.
class GridPickingView : public PuzzleView {
public:
    explicit GridPickingView(int cell = 1) : cell_(cell) {}
    bool selectFacet(Puzzle&, int x, int y, int& face, int& quadrant) override {
        if (x < 0 || y < 0 || x / cell_ >= kFaces || y / cell_ >= kQuadrants) return false;
        face = x / cell_;
        quadrant = y / cell_;
        return true;
    }

private:
    int cell_;
};
// The cell of the grid the shell's tests click on: a 600 x 400 client area.
inline constexpr int kGridCell = 100;

// A reset puzzle with default settings, recording events and sounds.
struct EngineFixture {
    Puzzle puzzle;
    RecordingEvents events;
    RecordingSound sound;
    RecordingView view;

    EngineFixture() {
        applyDefaultSettings(puzzle.settings);
        puzzle.settings.renderer = Renderer::FlatNet;
        puzzle.seams.events = &events;
        puzzle.seams.soundSink = &sound;
        puzzle.seams.views = &view;
        resetPuzzle(puzzle);
    }
};

// Every facet labelled with its own index (colour = face*8+position), so that any
// movement shows; the turn code never reads colours.
inline CubeFacets labelledFacets() {
    CubeFacets f{};
    for (int face = 0; face < kFaces; ++face)
        for (int pos = 0; pos < kPositions; ++pos) f[face][pos] = Facet{face * 8 + pos, 0};
    return f;
}

inline int countDifferences(const CubeFacets& a, const CubeFacets& b) {
    int n = 0;
    for (int face = 0; face < kFaces; ++face)
        for (int pos = 0; pos < kPositions; ++pos) n += !(a[face][pos] == b[face][pos]);
    return n;
}
