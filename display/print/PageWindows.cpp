/*
 * Builds the two printed page windows, portrait and landscape, and composes one from the data
 * model before it is rendered. A PrintPageWindow is an off-screen white widget whose positions all
 * come from one Layout table in twips. The header sits on the window itself, while the graph, the
 * diagram, the axis labels and the ten-slot legend sit in Frame3. PreparePrintPage clears the page
 * and draws the graph, grid, axis captions and chromaticity parts for the current display mode.
 * ComposeSlotPage or ComposeAllSlotsPage then adds the markers for one slot or for every measured
 * slot. PageWindows builds each window on first use, keeps it, and forwards the PrintPages calls
 * to the free functions.
 */
#include "display/print/PageWindows.h"

#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "display/ChromaDiagram.h"
#include "display/ChromaMarks.h"
#include "display/Graph.h"
#include "display/GraphScale.h"
#include "display/QtHelpers.h"
#include "display/TextTables.h"
#include "display/Twips.h"
#include "display/print/QtPrintJob.h"
#include "editions/PrintTexts.h"
#include "instrument/Detector.h"
#include "measure/Judge.h"
#include "measure/Slots.h"

namespace mira {

namespace {

// The pictures draw at the resolution the page image is printed at, so the
// curves and the diagram's tint stay sharp on paper.
constexpr double kPictureResolution = QtPrintJob::kImageDpi / (1440.0 / kTwipsPerPixel);
// These are the sizes of a diagram marker and a legend swatch, both square, in twips.
constexpr int kMarkerTwips = 45;
constexpr int kSwatchTwips = 135;
const QColor kMakerColour(0, 192, 192);

// Rounded to the nearest pixel (tw() cuts).
int px(int twips) { return int(std::lround(twips / double(kTwipsPerPixel))); }

struct Pt {
    int x, y;
};

// Where everything lies on one page window, in twips.
struct Layout {
    const char* name;
    int width, height;
    // Header.
    Pt label1, label2, label5, label4, label6, label7, datelab;
    // Frame3 and what lies in it.
    Pt frame3;
    int frameWidth, frameHeight;
    Pt picture1;
    int graphWidth, graphHeight;
    Pt picture2;
    int diagramSize;
    Pt label3, label23, label16, label15;
    int tickTop;
    Pt label22, label14, label24, label25;
    Pt label8, label9, label10, label11, label12, label13;
    // Legend: slots 1..5 in the left column, 6..10 in the right.
    int rowTop[5];
    // Index 0 of each pair is the left column and 1 the right. minWaveDown and minRefDown drop the
    // two minimum lines below the row's top: 240 twips each on portrait, 360 and 600 on landscape.
    int swatchX[2], nameX[2], minWaveX[2], minRefX[2];
    int minWaveDown, minRefDown;
};

// The initializer follows Layout's field order exactly, so a field added or moved there shifts
// every value after it. The header points are on the window; the rest are in Frame3's coordinates.
constexpr Layout kPortrait{
    "PrintFm", 11775, 6840,
    {120, 120}, {1680, 120}, {4080, 0}, {4200, 240}, {6720, 0}, {7080, 300}, {9600, 0},
    {120, 600}, 11535, 6135,
    {480, 240}, 7455, 5175,
    {8520, 600}, 2535,
    {0, 0}, {120, 240}, {120, 840}, {240, 5280},
    5640,
    {7560, 5760}, {8160, 240}, {9240, 240}, {10320, 240},
    {8160, 600}, {8160, 3120}, {10800, 3120}, {8160, 1800}, {9600, 3120}, {11040, 1800},
    {3600, 4080, 4560, 5040, 5520},
    {8160, 9840}, {8400, 10080}, {8160, 9840}, {8875, 10550},
    240, 240,
};

constexpr Layout kLandscape{
    "PrintFmLs", 14670, 10230,
    {120, 240}, {1680, 240}, {4440, 120}, {4920, 360}, {7800, 120}, {8400, 360}, {11400, 240},
    {120, 840}, 14415, 9255,
    {480, 240}, 9975, 8415,
    {11400, 600}, 2535,
    {120, 0}, {120, 240}, {120, 840}, {240, 8400},
    8880,
    {9960, 9000}, {11040, 240}, {12120, 240}, {13200, 240},
    {11040, 600}, {11040, 3120}, {13680, 3120}, {11040, 1800}, {12480, 3120}, {13920, 1800},
    {3720, 4920, 6000, 7080, 8160},
    {11520, 12840}, {11760, 13080}, {11760, 13080}, {11760, 13080},
    360, 600,
};

// The header's typeface, with what stands in for it where it is missing.
QFont headerFont(double points, bool bold = false) {
    QFont f;
    // The families are tried in order and the first installed one is used. The style hint picks
    // some sans serif when none of them is installed.
    f.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("Noto Sans CJK JP"),
                   QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The window's own font, which every other label uses.
QFont pageFont() {
    QFont f;
    f.setFamilies({QStringLiteral("Noto Sans CJK JP"), QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8.25);
    return f;
}

void setWhite(QWidget* w) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    w->setPalette(pal);
    // Without auto fill the palette's white Window colour is never painted behind the widget.
    w->setAutoFillBackground(true);
}

// A label takes the size of its text, as the page's labels size themselves.
void setCaption(QLabel* l, const QString& text) {
    l->setText(text);
    // adjustSize makes the label as wide as its new text, so a caption is never cut to the size an
    // earlier, shorter one gave.
    l->adjustSize();
}
void setCaption(QLabel* l, const std::string& text) { setCaption(l, QString::fromStdString(text)); }
void setCaption(QLabel* l, const char* text) { setCaption(l, QString::fromUtf8(text)); }

QLabel* makeLabel(QWidget* parent, const QString& name, Pt at) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    // Only the position is set here; the size comes from setCaption once a text is given.
    l->move(px(at.x), px(at.y));
    return l;
}
QLabel* makeLabel(QWidget* parent, const char* name, Pt at) { return makeLabel(parent, QString::fromLatin1(name), at); }

// A slot's marker on the diagram: a small filled circle that is drawn at
// whatever resolution the page is rendered at.
class PageMarker : public QWidget {
public:
    // Mouse events pass through the marker to the diagram beneath it.
    explicit PageMarker(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    void setFill(const QColor& c) {
        fill_ = c;
        update();
    }
    QColor fill() const { return fill_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Antialiasing keeps the small circle round at the high page resolution.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(fill_);
        p.drawEllipse(QRectF(rect()));
    }

private:
    QColor fill_ = Qt::black;
};

// The slots whose curves a page prints.
std::vector<int> printedSlots(const Program& p, bool allData) {
    std::vector<int> printed;
    if (!allData) {
        // GetOption gives the selected slot. An invalid selection prints no curve at all.
        const int s = GetOption(p);
        if (validSlot(s)) printed.push_back(s);
    } else {
        // Slots are numbered 1 to kSlots, and SlotMeasured is indexed by that number.
        for (int s = 1; s <= kSlots; ++s)
            if (p.m.SlotMeasured[s]) printed.push_back(s);
    }
    return printed;
}

} // namespace

PrintPageWindow::PrintPageWindow(Program& p, PageWindow k) : prog(p), kind(k) {
    // Any kind other than PrintFm gets the landscape layout.
    const Layout& L = k == PageWindow::PrintFm ? kPortrait : kLandscape;
    const Edition& ed = p.ed;
    const PrintPageTexts& t = printPageTexts(ed);

    setObjectName(QString::fromLatin1(L.name));
    setAttribute(Qt::WA_DontShowOnScreen);
    setWhite(this);
    setFont(pageFont());
    // px rounds to the nearest pixel, so the window's size can differ by one pixel from what tw
    // would cut it to.
    resize(px(L.width), px(L.height));

    // Header.
    Label1 = makeLabel(this, "Label1", L.label1);
    Label2 = makeLabel(this, "Label2", L.label2);
    Label5 = makeLabel(this, "Label5", L.label5);
    Label4 = makeLabel(this, "Label4", L.label4);
    Label6 = makeLabel(this, "Label6", L.label6);
    Label7 = makeLabel(this, "Label7", L.label7);
    datelab = makeLabel(this, "datelab", L.datelab);
    // Label1 and Label2 take the bold 14.25-point face in the maker colour. The other labels keep
    // the black text that setWhite gave the window.
    for (QLabel* l : {Label1, Label2}) {
        l->setFont(headerFont(14.25, true));
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, kMakerColour);
        l->setPalette(pal);
    }
    for (QLabel* l : {Label5, Label4, Label6}) l->setFont(headerFont(11.25));
    Label7->setFont(headerFont(9.75));
    datelab->setFont(headerFont(12));

    Frame3 = new QFrame(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setFrameShape(QFrame::NoFrame);
    setWhite(Frame3);
    Frame3->setGeometry(px(L.frame3.x), px(L.frame3.y), px(L.frameWidth), px(L.frameHeight));

    Picture1 = new ScaledCanvas(Frame3);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(px(L.picture1.x), px(L.picture1.y), px(L.graphWidth), px(L.graphHeight));
    Picture1->setResolution(kPictureResolution);
    Picture2 = new ScaledCanvas(Frame3);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setGeometry(px(L.picture2.x), px(L.picture2.y), px(L.diagramSize), px(L.diagramSize));
    Picture2->setResolution(kPictureResolution);
    // Shape1 is indexed by slot number and every marker starts hidden. AddSlotToPrintPage colours,
    // places and shows one.
    for (int s = 1; s <= kSlots; ++s) {
        auto* m = new PageMarker(Picture2);
        m->setObjectName(QStringLiteral("Shape1"));
        m->setProperty("index", s);
        m->resize(px(kMarkerTwips), px(kMarkerTwips));
        m->hide();
        Shape1[size_t(s)] = m;
    }

    Label3 = makeLabel(Frame3, "Label3", L.label3);
    Label23 = makeLabel(Frame3, "Label23", L.label23);
    Label16 = makeLabel(Frame3, "Label16", L.label16);
    Label15 = makeLabel(Frame3, "Label15", L.label15);
    for (int i = 0; i < 5; ++i)
        WaveLabel[size_t(i)] = makeLabel(Frame3, QStringLiteral("Label%1").arg(17 + i), Pt{0, L.tickTop});
    Label22 = makeLabel(Frame3, "Label22", L.label22);
    Label14 = makeLabel(Frame3, "Label14", L.label14);
    Label24 = makeLabel(Frame3, "Label24", L.label24);
    Label25 = makeLabel(Frame3, "Label25", L.label25);
    Label8 = makeLabel(Frame3, "Label8", L.label8);
    Label9 = makeLabel(Frame3, "Label9", L.label9);
    Label10 = makeLabel(Frame3, "Label10", L.label10);
    Label11 = makeLabel(Frame3, "Label11", L.label11);
    Label12 = makeLabel(Frame3, "Label12", L.label12);
    Label13 = makeLabel(Frame3, "Label13", L.label13);

    for (int s = 1; s <= kSlots; ++s) {
        // Example: slot 7 gives column 1 and row 1, so it sits at rowTop[1] in the right column.
        // Slot 5 gives column 0, row 4.
        const int column = (s - 1) / 5, y = L.rowTop[(s - 1) % 5];
        auto* swatch = new QFrame(Frame3);
        swatch->setObjectName(QStringLiteral("ImgPrtData"));
        swatch->setProperty("index", s);
        swatch->setGeometry(px(L.swatchX[column]), px(y), px(kSwatchTwips), px(kSwatchTwips));
        swatch->setAutoFillBackground(true);
        ImgPrtData[size_t(s)] = swatch;
        lblPrtData[size_t(s)] = makeLabel(Frame3, "lblPrtData", Pt{L.nameX[column], y});
        lblPrtData[size_t(s)]->setProperty("index", s);
        // lblMinWave and lblMinRef count from 0, so slot s uses index s - 1, while ImgPrtData and
        // lblPrtData use s itself.
        lblMinWave[size_t(s - 1)] = makeLabel(Frame3, "lblMinWave", Pt{L.minWaveX[column], y + L.minWaveDown});
        lblMinWave[size_t(s - 1)]->setProperty("index", s - 1);
        lblMinRef[size_t(s - 1)] = makeLabel(Frame3, "lblMinRef", Pt{L.minRefX[column], y + L.minRefDown});
        lblMinRef[size_t(s - 1)]->setProperty("index", s - 1);
    }

    // The captions a page starts with.
    setCaption(Label1, " KESTREL ");
    // With colour, the portrait name gets one leading space and the landscape name a space on each
    // side. Without colour the name is used as it stands.
    if (ed.hasColour)
        setCaption(Label2, k == PageWindow::PrintFm ? " " + ed.modelName : " " + ed.modelName + " ");
    else
        setCaption(Label2, ed.modelName);
    setCaption(Label15, "０");
    setCaption(Label16, "100");
    setCaption(Label22, "[nm]");
    setCaption(Label23, "[%]");
    for (int s = 1; s <= kSlots; ++s) {
        setCaption(lblPrtData[size_t(s)], "Data" + std::to_string(s));
        setCaption(lblMinWave[size_t(s - 1)], "0[nm]");
        setCaption(lblMinRef[size_t(s - 1)], "0.000[%]");
    }

    // Loading the window.
    setCaption(Label5, t.title);
    setCaption(Label6, t.person);
    setCaption(datelab, t.date);
    setCaption(Label3, t.reflectance);
    setCaption(Label14, t.chromaticity);
    for (int s = 1; s <= kSlots; ++s) {
        QPalette pal = ImgPrtData[size_t(s)]->palette();
        // The swatches are coloured only here, when the window is built.
        pal.setColor(QPalette::Window, colourOf(p.m.LineColor[s]));
        ImgPrtData[size_t(s)]->setPalette(pal);
    }
    // Without colour these captions and the diagram stay hidden, and PreparePrintPage touches them
    // only when hasColour is set.
    if (!ed.hasColour) {
        for (QWidget* w : std::initializer_list<QWidget*>{Label8, Label9, Label10, Label11, Label12, Label13, Label14,
                                                         Label24, Label25, Picture2})
            w->hide();
    }
}

QLabel* PrintPageWindow::label(const QString& name) const {
    // findChild searches all descendants, so labels inside Frame3 are found too. For a name shared
    // by several labels, such as lblPrtData, which one comes back is not fixed.
    return findChild<QLabel*>(name);
}

void DrawPrintGrid(PrintPageWindow& pg, DisplayModeValue gra) {
    const DataModel& m = pg.prog.m;
    const PrintPageTexts& t = printPageTexts(pg.prog.ed);
    ScaledCanvas* pic = pg.Picture1;
    // The picture is cleared here as well, so the grid never lands on curves left from an earlier
    // page.
    pic->cls();
    const GridPlan g = PlanGrid(m, gra);
    DrawGridLines(pic, g);

    // The wavelength labels, each centred on its place; a label of a tick
    // that does not exist stands for 0 nm, far to the left off the page.
    for (size_t i = 0; i < pg.WaveLabel.size(); ++i) {
        setCaption(pg.WaveLabel[i], g.tickLabels[i].text);
        PlaceTickLabel(*pg.WaveLabel[i], g.tickLabels[i], *pic, m.Config);
    }

    if (gra == ModeIndexGraph) {
        setCaption(pg.Label3, t.index);
        setCaption(pg.Label23, "[n]");
        pg.Label23->show();
        setCaption(pg.Label16, g.topLabel);
        setCaption(pg.Label15, g.bottomLabel);
    } else if (IsLightView(gra)) {
        setCaption(pg.Label3, t.light);
        // The light view has no unit, so Label23 is hidden. The other branches show it again,
        // because the same window serves page after page.
        pg.Label23->hide();
        setCaption(pg.Label15, "0");
        // The page labels the detector's full scale, not the plot's top.
        setCaption(pg.Label16, std::to_string(kDetectorFullScale));
    } else {
        setCaption(pg.Label3, t.reflectance);
        setCaption(pg.Label23, "[%]");
        pg.Label23->show();
        setCaption(pg.Label16, g.topLabel);
        setCaption(pg.Label15, g.bottomLabel);
    }
}

void DrawPrintCurves(PrintPageWindow& pg, DisplayModeValue gra, bool allData) {
    Program& p = pg.prog;
    const DataModel& m = p.m;
    for (int s : printedSlots(p, allData)) {
        DrawSlotCurve(pg.Picture1, m, s, gra);
        // The minimum of the whole spectrum, whatever range the graph shows.
        const int w = FindMaxMinIndex(m, m.SlotReflectance[s], m.startWave(), m.endWave(), 0);
        // reflIndex turns the wavelength into an array position. A negative result leaves the
        // printed reflectance at 0 instead of reading outside the array.
        const int i = m.reflIndex(w);
        const double r = i >= 0 ? m.SlotReflectance[s][size_t(i)] : 0;
        setCaption(pg.lblMinWave[size_t(s - 1)], numtext::Short(w) + "[nm]");
        // Index graphs print the minimum converted by GraphIndexValue with [n]. Other views print
        // the reflectance itself with [%], with three decimals either way.
        setCaption(pg.lblMinRef[size_t(s - 1)], gra == ModeIndexGraph
                                                    ? numtext::Fixed3(GraphIndexValue(r)) + "[n]"
                                                    : numtext::Fixed3(r) + "[%]");
    }
    // Names: the selected slot's alone, the others keep what they showed;
    // with every slot, all ten, measured or not.
    if (!allData) {
        const int s = GetOption(p);
        if (validSlot(s)) setCaption(pg.lblPrtData[size_t(s)], m.SlotInfo[s].TestNo);
    } else {
        for (int s = 1; s <= kSlots; ++s) setCaption(pg.lblPrtData[size_t(s)], m.SlotInfo[s].TestNo);
    }
}

void DrawPrintLimitLines(const ConfigRecord& c, const StandardRecord& standard, ScaledCanvas* pic) {
    DrawStandardLines(pic, c, standard);
}

void PreparePrintPage(PrintPageWindow& pg, bool allData) {
    Program& p = pg.prog;
    DataModel& m = p.m;
    ScaledCanvas* graph = pg.Picture1;
    // Every minimum line is reset to "--". Slots not drawn on this page then show no values left
    // from the previous page.
    graph->cls();
    pg.Frame3->show();
    for (QLabel* l : pg.lblMinWave) setCaption(l, "--[nm]");
    for (QLabel* l : pg.lblMinRef) setCaption(l, "--[%]");

    const DisplayModeValue mode = m.DisplayMode;
    if (IsLightView(mode)) {
        // The light view takes its scale straight from the configured wavelength range and
        // kLightPlotTop, and draws the light curve instead of slot curves.
        graph->setScale(m.Config.WaveMin, kLightPlotTop, m.Config.WaveMax, 0);
        DrawPrintGrid(pg, ModeLightGraph);
        DrawLightCurve(graph, m);
    } else {
        // Every other view prints as the reflectance graph; the reciprocal
        // view over the ordinary wavelength axis.
        const DisplayModeValue gra = mode == ModeIndexGraph ? ModeIndexGraph : ModeReflGraph;
        SetScale(p, gra, graph);
        DrawPrintGrid(pg, gra);
        DrawPrintCurves(pg, gra, allData);
        // Limit lines go only on the reflectance graph, never on the index graph.
        if (gra == ModeReflGraph) DrawPrintLimitLines(m.Config, m.Standard, graph);
    }

    if (p.ed.hasColour) {
        const ConfigRecord& c = m.Config;
        const PrintPageTexts& t = printPageTexts(p.ed);
        // This call is given the graph picture, Picture1, not the diagram.
        DrawChromaStandard(p, graph);
        setCaption(pg.Label24, c.Fov2Degree ? t.fov2 : t.fov10);
        // An unknown illuminant leaves Label25 with whatever caption it had before.
        if (IsKnownIlluminant(c.Illuminant))
            setCaption(pg.Label25, t.source[IlluminantIndex(c.Illuminant)]);
        DrawChromaDiagram(p, pg.Picture2);
        // The xy diagram uses Label8 to Label10 with fixed 0 and 0.8. The other kind uses Label11
        // to Label13 with plus or minus half of the Lab range: a half range of 50 gives -50, -50
        // and 50.
        if (c.DiagramXY) {
            setCaption(pg.Label8, "0.8");
            setCaption(pg.Label9, "0");
            setCaption(pg.Label10, "0.8");
            for (QLabel* l : {pg.Label8, pg.Label9, pg.Label10}) l->show();
            for (QLabel* l : {pg.Label11, pg.Label12, pg.Label13}) l->hide();
        } else {
            for (QLabel* l : {pg.Label8, pg.Label9, pg.Label10}) l->hide();
            for (QLabel* l : {pg.Label11, pg.Label12, pg.Label13}) l->show();
            const int half = LabPictureHalfRange(c.LabScale);
            setCaption(pg.Label11, numtext::Short(-half));
            setCaption(pg.Label12, numtext::Short(-half));
            setCaption(pg.Label13, numtext::Short(half));
        }
    }
    // Markers are hidden last, after the diagram is redrawn. Only AddSlotToPrintPage shows them
    // again.
    for (int s = 1; s <= kSlots; ++s) pg.Shape1[size_t(s)]->hide();
}

void AddSlotToPrintPage(int slot, PrintPageWindow& pg) {
    // An invalid slot adds nothing, so a page composed with no valid selection has no marker.
    if (!validSlot(slot)) return;
    const DataModel& m = pg.prog.m;
    // The cast holds because the constructor makes every Shape1 entry as a PageMarker.
    auto* marker = static_cast<PageMarker*>(pg.Shape1[size_t(slot)]);
    marker->setFill(colourOf(m.LineColor[slot]));
    const ChromaPoint at = SlotChromaPoint(m, slot);
    pg.Picture2->placeMarker(marker, at.x, at.y);
    marker->show();
    // The pictures keep what was drawn into them: the page's image holds it.
}

void ComposeSlotPage(int slot, PrintPageWindow& pg) {
    // The page is prepared first because preparing hides every marker and clears the graph.
    // Without it, markers from an earlier page would remain.
    PreparePrintPage(pg, false);
    AddSlotToPrintPage(slot, pg);
}

void ComposeAllSlotsPage(PrintPageWindow& pg) {
    PreparePrintPage(pg, true);
    // Only measured slots get markers, the same slots whose curves printedSlots draws.
    for (int s = 1; s <= kSlots; ++s)
        if (pg.prog.m.SlotMeasured[s]) AddSlotToPrintPage(s, pg);
}

PageWindows::PageWindows(Program& p) : p_(p) {}

PageWindows::~PageWindows() = default;

PrintPageWindow& PageWindows::page(PageWindow w) {
    auto& slot = pages_[w == PageWindow::PrintFm ? 0 : 1];
    // Each window is built on first use and then kept. Every later print reuses it, which is why
    // preparing resets the captions and markers.
    if (!slot) slot = std::make_unique<PrintPageWindow>(p_, w);
    return *slot;
}

void PageWindows::CopyPrintHeader(const std::string& title, const std::string& person, const std::string& date) {
    // Both windows get the header, and any not yet built is built now, so the header is in place
    // whichever orientation prints next.
    for (PageWindow w : {PageWindow::PrintFm, PageWindow::PrintFmLs}) {
        PrintPageWindow& pg = page(w);
        setCaption(pg.Label4, title);
        setCaption(pg.Label7, person);
        setCaption(pg.datelab, date);
    }
}

// The qualified names reach the free functions, not these members of the same name.
void PageWindows::PreparePrintPage(PageWindow w, bool allData) { mira::PreparePrintPage(page(w), allData); }

void PageWindows::ComposeSlotPage(int slot, PageWindow w) { mira::ComposeSlotPage(slot, page(w)); }

void PageWindows::ComposeAllSlotsPage(PageWindow w) { mira::ComposeAllSlotsPage(page(w)); }

// The page window is built here if it does not exist yet.
QWidget& PageWindows::Window(PageWindow w) { return page(w); }

} // namespace mira
