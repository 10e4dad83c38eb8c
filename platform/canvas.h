#pragma once
// The 2-D drawing context of the flat and isometric views.
//
// Pixels: client-area coordinates, x to the right, y down, (0, 0) the top-left pixel of
// the client area. Point (x, y) is the pixel (x, y); nothing is antialiased. Pens are
// solid and one pixel wide. Each call carries its own pen and brush, so no drawing object
// outlives the step that uses it.
#include <span>
#include <string_view>

#include "platform/colour.h"

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// A solid pen one pixel wide, or the null pen that draws no outline.
struct Pen {
    Colour colour = 0;
    bool null = false;
    static Pen solid(Colour c) { return Pen{c, false}; }
    static Pen none() { return Pen{0, true}; }
    friend bool operator==(const Pen&, const Pen&) = default;
};

// A solid brush, or the null brush that leaves the inside unfilled.
struct Brush {
    Colour colour = 0;
    bool null = false;
    static Brush solid(Colour c) { return Brush{c, false}; }
    static Brush none() { return Brush{0, true}; }
    friend bool operator==(const Brush&, const Brush&) = default;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    // Closed polygon through the points: inside filled with the brush, outline (every
    // vertex included) with the pen.
    virtual void polygon(std::span<const Point> points, Pen pen, Brush brush) = 0;
    // Open polyline through the points; the pixel of the last point is not drawn.
    virtual void polyline(std::span<const Point> points, Pen pen) = 0;
    // Straight line from `from` towards `to`; the pixel of `to` is not drawn.
    virtual void line(Point from, Point to, Pen pen) = 0;
    // Rectangle covering columns left..right-1 and rows top..bottom-1: outline with the
    // pen on its outermost pixels, inside with the brush.
    virtual void rectangle(int left, int top, int right, int bottom, Pen pen, Brush brush) = 0;
    virtual void setPixel(int x, int y, Colour colour) = 0;
    // One line of text in the canvas's font, its top-left corner at (x, y), in `colour`
    // on a transparent background.
    virtual void text(int x, int y, std::string_view text, Colour colour) = 0;
};
