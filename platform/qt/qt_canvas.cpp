/*
 * Draws the 2-D views into an in-memory image. Fills and text go through a QPainter, which works
 * in logical pixels and scales by the image's device pixel ratio. Outlines, lines and single
 * pixels skip the painter and write the scan lines themselves, so the end-pixel rules of the
 * canvas hold exactly. Both routes depend on the size and ratio that resize gives the shared
 * image.
 */
#include "platform/qt/qt_canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Goes through the components because the byte orders differ: Colour keeps red in the low byte,
// QRgb keeps blue there.
QColor toQColor(Colour c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

QBrush toQBrush(Brush brush) {
    return brush.null ? QBrush(Qt::NoBrush) : QBrush(toQColor(brush.colour));
}

QPolygon toQPolygon(std::span<const Point> points) {
    QPolygon polygon(static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        polygon.setPoint(static_cast<int>(i), points[i].x, points[i].y);
    return polygon;
}

}  // namespace

// One white pixel gives the painter a real image to work on before the first resize.
QtCanvas::QtCanvas() : image_(1, 1, QImage::Format_RGB32) {
    image_.fill(Qt::white);
    font_.setPixelSize(14);
    font_.setBold(true);
}

void QtCanvas::resize(int width, int height, qreal devicePixelRatio) {
    if (devicePixelRatio <= 0) devicePixelRatio = 1;
    // Rounding up keeps a partly covered last column: 101 logical pixels at ratio 1.25 give
    // 126.25, so 127.
    const int w = std::max(1, static_cast<int>(std::ceil(width * devicePixelRatio)));
    const int h = std::max(1, static_cast<int>(std::ceil(height * devicePixelRatio)));
    // An unchanged pixel size keeps the picture; a new size starts again in white.
    if (image_.width() != w || image_.height() != h) {
        image_ = QImage(w, h, QImage::Format_RGB32);
        image_.fill(Qt::white);
    }
    // Set on both paths: a new image starts at ratio 1, and a kept one may have a new ratio.
    image_.setDevicePixelRatio(devicePixelRatio);
}

void QtCanvas::beginPainter(QPainter& painter) {
    painter.begin(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void QtCanvas::plot(int x, int y, QRgb rgb) {
    const qreal ratio = image_.devicePixelRatio();
    if (ratio == 1.0) {
        if (image_.valid(x, y)) reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = rgb;
        return;
    }
    // A logical pixel ends where its neighbour begins, so there are no gaps or overlaps: at ratio
    // 1.5, x = 0 fills column 0 and x = 1 fills columns 1 and 2. Clamping drops what lies outside
    // the image.
    const int x0 = std::max(0, static_cast<int>(std::floor(x * ratio)));
    const int x1 = std::min(image_.width(), static_cast<int>(std::floor((x + 1) * ratio)));
    const int y0 = std::max(0, static_cast<int>(std::floor(y * ratio)));
    const int y1 = std::min(image_.height(), static_cast<int>(std::floor((y + 1) * ratio)));
    for (int row = y0; row < y1; ++row) {
        QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(row));
        for (int col = x0; col < x1; ++col) line[col] = rgb;
    }
}

// Bresenham's line: one pixel per step along the longer axis.
void QtCanvas::plotLine(Point from, Point to, QRgb rgb, bool withEnd) {
    const int dx = std::abs(to.x - from.x), sx = from.x < to.x ? 1 : -1;
    const int dy = -std::abs(to.y - from.y), sy = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    int x = from.x, y = from.y;
    while (x != to.x || y != to.y) {
        plot(x, y, rgb);
        // Both tests use the error from before this step, so a diagonal step can change x and y
        // together. From (0,0) to (3,1) this plots (0,0), (1,0), (2,1), and (3,1) only if
        // `withEnd`.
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
    if (withEnd) plot(to.x, to.y, rgb);
}

void QtCanvas::polygon(std::span<const Point> points, Pen pen, Brush brush) {
    if (points.empty()) return;
    if (!brush.null) {
        // The painter's scope ends before the outline writes to the image directly.
        QPainter painter;
        beginPainter(painter);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQBrush(brush));
        painter.drawPolygon(toQPolygon(points));
    }
    if (!pen.null) {
        const QRgb rgb = toQColor(pen.colour).rgb();
        // The modulo closes the outline; a single point still plots its pixel.
        for (std::size_t i = 0; i < points.size(); ++i)
            plotLine(points[i], points[(i + 1) % points.size()], rgb, true);
    }
}

void QtCanvas::polyline(std::span<const Point> points, Pen pen) {
    if (points.size() < 2 || pen.null) return;
    const QRgb rgb = toQColor(pen.colour).rgb();
    // Each segment omits its end, which the next one plots as its start.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        plotLine(points[i], points[i + 1], rgb, false);
}

void QtCanvas::line(Point from, Point to, Pen pen) {
    if (!pen.null) plotLine(from, to, toQColor(pen.colour).rgb(), false);
}

void QtCanvas::rectangle(int left, int top, int right, int bottom, Pen pen, Brush brush) {
    if (right <= left || bottom <= top) return;
    if (!brush.null) {
        QPainter painter;
        beginPainter(painter);
        painter.fillRect(QRect(left, top, right - left, bottom - top), toQColor(brush.colour));
    }
    if (!pen.null) {
        const QRgb rgb = toQColor(pen.colour).rgb();
        // The right and bottom edges are exclusive: left 2 and right 5 outline columns 2 to 4.
        const Point corners[4] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1},
                                  {left, bottom - 1}};
        for (int i = 0; i < 4; ++i) plotLine(corners[i], corners[(i + 1) % 4], rgb, true);
    }
}

void QtCanvas::setPixel(int x, int y, Colour colour) { plot(x, y, toQColor(colour).rgb()); }

void QtCanvas::text(int x, int y, std::string_view text, Colour colour) {
    QPainter painter;
    beginPainter(painter);
    painter.setFont(font_);
    painter.setPen(toQColor(colour));
    painter.setBackgroundMode(Qt::TransparentMode);
    const QFontMetrics metrics(font_);
    // drawText expects the baseline, so the ascent moves it down from the top edge.
    painter.drawText(x, y + metrics.ascent(),
                     QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
