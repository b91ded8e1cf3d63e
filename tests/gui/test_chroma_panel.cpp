// The chromaticity diagrams in their pictures, the panel's marker and values,
// and the chromaticity view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

#include "display/ChromaDiagram.h"
#include "display/ChromaMarks.h"
#include "display/ChromaTint.h"
#include "display/MainWindow.h"
#include "display/Views.h"
#include "display/Wiring.h"
#include "measure/ColorValues.h"
#include "measure/Slots.h"
#include "support/ScriptedInstrument.h"
#include "support/ScriptedMsgBox.h"

using namespace mira;
using mira::test::FlatSpectrum;
using mira::test::ScriptedInstrument;
using mira::test::ScriptedMsgBox;
using mira::test::UseScriptedInstrument;

namespace {

// Fixture that builds an English program, fills the model with its defaults, config and line
// colours, and only then builds the main window over that model and sets its captions. Each test
// builds a fresh one, so no settings carry over from one case to the next.
struct ChromaWindow {
    Program p;
    std::unique_ptr<MainWindow> w;
    // The start wavelength defaults to 380. The 440 edition test passes 440 to get the other
    // edition.
    explicit ChromaWindow(int start = 380) : p(editionFor(Language::English, start)) {
        InitDefaultsModel(p.m);
        SetConfigDefaults(p.m);
        SetDefaultLineColors(p.m);
        w = std::make_unique<MainWindow>(p);
        w->SetCaptions();
    }
    QString text(const char* n) const { return w->label(QString::fromLatin1(n))->text(); }
    bool shown(const char* n) const { return !w->label(QString::fromLatin1(n))->isHidden(); }
    // The scale and illuminant are indices, not values. The tests below read scale 0, 1 and 2 as
    // half ranges of 10, 20 and 40, and illuminant 4 as the D65 caption. Only the config is
    // changed: nothing is redrawn until a draw or show call follows.
    void useDiagram(bool xy, int labScale = 2, int illuminant = 4) {
        p.m.Config.DiagramXY = xy;
        p.m.Config.LabScale = LabScaleValue(labScale);
        p.m.Config.Illuminant = IlluminantValue(illuminant);
    }
    // A slot whose reflectance has a bump at `peak` nm, with its colour values.
    void measure(int slot, double peak) {
        // The curve is 20 plus a Gaussian bump of height 15 and width 50 nm. Index i always stands
        // for 380 + i nm, whatever the edition's start. With peak 600, index 220 reads 35, and
        // index 270 (50 nm off) reads 20 + 15/e ≈ 25.5.
        p.m.SlotMeasured[slot] = true;
        for (int i = 0; i < kReflPoints; ++i)
            p.m.SlotReflectance[slot][size_t(i)] = 20 + 15 * std::exp(-std::pow((380 + i - peak) / 50.0, 2));
        // A failed ASSERT here returns only from this helper, not from the test that called it, so
        // the caller goes on after a failed calculation.
        ASSERT_TRUE(CalcColorValues(p, slot));
        CalcBandAverage(p, slot);
    }
};

// The coordinates are floored rather than truncated, so a fractional pixel position just left of
// or above zero maps to -1 instead of 0.
QRgb pixelAt(ScaledCanvas* pic, double x, double y) {
    const QPointF q = pic->toPixel(x, y);
    return pic->image().pixel(int(std::floor(q.x())), int(std::floor(q.y())));
}

// Whether a pixel of that colour lies within `reach` pixels of the world point.
bool colourNear(ScaledCanvas* pic, double x, double y, QRgb colour, int reach = 2) {
    // The search covers a (2·reach+1)² square: 25 pixels for the default reach of 2, and 9 for
    // reach 1. Points outside the image are skipped by valid(). Only the RGB bits are compared, so
    // alpha never decides a match.
    const QImage& img = pic->image();
    const QPointF q = pic->toPixel(x, y);
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const int px = int(std::floor(q.x())) + dx, py = int(std::floor(q.y())) + dy;
            if (img.valid(px, py) && (img.pixel(px, py) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
        }
    return false;
}

// qRgb always sets full alpha, so callers still mask with 0xFFFFFF when they compare against image
// pixels.
QRgb screen(WinColor c) { return qRgb(WinRed(c), WinGreen(c), WinBlue(c)); }

// The geometry is in the parent's coordinates. The checks below compare it with toPixel positions
// of the picture the marker sits on.
QPointF markerCentre(const QWidget* m) { return QRectF(m->geometry()).center(); }

} // namespace

// ---- The diagram in a picture ----------------------------------------------

TEST(ChromaDiagram, LeavesDiagramCoordinatesAndShowsTheComputedTint) {
    // Each case gives the frame the picture must carry after drawing: xy runs from 0 to 0.8 across
    // and from 0 up to 0.9, and each a*b* scale gives a square of ±10, ±20 or ±40.
    struct Case {
        bool xy;
        int labScale;
        double left, top, right, bottom;
        double probeX, probeY; // a point off every frame line
    } cases[] = {
        {true, 2, 0, 0.9, 0.8, 0, 0.35, 0.45},
        {false, 0, -10, 10, 10, -10, 3.3, 6.1},
        {false, 1, -20, 20, 20, -20, 6.6, 12.3},
        {false, 2, -40, 40, 40, -40, 13.3, 24.7},
    };
    for (const Case& k : cases) {
        ChromaWindow f;
        f.useDiagram(k.xy, k.labScale, 4);
        // Both pictures go through the same drawing call and must end up with the same frame and
        // tint.
        for (ScaledCanvas* pic : {f.w->Picture2, f.w->Picture3}) {
            DrawChromaDiagram(f.p, pic);
            const std::string where = pic->objectName().toStdString() + (k.xy ? " xy" : " a*b*") +
                                      " scale " + std::to_string(k.labScale);
            EXPECT_EQ(pic->scaleLeft(), k.left) << where;
            EXPECT_EQ(pic->scaleTop(), k.top) << where;
            EXPECT_EQ(pic->scaleRight(), k.right) << where;
            EXPECT_EQ(pic->scaleBottom(), k.bottom) << where;
            // The drawing must not leave an override cursor set.
            EXPECT_EQ(QApplication::overrideCursor(), nullptr) << where;

            // A reference canvas of the same size is filled independently with the same tint
            // parameters. The probe pixel must match it exactly and must not be white, so the tint
            // has actually been painted there.
            ChromaCanvas canvas(pic->image().width(), pic->image().height());
            if (k.xy)
                FillXyGamut(canvas, 70.0);
            else
                FillLabPlane(canvas, 50.0, true, 3, k.labScale);
            const QPointF q = pic->toPixel(k.probeX, k.probeY);
            // canvas.at truncates where pixelAt floors. Both give the same pixel because every
            // probe lands at a non-negative position.
            const WinColor expected = canvas.at(int(q.x()), int(q.y()));
            EXPECT_NE(expected, kWinWhite) << where;
            EXPECT_EQ(pixelAt(pic, k.probeX, k.probeY) & 0xFFFFFF, screen(expected) & 0xFFFFFF) << where;
        }
    }
}

TEST(ChromaDiagram, XyFrameHasItsGridTheLocusAndTheLineOfPurples) {
    ChromaWindow f;
    ScaledCanvas* pic = f.w->Picture3;
    DrawChromaDiagram(f.p, pic);
    const QRgb black = qRgb(0, 0, 0), grid = qRgb(200, 200, 200), white = qRgb(255, 255, 255);
    // Halfway along the line of purples, and on the locus at 520 nm.
    EXPECT_TRUE(colourNear(pic, (0.1741 + 0.7347) / 2, (0.0050 + 0.2653) / 2, black));
    EXPECT_TRUE(colourNear(pic, 0.0743, 0.8338, black));
    // The dotted grid at x = 0.2 and y = 0.8 (outside the triangle).
    EXPECT_TRUE(colourNear(pic, 0.2, 0.85, grid));
    EXPECT_TRUE(colourNear(pic, 0.5, 0.8, grid));
    // Between the triangle and the locus the picture stays white.
    EXPECT_EQ(pixelAt(pic, 0.1, 0.5), white);
    EXPECT_EQ(pixelAt(pic, 0.6, 0.25), white);
}

TEST(ChromaDiagram, HueAndChromaLimitsDrawTheSectorThroughZeroDegrees) {
    ChromaWindow f;
    f.useDiagram(false, 2);
    // Chroma 15 to 25 with hues 300 to 30 makes a sector that wraps through 0 degrees. So 310,
    // 350, 10 and 20 lie on both arcs, while 90 to 250, outside the wrap, lie on neither.
    f.p.m.Standard.Chroma = {true, 25, 15};
    f.p.m.Standard.Hue = {true, 30, 300};
    ScaledCanvas* pic = f.w->Picture3;
    DrawChromaDiagram(f.p, pic);
    const QRgb yellow = qRgb(255, 255, 0);
    auto onArc = [&](double r, double deg) {
        const double a = deg * std::numbers::pi / 180;
        // Reach 1 keeps the check tight, so a pixel of a neighbouring arc or line does not count
        // as a hit.
        return colourNear(pic, r * std::cos(a), r * std::sin(a), yellow, 1);
    };
    for (double deg : {310.0, 350.0, 10.0, 20.0}) {
        EXPECT_TRUE(onArc(15, deg)) << deg;
        EXPECT_TRUE(onArc(25, deg)) << deg;
    }
    for (double deg : {90.0, 170.0, 200.0, 250.0}) {
        EXPECT_FALSE(onArc(15, deg)) << deg;
        EXPECT_FALSE(onArc(25, deg)) << deg;
    }
    // The radial side at 30 degrees runs from radius 15 to 25, not further.
    EXPECT_TRUE(onArc(20, 30));
    EXPECT_FALSE(onArc(10, 30));

    // Hue limits alone: two lines of the half-range's length.
    f.p.m.Standard.Chroma.Use = false;
    DrawChromaDiagram(f.p, pic);
    EXPECT_TRUE(onArc(35, 300));
    EXPECT_TRUE(onArc(35, 30));
    EXPECT_FALSE(onArc(25, 350));
}

TEST(ChromaDiagram, AFaultReachesTheCallerAndGivesThePointerBack) {
    ChromaWindow f;
    f.useDiagram(false, 1);
    f.p.m.Config.Illuminant = IlluminantValue(5);
    // Illuminant 5 makes the drawing throw out_of_range. The next line checks that the busy cursor
    // is still removed when that happens.
    EXPECT_THROW(DrawChromaDiagram(f.p, f.w->Picture2), std::out_of_range);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// ---- The panel ---------------------------------------------------------------

TEST(ChromaPanel, ShowsTheMarkerAndValuesOfAKnownSlotInBothKinds) {
    for (bool xy : {true, false}) {
        ChromaWindow f;
        f.useDiagram(xy, 1);
        ColorRecord& c = f.p.m.SlotColor[4];
        // The record's order is read off the labels below: L, a, b, x, y, chroma, hue, then the
        // two reflectance values, the last of which is also shown as Y.
        c = {53.39415, -16.77531, 10.76776, 0.31234, 0.329876, 19.9299, 147.3, 17.9, 21.4087};
        f.p.m.StockCount = 3;
        // The diagram is drawn before the slot is shown, because the marker is placed through
        // Picture2's frame. It must then sit within one pixel of toPixel of the slot's point.
        f.w->DrawChromaDiagram();
        f.w->SetChromaLabels();
        f.w->ShowSlotChroma(4);

        const std::string kind = xy ? "xy" : "a*b*";
        EXPECT_EQ(f.text("Label17"), xy ? "x :" : "a :") << kind;
        EXPECT_EQ(f.text("Label19"), xy ? "y :" : "b :") << kind;
        EXPECT_EQ(f.text("Label42"), xy ? "Y :" : "L :") << kind;
        // The coordinates are shown to 4 decimals (-16.77531 → -16.7753), L and Y to 2, chroma,
        // hue and Rv to 3, and Rm to 1. The stock count is padded with a leading space.
        EXPECT_EQ(f.text("Label18"), xy ? "0.3123" : "-16.7753") << kind;
        EXPECT_EQ(f.text("Label20"), xy ? "0.3299" : "10.7678") << kind;
        EXPECT_EQ(f.text("Label43"), xy ? "21.41" : "53.39") << kind;
        EXPECT_EQ(f.text("c_Lab"), "19.930") << kind;
        EXPECT_EQ(f.text("h_Lab"), "147.300") << kind;
        EXPECT_EQ(f.text("Rm_lab"), "17.9") << kind;
        EXPECT_EQ(f.text("Rv_Lab"), "21.409") << kind;
        EXPECT_EQ(f.text("stockct"), " 3") << kind;

        const QLabel* m = f.w->Shape7[4];
        EXPECT_FALSE(m->isHidden()) << kind;
        const QPointF at = xy ? f.w->Picture2->toPixel(0.31234, 0.329876) : f.w->Picture2->toPixel(-16.77531, 10.76776);
        EXPECT_NEAR(markerCentre(m).x(), at.x(), 1.0) << kind;
        EXPECT_NEAR(markerCentre(m).y(), at.y(), 1.0) << kind;
        // Only slot 4 was shown, so every other slot's marker must stay hidden.
        for (int s = 1; s <= kSlots; ++s)
            if (s != 4) {
                EXPECT_TRUE(f.w->Shape7[s]->isHidden()) << s;
            }
    }
}

TEST(ChromaPanel, LabelsFollowTheDiagramKindObserverAndIlluminant) {
    ChromaWindow f;
    f.useDiagram(true, 2, 4);
    // A false 2-degree flag gives the observer caption 10, and a true flag gives 2.
    f.p.m.Config.Fov2Degree = false;
    f.w->SetChromaLabels();
    // The xy diagram uses Label3, 5 and 6. The a*b* plane uses Label32, 33 and 34, which carry the
    // scale's edges: -10, -10 and 10 at scale 0.
    for (const char* n : {"Label3", "Label5", "Label6"}) EXPECT_TRUE(f.shown(n)) << n;
    for (const char* n : {"Label32", "Label33", "Label34"}) EXPECT_FALSE(f.shown(n)) << n;
    EXPECT_EQ(f.text("Label37"), "10");
    EXPECT_EQ(f.text("Label31"), "D65");
    // The captions grow to their texts.
    for (const char* n : {"Label37", "Label31"}) {
        const QLabel* l = f.w->label(n);
        // After the text changes, the captions must be at least as wide as their size hints.
        EXPECT_GE(l->width(), l->sizeHint().width()) << n;
    }

    f.useDiagram(false, 0, 2);
    f.p.m.Config.Fov2Degree = true;
    f.w->SetChromaLabels();
    for (const char* n : {"Label3", "Label5", "Label6"}) EXPECT_FALSE(f.shown(n)) << n;
    for (const char* n : {"Label32", "Label33", "Label34"}) EXPECT_TRUE(f.shown(n)) << n;
    EXPECT_EQ(f.text("Label32"), "-10");
    EXPECT_EQ(f.text("Label33"), "-10");
    EXPECT_EQ(f.text("Label34"), "10");
    EXPECT_EQ(f.text("Label37"), "2");
    EXPECT_EQ(f.text("Label31"), "B");

    // An illuminant outside 1..4 leaves its caption.
    f.p.m.Config.Illuminant = IlluminantValue(9);
    f.w->SetChromaLabels();
    EXPECT_EQ(f.text("Label31"), "B");
}

TEST(ChromaPanel, The440EditionShowsTheAverageReflectanceOnly) {
    ChromaWindow f(440);
    f.measure(2, 600);
    f.w->ShowSlotChroma(2);
    // In the 440 edition the second panel and the Rv value are hidden. The Rm text must equal the
    // average that SlotChromaTextsOf gives for the slot.
    EXPECT_TRUE(f.w->SSPanel2->isHidden());
    EXPECT_TRUE(f.w->label("Rv_Lab")->isHidden());
    EXPECT_FALSE(f.w->label("Rm_lab")->isHidden());
    EXPECT_FALSE(f.text("Rm_lab").isEmpty());
    EXPECT_EQ(f.text("Rm_lab").toStdString(), SlotChromaTextsOf(f.p.m, 2).average);
}

// A measurement through the instrument fills the panel at once.
TEST(ChromaPanel, AMeasuredSlotShowsItsValues) {
    ChromaWindow f;
    ScriptedMsgBox box;
    f.p.msg.setBackend(&box);
    ScriptedInstrument& link = UseScriptedInstrument(f.p);
    // The three flat readings are queued in the order the clicks below use them: Command1, then
    // Command2, then slot 2's Measure button. 600 lies halfway between 100 and 1100, and the
    // expected 25 % is half of the 50 % reference.
    link.then({0, FlatSpectrum(100), {}, false}).then({0, FlatSpectrum(1100), {}, false});
    link.then({0, FlatSpectrum(600), {}, false});
    // The clock seam is fixed so the measurement's timestamp does not depend on when the test
    // runs.
    f.p.seams.now = [] { return 45000.5; };
    f.p.m.ReferenceReflectance.fill(50);
    WireWorkflow(*f.w);
    // The diagram is drawn before measuring, so the marker can be placed as soon as the slot is
    // filled.
    f.useDiagram(true, 2, 1);
    f.w->DrawChromaDiagram();
    f.w->Command1->click();
    f.w->Command2->click();
    f.w->Mes_bt[2]->click();
    ASSERT_TRUE(f.p.m.SlotMeasured[2]);
    // A flat 25 % under illuminant A: the white point's chromaticity.
    EXPECT_TRUE(f.text("Label18").startsWith("0.44")) << f.text("Label18").toStdString();
    EXPECT_TRUE(f.text("Label20").startsWith("0.40")) << f.text("Label20").toStdString();
    EXPECT_EQ(f.text("Label43"), "25.00");
    EXPECT_EQ(f.text("Rm_lab"), "25.0");
    EXPECT_EQ(f.text("Rv_Lab"), "25.0");
    EXPECT_FALSE(f.text("c_Lab").isEmpty());
    EXPECT_FALSE(f.text("h_Lab").isEmpty());
    EXPECT_FALSE(f.w->Shape7[2]->isHidden());
}

// ---- The view and the panel ---------------------------------------------------

TEST(ChromaView, AgreesWithThePanelOnMarkersAndTint) {
    for (bool xy : {true, false}) {
        for (int scale : {0, 2}) {
            // The xy diagram ignores the scale, so one pass is enough for it.
            if (xy && scale == 0) continue;
            ChromaWindow f;
            f.useDiagram(xy, scale, 4);
            const double peaks[] = {450, 520, 610};
            for (int s = 1; s <= 3; ++s) f.measure(s, peaks[s - 1]);
            f.w->DrawChromaDiagram();
            for (int s = 1; s <= 3; ++s) f.w->ShowSlotChroma(s);
            f.p.m.DisplayMode = ModeChroma;
            // In chroma mode this redraws the view on Picture3 with the Shape2 markers. The panel
            // uses Picture2 with Shape7.
            DivergeFor(*f.w, 0);

            const std::string kind = xy ? "xy" : "a*b* scale " + std::to_string(scale);
            ScaledCanvas *view = f.w->Picture3, *panel = f.w->Picture2;
            for (int s = 1; s <= kSlots; ++s) {
                EXPECT_EQ(f.w->Shape2[s]->isHidden(), s > 3) << kind << " slot " << s;
                if (s > 3) continue;
                const QPointF v = markerCentre(f.w->Shape2[s]), p = markerCentre(f.w->Shape7[s]);
                // The two pictures differ in size, so the marker positions are compared as
                // fractions of each picture's size, within 1 %.
                EXPECT_NEAR(v.x() / view->width(), p.x() / panel->width(), 0.01) << kind << " slot " << s;
                EXPECT_NEAR(v.y() / view->height(), p.y() / panel->height(), 0.01) << kind << " slot " << s;
            }
            // The same world points carry nearly the same tint in both pictures.
            const double spread = xy ? 0.0 : LabHalfRange(scale);
            const std::pair<double, double> probes[] = {
                xy ? std::pair{0.33, 0.43} : std::pair{0.33 * spread, 0.41 * spread},
                xy ? std::pair{0.45, 0.3} : std::pair{-0.57 * spread, -0.23 * spread},
                xy ? std::pair{0.25, 0.55} : std::pair{0.62 * spread, -0.71 * spread},
            };
            for (auto [x, y] : probes) {
                const QRgb a = pixelAt(view, x, y), b = pixelAt(panel, x, y);
                // The probe must not be white, and each channel may differ by up to 6 between the
                // two pictures.
                EXPECT_NE(a & 0xFFFFFF, 0xFFFFFFu) << kind;
                EXPECT_NEAR(qRed(a), qRed(b), 6) << kind << " at " << x << "," << y;
                EXPECT_NEAR(qGreen(a), qGreen(b), 6) << kind << " at " << x << "," << y;
                EXPECT_NEAR(qBlue(a), qBlue(b), 6) << kind << " at " << x << "," << y;
            }
        }
    }
}

TEST(ChromaView, RedrawHidesTheMarkersOfClearedSlots) {
    ChromaWindow f;
    f.measure(1, 500);
    f.measure(5, 600);
    f.p.m.DisplayMode = ModeChroma;
    DivergeFor(*f.w, 0);
    EXPECT_FALSE(f.w->Shape2[5]->isHidden());
    // After the reset, redrawing the view must hide slot 5's marker while slot 1 keeps its own.
    ResetSlot(f.p, 5);
    DivergeFor(*f.w, 0);
    EXPECT_TRUE(f.w->Shape2[5]->isHidden());
    EXPECT_FALSE(f.w->Shape2[1]->isHidden());
    EXPECT_EQ(f.text("Label11"), "0");
    EXPECT_EQ(f.text("Label14"), "0.8");
    EXPECT_EQ(f.text("Label15"), "0.8");

    // An unknown scale draws no plane and keeps the last marks.
    f.useDiagram(false, 1);
    DivergeFor(*f.w, 0);
    // Scale 1 sets the caption to 20. Scale 5 is unknown: the caption keeps 20, and pixel (200,
    // 200) stays white because no plane is drawn.
    EXPECT_EQ(f.text("Label36"), "20");
    f.p.m.Config.LabScale = LabScaleValue(5);
    DivergeFor(*f.w, 0);
    EXPECT_EQ(f.text("Label36"), "20");
    EXPECT_EQ(f.w->Picture3->image().pixel(200, 200), qRgb(255, 255, 255));
}
