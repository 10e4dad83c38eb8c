#pragma once
// The drawing context of the 2-D views on Qt: a retained image of the client area that
// the window presents in its paint event, so drawing outside a paint shows at the next
// repaint exactly as drawn. Coordinates are logical pixels; on HiDPI screens the image
// carries the screen's device pixel ratio and each logical pixel covers a block of device
// pixels. Nothing is antialiased except the glyphs of texts.
#include <QFont>
#include <QImage>
#include <vector>

#include "platform/canvas.h"

class QPainter;

class QtCanvas final : public Canvas {
public:
    QtCanvas();
    // Sets the client size in logical pixels and the device pixel ratio; the contents
    // are undefined until the next paint.
    void resize(int width, int height, qreal devicePixelRatio);
    const QImage& image() const { return image_; }
    // Font of the labels and face letters.
    void setFont(const QFont& font) { font_ = font; }

    void polygon(std::span<const Point> points, Pen pen, Brush brush) override;
    void polyline(std::span<const Point> points, Pen pen) override;
    void line(Point from, Point to, Pen pen) override;
    void rectangle(int left, int top, int right, int bottom, Pen pen, Brush brush) override;
    void setPixel(int x, int y, Colour colour) override;
    void text(int x, int y, std::string_view text, Colour colour) override;

private:
    // Direct access to the image's pixels for one drawing step.
    struct Raster {
        QRgb* bits;
        qsizetype stride;  // in pixels
        int width, height;
        qreal ratio;
    };
    Raster raster();

    QImage image_;
    QFont font_;
    std::vector<double> crossings_;  // scratch for polygon fills
};
