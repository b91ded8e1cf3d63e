/*
 * Checks the main window's film-thickness panel: the labels EvaluateThickness fills from one
 * reflectance slot, what ResetThicknessLabels leaves, the circles DrawThicknessMarks puts on the
 * reflectance graph, and the thickness button's error. PanelFixture sends message boxes to a
 * scripted backend, so an error lands in `box.shown` instead of waiting for an answer. It also
 * wires the thickness handlers and loads slot 3 with a computed film spectrum over flat film and
 * board indices. Tests read labels by object name and sample Picture1's image at points mapped
 * with toPixel. The graph tests show the window and set the scale before drawing so that the two
 * agree.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <cmath>
#include <complex>
#include <numbers>

#include "display/MainWindow.h"
#include "display/ThicknessMarks.h"
#include "measure/Thickness.h"
#include "textrules/NumberForms.h"
#include "support/ScriptedMsgBox.h"

using namespace mira;

namespace {

ReflSpectrum filled(double v) {
    ReflSpectrum c;
    c.fill(v);
    return c;
}

// A 1020 nm film of index 2.0 on a 1.52 board at normal incidence, in percent.
ReflSpectrum filmSpectrum() {
    // Single-layer reflectance r = (r01 + r12·e)/(1 + r01·r12·e) with e = exp(−i·4π·n·d/λ), one
    // point per nanometre from λ = 380, and 100·|r|² gives percent. Extrema fall where 4π·n·d/λ is
    // a multiple of π, at λ = 4·2.0·1020/j = 8160/j nm: j = 12 gives 680 and j = 14 gives 582.9.
    ReflSpectrum r{};
    const double nf = 2.0, ns = 1.52, d = 1020;
    const double r01 = (1 - nf) / (1 + nf), r12 = (nf - ns) / (nf + ns);
    for (int i = 0; i < kReflPoints; ++i) {
        const std::complex<double> e = std::polar(1.0, -4 * std::numbers::pi * nf * d / (380 + i));
        r[i] = 100 * std::norm((r01 + r12 * e) / (1.0 + r01 * r12 * e));
    }
    return r;
}

struct PanelFixture : ::testing::Test {
    Program p{editionFor(Language::English, 380)};
    MainWindow w{p};
    test::ScriptedMsgBox box;
    void SetUp() override {
        p.msg.setBackend(&box);
        WireThickness(w);
        p.m.Config.ThickEnabled = true;
        p.m.FilmIndex = filled(2.0);
        p.m.BoardIndex = filled(1.52);
        p.m.SlotReflectance[3] = filmSpectrum();
    }
    // A missing label yields "<missing>", so a wrong name fails a comparison with a readable value
    // instead of dereferencing null.
    QString text(const char* name) {
        QLabel* l = w.findChild<QLabel*>(name);
        return l ? l->text() : QStringLiteral("<missing>");
    }
    // Whether any pixel within one pixel of (x, y) has colour c.
    bool colourNear(const QPointF& at, QColor c) {
        const QImage& img = w.Picture1->image();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                // Rounding to the nearest pixel and looking one pixel around it absorbs where the
                // circle's pixels happen to fall; points outside the image are skipped, not read.
                const int x = int(std::lround(at.x())) + dx, y = int(std::lround(at.y())) + dy;
                if (img.rect().contains(x, y) && img.pixelColor(x, y) == c) return true;
            }
        return false;
    }
};

} // namespace

TEST_F(PanelFixture, PanelShowsTheResult) {
    struct Case {
        const char* what;
        int unit, kind;
        const char* dim;
        int ram1, ram2;
    };
    // Valleys of the film lie at 8160/j nm for even j, peaks for odd j: Type A
    // takes the last two valleys (582.9, 680), or with the board kind the last
    // two peaks (627.7, 741.8), since this film raises the board's reflectance.
    const Case cases[] = {
        {"physical, fixed index", 0, KindFixed, "[nm]", 583, 680},
        {"optical", 1, KindFixed, "[nd]", 583, 680},
        {"board kind shows the coating index", 0, KindBoard, "[nm]", 628, 742},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the ASSERT below looks at this evaluation only.
        box.shown.clear();
        p.m.Config.ThickUnit = ThickUnitValue(c.unit);
        p.m.Config.FilmDispersion.Kind = c.kind;
        EvaluateThickness(p, 3);
        ASSERT_TRUE(box.shown.empty());
        EXPECT_EQ(text("Ram1Lab"), QString::number(c.ram1));
        EXPECT_EQ(text("Ram2Lab"), QString::number(c.ram2));
        EXPECT_EQ(text("NLab"), "5");
        // Compared with the stored result in one-decimal form, so this checks the label and not
        // the thickness value.
        EXPECT_EQ(text("ThicknessLab"), QString::fromStdString(FixedForm(p.m.ThicknessData, 1)));
        EXPECT_EQ(text("DimLab"), c.dim);
        if (c.kind == KindBoard) {
            EXPECT_EQ(text("lblN1"), QString::fromUtf8("n1："));
            EXPECT_EQ(text("lblN2"), QString::fromUtf8("n2："));
            EXPECT_EQ(text("lblN1Data"), "2.000");
            EXPECT_EQ(text("lblN2data"), "2.000");
        } else {
            for (const char* n : {"lblN1", "lblN2", "lblN1Data", "lblN2data"}) EXPECT_EQ(text(n), "") << n;
        }
    }
}

TEST_F(PanelFixture, CoatingIndexIsReadAtTheRoundedWavelength) {
    // Extrema refined to 500.5 and 601.5 nm: the panel shows the waves
    // rounded half up (501, 602) and the index read half to even (500, 602).
    ReflSpectrum spectrum{};
    // Straight line from (w0, v0) to (w1, v1), both ends included; each segment starts at the
    // value the last one ended on, so the curve has no step. The flat 500–501 and 601–602 pieces
    // put each valley's refined position at its midpoint.
    auto segment = [&](int w0, double v0, int w1, double v1) {
        for (int w = w0; w <= w1; ++w) spectrum[w - 380] = v0 + (v1 - v0) * (w - w0) / double(w1 - w0);
    };
    segment(380, 30, 500, 10);
    segment(500, 10, 501, 10);
    segment(501, 10, 550, 20);
    segment(550, 20, 601, 10);
    segment(601, 10, 602, 10);
    segment(602, 10, 780, 30);
    p.m.SlotReflectance[5] = spectrum;
    // The index climbs 0.001 per nanometre from 1.5 at 380 nm, so the shown index tells which
    // whole wavelength was read: 500 gives 1.620 and 602 gives 1.722, where 501 would give 1.621.
    for (int i = 0; i < kReflPoints; ++i) p.m.FilmIndex[i] = 1.5 + i / 1000.0;
    p.m.Config.ThickType = ThickTypeC; // Type C keeps the coating index as it stands with the board kind
    p.m.Config.FilmDispersion.Kind = KindBoard;
    EvaluateThickness(p, 5);
    ASSERT_TRUE(box.shown.empty());
    EXPECT_EQ(text("Ram1Lab"), "501");
    EXPECT_EQ(text("Ram2Lab"), "602");
    EXPECT_EQ(text("NLab"), "3");
    EXPECT_EQ(text("lblN1Data"), "1.620");
    EXPECT_EQ(text("lblN2data"), "1.722");
}

TEST_F(PanelFixture, ResetEmptiesThePanelAndFailuresKeepIt) {
    EvaluateThickness(p, 3);
    const QString shown = text("ThicknessLab");
    p.m.SlotReflectance[4] = filled(10); // no extrema
    EvaluateThickness(p, 4);
    // The flat spectrum gives exactly one message and leaves the earlier thickness showing.
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(text("ThicknessLab"), shown);

    for (int kind : {KindSellmeier, KindBoard}) {
        p.m.Config.FilmDispersion.Kind = kind;
        p.m.Config.ThickUnit = ThickUnitOptical;
        // Reset zeros the number labels; the unit label follows ThickUnit, and the n1/n2 labels
        // are filled only for the board kind.
        ResetThicknessLabels(p);
        EXPECT_EQ(text("Ram1Lab"), "0");
        EXPECT_EQ(text("Ram2Lab"), "0");
        EXPECT_EQ(text("NLab"), "0");
        EXPECT_EQ(text("ThicknessLab"), "0.0");
        EXPECT_EQ(text("DimLab"), "[nd]");
        EXPECT_EQ(text("lblN1"), kind == KindBoard ? QString::fromUtf8("n1：") : QString());
        EXPECT_EQ(text("lblN2data"), kind == KindBoard ? QString("0") : QString());
    }
}

TEST_F(PanelFixture, MarksCircleTheExtremaOnTheReflectanceGraph) {
    // The window is shown and resized so Picture1's image takes its real size, which toPixel and
    // pixel sampling both rely on.
    w.show();
    w.Picture1->resize(w.Picture1->size());
    ASSERT_GT(w.Picture1->image().width(), 100);
    EvaluateThickness(p, 3);
    const ExtremaTable extrema = p.m.Extrema;
    ASSERT_EQ(extrema.size(), 5u);

    // Sets the scale the marks are mapped through, clears, and then draws only the marks, so any
    // coloured pixel comes from DrawThicknessMarks.
    auto redraw = [&] {
        w.Picture1->setScale(380, 20, 780, 0);
        w.Picture1->cls();
        DrawThicknessMarks(w);
    };
    // The x scale spans 780 − 380 = 400 nm, so this converts nanometres to pixels; both rim points
    // use it because the circles are measured along x.
    const double pxPerNm = w.Picture1->image().width() / 400.0;
    auto onCircle = [&](const Extremum& e, double radiusNm, QColor c) {
        const QPointF centre = w.Picture1->toPixel(e.Wave, e.Value);
        return colourNear(centre + QPointF(radiusNm * pxPerNm, 0), c) &&
               colourNear(centre - QPointF(0, radiusNm * pxPerNm), c);
    };
    redraw();
    for (const Extremum& e : extrema) EXPECT_TRUE(onCircle(e, 1, QColor(0, 0, 0))) << e.Wave;
    // The (10, 0, 0) circles of radius 3 nm go only around extrema 3 and 4; extremum 0 has none.
    for (const Extremum* e : {&extrema[3], &extrema[4]}) EXPECT_TRUE(onCircle(*e, 3, QColor(10, 0, 0))) << e->Wave;
    EXPECT_FALSE(onCircle(extrema[0], 3, QColor(10, 0, 0)));

    // No marks in another view, nor once the slot holds another spectrum.
    p.m.DisplayMode = ModeReflText;
    redraw();
    EXPECT_FALSE(onCircle(extrema[4], 3, QColor(10, 0, 0)));
    p.m.DisplayMode = ModeReflGraph;
    // Changing one point makes the slot differ from the spectrum that was evaluated, and that
    // removes the marks.
    p.m.SlotReflectance[3][0] += 1;
    redraw();
    EXPECT_FALSE(onCircle(extrema[4], 3, QColor(10, 0, 0)));
}

TEST_F(PanelFixture, MarksSurviveTheRedrawThatEndsTheCommand) {
    w.show();
    w.Picture1->resize(w.Picture1->size());
    w.Picture1->setScale(380, 20, 780, 0);
    EvaluateThickness(p, 3);
    // The measurement command redraws the graph after the evaluation.
    w.Picture1->cls();
    const Extremum last = p.m.Extrema.back();
    const QPointF centre = w.Picture1->toPixel(last.Wave, last.Value);
    const QPointF onRim = centre + QPointF(3 * w.Picture1->image().width() / 400.0, 0);
    EXPECT_FALSE(colourNear(onRim, QColor(10, 0, 0)));
    QCoreApplication::processEvents();
    EXPECT_TRUE(colourNear(onRim, QColor(10, 0, 0)));
}

TEST_F(PanelFixture, ThicknessButtonAndAutoBox) {
    auto* autoBox = w.findChild<QCheckBox*>("AutoMesThickChk");
    ASSERT_NE(autoBox, nullptr);
    EXPECT_EQ(autoBox->text(), "Auto");
    p.m.Config.ThickEnabled = false;
    // With thickness disabled, the button shows exactly one error message instead of evaluating.
    w.ThickBn->click();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, "The film thickness setting is invalid");
    EXPECT_EQ(box.shown[0].title, "MIRA-LX Error");
}
