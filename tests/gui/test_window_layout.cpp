// What the operator sees of the windows in every edition: each fits a
// 1024 x 768 screen, the graph dialog shows all its tab captions at once, the
// dialogs drawn in twips have their design size, and no control of the
// standard dialog sits on its frame's title or top border.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QTabBar>
#include <QToolButton>
#include <algorithm>
#include <memory>

#include "display/ECalFrm.h"
#include "display/MainWindow.h"
#include "display/StockDispFrm.h"
#include "display/ThickGraph.h"
#include "display/Twips.h"
#include "display/dialogs/AddinpFrm.h"
#include "display/dialogs/DispSet.h"
#include "display/dialogs/JampWave.h"
#include "display/dialogs/PrintDialog.h"
#include "display/dialogs/PrinterSetupDlg.h"
#include "display/dialogs/RefSetDlg.h"
#include "display/dialogs/SampleSet.h"
#include "display/dialogs/SettingsTable.h"
#include "display/dialogs/StandardFrm.h"
#include "display/dialogs/ThickGSetDlg.h"
#include "display/dialogs/Uversion2.h"
#include "display/dialogs/WaveCalDisp.h"
#include "display/dialogs/WaveListDlg.h"
#include "support/Editions.h"
#include "support/ScriptedMsgBox.h"

using namespace mira;

namespace {

// One edition's program with its main window, the owner of every other window.
struct EditionWindow {
    explicit EditionWindow(const Edition& ed) : p(ed) {
        p.msg.setBackend(&box);
        InitDefaultsModel(p.m);
        SetConfigDefaults(p.m);
        w = std::make_unique<MainWindow>(p);
    }
    Program p;
    test::ScriptedMsgBox box;
    std::unique_ptr<MainWindow> w;
};

// Every window the program opens besides the main window, made as the
// program makes it: owned by the main window. The dialogs drawn in twips
// have their design size (0: a window without one). Each maker returns the
// window as a QWidget, so that it fits the function pointer.
struct WindowKind {
    const char* name;
    QWidget* (*make)(EditionWindow&);
    int widthTw = 0, heightTw = 0;
};
constexpr WindowKind kWindows[] = {
    {"colour difference", [](EditionWindow& e) -> QWidget* { return new ECalFrm(e.p, e.w.get()); }, 6345, 4335},
    {"stock", [](EditionWindow& e) -> QWidget* { return new StockDispFrm(e.p, e.w.get()); }, 7470, 6195},
    {"thickness graph", [](EditionWindow& e) -> QWidget* { return new ThickGraph(e.p, *e.w->Printer, e.w.get()); }},
    {"thickness scale", [](EditionWindow& e) -> QWidget* { return new ThickGSetDlg(e.p, e.w.get()); }, 2985, 2565},
    {"test information", [](EditionWindow& e) -> QWidget* { return new AddinpFrm(e.p, e.w.get()); }},
    {"graph setting", [](EditionWindow& e) -> QWidget* { return new dispset(e.p, e.w.get()); }},
    {"wavelength jump", [](EditionWindow& e) -> QWidget* { return new JampWave(e.p, e.w.get()); }},
    {"print",
     [](EditionWindow& e) -> QWidget* { return new miraprint(e.p, *e.w->Printer, *e.w->Pages, e.w.get()); }, 4740,
     4680},
    {"printer setup",
     [](EditionWindow& e) -> QWidget* {
         return new PrinterSetupDlg(e.p, e.w->Printer->printer(), QStringList{"A printer with a long name of its own"},
                                    e.w.get());
     }},
    {"reference", [](EditionWindow& e) -> QWidget* { return new RefSetDlg(e.p, true, e.w.get()); }},
    {"coating index", [](EditionWindow& e) -> QWidget* { return new RefSetDlg(e.p, false, e.w.get()); }},
    {"sampling", [](EditionWindow& e) -> QWidget* { return new sampleset(e.p, e.w.get()); }, 5550, 1635},
    {"settings overview", [](EditionWindow& e) -> QWidget* { return new table(e.p, *e.w->Printer, e.w.get()); }},
    {"standard", [](EditionWindow& e) -> QWidget* { return new StandardFrm(e.p, e.w.get()); }},
    {"version", [](EditionWindow& e) -> QWidget* { return new uversion2(e.p, e.w.get()); }},
    {"calibration", [](EditionWindow& e) -> QWidget* { return new WaveCalDisp(e.p, e.w.get()); }, 3975, 1065},
    {"peak list", [](EditionWindow& e) -> QWidget* { return new WaveListDlg(e.p, *e.w->Printer, e.w.get()); }, 4830,
     2835},
};
static_assert(std::ranges::count_if(kWindows, [](const WindowKind& k) { return k.widthTw != 0; }) == 7,
              "seven dialogs are drawn in twips");

void showNow(QWidget* w) {
    w->show();
    QApplication::processEvents();
}

void expectFitsTheScreen(QWidget* w) {
    constexpr int kScreenWidth = 1024, kScreenHeight = 768;
    EXPECT_LE(w->width(), kScreenWidth);
    EXPECT_LE(w->height(), kScreenHeight);
    EXPECT_LE(w->frameGeometry().width(), kScreenWidth);
    EXPECT_LE(w->frameGeometry().height(), kScreenHeight);
}

// The first row of `w` (in its own coordinates) with anything drawn on it,
// or -1 when it draws nothing.
int firstDrawnRow(QWidget* w) {
    QImage img(w->size(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    w->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) != 0) return y;
    return -1;
}

// The row of a frame's top border line: on the frame drawn without its
// controls, the first row that differs from the background right of the title.
int topBorderRow(QGroupBox* g) {
    QImage img(g->size(), QImage::Format_RGB32);
    g->render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const int x = g->width() - 10;
    for (int y = 1; y < img.height(); ++y)
        if (img.pixel(x, y) != img.pixel(x, 0)) return y;
    return -1;
}

// The columns of a frame's left and right border lines: on the frame drawn
// without its controls, across its middle row, the first and the last column
// that differ from the background inside it.
std::pair<int, int> sideBorderColumns(QGroupBox* g) {
    QImage img(g->size(), QImage::Format_RGB32);
    g->render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const int y = g->height() / 2;
    const QRgb inside = img.pixel(g->width() / 2, y);
    int left = -1, right = -1;
    for (int x = 0; x < img.width(); ++x) {
        if (img.pixel(x, y) == inside) continue;
        if (left < 0) left = x;
        right = x;
    }
    return {left, right};
}

} // namespace

TEST(WindowLayout, EveryWindowFitsA1024By768ScreenInEveryEdition) {
    for (const Edition* ed : test::kEditions) {
        SCOPED_TRACE(test::EditionName(*ed));
        EditionWindow e(*ed);
        showNow(e.w.get());
        {
            SCOPED_TRACE("main window");
            expectFitsTheScreen(e.w.get());
        }
        for (const WindowKind& k : kWindows) {
            SCOPED_TRACE(k.name);
            std::unique_ptr<QWidget> w(k.make(e));
            showNow(w.get());
            expectFitsTheScreen(w.get());
            w->hide();
        }
    }
}

TEST(WindowLayout, TwipsDialogsHaveTheirDesignSizeAndKeepTheirControlsInside) {
    for (const Edition* ed : test::kEditions) {
        SCOPED_TRACE(test::EditionName(*ed));
        EditionWindow e(*ed);
        for (const WindowKind& k : kWindows) {
            if (k.widthTw == 0) continue;
            SCOPED_TRACE(k.name);
            std::unique_ptr<QWidget> w(k.make(e));
            showNow(w.get());
            EXPECT_EQ(w->width(), tw(k.widthTw));
            EXPECT_EQ(w->height(), tw(k.heightTw));
            for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (!c->isVisible()) continue;
                EXPECT_TRUE(w->rect().contains(c->geometry())) << c->objectName().toStdString();
            }
            w->hide();
        }
    }
}

TEST(GraphDialog, EveryTabCaptionIsInViewAtOnceInEveryEdition) {
    for (const Edition* ed : test::kEditions) {
        SCOPED_TRACE(test::EditionName(*ed));
        EditionWindow e(*ed);
        dispset d(e.p, e.w.get());
        showNow(&d);
        const QTabBar* bar = d.SSTab1->tabBar();
        EXPECT_TRUE(d.SSTab1->rect().contains(bar->geometry()));
        EXPECT_GE(bar->width(), bar->sizeHint().width()); // room for every caption whole
        int shown = 0;
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i)) continue;
            ++shown;
            SCOPED_TRACE(bar->tabText(i).toStdString());
            const QRect r = bar->tabRect(i);
            EXPECT_TRUE(bar->rect().contains(r)) << r.left() << ".." << r.right() << " in " << bar->width();
        }
        EXPECT_EQ(shown, ed->startWave == 380 ? 6 : 5);
        for (const QToolButton* arrow : bar->findChildren<QToolButton*>()) EXPECT_FALSE(arrow->isVisible());
    }
}

// No control sits on its frame's title or top border, and a frame inside a
// frame stands clear of its side borders, so that no border runs through the
// inner frame's caption.
TEST(StandardDialog, NoControlSitsOnItsFramesTitleOrBorders) {
    for (const Edition* ed : test::kEditions) {
        SCOPED_TRACE(test::EditionName(*ed));
        EditionWindow e(*ed);
        StandardFrm d(e.p, e.w.get());
        showNow(&d);
        int checked = 0, inner = 0;
        for (QGroupBox* g : d.findChildren<QGroupBox*>()) {
            if (!g->isVisible()) continue;
            SCOPED_TRACE(g->objectName().toStdString());
            const int border = topBorderRow(g);
            ASSERT_GT(border, 0);
            const auto [left, right] = sideBorderColumns(g);
            ASSERT_GE(left, 0);
            for (QWidget* c : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (!c->isVisible()) continue;
                if (qobject_cast<QGroupBox*>(c)) {
                    ++inner;
                    EXPECT_GT(c->x(), left) << c->objectName().toStdString();
                    EXPECT_LT(c->geometry().right(), right) << c->objectName().toStdString();
                }
                const int row = firstDrawnRow(c);
                if (row < 0) continue;
                ++checked;
                EXPECT_GT(c->y() + row, border) << c->objectName().toStdString();
            }
        }
        EXPECT_GT(checked, 50);
        EXPECT_EQ(inner, ed->hasColour ? 15 : 10); // the ten conditions, and the colour criteria's five
    }
}
