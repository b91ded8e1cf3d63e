/*
 * Draws the main window's graph views into Picture1 through ScaledCanvas, in graph units rather
 * than pixels. Each Draw*Graph clears the picture, sets the scale (writing the automatic axis into
 * Config first), draws the grid and axis labels, then the slot curves, the reference curve, the
 * limit lines and last the cursor marker with its readout. The canvas keeps its dotted or solid
 * style between calls, so most parts set it before drawing; the reference curve does not and
 * inherits it. The helpers taking a ScaledCanvas draw into any picture, which lets the screen and
 * the printed page share them.
 */
#include "display/Graph.h"

#include <QLabel>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "display/MainWindow.h"
#include "display/QtHelpers.h"
#include "display/ScaledCanvas.h"
#include "display/TextTables.h"
#include "instrument/Detector.h"
#include "measure/Judge.h"
#include "measure/Slots.h"
#include "textrules/NumberForms.h"

namespace mira {

namespace {
const QColor kGridColour(200, 200, 200);
const QColor kReferenceColour(150, 50, 150);
const QColor kLimitColour(128, 128, 128);
const QColor kLightColour(0, 0, 0);
const QColor kSaturationColour(255, 0, 0);
constexpr int kCursorDiameter = 7;     // 100 twips
// Where the value-axis labels Label15 and Label16 sit in the plot area (twips).
constexpr int kValueLeftTw = 120;
constexpr int kValueRightTw = 840 - 45; // just left of Picture1
constexpr int kValueTopTw = 600;
constexpr int kValueBottomTw = 6000;
constexpr int kValueHeightTw = 225;

// True as soon as one slot 1..kSlots holds a measurement; with none the graphs show no curves and
// hide the marker.
bool anyMeasured(const DataModel& m) {
    for (int s = 1; s <= kSlots; ++s)
        if (m.SlotMeasured[s]) return true;
    return false;
}

// The cursor marker is the Picture1 child named "Shape1".
QWidget* cursorMarker(MainWindow& w) { return w.Picture1->marker(QStringLiteral("Shape1")); }

void setLabelText(QLabel* l, const QString& text) {
    // A label the window does not have is skipped; adjustSize makes it fit its new text.
    if (!l) return;
    l->setText(text);
    l->adjustSize();
}

// The value-axis labels end just left of the plot, at the height of the
// axis's ends, right-aligned and at least as wide as their text. Every graph
// puts them there again: the chromaticity view moves and narrows Label15.
void setValueLabel(MainWindow& w, const char* name, const std::string& text) {
    QLabel* l = w.label(QString::fromLatin1(name));
    if (!l) return;
    l->setText(QString::fromStdString(text));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Label15 goes at the top of the value axis; any other name, here Label16, goes at the bottom.
    const int top = std::string_view(name) == "Label15" ? kValueTopTw : kValueBottomTw;
    // The right edge stays fixed, so text wider than the 675-twip slot makes the label grow to the
    // left.
    const int width = std::max(tw(kValueRightTw - kValueLeftTw), l->sizeHint().width());
    l->setGeometry(tw(kValueRightTw) - width, tw(top), width, tw(kValueHeightTw));
}

// Whole wavelengths w from the rounded lower end to the rounded upper end for
// which w and w + 1 both lie in the model's spectrum.
struct SegmentRange {
    int first, last;
};
SegmentRange segmentRange(const DataModel& m, double lower, double upper) {
    // Example: WaveMin 380 and WaveMax 780, called with upper 779, give 380..779 when the spectrum
    // covers them, so the last segment runs 779 to 780.
    const double lo = std::max<double>(GraphRound(lower), m.startWave());
    const double hi = std::min<double>(GraphRound(upper), m.endWave() - 1);
    // The negated test also catches a NaN end; the range {1, 0} is empty, so the drawing loops do
    // not run.
    if (!(lo <= hi)) return {1, 0};
    return {int(lo), int(hi)};
}
} // namespace

void SetScale(Program& p, DisplayModeValue gra, ScaledCanvas* pic) {
    // The automatic axis is stored before ComputeScale reads the model, so the scale follows it.
    StoreAutomaticAxis(p.m, gra);
    const PlotScale s = ComputeScale(p.m, gra);
    if (pic) pic->setScale(s.left, s.top, s.right, s.bottom);
}

void cci_keisan(MainWindow& w) {
    // It only clears the text of status panel 4.
    if (w.StatusBar1) w.StatusBar1->setPanelText(4, QString());
}

void DrawGrid(MainWindow& w, DisplayModeValue gra) {
    Program& p = w.prog;
    ScaledCanvas* pic = w.Picture1;
    const ConfigRecord& c = p.m.Config;
    const GridPlan g = PlanGrid(p.m, gra);

    DrawGridLines(pic, g);

    // Labels of the wavelength axis, each centred on its place.
    static const char* const names[5] = {"Label11", "Label12", "Label13", "Label14", "Label21"};
    // The five labels take tick labels 0..4 of the plan in that order; a label the window lacks is
    // skipped.
    for (int i = 0; i < 5; ++i) {
        QLabel* l = w.label(QString::fromLatin1(names[i]));
        if (!l) continue;
        const TickLabel& t = g.tickLabels[size_t(i)];
        setLabelText(l, QString::fromStdString(t.text));
        PlaceTickLabel(*l, t, *pic, c);
    }

    // A plan that does not set value labels leaves Label15 and Label16 as the previous graph left
    // them.
    if (g.setsValueLabels) {
        setValueLabel(w, "Label15", g.topLabel);
        setValueLabel(w, "Label16", g.bottomLabel);
    }
}

void DrawGridLines(ScaledCanvas* pic, const GridPlan& g) {
    // Horizontal lines span hLeft..hRight and vertical ones extentBottom..extentTop, both taken
    // from the plan.
    pic->setDotted(true);
    for (double x : g.verticalX) pic->line(x, g.extentBottom, x, g.extentTop, kGridColour);
    for (double y : g.horizontalY) pic->line(g.hLeft, y, g.hRight, y, kGridColour);
}

void PlaceTickLabel(QLabel& label, const TickLabel& tick, const ScaledCanvas& pic, const ConfigRecord& c) {
    double centre = 0;
    switch (tick.place) {
    case TickPlace::Unmoved: return;
    case TickPlace::LeftEdge: centre = pic.x(); break;
    case TickPlace::RightEdge: centre = pic.x() + pic.width(); break;
    case TickPlace::Wave: {
        const double span = c.WaveMax - c.WaveMin;
        // A range of no width gives 0 pixels per nm, and isfinite rejects NaN or infinite ratios,
        // so the label stays put.
        const double pixelsPerNm = span != 0 ? pic.width() / span : 0;
        if (pixelsPerNm == 0 || !std::isfinite(pixelsPerNm)) return;
        // Example: WaveMin 380, WaveMax 780, picture at x 0 and 400 px wide; a tick at 580 nm is
        // centred at 200.
        centre = pic.x() + (tick.wave - c.WaveMin) * pixelsPerNm;
        break;
    }
    }
    // Keeps the value well inside int range before lround and the cast.
    centre = std::clamp(centre, -100000.0, 100000.0);
    // Only the horizontal position changes; the label keeps its y.
    label.move(int(std::lround(centre - label.width() / 2.0)), label.y());
}

void DrawSlotCurve(ScaledCanvas* pic, const DataModel& m, int slot, DisplayModeValue gra) {
    if (!validSlot(slot)) return;
    // The upper end is WaveMax - 1 because each step draws a segment from w to w + 1.
    const SegmentRange r = segmentRange(m, m.Config.WaveMin, m.Config.WaveMax - 1);
    pic->setDotted(false);
    const QColor colour = colourOf(m.LineColor[slot]);
    const ReflSpectrum& refl = m.SlotReflectance[slot];
    auto value = [&](int w) {
        const double v = refl[m.reflIndex(w)];
        // In the index graph each reflectance is converted with GraphIndexValue before plotting.
        return gra == ModeIndexGraph ? GraphIndexValue(v) : v;
    };
    // The reciprocal view plots against 1/w, so shorter wavelengths lie further right.
    auto x = [gra](int w) { return gra == ModeReciprocal ? 1.0 / w : double(w); };
    for (int w = r.first; w <= r.last; ++w) pic->line(x(w), value(w), x(w + 1), value(w + 1), colour);
}

void DrawDataLine(MainWindow& w, DisplayModeValue gra) {
    const DataModel& m = w.prog.m;
    // Sets solid style even when no slot is measured, although then no curve follows.
    w.Picture1->setDotted(false);
    for (int s = 1; s <= kSlots; ++s)
        if (m.SlotMeasured[s]) DrawSlotCurve(w.Picture1, m, s, gra);
}

void RawDataLine(MainWindow& w) { DrawLightCurve(w.Picture1, w.prog.m); }

void DrawLightCurve(ScaledCanvas* pic, const DataModel& m) {
    const SegmentRange r = segmentRange(m, m.Config.WaveMin, m.Config.WaveMax - 1);
    auto light = [&m](int w, double& v) {
        // The light spectrum is read with the WavelengthShift offset; example: startWave 380 and
        // shift 2 read w 380 from index 2.
        const int i = w - m.startWave() + m.WavelengthShift;
        if (i < 0 || i >= kLightPoints) return false;
        v = m.Light.Sample[size_t(i)];
        return true;
    };
    pic->setDotted(false);
    for (int w = r.first; w <= r.last; ++w) {
        double a, b;
        // A segment is drawn only when both its ends fall inside the light samples.
        if (light(w, a) && light(w + 1, b)) pic->line(w, a, w + 1, b, kLightColour);
    }
}

void DrawReferenceCurve(MainWindow& w) {
    Program& p = w.prog;
    const DataModel& m = p.m;
    if (!m.Config.ShowReference) return;
    // Drawn in whatever style the drawing before it left: solid after the
    // curves, dotted like the grid when no slot holds data.
    ScaledCanvas* pic = w.Picture1;
    const ReflSpectrum& ref = m.ReferenceReflectance;
    // The reference covers every reflectance point from startWave, not just the displayed range.
    for (int i = 0; i + 1 < kReflPoints; ++i) {
        const int w = m.startWave() + i;
        pic->line(w, ref[size_t(i)], w + 1, ref[size_t(i) + 1], kReferenceColour);
    }
}

void DrawStandardLines(MainWindow& w, const StandardRecord& standard) {
    DrawStandardLines(w.Picture1, w.prog.m.Config, standard);
}

void DrawStandardLines(ScaledCanvas* pic, const ConfigRecord& c, const StandardRecord& standard) {
    pic->setDotted(false);
    if (standard.RefUse) {
        // A segment from point i - 1 to point i is drawn when Cond[i] is in use, whatever Cond[i -
        // 1] says; both the Min and the Max lines are drawn.
        for (int i = 2; i <= 10; ++i) {
            if (!standard.Cond[i].Use) continue;
            pic->line(standard.Wave[i - 1], standard.Cond[i - 1].Min, standard.Wave[i], standard.Cond[i].Min,
                      kLimitColour);
            pic->line(standard.Wave[i - 1], standard.Cond[i - 1].Max, standard.Wave[i], standard.Cond[i].Max,
                      kLimitColour);
        }
    }
    if (standard.Wavelength.Use) {
        // Each wavelength limit becomes a vertical line from ReflMin up to kGraphHeadroom times
        // ReflMax.
        for (double x : {standard.Wavelength.Min, standard.Wavelength.Max})
            pic->line(x, c.ReflMin, x, kGraphHeadroom * c.ReflMax, kLimitColour);
    }
}

void PlaceCursorForSlot(MainWindow& w, int wave, DisplayModeValue mode, int selected) {
    Program& p = w.prog;
    DataModel& m = p.m;
    QWidget* marker = cursorMarker(w);
    QLabel* valueLabel = w.label(QStringLiteral("Label8"));
    QLabel* waveLabel = w.label(QStringLiteral("Label10"));
    if (!m.ShowCursor) {
        marker->hide();
        setLabelText(valueLabel, QString());
        setLabelText(waveLabel, QString());
    }
    const bool lightView = IsLightView(mode);
    // The light view shows slot 10's colour and ignores the selection.
    int slot = 10;
    if (!lightView) {
        if (!validSlot(selected)) return;
        slot = selected;
    }
    // A wavelength outside the displayed range returns early, leaving the marker and readouts as
    // they were.
    if (wave < m.Config.WaveMin || wave > m.Config.WaveMax) return;

    double value = 0;
    if (lightView) {
        // Same index as DrawLightCurve, so the marker sits on the drawn light curve.
        const int i = wave - m.startWave() + m.WavelengthShift;
        if (i < 0 || i >= kLightPoints) return;
        value = m.Light.Sample[size_t(i)];
    } else {
        const int i = m.reflIndex(wave);
        if (i < 0) return;
        switch (mode) {
        case ModeIndexGraph: value = GraphIndexValue(m.SlotReflectance[slot][size_t(i)]); break;
        case ModeReflGraph:
        case ModeReflText:
        case ModeReciprocal: value = m.SlotReflectance[slot][size_t(i)]; break;
        default: return; // the chromaticity view has no cursor
        }
    }

    ScaledCanvas* pic = w.Picture1;
    ScaledCanvas::fillMarker(marker, colourOf(m.LineColor[slot]), kCursorDiameter);
    // In the reciprocal view the marker goes at 1/wave, and its readout gets the "1/" prefix.
    const double x = mode == ModeReciprocal ? 1.0 / wave : double(wave);
    pic->placeMarker(marker, x, value);
    const QString waveText = QString::fromStdString(NumberText(static_cast<long long>(wave)));
    setLabelText(waveLabel, mode == ModeReciprocal ? "1/" + waveText : waveText);
    // The value readout uses three decimals, in the units of the view (index value in the index
    // graph).
    setLabelText(valueLabel, QString::fromStdString(numtext::Fixed3(value)));
}

void DrawReflectanceGraph(MainWindow& w, int selected) {
    Program& p = w.prog;
    DataModel& m = p.m;
    ScaledCanvas* pic = w.Picture1;
    const DisplayModeValue mode = m.DisplayMode;
    pic->cls();
    const bool hasData = anyMeasured(m);
    SetScale(p, mode, pic);
    DrawGrid(w, mode);
    if (hasData) {
        DrawDataLine(w, mode);
        // The colour step runs only in editions with colour and only when data exist.
        if (p.ed.hasColour) cci_keisan(w);
    }
    DrawReferenceCurve(w);
    // The index graph is drawn without the standard's limit lines.
    if (mode != ModeIndexGraph) DrawStandardLines(w, m.Standard);
    QWidget* marker = cursorMarker(w);
    if (hasData) {
        marker->show();
        // CursorToMinimum moves CursorWave to the result of FindMaxMinIndex over the selected slot
        // before placing, so the readout shows the new wavelength.
        if (m.CursorToMinimum && validSlot(selected))
            m.CursorWave = FindMaxMinIndex(m, m.SlotReflectance[selected], m.startWave(), m.endWave(), 0);
        PlaceCursorForSlot(w, m.CursorWave, mode, selected);
    } else {
        marker->hide();
    }
}

void DrawReciprocalGraph(MainWindow& w, int selected) {
    Program& p = w.prog;
    DataModel& m = p.m;
    ScaledCanvas* pic = w.Picture1;
    pic->cls();
    const bool hasData = anyMeasured(m);
    SetScale(p, ModeReciprocal, pic);
    // This view draws neither the reference curve nor the standard's limit lines.
    DrawGrid(w, ModeReciprocal);
    QWidget* marker = cursorMarker(w);
    if (hasData) {
        marker->show();
        DrawDataLine(w, ModeReciprocal);
        PlaceCursorForSlot(w, m.CursorWave, ModeReciprocal, selected);
    } else {
        // An empty graph shows no marker, as in the reflectance graph.
        marker->hide();
    }
}

int raw_picture1(MainWindow& w) {
    Program& p = w.prog;
    DataModel& m = p.m;
    ScaledCanvas* pic = w.Picture1;
    pic->cls();
    // The light view's vertical axis runs from 0 at the bottom to kLightPlotTop at the top,
    // independent of the reflectance settings.
    pic->setScale(m.Config.WaveMin, kLightPlotTop, m.Config.WaveMax, 0);
    DrawGrid(w, m.DisplayMode);
    // The value labels are set directly to the detector's saturation and 0, whatever the grid plan
    // says.
    setValueLabel(w, "Label15", NumberText(kDetectorSaturation));
    setValueLabel(w, "Label16", NumberText(0LL));
    cursorMarker(w)->show();
    // No slot is passed; in the light view the marker takes slot 10's colour.
    PlaceCursorForSlot(w, m.CursorWave, m.DisplayMode, 0);
    RawDataLine(w);
    pic->setDotted(false);
    // The red saturation line is drawn last, over the light curve, across the whole displayed
    // range.
    pic->line(m.Config.WaveMin, kDetectorSaturation, m.Config.WaveMax, kDetectorSaturation, kSaturationColour);
    // The result is 0 on every path.
    return 0;
}

} // namespace mira
