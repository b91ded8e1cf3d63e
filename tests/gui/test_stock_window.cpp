// The stock controls of the chromaticity panel and the stock window, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <cmath>
#include <functional>

#include "display/Application.h"
#include "display/MainWindow.h"
#include "display/StockDispFrm.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestFiles.h"
#include "support/display/Waiting.h"

using namespace mira;
using namespace mira::test;

namespace {

struct StockWindowFixture {
    Program p;
    ScriptedMsgBox box;
    MainWindow w{p};
    TempDir dir;
    std::string chosen;
    explicit StockWindowFixture(Language lang = Language::English) : p(editionFor(lang, 380)) {
        p.msg.setBackend(&box);
        InitDefaultsModel(p.m);
        SetConfigDefaults(p.m);
        // The dialog seam never opens a real dialog: it answers with whatever path the test has
        // stored in `chosen`, and the first field of the result is true only while `chosen` is
        // empty.
        p.seams.fileDialog = [this](const FileDialogRequest&) { return FileDialogResult{chosen.empty(), chosen, 1}; };
        WireMainWindow(w);
        w.SetCaptions();
    }
    // n points of the xy diagram, taken under `format`.
    void stock(int n, StockFormatRecord format = {-1, IlluminantA, -1}) {
        // The points sit at slots 1 to n, and slot 0 is left untouched. For example, i = 1 stores
        // {0, 0.2, 0.15, 31}, which is the point the a*b* check below expects at (0.2, 0.15).
        p.m.StockCount = n;
        p.m.StockFormat = format;
        for (int i = 1; i <= n; ++i) p.m.StockPoints[size_t(i)] = {0, 0.1 + i * 0.1, 0.1 + i * 0.05, 30.0 + i};
    }
    QString count() const { return w.label("stockct")->text(); }
    // Runs `act` on the stock window while the "Display" button shows it.
    void whileShown(const std::function<void(StockDispFrm&)>& act) {
        bool ran = false;
        // The callback clicks close itself, so the modal window ends and the button click below
        // can return. `ran` proves the callback found the modal stock window at all.
        WhileModal whileOpen([&] {
            auto* d = qobject_cast<StockDispFrm*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            ran = true;
            act(*d);
            d->close_bt->click();
        });
        w.stockdisp_bt->click();
        EXPECT_TRUE(ran);
    }
};

QPointF centre(const QWidget* m) { return QRectF(m->geometry()).center(); }

// Allows one pixel either way on each axis, so rounding of the marker geometry does not fail the
// match.
bool nearPixel(const QPointF& a, const QPointF& b) { return std::abs(a.x() - b.x()) <= 1 && std::abs(a.y() - b.y()) <= 1; }

} // namespace

TEST(StockControls, AdditionAsksBeforeMixingFormats) {
    StockWindowFixture f;
    // The points were taken under format 0 while the settings show the xy diagram. Ticking
    // addition therefore asks Yes/No, and answering No keeps all four points. The count label
    // carries a leading space.
    f.stock(4, {0, IlluminantA, -1}); // the a*b* plane; the configuration shows the xy diagram
    f.box.answer(AnswerNo);
    f.w.stock_ck->click();
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].dlgtype, MsgYesNo);
    EXPECT_FALSE(f.w.stock_ck->isChecked()) << "No unticks the box";
    EXPECT_FALSE(f.p.m.StockAddition);
    EXPECT_EQ(f.p.m.StockCount, 4);
    EXPECT_EQ(f.count(), " 4");

    // The format was taken: the next ticking asks nothing.
    f.w.stock_ck->click();
    EXPECT_EQ(f.box.shown.size(), 1u);
    EXPECT_TRUE(f.w.stock_ck->isChecked());
    EXPECT_TRUE(f.p.m.StockAddition);

    // Unticks the box, then changes the stored illuminant so the formats differ again. This time
    // Yes empties the stock before addition starts.
    f.w.stock_ck->click();
    f.p.m.StockFormat.Illuminant = IlluminantC;
    f.box.answer(AnswerYes);
    f.w.stock_ck->click();
    EXPECT_EQ(f.box.shown.size(), 2u);
    EXPECT_TRUE(f.w.stock_ck->isChecked());
    EXPECT_EQ(f.p.m.StockCount, 0);
    EXPECT_EQ(f.count(), " 0");
}

TEST(StockControls, ClearDropsTheLastPointAndAnExposureLocksTheStock) {
    StockWindowFixture f;
    f.stock(3);
    f.w.ShowStockCount();
    // Clearing removes only the last point, so 3 becomes 2.
    f.w.stockclear_bt->click();
    EXPECT_EQ(f.p.m.StockCount, 2);
    EXPECT_EQ(f.count(), " 2");

    // Passing false disables all three stock controls. After true, only the check box and the
    // display button are checked here.
    f.w.EnableExposureSensitiveCommands(false);
    for (QWidget* c : {static_cast<QWidget*>(f.w.stock_ck), static_cast<QWidget*>(f.w.stockclear_bt),
                       static_cast<QWidget*>(f.w.stockdisp_bt)})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    f.w.EnableExposureSensitiveCommands(true);
    EXPECT_TRUE(f.w.stock_ck->isEnabled());
    EXPECT_TRUE(f.w.stockdisp_bt->isEnabled());
}

TEST(StockWindow, PlotsEveryPointOnTheDiagramOfTheCurrentSettings) {
    StockWindowFixture f;
    f.stock(3);
    f.whileShown([&](StockDispFrm& d) {
        EXPECT_EQ(d.windowTitle(), "History of chromaticity diagram");
        EXPECT_TRUE(d.isModal());
        // Markers exist for slots 1 to kMaxStock, and only those up to StockCount are shown.
        for (int i = 1; i <= kMaxStock; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(d.Shape1(i)->isVisible(), i <= 3);
        }
        // Indices 1 and 2 of a point hold the two coordinates that `stock` set, in that order.
        const auto& pt = f.p.m.StockPoints[2];
        EXPECT_TRUE(nearPixel(centre(d.Shape1(2)), d.Picture1->toPixel(pt[1], pt[2])));
        // The xy diagram shows the Label4 group and hides the three scale labels. The a*b* plane
        // reverses this.
        for (QLabel* l : d.Label4) EXPECT_TRUE(l->isVisible());
        for (QLabel* l : {d.Label1, d.Label2, d.Label3}) EXPECT_FALSE(l->isVisible());
        // The diagram is there: the spectral locus crosses the middle.
        EXPECT_EQ(d.Picture1->scaleRight(), 0.8);
        EXPECT_NE(d.Picture1->image().pixel(d.Picture1->width() / 3, d.Picture1->height() / 2), qRgb(255, 255, 255));
    });

    // The a*b* plane of the settings, whatever the stock was taken under.
    f.p.m.Config.DiagramXY = false;
    const struct {
        int labScale;
        const char* left;
        const char* right;
    } scales[] = {{2, "-40", "40"}, {0, "-10", "10"}, {7, "-40", "40"}};
    for (const auto& s : scales) {
        f.p.m.Config.LabScale = LabScaleValue(s.labScale);
        f.whileShown([&](StockDispFrm& d) {
            EXPECT_EQ(d.Label1->text(), s.left);
            EXPECT_EQ(d.Label2->text(), s.left);
            EXPECT_EQ(d.Label3->text(), s.right);
            for (QLabel* l : d.Label4) EXPECT_FALSE(l->isVisible());
            for (QLabel* l : {d.Label1, d.Label2, d.Label3}) EXPECT_TRUE(l->isVisible());
            EXPECT_TRUE(d.Shape1(3)->isVisible());
            // Point 1 is still placed at its stored (0.2, 0.15) through the same `toPixel`
            // mapping.
            EXPECT_TRUE(nearPixel(centre(d.Shape1(1)), d.Picture1->toPixel(0.2, 0.15)));
        });
    }
    // Showing the window, however often, leaves the stock and raises no message box.
    EXPECT_EQ(f.p.m.StockCount, 3);
    EXPECT_TRUE(f.box.shown.empty());
}

TEST(StockWindow, ButtonsDropSaveAndLoadAndTheCountFollows) {
    StockWindowFixture f;
    f.stock(3);
    f.w.ShowStockCount();
    // Save and load both receive this one path from the dialog seam.
    f.chosen = f.dir / "s.stc";
    f.whileShown([&](StockDispFrm& d) {
        d.save_bt->click();
        d.clear_bt->click();
        EXPECT_EQ(f.p.m.StockCount, 2);
        EXPECT_FALSE(d.Shape1(3)->isVisible());
        d.allclear_bt->click();
        EXPECT_EQ(f.p.m.StockCount, 0);
        EXPECT_FALSE(d.Shape1(1)->isVisible());
        d.clear_bt->click(); // an empty stock only replots
        EXPECT_EQ(f.p.m.StockCount, 0);
        // Loading brings back the three points saved before the clears.
        d.load_bt->click();
        EXPECT_EQ(f.p.m.StockCount, 3);
        EXPECT_TRUE(d.Shape1(3)->isVisible());
        // Leaves two points, and the main window's count label is checked against that once the
        // window has closed.
        d.clear_bt->click();
    });
    EXPECT_EQ(f.count(), " 2") << "the count is shown when the window has gone";
    EXPECT_TRUE(f.box.shown.empty());
    EXPECT_EQ(slurp(f.chosen).substr(0, 36), "MIRA-LX 380-780 Ver3.21 Stock File\r\n");

    // A refused file leaves the stock and its markers.
    spit(f.chosen, "MIRA-LX 380-780 Ver3.21 Stock File\r\nTrue\r\n 1 \r\nTrue\r\n 101 \r\n");
    f.whileShown([&](StockDispFrm& d) {
        d.load_bt->click();
        EXPECT_EQ(f.p.m.StockCount, 2);
        EXPECT_TRUE(d.Shape1(2)->isVisible());
    });
    ASSERT_EQ(f.box.shown.size(), 1u);
    // After two showings, the main window has exactly one StockDispFrm child.
    EXPECT_EQ(f.w.findChildren<StockDispFrm*>().size(), 1);
}

// The Japanese edition changes the window title and the display button caption, while the All
// Clear button keeps its English text.
TEST(StockWindow, JapaneseCaptions) {
    StockWindowFixture f(Language::Japanese);
    f.whileShown([&](StockDispFrm& d) {
        EXPECT_EQ(d.windowTitle(), "累積色度図表示");
        EXPECT_EQ(d.allclear_bt->text(), "All Clear");
    });
    EXPECT_EQ(f.w.stockdisp_bt->text(), "累積表示");
}
