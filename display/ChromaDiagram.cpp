/*
 * Draws the chromaticity diagrams and fills the chromaticity panel. A drawing first paints the
 * tint into a ChromaCanvas of the picture's size, then copies it into the picture's image. Only
 * after that does it draw the frame and marks in diagram coordinates, so line work always lies
 * over the tint. The panel functions take plain texts and points from ChromaMarks and put them
 * into named labels and a per-slot marker.
 */
#include "display/ChromaDiagram.h"

#include <QLabel>

#include "display/ChromaMarks.h"
#include "display/ChromaTint.h"
#include "display/MainWindow.h"
#include "display/QtHelpers.h"
#include "display/ScaledCanvas.h"
#include "measure/Slots.h"

namespace mira {

namespace {

// The xy diagram's extent: x 0..0.8, y 0..0.9.
constexpr double kXyRight = 0.8, kXyTop = 0.9;
// The luminance Y each diagram is tinted at.
constexpr double kXyTintY = 70.0, kLabTintY = 50.0;
// A scale without a plane keeps the widest plane's coordinates, so that
// markers still land somewhere sensible on the empty picture.
constexpr int kFallbackHalfRange = 40;

QColor qcolor(WinColor c) { return QColor(WinRed(c), WinGreen(c), WinBlue(c)); }

// Copies only the part where canvas and image overlap, converting the image to RGB32 first when
// needed. The repaint is requested right after.
void showCanvas(ScaledCanvas* pic, const ChromaCanvas& canvas) {
    CopyCanvasToImage(canvas, pic->image());
    pic->update();
}

// Dotted grid lines at 0.2, 0.4, 0.6 and 0.8 on both axes (the fourth vertical line is the right
// edge), then the locus drawn solid over them.
void drawXyFrame(ScaledCanvas* pic) {
    pic->setScale(0, kXyTop, kXyRight, 0);
    const QColor grid(200, 200, 200);
    pic->setDotted(true);
    for (int k = 1; k <= 4; ++k) {
        const double v = 0.2 * k;
        pic->line(v, 0, v, kXyTop, grid);
        pic->line(0, v, kXyRight, v, grid);
    }
    pic->setDotted(false);
    const std::vector<ChromaPoint>& locus = SpectralLocus();
    for (size_t i = 0; i < locus.size(); ++i) {
        // The last segment is the line of purples, back to 380 nm.
        const ChromaPoint& a = locus[i];
        // The modulo joins the last point to the first.
        const ChromaPoint& b = locus[(i + 1) % locus.size()];
        pic->line(a.x, a.y, b.x, b.y, Qt::black);
    }
}

// Rings are spaced 10 apart, out to the half-range. For example, scale 1 gives S 20 and rings at
// 10 and 20.
void drawLabFrame(ScaledCanvas* pic, int labScale) {
    pic->setDotted(false);
    const int S = LabPictureHalfRange(labScale);
    pic->setScale(-S, S, S, -S);
    // A scale without a plane has no axes and no rings either.
    if (LabHalfRange(labScale) == 0) return;
    pic->line(-S, 0, S, 0, Qt::black);
    pic->line(0, -S, 0, S, Qt::black);
    for (int r = 10; r <= S; r += 10) pic->circle(0, 0, r, Qt::black);
}

void setText(MainWindow& w, const char* name, const std::string& text) {
    // A name with no matching label is skipped without effect.
    if (QLabel* l = w.label(QString::fromLatin1(name))) l->setText(QString::fromStdString(text));
}

// A caption that may grow ("2" to "10", "A" to "D65") keeps its left edge and
// its line height and takes the width of its text.
void setFittedText(MainWindow& w, const char* name, const std::string& text) {
    QLabel* l = w.label(QString::fromLatin1(name));
    if (!l) return;
    l->setText(QString::fromStdString(text));
    l->resize(l->sizeHint().width(), l->height());
}

void setVisible(MainWindow& w, std::initializer_list<const char*> names, bool visible) {
    for (const char* n : names)
        if (QLabel* l = w.label(QString::fromLatin1(n))) l->setVisible(visible);
}

} // namespace

// For example, scale 2 gives 40, and scale 5 gives LabHalfRange 0, which falls back to 40.
int LabPictureHalfRange(int labScale) {
    const int S = LabHalfRange(labScale);
    return S > 0 ? S : kFallbackHalfRange;
}

void DrawChromaDiagram(Program& p, ScaledCanvas* pic) {
    if (!pic) return;
    const ConfigRecord& c = p.m.Config;
    BusyCursor busy;
    const QImage& target = pic->image(); // brought to the picture's size
    // The canvas matches the image size, so the copy covers the whole picture.
    ChromaCanvas canvas(target.width(), target.height());
    if (c.DiagramXY) {
        FillXyGamut(canvas, kXyTintY);
        pic->cls();
        pic->setScale(0, kXyTop, kXyRight, 0);
        showCanvas(pic, canvas);
        drawXyFrame(pic);
    } else {
        const int labScale = c.LabScale;
        FillLabPlane(canvas, kLabTintY, c.Fov2Degree, IlluminantIndex(c.Illuminant), labScale);
        pic->cls();
        const double R = LabPlaneRadius(labScale);
        // This plane-radius scale holds only while the tint is copied; drawLabFrame then sets the
        // picture to plus or minus LabPictureHalfRange.
        if (R > 0) pic->setScale(-R, R, R, -R);
        showCanvas(pic, canvas);
        drawLabFrame(pic, labScale);
        // The standard's marks are drawn only on the a*b* plane, after the axes and rings.
        DrawChromaStandard(p, pic);
    }
    // Leaves the picture drawing solid lines for whoever draws next.
    pic->setDotted(false);
    pic->update();
}

void DrawChromaStandard(Program& p, ScaledCanvas* pic) {
    if (!pic) return;
    const DataModel& m = p.m;
    for (const ChromaMark& mk : ChromaStandardMarks(m.Standard, m.ChromaStandard, m.HueStandard, m.Config.LabScale)) {
        const QColor c = qcolor(mk.color);
        switch (mk.kind) {
        case ChromaMark::Circle: pic->circle(0, 0, mk.radius, c); break;
        case ChromaMark::Line: pic->line(mk.x1, mk.y1, mk.x2, mk.y2, c); break;
        // An arc becomes a polyline with steps of at most 1 degree. A 20-degree sector, for
        // example, gives 20 segments.
        case ChromaMark::Arc: {
            const std::vector<ChromaPoint> pts = ArcPoints(mk, 1.0);
            for (size_t i = 1; i < pts.size(); ++i) pic->line(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, c);
            break;
        }
        }
    }
    pic->update();
}

// Each drawing builds its own canvas, so there is nothing to release here.
void DeleteChromaCanvas(MainWindow&) {}

void ShowSlotChroma(MainWindow& w, int slot) {
    // An invalid slot changes nothing on the panel.
    if (!validSlot(slot)) return;
    const DataModel& m = w.prog.m;
    const ChromaPoint pt = SlotChromaPoint(m, slot);
    // One marker label per slot. It is filled with the slot's line colour and placed at its
    // diagram coordinates on Picture2.
    QLabel* marker = w.Shape7[size_t(slot)];
    ScaledCanvas::fillMarker(marker, colourOf(m.LineColor[size_t(slot)]), tw(70) + 1);
    w.Picture2->placeMarker(marker, pt.x, pt.y);
    marker->show();

    const SlotChromaTexts t = SlotChromaTextsOf(m, slot);
    setText(w, "Label18", t.first);
    setText(w, "Label20", t.second);
    setText(w, "Label43", t.third);
    setText(w, "c_Lab", t.chroma);
    setText(w, "h_Lab", t.hue);
    setText(w, "Rm_lab", t.average);
    setText(w, "Rv_Lab", t.luminous);
    setText(w, "stockct", t.stock);
}

void SetChromaLabels(MainWindow& w) {
    const ChromaLabelTexts t = ChromaLabelTextsOf(w.prog.m.Config);
    // The xy and a*b* mark labels are shown as opposite sets, so exactly one set is visible.
    setVisible(w, {"Label3", "Label5", "Label6"}, t.xy);
    setVisible(w, {"Label32", "Label33", "Label34"}, !t.xy);
    setText(w, "Label17", t.first);
    setText(w, "Label19", t.second);
    setText(w, "Label42", t.third);
    if (!t.xy) {
        setText(w, "Label32", t.labLeft);
        setText(w, "Label33", t.labUnder);
        setText(w, "Label34", t.labRight);
    }
    setFittedText(w, "Label37", t.observer);
    // An empty illuminant text leaves the caption that is already shown.
    if (!t.illuminant.empty()) setFittedText(w, "Label31", t.illuminant);
    w.Picture2->update();
}

} // namespace mira
