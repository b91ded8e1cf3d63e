/*
 * Switches the main window between its seven views from a single table. For each control and each
 * view, viewRows says whether the control is shown, hidden or left alone and which caption it
 * gets. For each view, kViews gives the Monitor and Measure button states and the drawing
 * function. DivergeFor reads the display mode, ticks its menu item, applies every row in order,
 * sets the buttons and then draws. The rest are the text, light-text and chromaticity draw
 * routines, and WireViews, which makes each view command set the mode and call Diverge.
 */
#include "display/Views.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>
#include <vector>

#include "display/ChromaDiagram.h"
#include "display/ChromaMarks.h"
#include "display/Graph.h"
#include "display/MainWindow.h"
#include "display/QtHelpers.h"
#include "display/ScaledCanvas.h"
#include "display/TextTables.h"
#include "editions/ViewTexts.h"
#include "measure/Slots.h"
#include "textrules/NumberForms.h"

namespace mira {

namespace {

// ---- The state each view leaves the plot area in ----------------------------

enum class Vis : unsigned char { Keep, Show, Hide };
// Keep leaves a caption as it is; Empty clears it.
enum class Txt : unsigned char {
    Keep, Empty, Wavelength, Reflectance, Index, Light, Chromaticity, Percent, N, Nm, PerNm, OneOverWave
};
struct Cell {
    Vis vis = Vis::Keep;
    Txt txt = Txt::Keep;
};
// Shorthands for the table: S shows a control, H hides it, K leaves it, each without touching the
// text.
constexpr Cell S{Vis::Show, Txt::Keep};
constexpr Cell H{Vis::Hide, Txt::Keep};
constexpr Cell K{Vis::Keep, Txt::Keep};
constexpr Cell shown(Txt t) { return {Vis::Show, t}; }
constexpr Cell text(Txt t) { return {Vis::Keep, t}; }

struct Row {
    std::vector<const char*> controls;
    // Indexed by DisplayModeValue, 0 to 6.
    Cell view[7];
};

// Rows in the order Diverge applies them: the three view controls, then the
// labels of the plot area and of the cursor readout. Columns are views 0..6:
// reflectance graph, reflectance text, index graph, light graph, light text,
// chromaticity, reciprocal wavelength.
const std::vector<Row>& viewRows() {
    using T = Txt;
    // Built once, at the first call.
    static const std::vector<Row> rows = {
        {{"Picture1"}, {S, H, S, S, H, H, S}},
        {{"Picture3"}, {H, H, H, H, H, S, H}},
        {{"RefText"}, {H, S, H, H, S, H, H}},
        {{"Label1"},
         {shown(T::Reflectance), shown(T::Reflectance), shown(T::Index), shown(T::Light), shown(T::Light),
          shown(T::Chromaticity), shown(T::Reflectance)}},
        {{"Label29"}, {shown(T::Percent), H, shown(T::N), shown(T::Empty), H, H, shown(T::Percent)}},
        {{"Label11", "Label12", "Label13", "Label14", "Label15", "Label16", "Label21"}, {S, H, S, S, H, H, S}},
        // The light graph labels its own axis in nanometres, also after the reciprocal view.
        {{"Label28"}, {shown(T::Nm), H, shown(T::Nm), shown(T::Nm), H, H, shown(T::PerNm)}},
        {{"Label26", "Label36", "Label38"}, {H, H, H, H, H, H, H}},
        {{"Label7"},
         {shown(T::Reflectance), shown(T::Reflectance), shown(T::Index), shown(T::Light), shown(T::Light), H,
          shown(T::Reflectance)}},
        {{"Label4"}, {shown(T::Percent), shown(T::Percent), shown(T::N), H, H, H, shown(T::Percent)}},
        {{"Label8"}, {S, S, S, S, S, H, S}},
        {{"Label9"},
         {text(T::Wavelength), text(T::Wavelength), text(T::Wavelength), text(T::Wavelength), text(T::Wavelength),
          K, text(T::OneOverWave)}},
        {{"Label27"}, {text(T::Nm), text(T::Nm), text(T::Nm), text(T::Nm), text(T::Nm), K, text(T::PerNm)}},
    };
    return rows;
}

struct ViewAction {
    bool lightButton;    // Monitor enabled (when the controller started), else disabled
    bool measureButtons; // Measure buttons enabled
    void (*draw)(MainWindow&, int selected);
};

// In the modes' order, as kViewMenuItems.
const ViewAction kViews[7] = {
    {false, true, [](MainWindow& w, int s) { DrawReflectanceGraph(w, s); }},
    {false, true, [](MainWindow& w, int s) { Graph_Text(w, s); }},
    {false, true, [](MainWindow& w, int s) { DrawReflectanceGraph(w, s); }},
    {true, false, [](MainWindow& w, int) { raw_picture1(w); }},
    {true, false, [](MainWindow& w, int) { ShowLightText(w); }},
    {false, true, [](MainWindow& w, int) { DrawChromaView(w); }},
    {false, true, [](MainWindow& w, int s) { DrawReciprocalGraph(w, s); }},
};

// apply never asks for Keep, and Empty deliberately yields an empty caption.
QString textOf(const Edition& ed, Txt t) {
    const ViewTexts& v = viewTexts(ed);
    switch (t) {
    case Txt::Keep:
    case Txt::Empty: return {};
    case Txt::Wavelength: return QString::fromUtf8(v.wavelength);
    case Txt::Reflectance: return QString::fromUtf8(v.reflectance);
    case Txt::Index: return QString::fromUtf8(v.index);
    case Txt::Light: return QString::fromUtf8(v.light);
    case Txt::Chromaticity: return QString::fromUtf8(v.chromaticity);
    case Txt::Percent: return QStringLiteral("[%]");
    case Txt::N: return QStringLiteral("[n]");
    case Txt::Nm: return QStringLiteral("[nm]");
    case Txt::PerNm: return QStringLiteral("[1/nm]");
    case Txt::OneOverWave: return QStringLiteral("1/wave");
    }
    return {};
}

// A missing control is skipped, and text goes only to labels; adjustSize lets the label grow or
// shrink to its new caption.
void apply(const Program& p, QWidget* ctl, const Cell& c) {
    if (!ctl) return;
    if (c.txt != Txt::Keep) {
        if (auto* l = qobject_cast<QLabel*>(ctl)) {
            l->setText(textOf(p.ed, c.txt));
            l->adjustSize();
        }
    }
    if (c.vis == Vis::Show) ctl->show();
    if (c.vis == Vis::Hide) ctl->hide();
}

void setLabel(MainWindow& w, const char* name, const QString& s) {
    if (QLabel* l = w.label(QString::fromLatin1(name))) {
        l->setText(s);
        l->adjustSize();
    }
}

// Fills the text box in one piece; the box breaks lines at LF alone.
void fillRefText(MainWindow& w, const std::string& text) {
    QPlainTextEdit* box = w.RefText;
    QString s = QString::fromStdString(text);
    // The tables end every line with CR LF; "380\t...\r\n" becomes "380\t...\n".
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box->setPlainText(s);
}

} // namespace

void DivergeFor(MainWindow& w, int selected) {
    Program& p = w.prog;
    const DisplayModeValue mode = p.m.DisplayMode;
    // A mode outside 0 to 6 leaves the whole window untouched.
    if (mode < ModeReflGraph || mode > ModeReciprocal) return;
    const ViewAction& v = kViews[mode];
    w.CheckViewMenu(QString::fromLatin1(kViewMenuItems[size_t(mode)]));
    for (const Row& r : viewRows()) {
        for (const char* name : r.controls) apply(p, w.findChild<QWidget*>(QString::fromLatin1(name)), r.view[mode]);
    }
    if (mode == ModeChroma) {
        // In the chromaticity view, Label14 is moved to 7000 twips, which is 466 pixels from the
        // left.
        if (QLabel* l = w.label(QStringLiteral("Label14"))) l->move(tw(7000), l->y());
    }
    LevelWith(w.label(QStringLiteral("Label7")), w.label(QStringLiteral("Label8")));
    LevelWith(w.label(QStringLiteral("Label9")), w.label(QStringLiteral("Label10")));
    // Views without the light button disable it; views with it enable it only while
    // ControllerError is 0 and otherwise leave it as it was.
    if (!v.lightButton)
        w.Light_bt->setEnabled(false);
    else if (p.m.ControllerError == 0)
        w.Light_bt->setEnabled(true);
    EnableMeasureButtons(p, v.measureButtons);
    v.draw(w, selected);
}

void Diverge(MainWindow& w) { DivergeFor(w, GetOption(w.prog)); }

void PlaceCursor(MainWindow& w, int wave, DisplayModeValue mode) {
    PlaceCursorForSlot(w, wave, mode, GetOption(w.prog));
}

void Graph_Text(MainWindow& w, int selected) {
    const DataModel& m = w.prog.m;
    BusyCursor busy;
    w.RefText->clear();
    // An invalid slot leaves the box empty and both readout labels unchanged.
    if (!validSlot(selected)) return;
    fillRefText(w, ReflectanceTableText(m, selected));
    w.RefText->repaint();
    // A negative index means the cursor wavelength lies outside the spectrum, and Label8 keeps its
    // old value.
    const int i = m.reflIndex(m.CursorWave);
    if (i >= 0) setLabel(w, "Label8", QString::fromStdString(numtext::Fixed3(m.SlotReflectance[selected][size_t(i)])));
    setLabel(w, "Label10", QString::fromStdString(NumberText(static_cast<long long>(m.CursorWave))));
}

void ShowLightText(MainWindow& w) {
    const DataModel& m = w.prog.m;
    BusyCursor busy;
    w.RefText->clear();
    fillRefText(w, LightTableText(m));
    w.RefText->repaint();
    // The index is counted from the spectrum's start, offset by the shift: start 380, shift 0 and
    // cursor 400 give 20, which must lie below kLightPoints.
    const int i = m.CursorWave - m.startWave() + m.WavelengthShift;
    if (i >= 0 && i < kLightPoints)
        setLabel(w, "Label8", QString::fromStdString(numtext::Fixed3(m.Light.Sample[size_t(i)])));
    setLabel(w, "Label10", QString::fromStdString(NumberText(static_cast<long long>(m.CursorWave))));
}

void DrawChromaView(MainWindow& w) {
    Program& p = w.prog;
    const DataModel& m = p.m;
    const ConfigRecord& c = m.Config;
    ScaledCanvas* pic = w.Picture3;
    DrawChromaDiagram(p, pic);
    if (c.DiagramXY) {
        setLabel(w, "Label11", QStringLiteral("0"));
        setLabel(w, "Label14", QStringLiteral("0.8"));
        setLabel(w, "Label15", QStringLiteral("0.8"));
        // "0" under the diagram's left end, "0.8" left of its 0.8 line (the
        // graphs left them elsewhere; they put them back themselves).
        if (QLabel* l = w.label(QStringLiteral("Label11"))) l->move(pic->x() - l->width() / 2, l->y());
        if (QLabel* l = w.label(QStringLiteral("Label15"))) {
            // Taking the picture's top as 0.9 and its bottom as 0, the 0.8 line lies 1/9 of the
            // height down: 270 pixels give 30.
            const int y08 = pic->y() + int(std::lround(pic->height() * (0.9 - 0.8) / 0.9));
            // The label's right edge stops 45 twips (3 pixels) left of the picture, centred on the
            // 0.8 line.
            l->move(pic->x() - tw(45) - l->width(), y08 - l->height() / 2);
        }
        for (const char* n : {"Label11", "Label14", "Label15"})
            if (QLabel* l = w.label(QString::fromLatin1(n))) l->show();
    } else {
        // An unknown scale has no marks and leaves the captions as they were.
        const int S = LabHalfRange(c.LabScale);
        if (S > 0) {
            const QString neg = QString::number(-S), pos = QString::number(S);
            setLabel(w, "Label26", neg);
            setLabel(w, "Label36", pos);
            setLabel(w, "Label38", neg);
        }
        for (const char* n : {"Label26", "Label36", "Label38"})
            if (QLabel* l = w.label(QString::fromLatin1(n))) l->show();
    }
    // Shape2 is indexed by slot from 1; unmeasured slots hide their marker.
    for (int s = 1; s <= kSlots; ++s) {
        QLabel* mk = w.Shape2[size_t(s)];
        if (!m.SlotMeasured[size_t(s)]) {
            mk->hide();
            continue;
        }
        // tw(80) + 1 = 6 pixels, filled in the slot's line colour.
        ScaledCanvas::fillMarker(mk, colourOf(m.LineColor[size_t(s)]), tw(80) + 1);
        const ChromaPoint at = SlotChromaPoint(m, s);
        pic->placeMarker(mk, at.x, at.y);
        mk->show();
    }
}

void WireViews(MainWindow& w) {
    for (int mode = 0; mode < 7; ++mode) {
        w.onCommand(QString::fromLatin1(kViewMenuItems[size_t(mode)]), [&w, mode] {
            // The mode is stored first because DivergeFor reads it from the model.
            w.prog.m.DisplayMode = DisplayModeValue(mode);
            Diverge(w);
        });
    }
}

} // namespace mira
