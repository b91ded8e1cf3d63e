/*
 * Builds the thickness trend window in code at twip positions and keeps it in step with the trend
 * record held in the data model. Commands such as add, delete, clear, save, print and scale are
 * free functions over Program. When one of them reports a change, the window runs redraw, which
 * rescales, clears and redraws the picture, places the cursor and refreshes the info texts. Each
 * programmatic showing and each activation runs Activate, so the picture follows changes made
 * while the window was hidden or inactive. The two cursor buttons are watched through an event
 * filter: a left press marks the button held and starts CursorRepeat, whose ticks call
 * Timer1_Timer with the held flags.
 */
#include "display/ThickGraph.h"

#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShowEvent>

#include "display/MainWindow.h"
#include "display/Twips.h"
#include "display/WindowPlacement.h"
#include "display/WindowPrinting.h"
#include "display/dialogs/ThickGSetDlg.h"
#include "display/print/ProgramPrinter.h"
#include "editions/TrendTexts.h"
#include "files/ThicknessFile.h"
#include "measure/Thickness.h"
#include "measure/ThicknessTrend.h"
#include "textrules/NumberForms.h"

namespace mira {

namespace {
// The client area and the picture, in twips.
constexpr int kClientWidth = 8880, kClientHeight = 4080;
// The picture's right edge lies at 720 + 5775 = 6495 twips, left of Frame2, which starts at 6720.
constexpr int kPicLeft = 720, kPicTop = 120, kPicWidth = 5775, kPicHeight = 3615;
constexpr int kLabelWidth = 360;
constexpr int kMarkerTwips = 100;
// The repeat asks for its period before each tick and always gets this same value.
constexpr int kRepeatMs = 200;
// The graph's grid and point circles.
const QColor kLightGrey(192, 192, 192);

// Every label is 225 twips (15 pixels) high and vertically centred, whatever horizontal alignment
// is asked for.
QLabel* label(QWidget* parent, const char* name, int left, int top, int width, Qt::Alignment align = Qt::AlignLeft) {
    auto* l = place(new QLabel(parent), name, left, top, width, 225);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}
} // namespace

ThickGraph::ThickGraph(Program& p, ProgramPrinter& printer, QWidget* parent)
    : QMainWindow(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      prog(p), printer_(printer) {
    setObjectName("ThickGraph");

    // Menus and actions start with empty texts; SetCaptions, called at the end of the constructor,
    // fills them from the edition's texts.
    FileMnu = menuBar()->addMenu(QString());
    FileMnu->setObjectName("FileMnu");
    SAVE_AS_BN = FileMnu->addAction(QString());
    SAVE_AS_BN->setObjectName("SAVE_AS_BN");
    FileMnu->addSeparator();
    DATA_CLS_MNU = FileMnu->addAction(QString());
    DATA_CLS_MNU->setObjectName("DATA_CLS_MNU");
    PrintMnu = FileMnu->addAction(QString());
    PrintMnu->setObjectName("PrintMnu");
    SetMnu = menuBar()->addMenu(QString());
    SetMnu->setObjectName("SetMnu");
    GraphMnu = SetMnu->addAction(QString());
    GraphMnu->setObjectName("GraphMnu");

    auto* client = new QWidget(this);
    client->setObjectName("client");
    // 8880 / 15 = 592 by 4080 / 15 = 272 pixels; with the fixed-size constraint below, the window
    // cannot be resized.
    client->setFixedSize(tw(kClientWidth), tw(kClientHeight));
    setCentralWidget(client);

    ThickPic = place(new ScaledCanvas(client), "ThickPic", kPicLeft, kPicTop, kPicWidth, kPicHeight);
    ThickPic->setBackColor(Qt::white);
    CursorShape = ThickPic->marker("CursorShape");
    // 100 twips rounded to the nearest pixel: (100 + 7) / 15 = 7 pixels.
    ScaledCanvas::fillMarker(CursorShape, Qt::red, (kMarkerTwips + 7) / kTwipsPerPixel);
    // Both axis labels end 60 twips left of the picture; MinYlab's top is 120 + 3615 - 225 = 3510,
    // so its bottom meets the picture's bottom.
    MaxYLab = label(client, "MaxYLab", 0, kPicTop, kPicLeft - 60, Qt::AlignRight);
    MinYlab = label(client, "MinYlab", 0, kPicTop + kPicHeight - 225, kPicLeft - 60, Qt::AlignRight);
    // All six start at the picture's left edge; DrawGraph moves each one under its fifth of the
    // picture.
    for (int i = 0; i < 6; ++i) {
        Label3[size_t(i)] = label(client, "Label3", kPicLeft, kPicTop + kPicHeight + 30, kLabelWidth, Qt::AlignHCenter);
        Label3[size_t(i)]->setProperty("index", i);
        Label3[size_t(i)]->setText(QString::fromStdString(FixedForm(1 + 10 * i, 0)));
    }

    Frame2 = place(new QGroupBox(client), "Frame2", 6720, 60, 2040, 3900);
    Label1 = label(Frame2, "Label1", 120, 300, 1080);
    AllNumLab = label(Frame2, "AllNumLab", 1200, 300, 600, Qt::AlignRight);
    Label4 = label(Frame2, "Label4", 120, 660, 1680);
    ThicknessLab = label(Frame2, "ThicknessLab", 120, 960, 1200, Qt::AlignRight);
    NmLab = label(Frame2, "NmLab", 1380, 960, 540);
    Label2 = label(Frame2, "Label2", 120, 1320, 1080);
    SellNumLab = label(Frame2, "SellNumLab", 1200, 1320, 600, Qt::AlignRight);
    // Both buttons share one object name, and only the "index" property tells them apart; the
    // event filter matches them by pointer.
    CursorBn[0] = place(new QPushButton(QStringLiteral("<"), Frame2), "CursorBn", 240, 1800, 735, 375);
    CursorBn[1] = place(new QPushButton(QStringLiteral(">"), Frame2), "CursorBn", 1065, 1800, 735, 375);
    for (int i = 0; i < 2; ++i) {
        CursorBn[size_t(i)]->setProperty("index", i);
        // The filter delivers press and release separately, which a clicked signal would not, so
        // holding a button can repeat.
        CursorBn[size_t(i)]->installEventFilter(this);
    }
    Command1 = place(new QPushButton(Frame2), "Command1", 240, 2400, 1560, 375);
    DelBn = place(new QPushButton(Frame2), "DelBn", 240, 2880, 1560, 375);
    OkBn = place(new QPushButton(QStringLiteral("Close"), Frame2), "OkBn", 240, 3360, 1560, 375);

    // A cursor button held with the left mouse button repeats every 200 ms.
    CursorRepeat = new HeldRepeat(*this, [](int) { return kRepeatMs; });
    // Clearing both held flags when the repeat stops keeps a later tick from moving the cursor on
    // its own.
    CursorRepeat->onRepeat = [this] { Timer1_Timer(); };
    CursorRepeat->onStop = [this] { held = {}; };
    Timer1 = CursorRepeat->timer();

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(DelBn, &QPushButton::clicked, this, [this] { DeleteAtCursor(); });
    // Closing only hides the window; the trend record and the window object both stay.
    connect(OkBn, &QPushButton::clicked, this, [this] { hide(); });
    connect(SAVE_AS_BN, &QAction::triggered, this, [this] { SAVE_AS_BN_Click(); });
    connect(DATA_CLS_MNU, &QAction::triggered, this, [this] { DATA_CLS_MNU_Click(); });
    connect(PrintMnu, &QAction::triggered, this, [this] { PrintMnu_Click(); });
    connect(GraphMnu, &QAction::triggered, this, [this] { GraphMnu_Click(); });

    // The window is as large as its menu bar and client area, and stays so.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The scale must be set before cls and MoveCursor, which draw and place the marker in scale
    // units; MoveCursor(0) places the marker without stepping.
    Rescale();
    ThickPic->cls();
    MoveCursor(0);
    SetCaptions();
}

ThickGraph::~ThickGraph() {
    // The repeat lets go of the window before anything of it is taken apart
    // (QWidget's destructor still sends it its deactivation).
    CursorRepeat->detach();
}

void ThickGraph::SetCaptions() {
    // All captions come from the texts of the edition in prog.ed, as UTF-8.
    const TrendTexts& t = trendTexts(prog.ed);
    auto q = [](const char* s) { return QString::fromUtf8(s); };
    setWindowTitle(q(t.window));
    FileMnu->setTitle(q(t.fileMenu));
    SAVE_AS_BN->setText(q(t.saveAs));
    DATA_CLS_MNU->setText(q(t.clearAll));
    PrintMnu->setText(q(t.print));
    SetMnu->setTitle(q(t.settingMenu));
    GraphMnu->setText(q(t.graphSetting));
    Frame2->setTitle(q(t.dataInfo));
    Label1->setText(q(t.points));
    Label4->setText(q(t.thickness));
    Label2->setText(q(t.dataIndex));
    Command1->setText(q(t.add));
    DelBn->setText(q(t.del));
}

void ThickGraph::Activate() {
    Rescale();
    ThickPic->cls();
    DrawGraph();
    ShowInfo();
    // A release that went elsewhere leaves no button held; a button under
    // the mouse (the click that activated the window) keeps repeating.
    for (size_t i = 0; i < held.size(); ++i)
        if (!CursorBn[i]->isDown()) held[i] = false;
    // The repeat is stopped only when neither button is still down, so the press that activated
    // the window keeps repeating.
    if (!held[0] && !held[1]) CursorRepeat->stop();
    // The unit is read from the configuration at each activation, so a changed unit shows on the
    // next one.
    NmLab->setText(QString::fromStdString(TrendUnitText(prog.m.Config.ThickUnit)));
}

void ThickGraph::Rescale() {
    const TrendAxis a = RescaleTrend(prog);
    // The horizontal scale runs from point 1 to kMaxTrendPoints; the vertical scale runs from the
    // trend axis's top to its bottom.
    ThickPic->setScale(1, a.top, kMaxTrendPoints, a.bottom);
    MaxYLab->setText(QString::fromStdString(TrendAxisLabel(a.top)));
    MinYlab->setText(QString::fromStdString(TrendAxisLabel(a.bottom)));
}

void ThickGraph::DrawGraph() {
    // The axis numbers stand under the fifths of the picture.
    for (int i = 0; i < 6; ++i) {
        QLabel* l = Label3[size_t(i)];
        // Each label is centred on i fifths of the picture's width; with the 385-pixel picture, i
        // = 1 puts its centre 77 pixels right of the picture's left.
        l->move(ThickPic->x() + i * ThickPic->width() / 5 - l->width() / 2, l->y());
    }
    const double top = ThickPic->scaleTop(), bottom = ThickPic->scaleBottom();
    // The vertical grid lines stand at points 11, 21, 31 and 41, under the inner axis numbers.
    for (int x = 11; x <= 41; x += 10) ThickPic->line(x, bottom, x, top, kLightGrey);
    for (int k = 1; k <= 9; ++k) {
        // Nine horizontal lines at tenths of the vertical range; k = 5 is the midpoint between
        // bottom and top.
        const double y = bottom + (top - bottom) * k / 10.0;
        ThickPic->line(1, y, kMaxTrendPoints, y, kLightGrey);
    }
    const ThicknessHistory& h = prog.m.ThicknessTrend.History;
    // History values are indexed from 1: n points give n - 1 segments from Value[1] to Value[n],
    // and n never exceeds kMaxTrendPoints.
    const int n = std::min(h.Count, kMaxTrendPoints);
    for (int i = 1; i < n; ++i) ThickPic->line(i, h.Value[size_t(i)], i + 1, h.Value[size_t(i) + 1], Qt::black);
    // The circle radius is 1/200 of the horizontal scale span, in scale units.
    const double radius = (ThickPic->scaleRight() - ThickPic->scaleLeft()) / 200.0;
    for (int i = 1; i <= n; ++i) ThickPic->circle(i, h.Value[size_t(i)], radius, kLightGrey);
    CursorShape->setVisible(n != 0);
}

// TrendMoveCursor returns the cursor's index after the step; step 0 only re-places the marker at
// (k, Value[k]), and an empty history hides it.
int ThickGraph::MoveCursor(int step) {
    ThicknessTrendRecord& t = prog.m.ThicknessTrend;
    const int k = TrendMoveCursor(t, step);
    if (t.History.Count <= 0) {
        CursorShape->hide();
        return k;
    }
    ThickPic->placeMarker(CursorShape, k, t.History.Value[size_t(k)]);
    CursorShape->show();
    return k;
}

void ThickGraph::ShowInfo() {
    const TrendInfoTexts i = TrendInfo(prog.m.ThicknessTrend);
    AllNumLab->setText(QString::fromStdString(i.points));
    ThicknessLab->setText(QString::fromStdString(i.thickness));
    SellNumLab->setText(QString::fromStdString(i.index));
}

void ThickGraph::redraw() {
    Rescale();
    ThickPic->cls();
    DrawGraph();
    MoveCursor(0);
    ShowInfo();
}

void ThickGraph::DeleteAtCursor() {
    // The graph is redrawn only when the command reports that it changed the history.
    if (TrendDeleteCommand(prog)) redraw();
}

void ThickGraph::Command1_Click() {
    if (TrendAddCommand(prog)) redraw();
}

// Any mouse button moves the cursor once, but only the left button marks the button held and
// starts the repeat.
void ThickGraph::CursorBn_MouseDown(int index, Qt::MouseButton button) {
    if (button == Qt::LeftButton) {
        held[size_t(index)] = true;
        CursorRepeat->start(Qt::LeftButton);
    }
    Timer1_Timer();
}

void ThickGraph::CursorBn_MouseUp(int index, Qt::MouseButton button) {
    // Only a left release stops the repeat; other buttons never started it.
    if (button != Qt::LeftButton) return;
    held[size_t(index)] = false;
    CursorRepeat->stop();
}

void ThickGraph::Timer1_Timer() {
    // The tick gets both held flags; MoveCursor(0) then puts the marker where the tick left the
    // cursor.
    TrendCursorTick(prog.m.ThicknessTrend, held[0], held[1]);
    MoveCursor(0);
    ShowInfo();
}

void ThickGraph::SAVE_AS_BN_Click() { ThicknessSaveAsCommand(prog); }

void ThickGraph::DATA_CLS_MNU_Click() {
    if (TrendClearCommand(prog)) redraw();
}

void ThickGraph::PrintMnu_Click() {
    // The window as it stands, its labels and the drawing with the cursor.
    RunPrintCommand(prog, printer_, [this](PrintJob& job) { job.PrintForm(*centralWidget()); });
}

void ThickGraph::GraphMnu_Click() {
    // The dialog is made once, as a child of this window, and reused at every later opening.
    if (!settings_) settings_ = new ThickGSetDlg(prog, this);
    // Tag is cleared first so that an earlier "OK" cannot count; only a dialog that sets Tag to
    // "OK" again gets its scale applied.
    settings_->Tag.clear();
    settings_->exec();
    if (settings_->Tag != "OK") return;
    Rescale();
    ThickPic->cls();
    DrawGraph();
    // The history is unchanged, so the info texts are not refreshed.
    MoveCursor(0);
}

void ThickGraph::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Spontaneous show events, which come from the window system, are skipped; those coming from
    // show() run Activate.
    if (!e->spontaneous()) Activate();
}

void ThickGraph::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    // Only an activation change that leaves this window active and visible redraws; deactivation
    // does nothing.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) Activate();
}

bool ThickGraph::eventFilter(QObject* obj, QEvent* e) {
    for (int i = 0; i < 2; ++i) {
        if (obj != CursorBn[size_t(i)]) continue;
        // A double click counts as a press, so every click of a fast pair moves the cursor.
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
            CursorBn_MouseDown(i, static_cast<QMouseEvent*>(e)->button());
        else if (e->type() == QEvent::MouseButtonRelease)
            CursorBn_MouseUp(i, static_cast<QMouseEvent*>(e)->button());
    }
    // The filter never consumes the event, so the buttons still press and release normally.
    return QMainWindow::eventFilter(obj, e);
}

ThickGraph* ShowThickGraph(MainWindow& w) {
    // At most one trend window exists per main window; it is found among direct children by its
    // object name.
    auto* g = w.findChild<ThickGraph*>("ThickGraph", Qt::FindDirectChildrenOnly);
    if (!g) {
        g = new ThickGraph(w.prog, *w.Printer, &w);
        // Over the main window at its first showing; afterwards it opens
        // where the operator left it.
        CentreOnOwner(*g, w);
    }
    g->show();
    g->raise();
    g->activateWindow();
    return g;
}

void WireThicknessTrend(MainWindow& w) {
    w.onCommand("THICK_GRAPH", [&w] { ShowThickGraph(w); });
}

} // namespace mira
