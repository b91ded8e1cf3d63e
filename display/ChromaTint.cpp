#include "display/ChromaTint.h"

#include <QImage>
#include <algorithm>
#include <cmath>

#include "measure/ColorValues.h"

namespace mira {

namespace {

// The integer part (toward minus infinity) of v + 0.5, held to 0..255. For
// t in [0, 256) the truncation is that integer part, and outside it the
// limits apply, so no floor call is needed on the way.
int channel(double v) {
    const double t = v + 0.5;
    if (!(t >= 0)) return 0; // also a value that is not a number
    return t >= 256 ? 255 : int(t);
}

double cube(double v) { return v * v * v; }

// Rounds a pixel position to the nearest whole pixel, halves to even.
int nearestPixel(double v) { return int(std::nearbyint(v)); }

} // namespace

WinColor XyzToRgb(double X, double Y, double Z) {
    const int r = channel(6.0405 * X - 1.6839 * Y - 0.9115 * Z);
    const int g = channel(-3.119 * X + 6.3182 * Y - 0.0895 * Z);
    const int b = channel(0.1845 * X - 0.3747 * Y + 2.8407 * Z);
    return WinRgb(r, g, b);
}

ChromaCanvas::ChromaCanvas(int w, int h)
    : width(std::max(w, 0)), height(std::max(h, 0)), pixels(size_t(width) * size_t(height), kWinWhite) {}

void ChromaCanvas::clear() { std::fill(pixels.begin(), pixels.end(), kWinWhite); }

int LabHalfRange(int labScale) {
    switch (labScale) {
    case 0: return 10;
    case 1: return 20;
    case 2: return 40;
    default: return 0;
    }
}

int LabPlaneRadius(int labScale) {
    switch (labScale) {
    case 0: return 20;
    case 1: return 40;
    case 2: return 60;
    default: return 0;
    }
}

void FillXyGamut(ChromaCanvas& c, double Y) {
    c.clear();
    if (c.width < 1 || c.height < 1) return;
    const int lastCol = c.width - 1, lastRow = c.height - 1;
    // The steps are added up in a Double, as the sampling grid always was:
    // the sum passes 0.67 by a rounding error, so the last column is 0.669.
    for (double x = 0.14; x <= 0.67; x += 0.001) {
        // The triangle's sides, to within 1e-7 of the corners.
        const double lower = 0.471698127000006 * x + 0.0139622601507058;
        double upper = 9.00000063862126 * x - 1.18000009655953;
        if (upper > 0.71) upper = -0.826086839622276 * x + 0.883478209446758;
        const int col = std::clamp(nearestPixel(lastCol * x / 0.8), 0, lastCol);
        for (double y = lower; y <= upper; y += 0.002) {
            const int row = std::clamp(nearestPixel(lastRow * (0.9 - y) / 0.9), 0, lastRow);
            const double X = x * Y / y, Z = (1 - x - y) * Y / y;
            c.put(col, row, XyzToRgb(X, Y, Z));
        }
    }
}

bool FillLabPlane(ChromaCanvas& c, double Y, bool fov2, int illumIndex, int labScale) {
    const Tristimulus white = WhitePoint(fov2, illumIndex);
    c.clear();
    const double R = LabPlaneRadius(labScale);
    if (R == 0) return false;
    // A canvas of one pixel's width or height has no pixel step.
    if (c.width < 2 || c.height < 2) return true;
    const double lastCol = c.width - 1, lastRow = c.height - 1;
    const double fy = std::pow(Y / white.Y, 1.0 / 3.0);
    // Each next a* and b* is taken from the pixel reached, one pixel on, so
    // that every pixel of the disc is written once.
    double b = -R;
    while (b < R) {
        const double row = std::clamp(lastRow * (R - b) / (2 * R), 0.0, lastRow);
        const double Z = white.Z * cube(fy - b / 200);
        double a = -R;
        while (a < R) {
            double col = lastCol * (a + R) / (2 * R);
            if (a * a + b * b <= R * R) {
                const double X = white.X * cube(fy + a / 500);
                col = std::clamp(col, 0.0, lastCol);
                c.put(nearestPixel(col), nearestPixel(row), XyzToRgb(X, Y, Z));
            }
            a = (col + 1 - lastCol / 2) * 2 * R / lastCol;
        }
        b = (lastRow / 2 - (row - 1)) * 2 * R / lastRow;
    }
    return true;
}

void CopyCanvasToImage(const ChromaCanvas& c, QImage& image) {
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    const int w = std::min(c.width, image.width()), h = std::min(c.height, image.height());
    for (int row = 0; row < h; ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        const WinColor* src = c.pixels.data() + size_t(row) * size_t(c.width);
        for (int col = 0; col < w; ++col) line[col] = qRgb(WinRed(src[col]), WinGreen(src[col]), WinBlue(src[col]));
    }
}

} // namespace mira
