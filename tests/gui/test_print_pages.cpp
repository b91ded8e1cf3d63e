// The hidden page windows of the printed graph pages: their layout, what
// composing a page draws and shows for each view, the legend's minima, the
// diagram with its markers, and what the graph shares with the screen.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <string>
#include <vector>

#include "display/ChromaMarks.h"
#include "display/GraphScale.h"
#include "display/TextTables.h"
#include "display/print/PageWindows.h"
#include "display/print/PrintReport.h"
#include "measure/Slots.h"
#include "support/ScriptedMsgBox.h"
#include "support/display/Pixels.h"
#include "support/display/RecordingPrintJob.h"

using namespace mira;
using mira::test::countInColumns;
using mira::test::countPixels;
using mira::test::ScriptedMsgBox;

namespace {

// Colours the checks count: the grey of the dotted grid, the grey of limit lines, and black for
// the light curve and the spectral locus.
const QRgb kGrid = qRgb(200, 200, 200);
const QRgb kLimit = qRgb(128, 128, 128);
const QRgb kBlack = qRgb(0, 0, 0);

// Converts twips to pixels at 15 twips a pixel, rounded to nearest; 11775 twips gives 785 px and
// 135 gives 9.
int px(int twips) { return int(std::lround(twips / 15.0)); }

// Fixture holding a program in the reflectance graph view and its hidden page windows. start
// selects the edition, 380 or 440.
struct Pages {
    Program p;
    ScriptedMsgBox box;
    PageWindows pages{p};

    explicit Pages(Language lang = Language::English, int start = 380) : p(editionFor(lang, start)) {
        p.msg.setBackend(&box);
        InitDefaultsModel(p.m);
        SetConfigDefaults(p.m);
        p.m.DisplayMode = ModeReflGraph;
    }
    // A flat curve at `level` with one dip of `depth` at `dipAt`.
    void measure(int s, double level, int dipAt = 0, double depth = 0) {
        // Marks the slot measured and writes kReflPoints readings. Reading i stands for wavelength
        // startWave()+i, so dipAt is in nm: at start 380, dipAt 450 lowers reading 70. The default
        // dipAt 0 matches no reading and leaves a flat curve.
        p.m.SlotMeasured[s] = true;
        for (int i = 0; i < kReflPoints; ++i)
            p.m.SlotReflectance[s][size_t(i)] = p.m.startWave() + i == dipAt ? level - depth : level;
    }
    // Defaults to the portrait page.
    PrintPageWindow& page(PageWindow w = PageWindow::PrintFm) { return pages.page(w); }
};

// Turns a slot's line colour into a QColor, so its pixels can be counted in the page image.
QColor colourOf(const Rgb& c) { return QColor(c.r, c.g, c.b); }

// Horizontal centre of a widget, in its parent's coordinates, as used to compare label positions
// with the picture's x.
int centreX(const QWidget* w) { return w->x() + w->width() / 2; }

std::string text(const QLabel* l) { return l->text().toStdString(); }

} // namespace

// Checks the layout of both page windows against positions given in twips, each converted with px.
TEST(PrintPageWindows, LaidOutInTwips) {
    struct Case {
        PageWindow kind;
        QSize window;
        QRect frame3, picture1, picture2;
        // ImgPrtData and lblPrtData are indexed by slot number from 1, while lblMinWave and
        // lblMinRef start at 0, so slot 10 uses index 9 below.
        QPoint swatch1, name1, minWave1, minRef1; // slot 1
        QPoint swatch10, name10, minWave10, minRef10; // slot 10
        QPoint title, person, date;
        int tickTop;
    };
    const Case cases[] = {
        {PageWindow::PrintFm, {11775, 6840}, {120, 600, 11535, 6135}, {480, 240, 7455, 5175}, {8520, 600, 2535, 2535},
         {8160, 3600}, {8400, 3600}, {8160, 3840}, {8875, 3840},
         {9840, 5520}, {10080, 5520}, {9840, 5760}, {10550, 5760},
         {4200, 240}, {7080, 300}, {9600, 0}, 5640},
        {PageWindow::PrintFmLs, {14670, 10230}, {120, 840, 14415, 9255}, {480, 240, 9975, 8415},
         {11400, 600, 2535, 2535},
         {11520, 3720}, {11760, 3720}, {11760, 4080}, {11760, 4320},
         {12840, 8160}, {13080, 8160}, {13080, 8520}, {13080, 8760},
         {4920, 360}, {8400, 360}, {11400, 240}, 8880},
    };
    Pages f;
    // Each coordinate is converted on its own, so a rect's width is rounded separately and not
    // taken as right minus left.
    auto at = [](QPoint tw) { return QPoint(px(tw.x()), px(tw.y())); };
    auto rect = [](QRect tw) { return QRect(px(tw.x()), px(tw.y()), px(tw.width()), px(tw.height())); };
    for (const Case& c : cases) {
        const PrintPageWindow& pg = f.page(c.kind);
        const std::string name = pg.objectName().toStdString();
        EXPECT_EQ(pg.size(), QSize(px(c.window.width()), px(c.window.height()))) << name;
        EXPECT_EQ(pg.Frame3->geometry(), rect(c.frame3)) << name;
        EXPECT_EQ(pg.Picture1->geometry(), rect(c.picture1)) << name;
        EXPECT_EQ(pg.Picture2->geometry(), rect(c.picture2)) << name;
        EXPECT_EQ(pg.ImgPrtData[1]->pos(), at(c.swatch1)) << name;
        EXPECT_EQ(pg.ImgPrtData[1]->size(), QSize(px(135), px(135))) << name;
        EXPECT_EQ(pg.lblPrtData[1]->pos(), at(c.name1)) << name;
        EXPECT_EQ(pg.lblMinWave[0]->pos(), at(c.minWave1)) << name;
        EXPECT_EQ(pg.lblMinRef[0]->pos(), at(c.minRef1)) << name;
        EXPECT_EQ(pg.ImgPrtData[10]->pos(), at(c.swatch10)) << name;
        EXPECT_EQ(pg.lblPrtData[10]->pos(), at(c.name10)) << name;
        EXPECT_EQ(pg.lblMinWave[9]->pos(), at(c.minWave10)) << name;
        EXPECT_EQ(pg.lblMinRef[9]->pos(), at(c.minRef10)) << name;
        EXPECT_EQ(pg.Label4->pos(), at(c.title)) << name;
        EXPECT_EQ(pg.Label7->pos(), at(c.person)) << name;
        EXPECT_EQ(pg.datelab->pos(), at(c.date)) << name;
        // Every wavelength label sits on the same tick row.
        for (const QLabel* l : pg.WaveLabel) EXPECT_EQ(l->y(), px(c.tickTop)) << name;
        EXPECT_EQ(pg.Shape1[1]->size(), QSize(px(45), px(45))) << name;
        // The pictures draw at the resolution the page image is printed at.
        EXPECT_GT(pg.Picture1->image().width(), 3 * pg.Picture1->width()) << name;
        EXPECT_GT(pg.Picture2->image().height(), 3 * pg.Picture2->height()) << name;
    }
}

// Captions per edition and language, plus default label texts; the 440 edition hides the diagram
// and its labels.
TEST(PrintPageWindows, LoadedWithTheEditionsCaptions) {
    struct Case {
        Language lang;
        int start;
        std::vector<const char*> captions; // Label5, Label6, datelab, Label3, Label14
        const char* modelPortrait;
        const char* modelLandscape;
        bool diagram;
    };
    const Case cases[] = {
        {Language::English, 380, {"Title", "Person", "Date", "Reflectance", "Chromaticity"}, " MIRA-LX", " MIRA-LX ",
         true},
        {Language::Japanese, 380, {"ﾀｲﾄﾙ", "測定者", "日付", "反射率", "色度図"}, " MIRA-LX", " MIRA-LX ", true},
        {Language::English, 440, {"Title", "Person", "Date", "Reflectance", "Chromaticity"}, "MIRA-LX-440",
         "MIRA-LX-440", false},
    };
    for (const Case& c : cases) {
        Pages f(c.lang, c.start);
        // A distinct colour for slot 4 shows that the slot's swatch takes its background from
        // LineColor.
        f.p.m.LineColor[4] = {1, 2, 3};
        for (PageWindow kind : {PageWindow::PrintFm, PageWindow::PrintFmLs}) {
            const PrintPageWindow& pg = f.page(kind);
            const std::string name = pg.objectName().toStdString() + " " + std::to_string(c.start);
            std::vector<std::string> got;
            for (const QLabel* l : {pg.Label5, pg.Label6, pg.datelab, pg.Label3, pg.Label14}) got.push_back(text(l));
            EXPECT_EQ(got, std::vector<std::string>(c.captions.begin(), c.captions.end())) << name;
            EXPECT_EQ(text(pg.Label1), " KESTREL ");
            // In the 380 edition the portrait and landscape model captions differ only in padding.
            EXPECT_EQ(text(pg.Label2), kind == PageWindow::PrintFm ? c.modelPortrait : c.modelLandscape) << name;
            EXPECT_EQ(pg.Label2->palette().color(QPalette::WindowText), QColor(0, 192, 192));
            EXPECT_TRUE(pg.Label1->font().bold());
            EXPECT_EQ(pg.ImgPrtData[4]->palette().color(QPalette::Window), QColor(1, 2, 3)) << name;
            EXPECT_EQ(text(pg.lblPrtData[10]), "Data10");
            // Before any page is composed, the minimum labels show zero values.
            EXPECT_EQ(text(pg.lblMinWave[0]), "0[nm]");
            EXPECT_EQ(text(pg.lblMinRef[9]), "0.000[%]");
            EXPECT_EQ(text(pg.Label15), "０");
            EXPECT_EQ(text(pg.Label16), "100");
            EXPECT_EQ(text(pg.Label22), "[nm]");
            // The diagram's widgets are hidden exactly when the edition has no diagram.
            for (const QWidget* w : std::initializer_list<const QWidget*>{
                     pg.Picture2, pg.Label8, pg.Label9, pg.Label10, pg.Label11, pg.Label12, pg.Label13, pg.Label14,
                     pg.Label24, pg.Label25})
                EXPECT_EQ(w->isHidden(), !c.diagram) << name << " " << w->objectName().toStdString();
        }
    }
}

// CopyPrintHeader writes the same title, person and date into both page windows; Window(kind)
// returns the same object as page(kind).
TEST(PrintPageWindows, HeaderIsCopiedIntoBothPages) {
    Pages f;
    f.pages.CopyPrintHeader("Lens coating", "Sato", "2024/05/01");
    for (PageWindow kind : {PageWindow::PrintFm, PageWindow::PrintFmLs}) {
        EXPECT_EQ(text(f.page(kind).Label4), "Lens coating");
        EXPECT_EQ(text(f.page(kind).Label7), "Sato");
        EXPECT_EQ(text(f.page(kind).datelab), "2024/05/01");
        EXPECT_EQ(&f.pages.Window(kind), &f.page(kind));
    }
}

// Ticks fall on multiples of the pitch within the range. Each wavelength label shows one of them
// or, when there is only one tick, the range's ends; labels not needed are moved off the page.
TEST(PrintPageGrid, GridLinesAndWavelengthLabels) {
    struct Case {
        const char* name;
        double waveMin, waveMax, pitch;
        std::vector<int> gridAt;            // wavelengths with a vertical grid line
        std::vector<const char*> labels;    // Label17..Label21, "" for one off the page
        std::vector<double> centres;        // where each shown label is centred (nm)
    };
    // 380..780 by 100 has four multiples, so the fifth label is unused. 500..560 by 10 has seven
    // grid lines but only five labels. In 380..780 by 300 only 600 is a multiple, so the ends 380
    // and 780 fill two more labels.
    const Case cases[] = {
        {"380..780 by 100", 380, 780, 100, {400, 500, 600, 700}, {"400", "500", "600", "700", ""},
         {400, 500, 600, 700}},
        {"500..560 by 10", 500, 560, 10, {500, 510, 520, 530, 540, 550, 560}, {"500", "510", "520", "530", "540"},
         {500, 510, 520, 530, 540}},
        // One tick only: the range's ends stand at the graph's edges.
        {"380..780 by 300", 380, 780, 300, {600}, {"600", "380", "780", "", ""}, {600, 380, 780}},
    };
    for (const Case& c : cases) {
        Pages f;
        // Slot 1 is measured flat at 5 % and selected, so the page has a curve and an automatic
        // axis.
        f.measure(1, 5);
        SelectSlot(f.p, 1);
        f.p.m.Config.WaveMin = c.waveMin;
        f.p.m.Config.WaveMax = c.waveMax;
        f.p.m.Config.WavePitch = c.pitch;
        PrintPageWindow& pg = f.page();
        ComposeSlotPage(1, pg);
        ScaledCanvas* pic = pg.Picture1;
        // A dotted line shows grey in its column, between the horizontal
        // lines of 8 and 10 % (the axis reaches 10 % for a curve at 5 %).
        const int top = int(pic->toPixel(0, 9.8).y()), bottom = int(pic->toPixel(0, 8.2).y());
        // Every whole nanometre in the range is checked, so a line at the wrong wavelength fails
        // just as a missing one does.
        for (int w = int(c.waveMin); w <= int(c.waveMax); ++w) {
            const bool want = std::find(c.gridAt.begin(), c.gridAt.end(), w) != c.gridAt.end();
            // (The line at the right edge shows its left half.)
            const int x = std::min(int(std::lround(pic->toPixel(w, 0).x())), pic->image().width() - 1);
            const int inColumn = countPixels(pic->image(), kGrid, QRect(QPoint(x, top), QPoint(x, bottom)));
            // A column counts as a grid line only with more than five grey pixels.
            EXPECT_EQ(inColumn > 5, want) << c.name << " at " << w;
        }
        // pxPerNm is in widget pixels, the same units as the labels and pic->x(). For 380..780 the
        // portrait picture is px(7455) = 497 wide, so about 1.24 px/nm: the 400 label is centred
        // near 32 + 24.9.
        const double pxPerNm = pic->width() / (c.waveMax - c.waveMin);
        size_t shown = 0;
        for (size_t i = 0; i < 5; ++i) {
            const QLabel* l = pg.WaveLabel[i];
            // An empty entry means the label stands off the page: its right edge lies left of
            // zero.
            if (std::string(c.labels[i]).empty()) {
                EXPECT_LT(l->x() + l->width(), 0) << c.name << " label " << i << " stands off the page";
                continue;
            }
            EXPECT_EQ(text(l), c.labels[i]) << c.name;
            // shown counts only the labels on the page, because centres lists only those.
            const double want = pic->x() + (c.centres[shown++] - c.waveMin) * pxPerNm;
            EXPECT_NEAR(centreX(l), want, 1.0) << c.name << " label " << i;
        }
    }
}

// The value axis's title, unit and end labels follow the view. Recomposing on the same page must
// set each of them again.
TEST(PrintPageGrid, ValueAxisFollowsTheView) {
    Pages f;
    f.measure(2, 30);
    SelectSlot(f.p, 2);
    // A fixed reflectance scale of 10..40 % with an automatic interval.
    f.p.m.Config.ReflAutoScale = false;
    f.p.m.Config.ReflMax = 40;
    f.p.m.Config.ReflMin = 10;
    f.p.m.Config.ReflAutoInterval = true;
    PrintPageWindow& pg = f.page();

    // The light view titles the axis Light, hides the unit and labels 0..4095, while the picture's
    // scale reaches 4488, above the top label.
    f.p.m.DisplayMode = ModeLightGraph;
    PreparePrintPage(pg, false);
    EXPECT_EQ(text(pg.Label3), "Light");
    EXPECT_TRUE(pg.Label23->isHidden());
    EXPECT_EQ(text(pg.Label16), "4095");
    EXPECT_EQ(text(pg.Label15), "0");
    EXPECT_EQ(pg.Picture1->scaleTop(), 4488);
    EXPECT_EQ(pg.Picture1->scaleBottom(), 0);

    // A reflectance page after the light page: its own title and unit again.
    f.p.m.DisplayMode = ModeReflText;
    PreparePrintPage(pg, false);
    EXPECT_EQ(text(pg.Label3), "Reflectance");
    EXPECT_FALSE(pg.Label23->isHidden());
    EXPECT_EQ(text(pg.Label23), "[%]");
    EXPECT_EQ(text(pg.Label16), "40");
    EXPECT_EQ(text(pg.Label15), "10");
    // The automatic interval is (40 - 10) / 5 = 6, and composing writes it back into the
    // configuration.
    EXPECT_EQ(f.p.m.Config.ReflInterval, 6) << "the interval of five steps is stored";
    EXPECT_EQ(pg.Picture1->scaleTop(), 43);

    // The index view takes its ends from IndexAxisFor(10, 40), formatted by numtext::Short.
    f.p.m.DisplayMode = ModeIndexGraph;
    PreparePrintPage(pg, false);
    const IndexAxis axis = IndexAxisFor(10, 40);
    EXPECT_EQ(text(pg.Label3), "Index");
    EXPECT_EQ(text(pg.Label23), "[n]");
    EXPECT_EQ(text(pg.Label16), numtext::Short(axis.top));
    EXPECT_EQ(text(pg.Label15), numtext::Short(axis.bottom));
}

// The page graph is scaled as the screen graph: the automatic axis picks the
// same preset and stores it.
TEST(PrintPageGrid, AutomaticAxisAsOnTheScreen) {
    // For each view, a copy of the model goes through the screen's path to give the expected
    // scale, while the page composes on the real model. The reflectance-based views use
    // ModeReflGraph as the graph kind; the index view uses its own.
    for (DisplayModeValue mode : {ModeReflGraph, ModeChroma, ModeReciprocal, ModeIndexGraph}) {
        Pages f;
        f.measure(1, 7.5);
        SelectSlot(f.p, 1);
        f.p.m.DisplayMode = mode;
        f.p.m.Config.ReflAutoScale = true;
        // The copy is taken before composing, so the screen's result comes from the same model
        // state the page starts from.
        DataModel screen = f.p.m;
        const DisplayModeValue gra = mode == ModeIndexGraph ? ModeIndexGraph : ModeReflGraph;
        StoreAutomaticAxis(screen, gra);
        const PlotScale want = ComputeScale(screen, gra);
        PrintPageWindow& pg = f.page(PageWindow::PrintFmLs);
        ComposeSlotPage(1, pg);
        EXPECT_EQ(f.p.m.Config.ReflMax, screen.Config.ReflMax) << mode;
        if (mode != ModeIndexGraph) {
            // A curve at 7.5 % gives a preset top of 10 in the reflectance-based views.
            EXPECT_EQ(f.p.m.Config.ReflMax, 10) << mode;
        }
        EXPECT_EQ(pg.Picture1->scaleTop(), want.top) << mode;
        // The wavelength runs from 380 to 780 in every view, the reciprocal one included.
        EXPECT_EQ(pg.Picture1->scaleLeft(), 380) << mode << ": the reciprocal view prints over the wavelength";
        EXPECT_EQ(pg.Picture1->scaleRight(), 780) << mode;
    }
}

// Slots 2, 5 and 9 have dips: 6 - 2.5 = 3.500 % at 450 nm, 8 - 1 = 7.000 % at 620 nm, and a dip at
// 399 nm. Unmeasured slot 1 shows "--".
TEST(PrintPageCurves, SelectedOrAllSlotsAndTheirMinima) {
    Pages f;
    f.measure(2, 6, 450, 2.5);
    f.measure(5, 8, 620, 1);
    f.measure(9, 9, 399, 3);
    for (int s = 1; s <= kSlots; ++s) f.p.m.SlotInfo[s].TestNo = "T" + std::to_string(s);
    SelectSlot(f.p, 5);
    PrintPageWindow& pg = f.page();
    // A curve counts as drawn when more than 100 pixels carry its slot's line colour.
    auto hasCurve = [&](int s) { return countPixels(pg.Picture1->image(), colourOf(f.p.m.LineColor[s]).rgb()) > 100; };

    ComposeAllSlotsPage(pg);
    for (int s = 1; s <= kSlots; ++s) EXPECT_EQ(hasCurve(s), s == 2 || s == 5 || s == 9) << s;
    for (int s = 1; s <= kSlots; ++s) EXPECT_EQ(text(pg.lblPrtData[s]), "T" + std::to_string(s));
    // Minimum labels are indexed slot - 1, so index 1 is slot 2.
    EXPECT_EQ(text(pg.lblMinWave[1]), "450[nm]");
    EXPECT_EQ(text(pg.lblMinRef[1]), "3.500[%]");
    EXPECT_EQ(text(pg.lblMinWave[4]), "620[nm]");
    EXPECT_EQ(text(pg.lblMinRef[4]), "7.000[%]");
    EXPECT_EQ(text(pg.lblMinWave[8]), "399[nm]");
    EXPECT_EQ(text(pg.lblMinRef[0]), "--[%]");

    // "Selected data" afterwards on the same page: the names stay, only the
    // selected slot has a curve and a minimum.
    for (int s = 1; s <= kSlots; ++s) f.p.m.SlotInfo[s].TestNo = "U" + std::to_string(s);
    // Composing slot 5 renames only slot 5's label. Every other slot keeps its T name and has its
    // minimum reset to "--".
    ComposeSlotPage(5, pg);
    for (int s = 1; s <= kSlots; ++s) {
        EXPECT_EQ(hasCurve(s), s == 5) << s;
        EXPECT_EQ(text(pg.lblPrtData[s]), (s == 5 ? "U" : "T") + std::to_string(s)) << s;
        if (s == 5) continue;
        EXPECT_EQ(text(pg.lblMinWave[size_t(s - 1)]), "--[nm]") << s;
        EXPECT_EQ(text(pg.lblMinRef[size_t(s - 1)]), "--[%]") << s;
    }
    EXPECT_EQ(text(pg.lblMinWave[4]), "620[nm]");
}

// The minimum is found over all readings, not just the displayed range, in both editions and in
// the index view.
TEST(PrintPageCurves, TheMinimumIsSoughtOverTheWholeSpectrum) {
    struct Case {
        int start;
        DisplayModeValue mode;
        int dipAt;
        const char* wave;
        std::string value;
    };
    const Case cases[] = {
        {380, ModeReflGraph, 420, "420[nm]", "4.250[%]"},
        {380, ModeIndexGraph, 420, "420[nm]", numtext::Fixed3(GraphIndexValue(4.25)) + "[n]"},
        {440, ModeReflGraph, 830, "830[nm]", "4.250[%]"},
    };
    for (const Case& c : cases) {
        Pages f(Language::English, c.start);
        f.p.m.Config.WaveMin = c.start + 200; // the dip lies outside the displayed range
        f.p.m.Config.WaveMax = c.start + 300;
        // In the 440 edition the range is set to 500..600, which leaves the dip at 830 nm outside
        // it.
        if (c.start == 440) {
            f.p.m.Config.WaveMin = 500;
            f.p.m.Config.WaveMax = 600;
        }
        // A dip of 0.75 on a level of 5 gives 4.250 %. The index view shows GraphIndexValue of
        // that reflectance to three decimals with [n].
        f.measure(3, 5, c.dipAt, 0.75);
        SelectSlot(f.p, 3);
        f.p.m.DisplayMode = c.mode;
        PrintPageWindow& pg = f.page();
        ComposeSlotPage(3, pg);
        EXPECT_EQ(text(pg.lblMinWave[2]), c.wave) << c.start << " " << c.mode;
        EXPECT_EQ(text(pg.lblMinRef[2]), c.value) << c.start << " " << c.mode;
    }
}

// Standard limits are drawn on every view except the index view. The columns checked lie between
// the standard wavelengths 450 and 550, at the band edges 600 and 700, and inside the band, where
// none is drawn.
TEST(PrintPageCurves, LimitLinesOnTheReflectancePageOnly) {
    Pages f;
    f.measure(1, 50);
    SelectSlot(f.p, 1);
    StandardRecord& st = f.p.m.Standard;
    st.RefUse = true;
    st.Wave[1] = 450;
    st.Wave[2] = 550;
    st.Cond[1] = {true, 3, 1};
    st.Cond[2] = {true, 4, 2};
    st.Wavelength = {true, 600, 700};
    PrintPageWindow& pg = f.page();
    // The same page is recomposed for each view with the index view last, so composing must also
    // clear the limit lines of earlier passes.
    for (DisplayModeValue mode : {ModeReflGraph, ModeReflText, ModeChroma, ModeIndexGraph}) {
        f.p.m.DisplayMode = mode;
        ComposeSlotPage(1, pg);
        const bool want = mode != ModeIndexGraph;
        // The columns are given in wavelengths on the picture's scale.
        EXPECT_EQ(countInColumns(pg.Picture1, kLimit, 460, 540) > 0, want) << mode;
        EXPECT_EQ(countInColumns(pg.Picture1, kLimit, 599, 601) > 0, want) << mode;
        EXPECT_EQ(countInColumns(pg.Picture1, kLimit, 699, 701) > 0, want) << mode;
        EXPECT_EQ(countInColumns(pg.Picture1, kLimit, 620, 680), 0) << mode;
    }
}

TEST(PrintPageDiagram, LabelsAndMarkersOfTheDiagram) {
    Pages f;
    f.measure(2, 5);
    f.measure(7, 5);
    f.p.m.SlotColor[2].x = 0.3;
    f.p.m.SlotColor[2].y = 0.6;
    f.p.m.SlotColor[7].x = 0.5;
    f.p.m.SlotColor[7].y = 0.2;
    f.p.m.SlotColor[7].AStar = 12;
    f.p.m.SlotColor[7].BStar = -6;
    SelectSlot(f.p, 7);
    ConfigRecord& c = f.p.m.Config;
    PrintPageWindow& pg = f.page(PageWindow::PrintFmLs);

    // xy diagram, 10° observer, D65: the labels read FOV:10 and SRC:D65, the xy marks show and the
    // a*b* marks hide, and only the measured slots 2 and 7 have markers.
    c.DiagramXY = true;
    c.Fov2Degree = false;
    c.Illuminant = IlluminantD65;
    ComposeAllSlotsPage(pg);
    EXPECT_EQ(text(pg.Label24), "FOV:10");
    EXPECT_EQ(text(pg.Label25), "SRC:D65");
    EXPECT_EQ(text(pg.Label8) + "|" + text(pg.Label9) + "|" + text(pg.Label10), "0.8|0|0.8");
    for (const QLabel* l : {pg.Label8, pg.Label9, pg.Label10}) EXPECT_FALSE(l->isHidden());
    for (const QLabel* l : {pg.Label11, pg.Label12, pg.Label13}) EXPECT_TRUE(l->isHidden());
    // Shape1 is indexed by slot number.
    for (int s = 1; s <= kSlots; ++s) EXPECT_EQ(pg.Shape1[size_t(s)]->isHidden(), s != 2 && s != 7) << s;
    // Each marker is centred on its slot's point.
    for (int s : {2, 7}) {
        const ChromaPoint pt = SlotChromaPoint(f.p.m, s);
        // toPixel gives image pixels; dividing by the resolution gives the widget pixels in which
        // markers are placed.
        const QPointF want = pg.Picture2->toPixel(pt.x, pt.y) / pg.Picture2->resolution();
        const QRect m = pg.Shape1[size_t(s)]->geometry();
        EXPECT_NEAR(m.x() + m.width() / 2.0, want.x(), 1.0) << s;
        EXPECT_NEAR(m.y() + m.height() / 2.0, want.y(), 1.0) << s;
    }
    // The spectral locus is drawn in the diagram.
    EXPECT_GT(countPixels(pg.Picture2->image(), kBlack), 500);

    // The a*b* plane: its half range on the marks; an illuminant without a
    // name leaves the light source as it was.
    struct Lab {
        LabScaleValue scale;
        const char* lower;
        const char* upper;
    };
    // For each a*b* scale, composing slot 7 shows only that slot's marker, at a* 12 and b* -6.
    for (const Lab& lab : {Lab{LabScale10, "-10", "10"}, Lab{LabScale20, "-20", "20"}, Lab{LabScale40, "-40", "40"}}) {
        c.DiagramXY = false;
        c.LabScale = lab.scale;
        c.Fov2Degree = true;
        ComposeSlotPage(7, pg);
        EXPECT_EQ(text(pg.Label11), lab.lower);
        EXPECT_EQ(text(pg.Label12), lab.lower);
        EXPECT_EQ(text(pg.Label13), lab.upper);
        EXPECT_EQ(text(pg.Label24), "FOV:2");
        for (const QLabel* l : {pg.Label8, pg.Label9, pg.Label10}) EXPECT_TRUE(l->isHidden());
        for (const QLabel* l : {pg.Label11, pg.Label12, pg.Label13}) EXPECT_FALSE(l->isHidden());
        for (int s = 1; s <= kSlots; ++s) EXPECT_EQ(pg.Shape1[size_t(s)]->isHidden(), s != 7) << s;
        const QPointF want = pg.Picture2->toPixel(12, -6) / pg.Picture2->resolution();
        EXPECT_NEAR(pg.Shape1[7]->geometry().center().x(), want.x(), 1.0) << lab.scale;
        // The plane's left end is minus the upper mark; LabScale20 gives -20.
        EXPECT_EQ(pg.Picture2->scaleLeft(), -std::stod(lab.upper));
    }
    c.DiagramXY = true;
    c.Illuminant = IlluminantValue(7);
    // Label25 still reads SRC:D65 from the earlier pass, so composing does not clear it for this
    // value.
    ComposeSlotPage(7, pg);
    EXPECT_EQ(text(pg.Label25), "SRC:D65");
}

// Japanese observer and light source labels, and the Japanese index title after a switch to the
// index view.
TEST(PrintPageDiagram, JapaneseObserverAndLightSource) {
    Pages f(Language::Japanese);
    f.measure(1, 5);
    SelectSlot(f.p, 1);
    f.p.m.Config.Illuminant = IlluminantC;
    PrintPageWindow& pg = f.page();
    ComposeSlotPage(1, pg);
    EXPECT_EQ(text(pg.Label24), "視野:2");
    EXPECT_EQ(text(pg.Label25), "光源:C");
    f.p.m.DisplayMode = ModeIndexGraph;
    PreparePrintPage(pg, false);
    EXPECT_EQ(text(pg.Label3), "屈折率");
}

// The 440-840 nm edition has no colour: the page draws no diagram and sets
// no observer or light source.
TEST(PrintPageDiagram, NoDiagramWithoutColour) {
    // The 440 edition leaves both labels empty, draws nothing black in the diagram, hides it, and
    // starts the graph at 440.
    Pages f(Language::English, 440);
    f.measure(1, 5);
    SelectSlot(f.p, 1);
    PrintPageWindow& pg = f.page();
    ComposeSlotPage(1, pg);
    EXPECT_EQ(text(pg.Label24), "");
    EXPECT_EQ(text(pg.Label25), "");
    EXPECT_EQ(countPixels(pg.Picture2->image(), kBlack), 0);
    EXPECT_TRUE(pg.Picture2->isHidden());
    EXPECT_EQ(pg.Picture1->scaleLeft(), 440);
}

// An a*b* plane for an illuminant it has no white point for cannot be drawn:
// the print ends with the printer error and cancels what it began.
TEST(PrintPageDiagram, AnUndrawablePlaneEndsThePrintAsAPrinterError) {
    Pages f;
    f.measure(1, 5);
    SelectSlot(f.p, 1);
    f.p.m.Config.DiagramXY = false;
    f.p.m.Config.Illuminant = IlluminantValue(9);
    std::vector<std::string> log;
    test::RecordingPrintJob job(log);
    // A graph-only print of the selected slot, with allData and the 10 nm step off, through a job
    // that logs each step it is asked to take.
    const PrintOutcome o = PrintSelection(f.p, {"T", "P", "D", false, PrintWhat::Graph, false}, job, f.pages);
    // The failure ends as a printer failure. The last logged step cancels the document, and no
    // logged step begins with "form".
    EXPECT_EQ(o, PrintOutcome::PrinterFailed);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "kill doc");
    for (const std::string& e : log) EXPECT_NE(e.rfind("form", 0), 0u) << e;
}

// The light page draws the sample light in black and no slot curve, even with slot 1 selected;
// every minimum label shows "--".
TEST(PrintPageLight, TheLightPageDrawsTheSampleLightAndNoSlot) {
    Pages f;
    f.measure(1, 5);
    SelectSlot(f.p, 1);
    f.p.m.DisplayMode = ModeLightText;
    // Every sample is 2000, giving a flat black curve.
    for (int i = 0; i < kLightPoints; ++i) f.p.m.Light.Sample[size_t(i)] = 2000;
    PrintPageWindow& pg = f.page();
    PreparePrintPage(pg, true);
    ScaledCanvas* pic = pg.Picture1;
    EXPECT_GT(countInColumns(pic, kBlack, 400, 760), 500);
    EXPECT_EQ(countPixels(pic->image(), colourOf(f.p.m.LineColor[1]).rgb()), 0);
    for (QLabel* l : pg.lblMinWave) EXPECT_EQ(text(l), "--[nm]");

    // Readings past the light spectrum's end are left out.
    f.p.m.Config.WaveMin = 700;
    f.p.m.Config.WaveMax = 780;
    f.p.m.WavelengthShift = 20; // 780 nm reads 800 nm; the spectrum ends at 788 nm
    PreparePrintPage(pg, true);
    EXPECT_GT(countInColumns(pic, kBlack, 701, 767), 100);
    // With a shift of 20, 768 nm reads 788 nm, the last reading, so the curve runs to 768 and the
    // columns from 769.5 stay empty.
    EXPECT_EQ(countInColumns(pic, kBlack, 769.5, 780), 0);

    // A shift from an edited calibration file, at either end of the spectrum.
    f.p.m.Config.WaveMin = 380;
    f.p.m.WavelengthShift = 12; // 777 nm reads past 788 nm
    PreparePrintPage(pg, true);
    EXPECT_GT(countInColumns(pic, kBlack, 700, 775), 100);
    // 776 nm reads the last reading at 788 nm, so the curve ends at 776 and the columns from 777.5
    // stay empty.
    EXPECT_EQ(countInColumns(pic, kBlack, 777.5, 780), 0);
    f.p.m.WavelengthShift = -3; // 380..382 nm read in front of 380 nm
    PreparePrintPage(pg, true);
    // With a shift of -3, 383 nm reads 380 nm; nothing is drawn up to 381.5, and the curve is
    // looked for from 385.
    EXPECT_EQ(countInColumns(pic, kBlack, 380, 381.5), 0);
    EXPECT_GT(countInColumns(pic, kBlack, 385, 460), 100);
}

// A picture that draws at a printer's resolution: more pixels, lines as wide
// against the widget as on the screen, markers where the screen puts them.
TEST(PageCanvas, DrawsAtThePrintedResolution) {
    // A 100×50 widget at resolution 3 holds a 300×150 image.
    ScaledCanvas c;
    c.resize(100, 50);
    c.setResolution(3);
    c.cls();
    c.setScale(0, 10, 100, 0);
    EXPECT_EQ(c.image().size(), QSize(300, 150));
    c.line(0, 5, 100, 5, Qt::black);
    int rows = 0;
    // x 50 on the 0..100 scale is image column 150; y 5 on 10..0 is the middle. The line covers 3
    // image rows there.
    for (int y = 0; y < 150; ++y) rows += c.image().pixel(150, y) == kBlack;
    EXPECT_EQ(rows, 3) << "one widget pixel wide";
    QWidget* m = c.marker("Dot");
    ScaledCanvas::fillMarker(m, Qt::red, 7);
    // Scale point (20, 5) maps to widget point (20, 25): 20 of 100 across, and halfway down 50.
    c.placeMarker(m, 20, 5);
    m->show();
    EXPECT_EQ(m->geometry().center(), QPoint(20, 25));
    // composed() includes the markers; image point (60, 75) is 3 × (20, 25) and shows the marker's
    // red.
    EXPECT_EQ(c.composed().pixel(60, 75), qRgb(255, 0, 0));
    // The widget shows the whole drawing at its own size.
    QImage shown(QSize(200, 100), QImage::Format_RGB32);
    shown.setDevicePixelRatio(2);
    shown.fill(Qt::white);
    c.render(&shown);
    EXPECT_EQ(shown.pixel(180, 50), kBlack);
    EXPECT_EQ(shown.pixel(180, 30), qRgb(255, 255, 255));
}
