#include "display/ThicknessMarks.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "display/MainWindow.h"
#include "display/ScaledCanvas.h"
#include "measure/Slots.h"
#include "settings/TextFile.h"

namespace mira {

namespace {

QColor rgbNumber(long c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// Where the panel's result labels sit when the window was built without them
// (twips inside ThickPanel: left, top, width).
struct LabelPlace {
    const char* name;
    int left, top, width;
    bool rightAligned;
};
constexpr LabelPlace kPanelLabels[] = {
    {"ThicknessLab", 720, 600, 1320, true}, {"DimLab", 2100, 600, 600, false},
    {"Ram1Lab", 120, 960, 540, true},       {"Ram2Lab", 720, 960, 540, true},
    {"NLab", 1320, 960, 420, true},         {"lblN1", 1860, 960, 420, false},
    {"lblN1Data", 2280, 960, 780, true},    {"lblN2", 1860, 1200, 420, false},
    {"lblN2data", 2280, 1200, 780, true},
};

QLabel* panelLabel(Program& p, const char* name) {
    if (!p.win) return nullptr;
    if (auto* l = p.win->findChild<QLabel*>(name)) return l;
    if (!p.win->ThickPanel) return nullptr;
    for (const LabelPlace& place : kPanelLabels) {
        if (std::string_view(place.name) != name) continue;
        auto* l = new QLabel(p.win->ThickPanel);
        l->setObjectName(name);
        l->setGeometry(tw(place.left), tw(place.top), tw(place.width), tw(240));
        l->setAlignment((place.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        l->show();
        return l;
    }
    return nullptr;
}

QCheckBox* autoCheckBox(Program& p) {
    if (!p.win) return nullptr;
    if (auto* c = p.win->findChild<QCheckBox*>("AutoMesThickChk")) return c;
    if (!p.win->ThickPanel) return nullptr;
    auto* c = new QCheckBox("Auto", p.win->ThickPanel);
    c->setObjectName("AutoMesThickChk");
    c->setGeometry(tw(1560), tw(150), tw(1000), tw(330));
    c->show();
    return c;
}

void setText(Program& p, const char* name, const std::string& text) {
    if (QLabel* l = panelLabel(p, name)) l->setText(QString::fromStdString(text));
}

// "###0", "###0.0", "###0.000": no leading zeros beyond one before the point.
std::string formatted(double v, int decimals) { return FixedForm(v, decimals); }

std::string unitText(const Program& p) { return p.m.Config.ThickUnit == 1 ? "[nd]" : "[nm]"; }

void setIndexLabels(Program& p, bool boardKind, const std::string& n1, const std::string& n2) {
    setText(p, "lblN1", boardKind ? "n1\uFF1A" : "");
    setText(p, "lblN2", boardKind ? "n2\uFF1A" : "");
    setText(p, "lblN1Data", boardKind ? n1 : "");
    setText(p, "lblN2data", boardKind ? n2 : "");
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

void DrawThicknessMarks(Program& p) {
    const DataModel& m = p.m;
    const ThicknessMarkRecord& marks = m.ThicknessMarks;
    if (!p.win || !p.win->Picture1 || m.DisplayMode != ModeReflGraph) return;
    if (marks.Slot < 1 || marks.Slot > kSlots || m.Extrema.empty()) return;
    if (m.SlotReflectance[marks.Slot] != marks.Spectrum) return;
    ScaledCanvas& canvas = *p.win->Picture1;
    MarkExtrema(m.Extrema, 0, 1, canvas);
    MarkRangeEnds({marks.StartWave, marks.StartValue}, {marks.EndWave, marks.EndValue}, 10, 3, canvas);
}

void DrawThicknessMarksLater(Program& p) {
    if (!p.win) return;
    QTimer::singleShot(0, p.win, [&p] { DrawThicknessMarks(p); });
}

void ResetThicknessLabels(Program& p) {
    if (!p.win) return;
    const std::string zero = formatted(0, 0);
    setText(p, "Ram1Lab", zero);
    setText(p, "Ram2Lab", zero);
    setText(p, "NLab", zero);
    setText(p, "ThicknessLab", formatted(0, 1));
    setText(p, "DimLab", unitText(p));
    setIndexLabels(p, p.m.Config.FilmDispersion.Kind == KindBoard, zero, zero);
}

void ShowThicknessResult(Program& p, const WaveValue& rangeStart, const WaveValue& rangeEnd, double index1,
                         double index2, int count, double thickness, bool boardKind) {
    if (!p.win) return;
    setText(p, "Ram1Lab", formatted(rangeStart.Wave, 0));
    setText(p, "Ram2Lab", formatted(rangeEnd.Wave, 0));
    setIndexLabels(p, boardKind, formatted(index1, 3), formatted(index2, 3));
    setText(p, "NLab", formatted(count, 0));
    setText(p, "ThicknessLab", formatted(thickness, 1));
    setText(p, "DimLab", unitText(p));
}

void WireThickness(Program& p) {
    if (!p.win) return;
    autoCheckBox(p);
    for (const LabelPlace& place : kPanelLabels) panelLabel(p, place.name);
    if (p.win->ThickBn)
        QObject::connect(p.win->ThickBn, &QPushButton::clicked, p.win,
                         [&p] { EvaluateThickness(p, GetOption(p)); });
}

} // namespace mira
