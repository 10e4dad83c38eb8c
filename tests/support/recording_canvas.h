/*
 * Turns each drawing call into one Call at the end of a list, so the list order is the painting
 * order and later entries lie over earlier ones. Nothing is rasterised. Points and text are
 * copied, because the spans and string views passed in only borrow the caller's memory.
 */
#pragma once
// A canvas that records every drawing call, for checking the 2-D views pixel by pixel.
#include <string>
#include <vector>

#include "platform/canvas.h"

class RecordingCanvas final : public Canvas {
public:
    enum class Kind { Polygon, Polyline, Line, Rectangle, Pixel, Text };
    // The braced initialisers below rely on this field order, so a new field belongs after text,
    // with a default.
    struct Call {
        Kind kind;
        std::vector<Point> points;  // polygon/polyline points; line from, to; pixel; text origin
        Pen pen;
        Brush brush;
        Colour colour = 0;          // pixel and text colour
        std::string text;
        int left = 0, top = 0, right = 0, bottom = 0;  // rectangle
    };
    std::vector<Call> calls;

    void polygon(std::span<const Point> points, Pen pen, Brush brush) override {
        calls.push_back({Kind::Polygon, {points.begin(), points.end()}, pen, brush, 0, {}});
    }
    void polyline(std::span<const Point> points, Pen pen) override {
        calls.push_back({Kind::Polyline, {points.begin(), points.end()}, pen, Brush::none(), 0, {}});
    }
    void line(Point from, Point to, Pen pen) override {
        calls.push_back({Kind::Line, {from, to}, pen, Brush::none(), 0, {}});
    }
    // The bounds go into their own fields and points stays empty, unlike in the other kinds.
    void rectangle(int left, int top, int right, int bottom, Pen pen, Brush brush) override {
        Call call{Kind::Rectangle, {}, pen, brush, 0, {}};
        call.left = left;
        call.top = top;
        call.right = right;
        call.bottom = bottom;
        calls.push_back(call);
    }
    void setPixel(int x, int y, Colour colour) override {
        calls.push_back({Kind::Pixel, {{x, y}}, Pen::none(), Brush::none(), colour, {}});
    }
    void text(int x, int y, std::string_view text, Colour colour) override {
        calls.push_back({Kind::Text, {{x, y}}, Pen::none(), Brush::none(), colour, std::string(text)});
    }

    // Returns copies in drawing order, which stay valid after clear().
    std::vector<Call> ofKind(Kind kind) const {
        std::vector<Call> result;
        for (const Call& c : calls)
            if (c.kind == kind) result.push_back(c);
        return result;
    }
    void clear() { calls.clear(); }
};
