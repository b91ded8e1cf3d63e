/*
 * Builds the stock window as a fixed-size modal dialog laid out in twips: a ScaledCanvas for the
 * diagram, scale labels, five buttons and kMaxStock black markers made once on the canvas. Each
 * showing from the program runs Activate, which draws the diagram for the current Config, fills
 * and shows the scale labels for the xy or a*b* mode and places one marker per stock point. The
 * clear, all-clear and load buttons change the stock in the data model and replot; save only
 * writes. stockdisp_bt_Click reuses one dialog kept as a child of the main window, since closing
 * only hides it.
 */
#include "display/StockDispFrm.h"

#include <QShowEvent>

#include "display/ChromaDiagram.h"
#include "display/MainWindow.h"
#include "display/Twips.h"
#include "editions/StockTexts.h"
#include "files/StockFile.h"
#include "measure/Stock.h"
#include "measure/Workflow.h"

namespace mira {

namespace {
// The picture and its markers, in twips.
constexpr int kPicLeft = 600, kPicTop = 240, kPicWidth = 5055, kPicHeight = 4935;
constexpr int kMarkerTwips = 70;
constexpr int kButtonLeft = 6060, kButtonWidth = 1215, kButtonHeight = 375;

// Labels are 225 twips high; the index property is set only for index 0 or more, so Label1 to
// Label3 carry none.
QLabel* mark(QWidget* parent, const char* name, int index, const QString& text, int left, int top, int width,
             Qt::Alignment align) {
    auto* l = place(new QLabel(text, parent), name, left, top, width, 225);
    if (index >= 0) l->setProperty("index", index);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}
} // namespace

StockDispFrm::StockDispFrm(Program& p, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      prog(p) {
    setObjectName("StockDispFrm");
    setModal(true);
    setFixedSize(tw(7470), tw(6195));

    Picture1 = place(new ScaledCanvas(this), "Picture1", kPicLeft, kPicTop, kPicWidth, kPicHeight);
    Picture1->setBackColor(Qt::white);

    const int below = kPicTop + kPicHeight + 15;
    // The xy diagram runs from 0 to 0.8 across and 0 to 0.9 up.
    const int y08 = kPicTop + kPicHeight / 9;
    Label4[0] = mark(this, "Label4", 0, QStringLiteral("0"), kPicLeft - 330, below - 120, 300, Qt::AlignRight);
    Label4[1] = mark(this, "Label4", 1, QStringLiteral("0.8"), kPicLeft - 330, y08 - 112, 300, Qt::AlignRight);
    Label4[2] = mark(this, "Label4", 2, QStringLiteral("0.8"), kPicLeft + kPicWidth - 150, below, 300,
                     Qt::AlignHCenter);
    const int mid = kPicTop + kPicHeight / 2;
    // Labels 1 to 3 start empty; Activate gives them the a*b* range before they are shown.
    Label1 = mark(this, "Label1", -1, {}, kPicLeft - 390, mid - 112, 360, Qt::AlignRight);
    Label2 = mark(this, "Label2", -1, {}, kPicLeft + kPicWidth / 2 - 180, below, 360, Qt::AlignHCenter);
    Label3 = mark(this, "Label3", -1, {}, kPicLeft + kPicWidth + 30, mid - 112, 360, Qt::AlignLeft);

    int top = kPicTop;
    // Each button sits 480 twips below the one before.
    auto button = [&](const char* name) {
        auto* b = place(new QPushButton(this), name, kButtonLeft, top, kButtonWidth, kButtonHeight);
        top += 480;
        return b;
    };
    clear_bt = button("clear_bt");
    allclear_bt = button("allclear_bt");
    // The extra gap separates the two clearing buttons from the two file buttons.
    top += 240;
    load_bt = button("load_bt");
    save_bt = button("save_bt");
    // The close button's bottom lines up with the picture's bottom.
    close_bt = place(new QPushButton(this), "close_bt", kButtonLeft, kPicTop + kPicHeight - kButtonHeight,
                     kButtonWidth, kButtonHeight);

    // Markers 1..100, made once; the plot only moves and shows them.
    const int d = (kMarkerTwips + 7) / kTwipsPerPixel;
    for (int i = 1; i <= kMaxStock; ++i) ScaledCanvas::fillMarker(Picture1->marker("Shape1", i), Qt::black, d);

    connect(clear_bt, &QPushButton::clicked, this, [this] { clear_bt_Click(); });
    connect(allclear_bt, &QPushButton::clicked, this, [this] { allclear_bt_Click(); });
    connect(load_bt, &QPushButton::clicked, this, [this] { load_bt_Click(); });
    connect(save_bt, &QPushButton::clicked, this, [this] { save_bt_Click(); });
    connect(close_bt, &QPushButton::clicked, this, [this] { hide(); });

    SetCaptions();
}

void StockDispFrm::SetCaptions() {
    const StockTexts& t = stockTexts(prog.ed);
    setWindowTitle(QString::fromUtf8(t.windowTitle));
    clear_bt->setText(QString::fromUtf8(t.clear));
    allclear_bt->setText(QString::fromUtf8(t.allClear));
    load_bt->setText(QString::fromUtf8(t.load));
    save_bt->setText(QString::fromUtf8(t.save));
    close_bt->setText(QString::fromUtf8(t.close));
}

QWidget* StockDispFrm::Shape1(int i) { return Picture1->marker("Shape1", i); }

void StockDispFrm::Activate() {
    const ConfigRecord& k = prog.m.Config;
    DrawChromaDiagram(prog, Picture1);
    // The a*b* labels get their texts only in that mode; the xy marks are fixed texts.
    if (!k.DiagramXY) {
        const int L = LabPictureHalfRange(k.LabScale);
        Label1->setText(QString::number(-L));
        Label2->setText(QString::number(-L));
        Label3->setText(QString::number(L));
    }
    ShowScaleLabels();
    PlotStockPoints();
}

void StockDispFrm::ShowScaleLabels() {
    const bool xy = prog.m.Config.DiagramXY;
    for (QLabel* l : Label4) l->setVisible(xy);
    for (QLabel* l : {Label1, Label2, Label3}) l->setVisible(!xy);
    Picture1->update();
}

void StockDispFrm::PlotStockPoints() {
    const DataModel& m = prog.m;
    // All markers are hidden first, so a point that was dropped loses its marker.
    for (int i = 1; i <= kMaxStock; ++i) Shape1(i)->hide();
    // The stock is numbered from 1; pt[1] and pt[2] are the diagram coordinates, and no more than
    // kMaxStock markers are used whatever StockCount holds.
    for (int i = 1; i <= m.StockCount && i <= kMaxStock; ++i) {
        QWidget* s = Shape1(i);
        const auto& pt = m.StockPoints[size_t(i)];
        Picture1->placeMarker(s, pt[1], pt[2]);
        s->show();
    }
    Picture1->update();
}

void StockDispFrm::clear_bt_Click() {
    DropLastStockPoint(prog.m);
    PlotStockPoints();
}

void StockDispFrm::allclear_bt_Click() {
    ClearAllStock(prog.m);
    PlotStockPoints();
}

void StockDispFrm::load_bt_Click() {
    // The markers are replotted only when the load reports success.
    if (StockLoadCommand(prog)) PlotStockPoints();
}

void StockDispFrm::save_bt_Click() { StockSaveCommand(prog); }

void StockDispFrm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Shows the window system makes on its own, such as restoring from a minimize, do not redraw
    // the diagram.
    if (!e->spontaneous()) Activate();
}

void stockdisp_bt_Click(MainWindow& w) {
    Program& p = w.prog;
    // While an exposure runs the button does nothing.
    if (ExposureRunning(p)) return;
    auto* dlg = w.findChild<StockDispFrm*>("StockDispFrm", Qt::FindDirectChildrenOnly);
    if (!dlg) dlg = new StockDispFrm(p, &w);
    dlg->exec();
    // The main window's count is refreshed after the dialog closes, since its buttons may have
    // changed the stock.
    p.view().ShowStockCount();
}

} // namespace mira
