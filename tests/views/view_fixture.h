#pragma once
// A solved puzzle with default colours, a fake window of a chosen size and a recording
// canvas, for driving one 2-D view.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/puzzle.h"
#include "tests/support/fake_window_system.h"
#include "tests/support/recording_canvas.h"

struct ViewFixture {
    Puzzle p;
    FakeWindowSystem window;
    RecordingCanvas canvas;

    ViewFixture() {
        applyDefaultSettings(p.settings);
        resetPuzzle(p);
        p.seams.window = &window;
        p.seams.dc = &canvas;
    }
    void setClientSize(int width, int height) {
        window.clientWidth = width;
        window.clientHeight = height;
    }
};

// A straight line drawn with both end points: the far pixel, then the line to it.
struct Segment {
    Point from, to;
    Colour colour;
    friend bool operator==(const Segment&, const Segment&) = default;
};

inline std::vector<Segment> segmentsOf(const RecordingCanvas& canvas) {
    std::vector<Segment> result;
    const auto& calls = canvas.calls;
    for (std::size_t i = 0; i + 1 < calls.size(); ++i) {
        const auto& pixel = calls[i];
        const auto& line = calls[i + 1];
        if (pixel.kind == RecordingCanvas::Kind::Pixel && line.kind == RecordingCanvas::Kind::Line &&
            line.points[1] == pixel.points[0] && line.pen.colour == pixel.colour)
            result.push_back({line.points[0], line.points[1], pixel.colour});
    }
    return result;
}

inline std::vector<Point> onlyPolygon(const RecordingCanvas& canvas) {
    const auto polygons = canvas.ofKind(RecordingCanvas::Kind::Polygon);
    return polygons.size() == 1 ? polygons[0].points : std::vector<Point>{};
}

// The pixel holding the centroid of a triangle.
inline Point centroid(const std::vector<Point>& t) {
    const int sx = t[0].x + t[1].x + t[2].x, sy = t[0].y + t[1].y + t[2].y;
    auto floorDiv3 = [](int v) { return v >= 0 ? v / 3 : -((-v + 2) / 3); };
    return {floorDiv3(sx), floorDiv3(sy)};
}

// Window sizes from small to full HD, landscape, portrait and square.
inline std::vector<std::pair<int, int>> windowSizes() {
    std::vector<std::pair<int, int>> sizes;
    const std::pair<int, int> landscape[] = {
        {64, 48},   {100, 75},  {160, 120}, {200, 151}, {240, 180},  {320, 240},  {400, 300},
        {401, 299}, {517, 333}, {640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1366, 768},
        {1600, 900}, {1920, 1080}, {1920, 1200}, {1000, 200}, {700, 650}};
    for (auto [w, h] : landscape) {
        sizes.emplace_back(w, h);
        sizes.emplace_back(h, w);
    }
    for (int side : {50, 99, 300, 777, 1080}) sizes.emplace_back(side, side);
    return sizes;
}

// Every recorded call as text, for comparing whole pictures.
inline std::string describe(const RecordingCanvas& canvas) {
    std::string out;
    for (const auto& c : canvas.calls) {
        out += std::to_string(static_cast<int>(c.kind));
        for (const Point& pt : c.points) out += " " + std::to_string(pt.x) + "," + std::to_string(pt.y);
        out += " p" + std::to_string(c.pen.colour) + (c.pen.null ? "n" : "");
        out += " b" + std::to_string(c.brush.colour) + (c.brush.null ? "n" : "");
        out += " c" + std::to_string(c.colour) + " " + c.text;
        out += " r" + std::to_string(c.left) + "," + std::to_string(c.top) + "," +
               std::to_string(c.right) + "," + std::to_string(c.bottom) + "\n";
    }
    return out;
}

// One 2-D view, shown as renderer `Shown`, laid out for a client size, with helpers that
// draw one facet and return its triangle.
template <class View, Renderer Shown>
struct RendererFixture : ViewFixture {
    static constexpr Renderer kShown = Shown;
    View view;
    explicit RendererFixture(int width = 400, int height = 300) {
        p.settings.renderer = Shown;
        layout(width, height);
    }
    void layout(int width, int height) {
        setClientSize(width, height);
        view.resizeView(p);
        canvas.clear();
    }
    std::vector<Point> corner(int face, int quadrant, bool highlight = false) {
        canvas.clear();
        view.drawCornerFacet(p, face, quadrant, highlight);
        return onlyPolygon(canvas);
    }
    std::vector<Point> inner(int face, int quadrant) {
        canvas.clear();
        view.drawInnerFacet(p, face, quadrant);
        return onlyPolygon(canvas);
    }
};

// The typed tests of what the flat net and the isometric views both promise run on these
// two fixtures, named after their renderer.
struct TwoDViewNames {
    template <class Fixture>
    static std::string GetName(int) {
        return Fixture::kShown == Renderer::FlatNet ? "FlatNet" : "Isometric";
    }
};
