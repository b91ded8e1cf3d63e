#pragma once
// The tinted backgrounds of the chromaticity diagrams, computed pixel by pixel
// into a plain off-screen canvas: the colour each point of the xy diagram or
// of the a*b* plane stands for. Nothing here needs a window; the diagram
// drawing only copies the finished canvas into its picture.
#include <cstddef>
#include <cstdint>
#include <vector>

class QImage;

namespace mira {

// A colour as the instrument's files and the diagrams count it: red + 256 *
// green + 65536 * blue, each 0..255.
using WinColor = std::uint32_t;
constexpr WinColor kWinWhite = 0xFFFFFF;
constexpr WinColor WinRgb(int r, int g, int b) { return WinColor(r) + 256u * WinColor(g) + 65536u * WinColor(b); }
constexpr int WinRed(WinColor c) { return int(c & 0xFF); }
constexpr int WinGreen(WinColor c) { return int((c >> 8) & 0xFF); }
constexpr int WinBlue(WinColor c) { return int((c >> 16) & 0xFF); }

// The screen colour of a tristimulus value: each channel is the integer part
// of its linear combination plus 0.5, held to 0..255 on its own.
WinColor XyzToRgb(double X, double Y, double Z);

// The off-screen canvas: width x height pixels, row 0 at the top.
struct ChromaCanvas {
    ChromaCanvas(int w, int h);
    int width = 0, height = 0;
    std::vector<WinColor> pixels;

    void clear(); // every pixel white
    void put(int col, int row, WinColor c) { pixels[std::size_t(row) * std::size_t(width) + std::size_t(col)] = c; }
    WinColor at(int col, int row) const { return pixels[std::size_t(row) * std::size_t(width) + std::size_t(col)]; }
};

// Half-range S of the a*b* plane's frame (10, 20, 40 for LabScale 0, 1, 2)
// and the radius R of its tinted disc (20, 40, 60); 0 for any other LabScale.
// Every picture, caption and mark takes the half-range from here.
int LabHalfRange(int labScale);
int LabPlaneRadius(int labScale);

// Clears the canvas and tints the triangle (0.14, 0.08), (0.21, 0.71),
// (0.67, 0.33) of the xy diagram (x 0..0.8 left to right, y 0.9..0 top to
// bottom) at luminance Y; the rest stays white.
void FillXyGamut(ChromaCanvas& c, double Y);

// Clears the canvas and tints the disc of radius LabPlaneRadius of the a*b*
// plane (a* -R..R left to right, b* R..-R top to bottom) at luminance Y
// against the white point of the observer and illuminant (illumIndex 0..3 =
// A, B, C, D65; std::out_of_range otherwise). A LabScale outside 0..2 tints
// nothing and returns false.
bool FillLabPlane(ChromaCanvas& c, double Y, bool fov2, int illumIndex, int labScale);

// Copies the canvas into an RGB32 image at (0, 0), as far as both reach.
void CopyCanvasToImage(const ChromaCanvas& c, QImage& image);

} // namespace mira
