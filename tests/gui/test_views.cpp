// The seven views of the plot area: what Diverge shows, sets and keeps, and
// what the graphs draw into Picture1.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>
#include <map>
#include <memory>

#include "display/Graph.h"
#include "display/MainWindow.h"
#include "display/ScaledCanvas.h"
#include "display/TextTables.h"
#include "display/Views.h"
#include "measure/Slots.h"
#include "support/display/Pixels.h"

using namespace mira;
using mira::test::anyPixel;

namespace {

// Builds an English or Japanese edition with 380 as its start, gives the model its defaults and
// config defaults, then builds the main window from that Program and sets its captions. Tests
// reach controls through it by object name.
struct Window {
    Program p;
    std::unique_ptr<MainWindow> w;
    explicit Window(Language lang = Language::English) : p(editionFor(lang, 380)) {
        InitDefaultsModel(p.m);
        SetConfigDefaults(p.m);
        w = std::make_unique<MainWindow>(p);
        w->SetCaptions();
    }
    QLabel* label(const char* n) const { return w->label(QString::fromLatin1(n)); }
    QString text(const char* n) const { return label(n)->text(); }
    QWidget* control(const QString& n) const { return w->findChild<QWidget*>(n); }
    // The cursor marker, a child of Picture1 named Shape1.
    QWidget* marker() const { return w->Picture1->marker("Shape1"); }
    // Slot 1 as a V with its minimum of 1 % at 550 nm: 2.7 % at 380, 3.3 % at 780.
    void measureV(int slot = 1) {
        p.m.SlotMeasured[slot] = true;
        // Index i stands for 380 + i nm. Index 0 gives 1 + 170/100 = 2.7, index 170 (550 nm) gives
        // 1.0, and index 400 gives 1 + 230/100 = 3.3.
        for (int i = 0; i < kReflPoints; ++i)
            p.m.SlotReflectance[slot][size_t(i)] = 1.0 + std::abs(380 + i - 550) / 100.0;
    }
    // Sets the view number first, because DivergeFor draws whatever DisplayMode holds. The tests
    // pass 0 for selected where no single slot is picked, and the readouts are then left empty.
    void show(int mode, int selected) {
        p.m.DisplayMode = DisplayModeValue(mode);
        DivergeFor(*w, selected);
    }
};

// ---- Diverge's state table --------------------------------------------------

// A cell: "show" / "hide" / "keep" for the visibility, then "=Text" when the
// caption is set to Text (empty after "=" for an emptied caption), "*" when a
// drawing routine writes the caption, nothing when the caption is kept.
using Expect = std::array<const char*, 7>;
// Built once. Rows are keyed by object name, and the seven columns follow view numbers 0..6 in the
// order of kViewItems. For example, Label11 in view 5 is "show=0": shown, with caption "0".
const std::map<QString, Expect>& expectedStates() {
    static const std::map<QString, Expect> t = {
        {"Picture1", {"show", "hide", "show", "show", "hide", "hide", "show"}},
        {"Picture3", {"hide", "hide", "hide", "hide", "hide", "show", "hide"}},
        {"RefText", {"hide", "show", "hide", "hide", "show", "hide", "hide"}},
        {"Label1",
         {"show=Reflectance", "show=Reflectance", "show=Index", "show=Light", "show=Light", "show=Chromaticity",
          "show=Reflectance"}},
        {"Label29", {"show=[%]", "hide", "show=[n]", "show=", "hide", "hide", "show=[%]"}},
        {"Label11", {"show*", "hide", "show*", "show*", "hide", "show=0", "show*"}},
        {"Label12", {"show*", "hide", "show*", "show*", "hide", "hide", "show*"}},
        {"Label13", {"show*", "hide", "show*", "show*", "hide", "hide", "show*"}},
        {"Label14", {"show*", "hide", "show*", "show*", "hide", "show=0.8", "show*"}},
        {"Label15", {"show*", "hide", "show*", "show*", "hide", "show=0.8", "show*"}},
        {"Label16", {"show*", "hide", "show*", "show*", "hide", "hide", "show*"}},
        {"Label21", {"show*", "hide", "show*", "show*", "hide", "hide", "show*"}},
        {"Label28", {"show=[nm]", "hide", "show=[nm]", "show=[nm]", "hide", "hide", "show=[1/nm]"}},
        {"Label26", {"hide", "hide", "hide", "hide", "hide", "hide", "hide"}},
        {"Label36", {"hide", "hide", "hide", "hide", "hide", "hide", "hide"}},
        {"Label38", {"hide", "hide", "hide", "hide", "hide", "hide", "hide"}},
        {"Label7",
         {"show=Reflectance", "show=Reflectance", "show=Index", "show=Light", "show=Light", "hide",
          "show=Reflectance"}},
        {"Label4", {"show=[%]", "show=[%]", "show=[n]", "hide", "hide", "hide", "show=[%]"}},
        {"Label8", {"show", "show", "show", "show*", "show*", "hide", "show"}},
        {"Label9",
         {"keep=Wavelength", "keep=Wavelength", "keep=Wavelength", "keep=Wavelength", "keep=Wavelength", "keep",
          "keep=1/wave"}},
        {"Label27", {"keep=[nm]", "keep=[nm]", "keep=[nm]", "keep=[nm]", "keep=[nm]", "keep", "keep=[1/nm]"}},
        {"Label10", {"keep", "keep", "keep", "keep*", "keep*", "keep", "keep"}},
    };
    return t;
}

// The view menu items, indexed by view number, so that the check loop can compare the index with
// the mode directly.
const char* const kViewItems[7] = {"REF_GRAPH", "REF_TEXT", "IND_GRAPH", "LIGHT_COUNT_G",
                                   "LIGHT_COUNT_T", "CHROM_G", "RECIPROCAL_T"};

class DivergeStates : public ::testing::TestWithParam<int> {};

TEST_P(DivergeStates, EachViewSetsOrKeepsWhatItsRowSays) {
    const int mode = GetParam();
    // Each control starts shown in one run and hidden in the other. A "keep" cell must match the
    // starting state in both runs, which tells it apart from "show" and "hide".
    for (bool shownBefore : {true, false}) {
        Window f;
        for (const auto& [name, expect] : expectedStates()) {
            QWidget* c = f.control(name);
            ASSERT_NE(c, nullptr) << name.toStdString();
            c->setVisible(shownBefore);
            // With every caption set to "before", a cell with nothing after the visibility word
            // proves that the caption was left alone.
            if (auto* l = qobject_cast<QLabel*>(c)) l->setText("before");
        }
        f.show(mode, 0);
        for (const auto& [name, expect] : expectedStates()) {
            const std::string cell = expect[size_t(mode)];
            const std::string where = name.toStdString() + " in view " + std::to_string(mode) + " (" + cell + ")";
            QWidget* c = f.control(name);
            // The first four characters are always the visibility word. "show=[%]" splits into
            // "show" and "=[%]".
            const std::string vis = cell.substr(0, 4);
            const bool visible = !c->isHidden();
            if (vis == "show") {
                EXPECT_TRUE(visible) << where;
            }
            if (vis == "hide") {
                EXPECT_FALSE(visible) << where;
            }
            if (vis == "keep") {
                EXPECT_EQ(visible, shownBefore) << where;
            }
            auto* l = qobject_cast<QLabel*>(c);
            // Picture1, Picture3 and RefText are checked for visibility only.
            if (!l) continue;
            const std::string rest = cell.substr(4);
            // A "*" cell matches neither branch, so a caption written while drawing is not checked
            // here. A bare "=" (Label29 in view 3) expects an empty caption.
            if (rest.empty()) {
                EXPECT_EQ(l->text(), "before") << where;
            } else if (rest[0] == '=') {
                EXPECT_EQ(l->text().toStdString(), rest.substr(1)) << where;
            }
        }
        // Exactly one view item is checked, the one for the current mode.
        for (int v = 0; v < 7; ++v)
            EXPECT_EQ(f.w->item(kViewItems[v])->isChecked(), v == mode) << kViewItems[v] << " in view " << mode;
    }
}

INSTANTIATE_TEST_SUITE_P(Views, DivergeStates, ::testing::Range(0, 7));

// Light_bt is enabled in the two light views when ControllerError is 0, is left as it was there on
// an error, and is disabled in every other view. The measure buttons for slots 1..kSlots are
// disabled only in the light views; they are checked only when there is no error.
TEST(Diverge, MonitorAndMeasureButtonsFollowTheView) {
    for (int mode = 0; mode < 7; ++mode) {
        const bool light = mode == ModeLightGraph || mode == ModeLightText;
        for (int error : {0, -3}) {
            for (bool enabledBefore : {true, false}) {
                Window f;
                f.p.m.ControllerError = error;
                f.w->Light_bt->setEnabled(enabledBefore);
                f.show(mode, 0);
                // For example, mode 3 with error -3 and the button disabled beforehand expects it
                // to stay disabled; mode 0 expects it disabled whatever came before.
                const bool expected = light ? (error == 0 ? true : enabledBefore) : false;
                EXPECT_EQ(f.w->Light_bt->isEnabled(), expected) << "view " << mode << " error " << error;
                if (error == 0) {
                    for (int n = 1; n <= kSlots; ++n) EXPECT_EQ(f.w->Mes_bt[n]->isEnabled(), !light) << mode;
                }
            }
        }
    }
}

// View 4 is set first. Each out-of-range mode must then leave its check, its visible RefText, its
// hidden Picture1 and its Label1 caption as they were.
TEST(Diverge, ModeOutsideTheSevenViewsChangesNothing) {
    for (int mode : {7, -1, 100}) {
        Window f;
        f.show(ModeLightText, 0);
        const QString l1 = f.text("Label1");
        f.show(mode, 0);
        EXPECT_TRUE(f.w->item("LIGHT_COUNT_T")->isChecked());
        EXPECT_FALSE(f.w->RefText->isHidden());
        EXPECT_TRUE(f.w->Picture1->isHidden());
        EXPECT_EQ(f.text("Label1"), l1);
    }
}

// Only slot 2 is measured, so it alone gets a visible Shape2 marker, centred within 1.5 px of the
// diagram point (0.4, 0.45).
TEST(Diverge, ChromaticityViewMovesLabel14AndPlacesMeasuredSlots) {
    Window f;
    f.measureV(2);
    f.p.m.SlotColor[2].x = 0.4;
    f.p.m.SlotColor[2].y = 0.45;
    f.show(ModeChroma, 0);
    EXPECT_EQ(f.label("Label14")->x(), tw(7000));
    for (int s = 1; s <= kSlots; ++s)
        EXPECT_EQ(!f.w->Picture3->marker("Shape2", s)->isHidden(), s == 2) << s;
    const QWidget* m2 = f.w->Picture3->marker("Shape2", 2);
    const QPointF at = f.w->Picture3->toPixel(0.4, 0.45);
    EXPECT_NEAR(m2->geometry().center().x(), at.x(), 1.5);
    EXPECT_NEAR(m2->geometry().center().y(), at.y(), 1.5);

    // With these two settings Label26, Label36 and Label38 carry the ±20 scale and Label26 is
    // shown. The state table, with default settings, expects all three hidden.
    f.p.m.Config.DiagramXY = false;
    f.p.m.Config.LabScale = LabScale20;
    f.show(ModeChroma, 0);
    EXPECT_EQ(f.text("Label26"), "-20");
    EXPECT_EQ(f.text("Label36"), "20");
    EXPECT_EQ(f.text("Label38"), "-20");
    EXPECT_FALSE(f.label("Label26")->isHidden());
}

TEST(Diverge, ValueAxisTopLabelComesBackWholeAfterTheChromaticityView) {
    Window f;
    f.measureV(1);
    f.p.m.Config.ReflAutoScale = false;
    f.p.m.Config.ReflMax = 100;
    f.p.m.Config.ReflMin = 0;
    QLabel* top = f.label("Label15");
    // Right-aligned against the plot, at the top of the axis, its whole text inside.
    auto expectBesideThePlot = [&](const QString& text) {
        EXPECT_EQ(top->text(), text);
        // right() is the inclusive last pixel column, so +1 gives the edge that is compared with
        // the expected place.
        EXPECT_EQ(top->geometry().right() + 1, tw(840 - 45));
        EXPECT_EQ(top->y(), tw(600));
        EXPECT_GE(top->width(), tw(840 - 45 - 120));
        EXPECT_GE(top->contentsRect().width(), top->fontMetrics().horizontalAdvance(text)) << text.toStdString();
        EXPECT_TRUE(top->alignment() & Qt::AlignRight);
    };
    f.show(ModeReflGraph, 1);
    expectBesideThePlot("100");
    // Saved so that the return from the chromaticity view can be compared exactly.
    const QRect home = top->geometry();

    f.show(ModeChroma, 0);
    EXPECT_EQ(top->text(), "0.8");
    EXPECT_LT(top->geometry().right(), f.w->Picture3->x()) << "left of the diagram";
    EXPECT_GT(top->y(), f.w->Picture3->y());

    f.show(ModeReflGraph, 1);
    expectBesideThePlot("100");
    EXPECT_EQ(top->geometry(), home);
    f.show(ModeLightGraph, 0);
    // The light graph writes its own top value, with a leading space, into the same place.
    expectBesideThePlot(" 4080");
    // A value wider than the usual place still shows whole.
    f.p.m.Config.ReflMax = 123456789;
    f.show(ModeReflGraph, 1);
    EXPECT_GE(top->contentsRect().width(), top->fontMetrics().horizontalAdvance(top->text()));
    // However wide the label grows to fit its text, its right edge stays at the same place.
    EXPECT_EQ(top->geometry().right() + 1, tw(840 - 45));
}

TEST(Diverge, JapaneseCaptions) {
    Window f(Language::Japanese);
    f.show(ModeIndexGraph, 0);
    EXPECT_EQ(f.text("Label1"), QString::fromUtf8("屈折率"));
    EXPECT_EQ(f.text("Label7"), QString::fromUtf8("屈折率"));
    EXPECT_EQ(f.text("Label9"), QString::fromUtf8("波長"));
    f.show(ModeLightText, 0);
    EXPECT_EQ(f.text("Label1"), QString::fromUtf8("光量"));
    f.show(ModeChroma, 0);
    EXPECT_EQ(f.text("Label1"), QString::fromUtf8("色度図"));
    f.show(ModeReciprocal, 0);
    EXPECT_EQ(f.text("Label7"), QString::fromUtf8("反射率"));
    // In the reciprocal view Label9 keeps the ASCII caption even in the Japanese edition.
    EXPECT_EQ(f.text("Label9"), "1/wave");
}

// The lowest and highest inked rows of a label as it is drawn, in its parent's coordinates.
std::pair<int, int> inkRows(QLabel* l) {
    const QImage img = l->grab().toImage();
    int top = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 110) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    return {l->y() + top, l->y() + bottom};
}

TEST(Diverge, JapaneseReadoutCaptionsStandLevelWithTheirValues) {
    Window f(Language::Japanese);
    f.measureV(1);
    f.show(ModeReflGraph, 1);
    for (auto [caption, value] : {std::pair{"Label7", "Label8"}, std::pair{"Label9", "Label10"}}) {
        // An empty value would have no ink to compare against.
        ASSERT_FALSE(f.text(value).isEmpty()) << value;
        const auto c = inkRows(f.label(caption));
        const auto v = inkRows(f.label(value));
        // The ideographs stand a little taller than the digits, around the same middle.
        EXPECT_NEAR((c.first + c.second) / 2.0, (v.first + v.second) / 2.0, 1.5) << caption;
    }
}

TEST(Diverge, LightGraphAfterTheReciprocalViewShowsNanometres) {
    Window f;
    f.show(ModeReciprocal, 0);
    EXPECT_EQ(f.text("Label28"), "[1/nm]");
    f.show(ModeLightGraph, 0);
    // Label28 must return to nanometres after the reciprocal view's [1/nm].
    EXPECT_EQ(f.text("Label28"), "[nm]");
}

TEST(Diverge, MenuItemsSwitchTheView) {
    Window f;
    // Connects the menu items. Triggering an item then sets DisplayMode and moves the check mark.
    WireViews(*f.w);
    for (int mode : {2, 4, 6, 0}) {
        f.w->item(kViewItems[mode])->trigger();
        EXPECT_EQ(f.p.m.DisplayMode, mode);
        for (int v = 0; v < 7; ++v) EXPECT_EQ(f.w->item(kViewItems[v])->isChecked(), v == mode);
    }
    f.w->item(kViewItems[0])->trigger(); // choosing the current view again keeps its check
    EXPECT_TRUE(f.w->item(kViewItems[0])->isChecked());
}

TEST(Diverge, DrawsForTheSelectedSlotOption) {
    Window f;
    f.measureV(4);
    f.p.m.DisplayMode = ModeReflText;
    // The slot is chosen on the Program, and Diverge is then called with no slot argument. It must
    // draw the table and the graph for slot 4, with the cursor at slot 4's 550 nm minimum.
    SelectSlot(f.p, 4);
    Diverge(*f.w);
    EXPECT_FALSE(f.w->RefText->toPlainText().isEmpty());
    f.p.m.DisplayMode = ModeReflGraph;
    Diverge(*f.w);
    EXPECT_EQ(f.text("Label10"), " 550");
    EXPECT_FALSE(f.marker()->isHidden());
}

TEST(Diverge, NoWindowIsNoFault) {
    Program p(editionFor(Language::English, 380));
    InitDefaultsModel(p.m);
    // There is no MainWindow here. Both calls only have to return, so the test has no assertions.
    p.view().Diverge();
    p.view().PlaceCursor(500, ModeReflGraph);
}

// ---- Text views -------------------------------------------------------------

TEST(TextViews, TablesAndReadouts) {
    Window f;
    f.measureV(3);
    f.show(ModeReflText, 3);
    EXPECT_EQ(f.w->RefText->document()->blockCount(), 403); // header, 401 rows, the last line break
    EXPECT_TRUE(f.w->RefText->toPlainText().startsWith("\tDATA 1\tDATA 2"));
    // The text view reads at 500 nm without moving the cursor to the minimum: 1 + |500 − 550|/100
    // = 1.5.
    EXPECT_EQ(f.text("Label8"), "1.500");
    EXPECT_EQ(f.text("Label10"), " 500");

    f.label("Label8")->setText("kept");
    // With no slot selected, the table is emptied and Label8 keeps whatever it held.
    f.show(ModeReflText, 0);
    EXPECT_TRUE(f.w->RefText->toPlainText().isEmpty());
    EXPECT_EQ(f.text("Label8"), "kept");

    f.p.m.Light.Sample.fill(1234.5);
    f.p.m.Config.TextStep = 100;
    f.show(ModeLightText, 0);
    EXPECT_EQ(f.w->RefText->toPlainText(),
              " 380\t1234.500\n 480\t1234.500\n 580\t1234.500\n 680\t1234.500\n 780\t1234.500\n");
    EXPECT_EQ(f.text("Label8"), "1234.500");
}

// ---- Drawn graphs -----------------------------------------------------------

const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kGrid = qRgb(200, 200, 200);

int countInRow(const QImage& img, int y, QRgb colour) {
    int n = 0;
    // Counts exact colour matches only, so anti-aliased pixels of a line are not counted.
    for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == colour;
    return n;
}

TEST(Graph, ReflectanceCurveAxisTopAndCursor) {
    Window f;
    f.measureV(1);
    f.show(ModeReflGraph, 1);
    ScaledCanvas* pic = f.w->Picture1;
    const QImage img = pic->image();
    ASSERT_EQ(img.size(), QSize(tw(8655), tw(5895)));
    // Highest value 3.3 %: axis 0..5, plot top 5.5.
    EXPECT_EQ(f.p.m.Config.ReflMax, 5);
    EXPECT_EQ(f.p.m.Config.ReflInterval, 1);
    EXPECT_EQ(f.text("Label15"), "5");
    EXPECT_EQ(f.text("Label16"), "0");
    // The curve where it must be: 1.5 % at 600 nm, 2.7 % at 380 nm.
    auto pixelOf = [&](double w, double v) {
        // x runs linearly from 380 nm at the left edge to 780 nm at the right. y runs from 5.5 at
        // the top to 0 at the bottom. For example, 600 nm at 1.5 % maps to 0.55 of the width and
        // 4/5.5 ≈ 0.727 of the height.
        return QPointF((w - 380) / 400 * img.width(), (5.5 - v) / 5.5 * img.height());
    };
    EXPECT_TRUE(anyPixel(img, pixelOf(600, 1.5), 1, kBlue));
    EXPECT_TRUE(anyPixel(img, pixelOf(450, 2.0), 1, kBlue));
    EXPECT_FALSE(anyPixel(img, pixelOf(600, 3.0), 4, kBlue));
    // The topmost horizontal grid line is the axis maximum, one eleventh of the height down.
    int topLine = -1;
    // The first row in which more than a quarter of the pixels are grid grey. Since 5 lies 0.5
    // below a top of 5.5, that row is at 1/11 of the height.
    for (int y = 0; y < img.height() && topLine < 0; ++y)
        if (countInRow(img, y, kGrid) > img.width() / 4) topLine = y;
    EXPECT_NEAR(topLine, img.height() / 11.0, 1.0);
    // The cursor moved to the minimum and sits on it.
    EXPECT_EQ(f.p.m.CursorWave, 550);
    EXPECT_EQ(f.text("Label10"), " 550");
    EXPECT_EQ(f.text("Label8"), "1.000");
    QWidget* marker = f.marker();
    EXPECT_FALSE(marker->isHidden());
    const QPointF c = pixelOf(550, 1.0);
    EXPECT_NEAR(marker->geometry().center().x(), c.x(), 1.5);
    EXPECT_NEAR(marker->geometry().center().y(), c.y(), 1.5);
    // Even with the marker shown, the composed picture at the marker's centre is still the curve's
    // blue.
    EXPECT_EQ(pic->composed().pixel(int(c.x()), int(c.y())), kBlue);
}

TEST(Graph, SlotsInTheirColoursLaterOnTop) {
    Window f;
    for (int s = 1; s <= kSlots; ++s) {
        f.p.m.SlotMeasured[s] = true;
        // With curves at 10, 20, 30 and 40 and the shared curve at 42, autoscale must pick a
        // maximum of 50, so the plot top is 55.
        f.p.m.SlotReflectance[s].fill(s <= 4 ? 10.0 * s : 42.0); // slots 5..10 share one curve
    }
    f.show(ModeReflGraph, 0);
    const QImage img = f.w->Picture1->image();
    ASSERT_EQ(f.p.m.Config.ReflMax, 50);
    for (int s = 1; s <= 4; ++s) {
        const QPointF at((500 - 380) / 400.0 * img.width(), (55 - 10.0 * s) / 55 * img.height());
        const Rgb& c = f.p.m.LineColor[s];
        EXPECT_TRUE(anyPixel(img, at, 1, qRgb(c.r, c.g, c.b))) << s;
    }
    const QPointF shared((500 - 380) / 400.0 * img.width(), (55 - 42.0) / 55 * img.height());
    // At 500 nm the shared curve must show grey (70, 70, 70) and no pure green.
    EXPECT_TRUE(anyPixel(img, shared, 1, qRgb(70, 70, 70)));
    EXPECT_FALSE(anyPixel(img, shared, 1, qRgb(0, 255, 0)));
    EXPECT_FALSE(f.marker()->isHidden());
}

TEST(Graph, ReciprocalViewPutsLongWavelengthsOnTheLeft) {
    Window f;
    f.measureV(1);
    f.p.m.CursorWave = 700;
    f.show(ModeReciprocal, 1);
    const QImage img = f.w->Picture1->image();
    auto pixelOf = [&](double w, double v) {
        const double l = 1.0 / 780, r = 1.0 / 380;
        // 1/780 sits at the left edge and 1/380 at the right. At 400 nm the V gives 1 + 150/100 =
        // 2.5, and at 720 nm 1 + 170/100 = 2.7.
        return QPointF((1.0 / w - l) / (r - l) * img.width(), (5.5 - v) / 5.5 * img.height());
    };
    EXPECT_TRUE(anyPixel(img, pixelOf(400, 2.5), 1, kBlue));
    EXPECT_TRUE(anyPixel(img, pixelOf(720, 2.7), 1, kBlue));
    EXPECT_EQ(f.p.m.CursorWave, 700); // no move to the minimum here
    EXPECT_EQ(f.text("Label10"), "1/ 700");
    // At the cursor, 700 nm, the V gives 1 + 150/100 = 2.5.
    EXPECT_EQ(f.text("Label8"), "2.500");
    EXPECT_EQ(f.text("Label11"), "1/ 780");
    EXPECT_EQ(f.text("Label21"), "1/ 380");
    EXPECT_EQ(f.text("Label12"), "");

    f.p.m.SlotMeasured[1] = false; // an empty graph shows no marker
    f.show(ModeReciprocal, 1);
    EXPECT_TRUE(f.marker()->isHidden());
}

TEST(Graph, IndexGraphShowsRefractiveIndex) {
    Window f;
    f.measureV(1);
    // This keeps the cursor off the 550 nm minimum, so the readout comes from the 500 nm sample
    // changed below.
    f.p.m.CursorToMinimum = false;
    f.p.m.Config.ReflAutoScale = false;
    f.p.m.Config.ReflMin = 0;
    f.p.m.Config.ReflMax = 5;
    f.p.m.SlotReflectance[1][120] = 4.0; // n = 1.5 at 500 nm
    f.show(ModeIndexGraph, 1);
    EXPECT_EQ(f.text("Label15"), "2");
    EXPECT_EQ(f.text("Label16"), "1");
    EXPECT_EQ(f.text("Label8"), "1.500");
    EXPECT_EQ(f.text("Label4"), "[n]");
}

TEST(Graph, LightGraphCurveSaturationLineAndGreyCursor) {
    Window f;
    f.p.m.Light.Sample.fill(2000);
    f.show(ModeLightGraph, 0);
    const QImage img = f.w->Picture1->image();
    const double h = img.height();
    // The vertical scale tops out at 4488. A level of 2000 therefore sits (4488 − 2000)/4488 of
    // the height down.
    EXPECT_TRUE(anyPixel(img, QPointF(img.width() / 2.0, (4488 - 2000) / 4488.0 * h), 1, qRgb(0, 0, 0)));
    // The red line at 4080 may fall across two rows after rounding, so both rows are summed and
    // must nearly span the width.
    EXPECT_GT(countInRow(img, int((4488 - 4080) / 4488.0 * h), qRgb(255, 0, 0)) +
                  countInRow(img, int((4488 - 4080) / 4488.0 * h) + 1, qRgb(255, 0, 0)),
              img.width() - 4);
    EXPECT_EQ(f.text("Label15"), " 4080");
    EXPECT_EQ(f.text("Label16"), " 0");
    EXPECT_EQ(f.text("Label8"), "2000.000");
    EXPECT_EQ(f.text("Label10"), " 500");
    QWidget* marker = f.marker();
    EXPECT_FALSE(marker->isHidden());
    const QImage shown = f.w->Picture1->composed();
    EXPECT_EQ(shown.pixel(marker->geometry().center()), qRgb(70, 70, 70));
}

// A shift from an edited calibration file: the light views draw and read
// only what the light spectrum holds, at either end of the range.
TEST(Graph, LightViewsWithAShiftFromAnEditedFileReadOnlyTheSpectrum) {
    const struct {
        int shift;
        int cursor;                // a wavelength whose reading lies outside the spectrum
        double blankFrom, blankTo; // no curve between these wavelengths
        double drawnFrom, drawnTo; // the curve between these
    } cases[] = {
        {12, 780, 777.5, 780, 700, 775},
        {-3, 380, 380, 381.5, 385, 460},
    };
    // Each case runs in a fresh window with a step of 1, so text row k is the wavelength 380 + k.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shift);
        Window f;
        f.p.m.Light.Sample.fill(2000);
        f.p.m.WavelengthShift = c.shift;
        f.p.m.CursorWave = c.cursor;
        f.p.m.Config.TextStep = 1;
        f.show(ModeLightGraph, 0);
        const QRgb black = qRgb(0, 0, 0);
        // Counts black pixels within the plot columns between the two wavelengths.
        EXPECT_GT(test::countInColumns(f.w->Picture1, black, c.drawnFrom, c.drawnTo), 50);
        EXPECT_EQ(test::countInColumns(f.w->Picture1, black, c.blankFrom, c.blankTo), 0);

        f.label("Label8")->setText("before");
        f.show(ModeLightText, 0);
        const QStringList rows = f.w->RefText->toPlainText().split('\n');
        ASSERT_GE(rows.size(), 401);
        // The cursor's row shows its wavelength followed by a blank value.
        const QString edge = QString::fromStdString(numtext::Plain(c.cursor)) + "\t       ";
        EXPECT_EQ(rows[c.cursor - 380], edge);
        // The mirrored row still carries a value. With shift 12 and the cursor at 780, row 400 is
        // blank and row 0 reads " 380\t2000.000". With shift −3, row 0 is blank and row 400 reads
        // 780.
        EXPECT_EQ(rows[400 - (c.cursor - 380)], " " + QString::number(380 + 400 - (c.cursor - 380)) + "\t2000.000");
        EXPECT_EQ(f.text("Label8"), "before"); // nothing to read at the cursor
        EXPECT_EQ(f.text("Label10"), QString::fromStdString(numtext::Plain(c.cursor)));
    }
}

TEST(Graph, CursorHiddenKeepsItsReadout) {
    Window f;
    f.measureV(1);
    f.p.m.ShowCursor = false;
    f.show(ModeReflGraph, 1);
    // With the cursor hidden, only the marker goes; the readouts still show the 550 nm minimum.
    EXPECT_TRUE(f.marker()->isHidden());
    EXPECT_EQ(f.text("Label10"), " 550");
    EXPECT_EQ(f.text("Label8"), "1.000");
    f.show(ModeReflGraph, 0);
    // With no slot selected, both readouts are emptied.
    EXPECT_EQ(f.text("Label10"), "");
    EXPECT_EQ(f.text("Label8"), "");
}

TEST(Graph, MinimumOutsideTheRangeMovesOnlyTheCursorWavelength) {
    Window f;
    f.measureV(1);
    f.p.m.CursorToMinimum = false;
    f.p.m.CursorWave = 700;
    // With the range starting at 600, the 550 nm minimum lies outside it.
    f.p.m.Config.WaveMin = 600;
    f.show(ModeReflGraph, 1);
    const QPoint before = f.marker()->pos();
    EXPECT_EQ(f.text("Label10"), " 700");
    f.p.m.CursorToMinimum = true;
    f.show(ModeReflGraph, 1);
    // The minimum is stored, but the readout and the marker stay at the 700 nm reading.
    EXPECT_EQ(f.p.m.CursorWave, 550);
    EXPECT_EQ(f.text("Label10"), " 700");
    EXPECT_EQ(f.marker()->pos(), before);
}

TEST(Graph, StandardLimitsAndReferenceCurve) {
    Window f;
    f.measureV(1);
    StandardRecord& s = f.p.m.Standard;
    s.RefUse = true;
    s.Wave[1] = 400, s.Wave[2] = 700;
    s.Cond[1] = {false, 4.0, 0.5};
    s.Cond[2] = {true, 4.0, 0.5}; // condition 1's own flag is not looked at
    s.Wavelength = {true, 650, 450, 0};
    f.p.m.Config.ShowReference = true;
    f.p.m.ReferenceReflectance.fill(3.5);
    f.show(ModeReflGraph, 0);
    const QImage img = f.w->Picture1->image();
    auto pixelOf = [&](double w, double v) {
        return QPointF((w - 380) / 400 * img.width(), (5.5 - v) / 5.5 * img.height());
    };
    const QRgb limit = qRgb(128, 128, 128);
    EXPECT_TRUE(anyPixel(img, pixelOf(550, 4.0), 1, limit));
    EXPECT_TRUE(anyPixel(img, pixelOf(550, 0.5), 1, limit));
    // The wavelength limits at 450 and 650 are vertical lines running from near the bottom to near
    // the top.
    EXPECT_TRUE(anyPixel(img, pixelOf(450, 5.3), 1, limit)); // wavelength limits reach the top
    EXPECT_TRUE(anyPixel(img, pixelOf(650, 0.2), 1, limit));
    // The reference curve, filled at 3.5, is drawn in purple.
    EXPECT_TRUE(anyPixel(img, pixelOf(520, 3.5), 1, qRgb(150, 50, 150)));
}

TEST(Graph, SettingsThatCannotBeDrawnDoNotHang) {
    Window f;
    f.measureV(1);
    // A zero pitch, a zero interval with both autos off, a zero text step and, below, a zero-width
    // range must all return. Passing means reaching SUCCEED.
    f.p.m.Config.WavePitch = 0;
    f.p.m.Config.ReflAutoScale = false;
    f.p.m.Config.ReflAutoInterval = false;
    f.p.m.Config.ReflInterval = 0;
    f.p.m.Config.TextStep = 0;
    for (int mode = 0; mode < 7; ++mode) f.show(mode, 1);
    f.p.m.Config.WaveMin = 100;
    f.p.m.Config.WaveMax = 100;
    f.p.m.WavelengthShift = 40;
    f.p.m.CursorWave = 100;
    for (int mode = 0; mode < 7; ++mode) f.show(mode, 1);
    SUCCEED();
}

// ---- The canvas ---------------------------------------------------------------

TEST(ScaledCanvas, ClearingKeepsMarkersAndDottedLinesSkipPixels) {
    ScaledCanvas c;
    c.resize(100, 50);
    c.cls();
    // Over 100 × 50 pixels, x runs 0..100 and y runs from 10 at the top to 0 at the bottom. So y =
    // 5 lands on row 25 and y = 2 on row 40.
    c.setScale(0, 10, 100, 0);
    QWidget* m = c.marker("Dot");
    ScaledCanvas::fillMarker(m, Qt::red, 7);
    c.placeMarker(m, 50, 5);
    m->show();
    c.setDotted(true);
    c.line(0, 5, 100, 5, Qt::black);
    c.setDotted(false);
    c.line(0, 2, 100, 2, Qt::black);
    const QImage img = c.image();
    const int dotted = countInRow(img, 25, qRgb(0, 0, 0)), solid = countInRow(img, 40, qRgb(0, 0, 0));
    EXPECT_GT(solid, 95);
    // A dotted line skips pixels, so its row holds between 30 and 70 black pixels, while the solid
    // line holds more than 95.
    EXPECT_GT(dotted, 30);
    EXPECT_LT(dotted, 70);
    c.cls();
    // cls erases the drawn lines but keeps the same marker object, which still shows red in the
    // composed picture.
    EXPECT_EQ(countInRow(c.image(), 40, qRgb(0, 0, 0)), 0);
    EXPECT_EQ(c.marker("Dot"), m);
    EXPECT_EQ(c.composed().pixel(50, 25), qRgb(255, 0, 0));
    // Far-away and non-finite points are skipped or clipped, never handed on whole.
    c.line(-1e300, 5, 1e300, 5, Qt::blue);
    c.line(NAN, 1, 3, 4, Qt::blue);
    c.line(50, 1e18, 50, -1e18, Qt::blue);
    // The line from −1e300 to 1e300 at y = 5 is clipped to the canvas and nearly fills row 25.
    EXPECT_GT(countInRow(c.image(), 25, qRgb(0, 0, 255)), 95);
}

} // namespace
