/*
 * Draws the game's flat shapes, lines and text into a QImage held in memory. Lines, rectangles and
 * single pixels are written straight into the image's 32-bit pixels through a Raster taken for
 * each call, while text and scaled polygon fills go through QPainter. Callers use logical
 * coordinates, and the device pixel ratio turns each logical pixel into a block of device pixels.
 * Spans and plotted pixels are clipped to the image, so shapes may reach beyond it.
 */
#include "frontend/qt_canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>

namespace {

QColor toQColor(Colour c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }
QRgb toRgb(Colour c) { return qRgb(redOf(c), greenOf(c), blueOf(c)); }

// Fills device pixels from first up to but not including last. Both ends are clamped to the row,
// so -5..3 becomes 0..3.
template <class Raster>
void fillSpan(const Raster& r, int y, int first, int last, QRgb rgb) {
    if (y < 0 || y >= r.height) return;
    first = std::clamp(first, 0, r.width);
    last = std::clamp(last, 0, r.width);
    // glibc's wide-character fill is the vectorised 32-bit fill at hand.
    static_assert(sizeof(wchar_t) == sizeof(QRgb));
    // An empty or reversed span must stop here: a negative length converted to size_t would become
    // enormous.
    if (first < last)
        std::wmemset(reinterpret_cast<wchar_t*>(r.bits + y * r.stride + first),
                     static_cast<wchar_t>(rgb), static_cast<std::size_t>(last - first));
}

// One logical pixel: a block of device pixels when the ratio is not 1; clipped.
template <class Raster>
void plot(const Raster& r, int x, int y, QRgb rgb) {
    if (r.ratio == 1.0) {
        if (x >= 0 && x < r.width && y >= 0 && y < r.height) r.bits[y * r.stride + x] = rgb;
        return;
    }
    // Each block ends where its neighbour begins, so no gaps or overlaps appear at fractional
    // ratios. At 1.5, pixel 0 covers device column 0 and pixel 1 covers columns 1 and 2.
    const int x0 = static_cast<int>(std::floor(x * r.ratio));
    const int x1 = static_cast<int>(std::floor((x + 1) * r.ratio));
    const int y0 = static_cast<int>(std::floor(y * r.ratio));
    const int y1 = static_cast<int>(std::floor((y + 1) * r.ratio));
    for (int row = y0; row < y1; ++row) fillSpan(r, row, x0, x1, rgb);
}

// Bresenham's line: one pixel per step along the longer axis; `to` only when asked.
template <class Raster>
void plotLine(const Raster& r, Point from, Point to, QRgb rgb, bool withEnd) {
    const int dx = std::abs(to.x - from.x), sx = from.x < to.x ? 1 : -1;
    const int dy = -std::abs(to.y - from.y), sy = from.y < to.y ? 1 : -1;
    // dy is held negative, so error balances the two axes. From (0,0) to (3,1), error starts at 3
    // - 1 = 2 and the loop plots (0,0), (1,0) and (2,1); (3,1) is added only with withEnd.
    int error = dx + dy;
    int x = from.x, y = from.y;
    while (x != to.x || y != to.y) {
        plot(r, x, y, rgb);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
    if (withEnd) plot(r, to.x, to.y, rgb);
}

// Even-odd fill of a polygon on an image of ratio 1: a pixel is inside when its centre
// is, so a fill never reaches past the outline drawn through the vertices.
template <class Raster>
void fillPolygonSpans(const Raster& r, std::span<const Point> points, QRgb rgb,
                      std::vector<double>& crossings) {
    // Needs at least one point; polygon returns early on an empty span.
    int top = points[0].y, bottom = points[0].y;
    for (const Point& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    top = std::max(top, 0);
    bottom = std::min(bottom, r.height - 1);
    const std::size_t n = points.size();
    for (int y = top; y <= bottom; ++y) {
        // Vertices have whole coordinates, so a row centre at y + 0.5 never meets one. Each edge
        // is either crossed cleanly or missed, the crossings come in pairs, and horizontal edges
        // are skipped before the division by b.y - a.y.
        const double centreY = y + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const Point a = points[i], b = points[(i + 1) % n];
            if ((a.y <= centreY) == (b.y <= centreY)) continue;  // the edge misses this row
            crossings.push_back(a.x + (centreY - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        // A pixel belongs to the span when its centre lies from the left crossing up to, but not
        // on, the right one. Crossings 1.2 and 4.5 give ceil(0.7) = 1 and ceil(4.0) = 4, so pixels
        // 1 to 3 are filled.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
            fillSpan(r, y, static_cast<int>(std::ceil(crossings[i] - 0.5)),
                     static_cast<int>(std::ceil(crossings[i + 1] - 0.5)), rgb);
    }
}

}  // namespace

// Starts as a single white pixel so that there is a valid image to draw on before the first
// resize.
QtCanvas::QtCanvas() : image_(1, 1, QImage::Format_RGB32) {
    image_.fill(Qt::white);
    font_.setPixelSize(14);
    font_.setBold(true);
}

void QtCanvas::resize(int width, int height, qreal devicePixelRatio) {
    // Written as a negated test so that NaN is replaced too, along with zero and negative ratios.
    if (!(devicePixelRatio > 0)) devicePixelRatio = 1;
    // Rounded up so that the last logical pixel is not cut off: 101 at a ratio of 1.25 is 126.25,
    // giving 127. The minimum of 1 avoids a null image.
    const int w = std::max(1, static_cast<int>(std::ceil(width * devicePixelRatio)));
    const int h = std::max(1, static_cast<int>(std::ceil(height * devicePixelRatio)));
    // A new size discards the drawing and starts white; an unchanged size keeps it. The ratio is
    // set in both cases, because it can change while the device size stays the same.
    if (image_.width() != w || image_.height() != h) {
        image_ = QImage(w, h, QImage::Format_RGB32);
        image_.fill(Qt::white);
    }
    image_.setDevicePixelRatio(devicePixelRatio);
}

// Taken afresh for every step: bits() detaches the image from any copy made meanwhile.
QtCanvas::Raster QtCanvas::raster() {
    // The stride is counted in pixels, not bytes, since rows are addressed through a QRgb pointer
    // of four bytes each.
    return {reinterpret_cast<QRgb*>(image_.bits()), image_.bytesPerLine() / 4, image_.width(),
            image_.height(), image_.devicePixelRatio()};
}

void QtCanvas::polygon(std::span<const Point> points, Pen pen, Brush brush) {
    if (points.empty()) return;
    const Raster r = raster();
    if (!brush.null) {
        if (r.ratio == 1.0) {
            fillPolygonSpans(r, points, toRgb(brush.colour), crossings_);
        } else {
            QPolygon polygon(static_cast<int>(points.size()));
            for (std::size_t i = 0; i < points.size(); ++i)
                polygon.setPoint(static_cast<int>(i), points[i].x, points[i].y);
            // The painter applies the image's device pixel ratio itself, so the points stay
            // logical. Its scope ends before the outline is written directly to the pixels.
            QPainter painter(&image_);
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(brush.colour));
            painter.drawPolygon(polygon);
        }
    }
    // Drawn after the fill so that the outline lies on top. The modulo closes the shape, and
    // drawing end points lets a single-point polygon still mark its pixel.
    if (!pen.null) {
        const QRgb rgb = toRgb(pen.colour);
        for (std::size_t i = 0; i < points.size(); ++i)
            plotLine(r, points[i], points[(i + 1) % points.size()], rgb, true);
    }
}

// Each segment leaves out its end, which the next one draws as its start, so only the last point
// of the whole line stays unpainted.
void QtCanvas::polyline(std::span<const Point> points, Pen pen) {
    if (points.size() < 2 || pen.null) return;
    const Raster r = raster();
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        plotLine(r, points[i], points[i + 1], toRgb(pen.colour), false);
}

void QtCanvas::line(Point from, Point to, Pen pen) {
    if (!pen.null) plotLine(raster(), from, to, toRgb(pen.colour), false);
}

// right and bottom are exclusive, and an empty or reversed rectangle draws nothing. The outline
// stays inside: (0,0) to (3,2) has its corners at (0,0), (2,0), (2,1) and (0,1).
void QtCanvas::rectangle(int left, int top, int right, int bottom, Pen pen, Brush brush) {
    if (right <= left || bottom <= top) return;
    const Raster r = raster();
    if (!brush.null) {
        // Rounds down just as plot does, so the fill ends on the same device pixel as the outline.
        const auto device = [&](int v) { return static_cast<int>(std::floor(v * r.ratio)); };
        const QRgb rgb = toRgb(brush.colour);
        for (int y = device(top); y < device(bottom); ++y)
            fillSpan(r, y, device(left), device(right), rgb);
    }
    if (!pen.null) {
        const QRgb rgb = toRgb(pen.colour);
        const Point corners[4] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1},
                                  {left, bottom - 1}};
        for (int i = 0; i < 4; ++i) plotLine(r, corners[i], corners[(i + 1) % 4], rgb, true);
    }
}

void QtCanvas::setPixel(int x, int y, Colour colour) { plot(raster(), x, y, toRgb(colour)); }

void QtCanvas::text(int x, int y, std::string_view text, Colour colour) {
    QPainter painter(&image_);
    painter.setFont(font_);
    painter.setPen(toQColor(colour));
    painter.setBackgroundMode(Qt::TransparentMode);
    // drawText expects the baseline, while y is the top of the text, so the font's ascent is
    // added.
    painter.drawText(x, y + QFontMetrics(font_).ascent(),
                     QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
