#pragma once
// Pixels of one colour in what a picture drew.
#include <QImage>
#include <QPointF>
#include <QRect>
#include <cmath>

#include "display/ScaledCanvas.h"

namespace mira::test {

// Pixels of colour `c` in `img`, within `area` when one is given.
inline int countPixels(const QImage& img, QRgb c, QRect area = QRect()) {
    if (area.isNull()) area = img.rect();
    area &= img.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.pixel(x, y) == c) ++n;
    return n;
}

// Whether a pixel of colour `c` lies in the square of `radius` pixels around
// `at`. Red, green and blue decide: a canvas is opaque whatever the alpha a
// colour is written with.
inline bool anyPixel(const QImage& img, QPointF at, int radius, QRgb c) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int x = int(at.x()) + dx, y = int(at.y()) + dy;
            if (img.valid(x, y) && (img.pixel(x, y) & RGB_MASK) == (c & RGB_MASK)) return true;
        }
    return false;
}

// Pixels of colour `c` in the picture's image within the columns of the world
// x range [x1, x2].
inline int countInColumns(const ScaledCanvas* pic, QRgb c, double x1, double x2) {
    const QImage& img = pic->image();
    const int a = int(std::floor(pic->toPixel(x1, 0).x())), b = int(std::ceil(pic->toPixel(x2, 0).x()));
    return countPixels(img, c, QRect(QPoint(a, 0), QPoint(b, img.height() - 1)));
}

} // namespace mira::test
