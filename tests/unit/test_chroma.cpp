// The chromaticity diagrams without a window: screen colours of tristimulus
// values, the tinted xy triangle and a*b* disc, the spectral locus, the
// standard's marks and the panel's texts.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "display/ChromaMarks.h"
#include "display/ChromaTint.h"
#include "measure/ColorValues.h"
#include "measure/Judge.h"

using namespace mira;

namespace {

// The view's picture is 401 pixels square, the panel's 185.
constexpr int kView = 401;

// Ray-casting even-odd test: each edge runs from poly[j] to poly[i], with j starting at the last
// vertex so the polygon closes. Each edge crossed by a ray going right from (x, y) flips the
// result. An edge whose ends are both above or both at-or-below y fails the first check, so a
// horizontal edge never reaches the division.
bool insidePolygon(const std::vector<ChromaPoint>& poly, double x, double y) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const ChromaPoint &a = poly[i], &b = poly[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Pixel of an xy point on the canvas, as the tint places it.
WinColor xyPixel(const ChromaCanvas& c, double x, double y) {
    // Column 0 is x = 0 and the last column is x = 0.8; the top row is y = 0.9 and the bottom row
    // is y = 0. On the 401 view, (0.31, 0.33) lands at column lround(400 * 0.31 / 0.8) = 155 and
    // row lround(400 * 0.57 / 0.9) = 253.
    return c.at(int(std::lround((c.width - 1) * x / 0.8)), int(std::lround((c.height - 1) * (0.9 - y) / 0.9)));
}

} // namespace

// ---- Screen colour of a tristimulus value ------------------------------------

TEST(XyzToRgb, RoundsClampsAndPacksRedLow) {
    struct Case {
        double X, Y, Z;
        int r, g, b;
    } cases[] = {
        {0, 0, 0, 0, 0, 0},
        // One tristimulus value alone: red 60.4, green -31.2, blue 1.8 ...
        {10, 0, 0, 60, 0, 2},
        {0, 10, 0, 0, 63, 0},
        {0, 0, 10, 0, 0, 28},
        // ... red 44.07, green 32.49, blue -1.9: each channel on its own.
        {10, 10, 0, 44, 32, 0},
        // The integer part of value + 0.5: 2.49 gives 2, 2.51 gives 3.
        {2.49 / 6.0405, 0, 0, 2, 0, 0},
        {2.51 / 6.0405, 0, 0, 3, 0, 0},
        // Above 255 is 255, below 0 is 0, channel by channel.
        {100, 0, 0, 255, 0, 18},
        {1000, 1000, 1000, 255, 255, 255},
        {-10, -10, -10, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const WinColor v = XyzToRgb(c.X, c.Y, c.Z);
        // The expected value puts red in the lowest byte, green in the next and blue in the third.
        // For {10, 0, 0} that is 60 + 2 * 65536 = 131132.
        EXPECT_EQ(v, WinColor(c.r + 256 * c.g + 65536 * c.b)) << c.X << " " << c.Y << " " << c.Z;
    }
    // A NaN input gives 0, with all three channels at zero.
    EXPECT_EQ(XyzToRgb(std::nan(""), 0, 0), 0u);
}

TEST(ChromaCanvas, CopiesIntoTheImageWithoutSwappingRedAndBlue) {
    ChromaCanvas c(3, 2);
    c.put(2, 1, WinRgb(200, 10, 30));
    QImage img(3, 2, QImage::Format_RGB32);
    img.fill(Qt::black);
    CopyCanvasToImage(c, img);
    // qRgb gives red its high byte in the image, so this match shows each channel arrives where it
    // belongs after the copy.
    EXPECT_EQ(img.pixel(2, 1), qRgb(200, 10, 30));
    // The image was filled black first. A white pixel that was never put on the canvas shows that
    // a fresh canvas starts white and that the copy covers every pixel.
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255));
}

// ---- The xy triangle -----------------------------------------------------------

TEST(XyGamut, TintsTheTriangleOnlyAndLeavesTheRestInsideTheLocusWhite) {
    ChromaCanvas c(kView, kView);
    FillXyGamut(c, 70.0);
    const std::vector<ChromaPoint>& locus = SpectralLocus();

    // Near the white point: a light, nearly neutral tint.
    const WinColor white = xyPixel(c, 0.31, 0.33);
    // Even at the white point the triangle carries a tint, so the pixel differs from pure white.
    EXPECT_NE(white, kWinWhite);
    EXPECT_GT(WinRed(white), 180);
    EXPECT_GT(WinGreen(white), 180);
    EXPECT_GT(WinBlue(white), 150);

    // Each corner carries its own primary: no channel is swapped.
    const WinColor red = xyPixel(c, 0.64, 0.33), green = xyPixel(c, 0.215, 0.68), blue = xyPixel(c, 0.15, 0.09);
    EXPECT_GT(WinRed(red), WinGreen(red) + 100);
    EXPECT_GT(WinRed(red), WinBlue(red) + 100);
    EXPECT_GT(WinGreen(green), WinRed(green) + 100);
    EXPECT_GT(WinGreen(green), WinBlue(green) + 100);
    EXPECT_GT(WinBlue(blue), WinRed(blue) + 100);
    EXPECT_GT(WinBlue(blue), WinGreen(blue) + 100);

    // Inside the spectral locus but outside the triangle, and outside the locus.
    for (auto [x, y] : {std::pair{0.1, 0.5}, std::pair{0.2, 0.75}, std::pair{0.6, 0.25}}) {
        ASSERT_TRUE(insidePolygon(locus, x, y)) << x << "," << y;
        EXPECT_EQ(xyPixel(c, x, y), kWinWhite) << x << "," << y;
    }
    // Points outside the spectral locus must stay white too: only the triangle is tinted.
    for (auto [x, y] : {std::pair{0.05, 0.05}, std::pair{0.5, 0.8}, std::pair{0.79, 0.02}}) {
        ASSERT_FALSE(insidePolygon(locus, x, y)) << x << "," << y;
        EXPECT_EQ(xyPixel(c, x, y), kWinWhite) << x << "," << y;
    }
}

TEST(XyGamut, ATinyCanvasIsFilledWithoutFault) {
    ChromaCanvas c(1, 1);
    FillXyGamut(c, 70.0);
    // With one pixel, any scaling by width - 1 is 0. The test only checks that filling completes
    // and that the buffer still holds one pixel.
    EXPECT_EQ(c.pixels.size(), 1u);
}

TEST(SpectralLocus, RunsFrom380To700NmAsPublished) {
    const std::vector<ChromaPoint>& locus = SpectralLocus();
    // 65 points at 5 nm steps cover 380..700 nm: (700 - 380) / 5 + 1 = 65. Index 24 is 500 nm and
    // index 64 is 700 nm.
    ASSERT_EQ(locus.size(), 65u);
    struct Point {
        size_t index;
        double x, y;
    } published[] = {{0, 0.1741, 0.0050}, {24, 0.0082, 0.5384}, {64, 0.7347, 0.2653}};
    for (const Point& p : published) {
        EXPECT_DOUBLE_EQ(locus[p.index].x, p.x) << 380 + 5 * p.index << " nm";
        EXPECT_DOUBLE_EQ(locus[p.index].y, p.y) << 380 + 5 * p.index << " nm";
    }
}

// ---- The a*b* disc -----------------------------------------------------------

TEST(LabPlane, CentrePixelIsTheGreyOfTheWhitePoint) {
    struct Case {
        int illumIndex;
        int r, g, b;
    } cases[] = {{3, 153, 163, 145}, {0, 231, 143, 42}}; // D65, A (2 degree observer, Y 50)
    for (const Case& k : cases) {
        // Scales 0..2 change only the radius of a*b* space that the picture spans, so the centre
        // pixel must not change with them.
        for (int scale = 0; scale <= 2; ++scale) {
            ChromaCanvas c(kView, kView);
            ASSERT_TRUE(FillLabPlane(c, 50.0, true, k.illumIndex, scale));
            // Pixel (200, 200) is the middle of a 401-pixel view, where a* = b* = 0, so its colour
            // is the illuminant's own white at luminance 50.
            EXPECT_EQ(c.at(200, 200), WinRgb(k.r, k.g, k.b)) << "illuminant " << k.illumIndex << " scale " << scale;
        }
    }
}

TEST(LabPlane, FillsTheDiscThatTheFrameHalvesAndNothingOutside) {
    for (int scale = 0; scale <= 2; ++scale) {
        ChromaCanvas c(kView, kView);
        ASSERT_TRUE(FillLabPlane(c, 50.0, true, 3, scale));
        // The disc radius in a*b* units for this scale. The checks below take the picture to span
        // -R..R on both axes.
        const double R = LabPlaneRadius(scale);
        int whiteInside = 0, tintedOutside = 0;
        for (int row = 0; row < kView; ++row)
            for (int col = 0; col < kView; ++col) {
                // Column 0 maps to a* = -R and column 400 to a* = +R; row 0 maps to b* = +R and
                // row 400 to b* = -R. Column 200 is therefore a* = 0.
                const double a = -R + 2 * R * col / (kView - 1), b = R - 2 * R * row / (kView - 1);
                const bool white = c.at(col, row) == kWinWhite;
                // The band between 0.99 R² and 1.01 R² is not checked, which leaves room for
                // rounding on the rim of the disc.
                if (a * a + b * b < R * R * 0.99 && white) ++whiteInside;
                if (a * a + b * b > R * R * 1.01 && !white) ++tintedOutside;
            }
        EXPECT_EQ(whiteInside, 0) << scale;
        EXPECT_EQ(tintedOutside, 0) << scale;
        // The disc reaches the picture's left and bottom edges.
        bool left = false, bottom = false;
        // Rows and columns 198..202 sit around the middle line. A tinted pixel there on the left
        // or bottom edge means the disc's radius reaches the picture's edge.
        for (int i = 198; i <= 202; ++i) {
            left = left || c.at(0, i) != kWinWhite;
            bottom = bottom || c.at(i, kView - 1) != kWinWhite;
        }
        EXPECT_TRUE(left) << scale;
        EXPECT_TRUE(bottom) << scale;
    }
}

TEST(LabPlane, AtTheSmallestScaleTheFramesHalfwayMarkShowsTheTintOfTwiceItsValue) {
    // The frame spans a* -10..10 over a disc of radius 20: the frame's a* = 5
    // (three quarters across) carries the colour of a* = 10.
    ChromaCanvas c(kView, kView);
    ASSERT_TRUE(FillLabPlane(c, 50.0, true, 3, 0));
    const Tristimulus w = WhitePoint(true, 3);
    const double fy = std::cbrt(0.5);
    // Column 300 of 401 is three quarters across, which is a* = 10 on a disc of radius 20. The
    // expected colour inverts Lab with b* = 0. fy = cbrt(0.5) because Y is 50 of 100, fx = fy +
    // 10/500 = fy + 0.02, and X and Z are the white point's values times the cubes.
    EXPECT_EQ(c.at(300, 200), XyzToRgb(w.X * std::pow(fy + 10.0 / 500, 3), 50.0, w.Z * std::pow(fy, 3)));
    const WinColor right = c.at(300, 200), centre = c.at(200, 200);
    EXPECT_GT(WinRed(right), WinRed(centre)); // +a* is red
}

TEST(LabPlane, UnknownScaleTintsNothingAndUnknownIlluminantThrows) {
    ChromaCanvas c(50, 50);
    c.put(3, 3, 0);
    EXPECT_FALSE(FillLabPlane(c, 50.0, true, 3, 3));
    // Pixel (3, 3) was set to 0 beforehand. Every pixel being white afterwards shows the canvas is
    // reset to white even when the scale is refused.
    for (WinColor p : c.pixels) ASSERT_EQ(p, kWinWhite);
    // Only illuminant indexes 0..3 exist here, so 4 throws.
    EXPECT_THROW(FillLabPlane(c, 50.0, true, 4, 0), std::out_of_range);
    ChromaCanvas tiny(1, 1);
    // A 1x1 canvas with the 10 degree observer still counts as filled.
    EXPECT_TRUE(FillLabPlane(tiny, 50.0, false, 0, 2));
}

// ---- The standard's marks ---------------------------------------------------

namespace {
// Each limit is {enabled, Max, Min}, in that order, as the Hue assignment in the sector test also
// shows.
StandardRecord standardWith(bool chroma, bool hue) {
    StandardRecord s;
    s.Chroma = {chroma, 30, -10}; // |Min| is the inner radius
    s.Hue = {hue, 30, 300};       // Max below Min: the sector spans 0 degrees
    return s;
}
double angleOf(const ChromaPoint& p) {
    // atan2 returns -180..180 degrees, so negative angles get a turn added to give 0..360.
    double a = std::atan2(p.y, p.x) * 180 / std::numbers::pi;
    return a < 0 ? a + 360 : a;
}
} // namespace

TEST(ChromaStandardMarks, ChromaLimitsAloneAreTwoYellowCircles) {
    // Scale 2 and empty standard lines: only the yellow chroma limits appear, inner circle first.
    const auto marks = ChromaStandardMarks(standardWith(true, false), {}, {}, 2);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].kind, ChromaMark::Circle);
    EXPECT_DOUBLE_EQ(marks[0].radius, 10);
    EXPECT_DOUBLE_EQ(marks[1].radius, 30);
    for (const ChromaMark& m : marks) EXPECT_EQ(m.color, kMarkYellow);
}

TEST(ChromaStandardMarks, HueLimitsAloneAreTwoYellowLinesOfTheHalfRange) {
    for (auto [scale, S] : {std::pair{0, 10.0}, std::pair{1, 20.0}, std::pair{2, 40.0}, std::pair{7, 0.0}}) {
        const auto marks = ChromaStandardMarks(standardWith(false, true), {}, {}, scale);
        ASSERT_EQ(marks.size(), 2u);
        // The Min line (300) comes first, then the Max line (30).
        const double deg[] = {300, 30};
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(marks[size_t(i)].kind, ChromaMark::Line);
            EXPECT_EQ(marks[size_t(i)].color, kMarkYellow);
            EXPECT_DOUBLE_EQ(marks[size_t(i)].x1, 0);
            EXPECT_DOUBLE_EQ(marks[size_t(i)].y1, 0);
            EXPECT_NEAR(std::hypot(marks[size_t(i)].x2, marks[size_t(i)].y2), S, 1e-9);
            // A zero-length line has no direction, so its angle is checked only when S is above 0.
            if (S > 0) {
                EXPECT_NEAR(angleOf({marks[size_t(i)].x2, marks[size_t(i)].y2}), deg[i], 1e-6);
            }
        }
    }
}

TEST(ChromaStandardMarks, BothLimitsDrawTheRingSectorThroughZeroDegrees) {
    const auto marks = ChromaStandardMarks(standardWith(true, true), {}, {}, 2);
    // The order is inner arc, the two radial sides, then outer arc.
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_EQ(marks[0].kind, ChromaMark::Arc);
    EXPECT_DOUBLE_EQ(marks[0].radius, 10);
    EXPECT_EQ(marks[1].kind, ChromaMark::Line);
    EXPECT_EQ(marks[2].kind, ChromaMark::Line);
    EXPECT_EQ(marks[3].kind, ChromaMark::Arc);
    EXPECT_DOUBLE_EQ(marks[3].radius, 30);
    // The radial sides at 300 and 30 degrees from radius 10 to 30.
    EXPECT_NEAR(std::hypot(marks[1].x1, marks[1].y1), 10, 1e-9);
    EXPECT_NEAR(std::hypot(marks[1].x2, marks[1].y2), 30, 1e-9);
    EXPECT_NEAR(angleOf({marks[1].x2, marks[1].y2}), 300, 1e-6);
    EXPECT_NEAR(angleOf({marks[2].x2, marks[2].y2}), 30, 1e-6);
    // Each arc runs 90 degrees counter-clockwise, from 300 over 0 to 30, and
    // never through 180.
    for (const ChromaMark* arc : {&marks[0], &marks[3]}) {
        EXPECT_DOUBLE_EQ(arc->sweepDeg, 90);
        const auto pts = ArcPoints(*arc, 1.0);
        // At a step of 1.0, a 90 degree arc needs at least 91 points to include both ends.
        ASSERT_GE(pts.size(), 91u);
        EXPECT_NEAR(angleOf(pts.front()), 300, 1e-6);
        EXPECT_NEAR(angleOf(pts.back()), 30, 1e-6);
        bool crossesZero = false;
        for (size_t i = 0; i < pts.size(); ++i) {
            EXPECT_NEAR(std::hypot(pts[i].x, pts[i].y), arc->radius, 1e-9);
            // Every direction from 300 through 0 to 30 degrees has a positive cosine. A point with
            // x <= 0 would mean the arc ran the long way, through 180.
            EXPECT_GT(pts[i].x, 0) << "point " << i << " lies on the far side";
            // A step from below the a* axis to on or above it is the crossing of 0 degrees.
            if (i > 0 && pts[i - 1].y < 0 && pts[i].y >= 0) crossesZero = true;
        }
        EXPECT_TRUE(crossesZero);
    }
}

// The sector drawn is exactly the set of hues the judgement passes: a range
// whose maximum is below its minimum passes Min..360 and 0..Max, so Min 360 /
// Max 0 passes only 0 degrees and is drawn as a ray there, not as a ring.
TEST(ChromaStandardMarks, HueSectorIsTheSetTheJudgementPasses) {
    struct Case {
        double min, max;
        bool drawn;
        double start, sweep; // start as a direction, 0..360
    } cases[] = {
        {0, 360, true, 0, 360},    // everything
        {350, 10, true, 350, 20},  // through 0 degrees
        {300, 30, true, 300, 90},
        {30, 30, true, 30, 0},     // equal limits: a ray
        {360, 0, true, 0, 0},      // only 0 degrees: a ray
        {360, 360, true, 0, 0},
        {0, 0, true, 0, 0},
        {360, 90, true, 0, 90},
        {90, 360, true, 90, 270},
        {90, 0, true, 90, 270},
        {10, 370, true, 10, 350},  // limits beyond a turn (a file written by hand) pass what lies inside
        {-10, 20, true, 0, 20},
        {400, 30, true, 0, 30},
        {20, -5, true, 20, 340},
        {400, -5, false, 0, 0},    // no hue passes: no sector
        {380, 400, false, 0, 0},
    };
    // The judgement needs an edition. The English 380 one is used only to decide the hue verdict.
    const Edition& ed = editionFor(Language::English, 380);
    const auto direction = [](double deg) {
        // fmod keeps the sign of its input, so negatives get 360 added: direction(-10) is 350.
        double d = std::fmod(deg, 360.0);
        return d < 0 ? d + 360 : d;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "hue limits " << k.min << ".." << k.max);
        StandardRecord s = standardWith(true, true);
        // Max is given before Min, so k.min and k.max appear swapped here on purpose.
        s.Hue = {true, k.max, k.min};
        const auto marks = ChromaStandardMarks(s, {}, {}, 2);
        if (!k.drawn) {
            EXPECT_TRUE(marks.empty());
            continue;
        }
        ASSERT_EQ(marks.size(), 4u);
        for (const ChromaMark* arc : {&marks[0], &marks[3]}) {
            EXPECT_EQ(arc->kind, ChromaMark::Arc);
            // Arcs are compared as directions, so a start stored as, say, -10 matches an expected
            // 350.
            EXPECT_NEAR(direction(arc->startDeg), k.start, 1e-9);
            EXPECT_DOUBLE_EQ(arc->sweepDeg, k.sweep);
        }
        // The radial sides close the sector at its two ends.
        EXPECT_NEAR(direction(angleOf({marks[1].x2, marks[1].y2})), direction(k.start), 1e-6);
        EXPECT_NEAR(direction(angleOf({marks[2].x2, marks[2].y2})), direction(k.start + k.sweep), 1e-6);
        // Every hue the judgement passes lies in the sector, and no other. The
        // direction 0 is both the hue 0 and the hue 360.
        const auto passes = [&](double hue) {
            // Only Hue is set. JudgeResults is read for the hue panel's verdict alone, so the
            // other fields do not matter.
            ColorRecord c;
            c.Hue = hue;
            return JudgeResults(ed, ReflSpectrum{}, c, s)[PanelHue].Verdict == JudgeVerdict::Ok;
        };
        std::string disagree;
        // 720 half-degree steps cover 0..359.5.
        for (int i = 0; i < 720; ++i) {
            const double hue = i * 0.5;
            // Hue 0 counts as passed when either 0 or 360 passes, since both point the same way.
            const bool passed = passes(hue) || (hue == 0 && passes(360));
            // For start 350 and sweep 20, hue 5 gives direction(5 - 350) = 15, which is within 20,
            // so it lies inside.
            const bool inside = marks[0].sweepDeg >= 360 || direction(hue - marks[0].startDeg) <= marks[0].sweepDeg;
            // Each disagreeing hue is collected, so a failure lists all of them at once.
            if (passed != inside) disagree += " " + std::to_string(hue);
        }
        EXPECT_EQ(disagree, "") << "hues the sector and the judgement disagree on";
    }
}

TEST(ChromaStandardMarks, StandardLinesAreBlueAndDrawnLast) {
    // The third and fourth arguments are standard lines {shown, value} for chroma and hue, drawn
    // after the yellow limits.
    const auto marks = ChromaStandardMarks(standardWith(true, false), {true, -25}, {true, 90}, 1);
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_EQ(marks[2].kind, ChromaMark::Circle);
    EXPECT_EQ(marks[2].color, kMarkBlue);
    // The radius is the magnitude of -25.
    EXPECT_DOUBLE_EQ(marks[2].radius, 25);
    EXPECT_EQ(marks[3].kind, ChromaMark::Line);
    EXPECT_EQ(marks[3].color, kMarkBlue);
    EXPECT_NEAR(marks[3].x2, 0, 1e-8);
    // A hue line at 90 degrees on scale 1 ends straight up at the half-range 20.
    EXPECT_NEAR(marks[3].y2, 20, 1e-8);
    // Standard lines switched off, with an empty standard, give no marks at all.
    EXPECT_TRUE(ChromaStandardMarks({}, {false, 5}, {false, 5}, 1).empty());
}

// ---- The panel's texts ----------------------------------------------------

TEST(ChromaPanelTexts, KnownSlotInBothDiagramKinds) {
    DataModel m(editionFor(Language::English, 380));
    ColorRecord& c = m.SlotColor[4];
    c.x = 0.31234;
    c.y = 0.329876;
    c.LuminousRefl = 21.4087;
    c.LStar = 53.39415;
    c.AStar = -36.77531;
    c.BStar = -20.76776;
    c.Chroma = 42.23414;
    c.Hue = 209.45427;
    c.AverageRefl = 17.9;
    m.StockCount = 3;

    m.Config.DiagramXY = true;
    // The xy diagram shows x and y with 4 decimals and Y with 2. Chroma and hue get 3 decimals
    // each, and the stock count is padded to two characters.
    SlotChromaTexts t = SlotChromaTextsOf(m, 4);
    EXPECT_EQ(t.first, "0.3123");
    EXPECT_EQ(t.second, "0.3299");
    EXPECT_EQ(t.third, "21.41");
    EXPECT_EQ(t.chroma, "42.234");
    EXPECT_EQ(t.hue, "209.454");
    EXPECT_EQ(t.average, "17.9");
    EXPECT_EQ(t.luminous, "21.409");
    EXPECT_EQ(t.stock, " 3");
    // In xy mode the plotted point is the slot's x, y.
    EXPECT_DOUBLE_EQ(SlotChromaPoint(m, 4).x, 0.31234);

    m.Config.DiagramXY = false;
    // In Lab mode a* and b* show 4 decimals, L* shows 2, and the point becomes (a*, b*).
    t = SlotChromaTextsOf(m, 4);
    EXPECT_EQ(t.first, "-36.7753");
    EXPECT_EQ(t.second, "-20.7678");
    EXPECT_EQ(t.third, "53.39");
    EXPECT_EQ(t.chroma, "42.234");
    EXPECT_EQ(t.hue, "209.454");
    EXPECT_DOUBLE_EQ(SlotChromaPoint(m, 4).y, -20.76776);
}

TEST(ChromaPanelTexts, ReflectancesShowOneToThreeDecimals) {
    DataModel m(editionFor(Language::English, 380));
    struct Case {
        double v;
        const char* text;
    } cases[] = {{17, "17.0"}, {17.94349, "17.943"}, {0.05, "0.05"}, {100.1, "100.1"}, {0, "0.0"}, {4.12350, "4.124"}};
    for (const Case& k : cases) {
        m.SlotColor[1].AverageRefl = k.v;
        m.SlotColor[1].LuminousRefl = k.v;
        const SlotChromaTexts t = SlotChromaTextsOf(m, 1);
        EXPECT_EQ(t.average, k.text) << k.v;
        EXPECT_EQ(t.luminous, k.text) << k.v;
    }
}

TEST(ChromaPanelTexts, CaptionsFollowTheDiagramKindObserverAndIlluminant) {
    ConfigRecord k;
    k.DiagramXY = true;
    // Fov2Degree false is the 10 degree observer, which the caption shows as "10".
    k.Fov2Degree = false;
    k.Illuminant = IlluminantD65;
    ChromaLabelTexts t = ChromaLabelTextsOf(k);
    EXPECT_TRUE(t.xy);
    EXPECT_EQ(t.first + t.second + t.third, "x :y :Y :");
    EXPECT_EQ(t.observer, "10");
    EXPECT_EQ(t.illuminant, "D65");

    k.DiagramXY = false;
    k.Fov2Degree = true;
    k.Illuminant = IlluminantB;
    struct Scale {
        int labScale;
        const char *neg, *pos;
    } scales[] = {{0, "-10", "10"}, {1, "-20", "20"}, {2, "-40", "40"}, {3, "0", "0"}, {-1, "0", "0"}};
    for (const Scale& s : scales) {
        k.LabScale = LabScaleValue(s.labScale);
        t = ChromaLabelTextsOf(k);
        EXPECT_FALSE(t.xy);
        EXPECT_EQ(t.first + t.second + t.third, "a :b :L :");
        EXPECT_EQ(t.labLeft, s.neg) << s.labScale;
        EXPECT_EQ(t.labUnder, s.neg) << s.labScale;
        EXPECT_EQ(t.labRight, s.pos) << s.labScale;
    }
    EXPECT_EQ(t.observer, "2");
    EXPECT_EQ(t.illuminant, "B");
    k.Illuminant = IlluminantValue(0);
    // Illuminant value 0 has no name, so its caption is empty.
    EXPECT_EQ(ChromaLabelTextsOf(k).illuminant, "");
}
