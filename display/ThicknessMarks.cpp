/*
 * Draws the marks of the last thickness evaluation on the main window's reflectance picture and
 * copies the thickness panel texts from the data model into the main window's labels.
 * DrawThicknessMarks draws only while the marks still fit the picture: extrema at radius 1 in
 * black and range ends at radius 3. DrawThicknessMarksLater queues that same call on the event
 * loop. WireThickness ties the thickness button to EvaluateThickness with GetOption's value, and
 * keeps the Auto check box in step with AutoThickness.
 */
#include "display/ThicknessMarks.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "display/MainWindow.h"
#include "display/ScaledCanvas.h"
#include "measure/Slots.h"

namespace mira {

namespace {

// The low byte is red, the next is green and the third is blue: 10 gives (10, 0, 0) and 0 gives
// black.
QColor rgbNumber(long c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

void setText(MainWindow& w, const char* name, const std::string& text) {
    // A label the window does not have is skipped.
    if (QLabel* l = w.label(QString::fromLatin1(name))) l->setText(QString::fromStdString(text));
}

} // namespace

void MarkExtrema(const ExtremaTable& table, long colour, double radius, ScaledCanvas& canvas) {
    for (const Extremum& e : table) canvas.circle(e.Wave, e.Value, radius, rgbNumber(colour));
}

void MarkRangeEnds(const WaveValue& rangeStart, const WaveValue& rangeEnd, long colour, double radius,
                   ScaledCanvas& canvas) {
    canvas.circle(rangeStart.Wave, rangeStart.Value, radius, rgbNumber(colour));
    canvas.circle(rangeEnd.Wave, rangeEnd.Value, radius, rgbNumber(colour));
}

void DrawThicknessMarks(MainWindow& w) {
    const DataModel& m = w.prog.m;
    const ThicknessResultRecord& r = m.ThicknessResult;
    if (!w.Picture1 || m.DisplayMode != ModeReflGraph) return;
    if (!validSlot(r.Slot) || m.Extrema.empty()) return;
    if (m.SlotReflectance[r.Slot] != r.Spectrum) return;
    ScaledCanvas& canvas = *w.Picture1;
    // Extrema are drawn in colour 0 (black) at radius 1, and the range ends in colour 10, which is
    // (10, 0, 0), at radius 3.
    MarkExtrema(m.Extrema, 0, 1, canvas);
    MarkRangeEnds(r.RangeStart, r.RangeEnd, 10, 3, canvas);
}

void DrawThicknessMarksLater(MainWindow& w) {
    // A zero-delay single shot runs once the current event has been handled; tying it to w drops
    // the call if w is destroyed first.
    QTimer::singleShot(0, &w, [&w] { DrawThicknessMarks(w); });
}

void ShowThicknessPanel(MainWindow& w) {
    const ThicknessPanelTexts& t = w.prog.m.ThicknessPanel;
    setText(w, "Ram1Lab", t.Ram1);
    setText(w, "Ram2Lab", t.Ram2);
    setText(w, "NLab", t.Count);
    setText(w, "ThicknessLab", t.Thickness);
    setText(w, "DimLab", t.Unit);
    setText(w, "lblN1", t.N1Caption);
    setText(w, "lblN2", t.N2Caption);
    setText(w, "lblN1Data", t.N1Data);
    setText(w, "lblN2data", t.N2Data);
}

void WireThickness(MainWindow& w) {
    Program& p = w.prog;
    QObject::connect(w.ThickBn, &QPushButton::clicked, &w, [&p] { EvaluateThickness(p, GetOption(p)); });
    // The box is set before the connection is made, so this initial state is not written back.
    w.AutoMesThickChk->setChecked(p.m.AutoThickness);
    QObject::connect(w.AutoMesThickChk, &QCheckBox::toggled, &w, [&p](bool on) { p.m.AutoThickness = on; });
}

} // namespace mira
