#include "display/MainWindow.h"

#include <QCloseEvent>
#include <QEvent>
#include <QIcon>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QTextLayout>
#include <cmath>
#include <algorithm>
#include <tuple>
#include <utility>

#include "display/CursorKeys.h"
#include "display/Twips.h"
#include "display/Views.h"
#include "display/print/PageWindows.h"
#include "display/print/ProgramPrinter.h"
#include "editions/MainWindowTexts.h"

namespace mira {

namespace {
// Client area: the window's outer size in twips, given to the controls.
constexpr int kClientWidthTw = 13995;
constexpr int kClientHeightTw = 9630;

QLabel* newLabel(QWidget* parent, const char* name, int left, int top, const QString& text = {}) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    place(l, name, left, top);
    // One line height for every label, so that captions and values in a row
    // line up whatever font a language brings.
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (l->height() < tw(225)) l->resize(l->width(), tw(225));
    return l;
}

// A label whose right edge stays at rightTw (twips in its parent).
QLabel* rightAligned(QLabel* l, int rightTw) {
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setGeometry(0, l->y(), tw(rightTw), l->height());
    return l;
}

// Labels that fit themselves to their text whenever it changes, keeping their
// left edge. A text change asks the (layout-less) parent for a new layout,
// which is where the labels are resized.
class AutoSizer : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Show) {
            for (QLabel* l : watched->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                if (l->property("autoSize").toBool() && l->size() != l->sizeHint()) l->adjustSize();
        }
        return false;
    }
};

QLabel* autoSized(QLabel* l) {
    l->setProperty("autoSize", true);
    QWidget* parent = l->parentWidget();
    if (!parent->property("autoSizer").toBool()) {
        parent->setProperty("autoSizer", true);
        parent->installEventFilter(new AutoSizer(parent));
    }
    return l;
}

// A round slot or cursor marker laid over a picture, hidden until placed.
QLabel* newMarker(QWidget* picture, const char* name, int index, int diameterTw) {
    auto* m = new QLabel(picture);
    m->setObjectName(QString::fromLatin1(name));
    if (index > 0) m->setProperty("index", index);
    m->resize(tw(diameterTw), tw(diameterTw));
    m->setAttribute(Qt::WA_TransparentForMouseEvents);
    m->hide();
    return m;
}

QFrame* newPanel(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* f = new QFrame(parent);
    f->setFrameStyle(QFrame::Panel | QFrame::Raised);
    f->setLineWidth(2);
    return place(f, name, left, top, width, height);
}

// leftPadding keeps the caption clear of what lies on the button's left part.
void graphical(QPushButton* b, int leftPadding = 0) {
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(192,192,255); border: 1px solid rgb(96,96,128);"
                     " border-radius: 2px; padding-left: %1px; }").arg(leftPadding) +
                     "QPushButton:pressed { background-color: rgb(160,160,224); }"
                     "QPushButton:disabled { color: rgb(128,128,128); }"
                     "QPushButton:focus { border: 2px solid rgb(48,48,96); }");
}

enum class ArrowIcon { None, DoubleLeft, Left, Right, DoubleRight };

// Filled arrow heads drawn at run time, so the buttons need no image files.
QIcon arrowIcon(ArrowIcon kind) {
    const bool twin = kind == ArrowIcon::DoubleLeft || kind == ArrowIcon::DoubleRight;
    const bool left = kind == ArrowIcon::DoubleLeft || kind == ArrowIcon::Left;
    const int h = 11, w = twin ? 16 : 8;
    QIcon icon;
    for (bool enabled : {true, false}) {
        QPixmap pm(w, h);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(enabled ? QColor(0, 0, 0) : QColor(150, 150, 150));
        for (int k = 0; k < (twin ? 2 : 1); ++k) {
            const double x0 = k * 8.0;
            QPolygonF tri;
            if (left)
                tri << QPointF(x0 + 8, 0) << QPointF(x0 + 8, h) << QPointF(x0, h / 2.0);
            else
                tri << QPointF(x0, 0) << QPointF(x0, h) << QPointF(x0 + 8, h / 2.0);
            p.drawPolygon(tri);
        }
        p.end();
        icon.addPixmap(pm, enabled ? QIcon::Normal : QIcon::Disabled);
    }
    return icon;
}
} // namespace

MainWindow::MainWindow(Program& p, QWidget* parent) : QMainWindow(parent), prog(p) {
    setObjectName("MIRA");
    // The program's routines show what they do in this window from now on.
    prog.window = this;
    Printer = std::make_unique<ProgramPrinter>(prog);
    Pages = std::make_unique<PageWindows>(prog);
    UseDialogFont(this);
    buildMenus();
    buildLayout();
    fitToClient();
    hideWhatTheEditionLacks();
}

void MainWindow::fitToClient() {
    setFixedSize(tw(kClientWidthTw), tw(kClientHeightTw) + menuBar()->sizeHint().height());
}

MainWindow::~MainWindow() {
    // Before anything of the window is taken apart, the repeat stops and lets
    // go of it, and what acts for it from outside goes. QWidget's destructor
    // still sends the window events (its deactivation), when only the QWidget
    // part of it is left.
    CursorRepeat->detach();
    watchers_.clear();
    if (prog.window == this) prog.window = nullptr;
}

void MainWindow::adoptWatcher(std::unique_ptr<QObject> watcher) { watchers_.push_back(std::move(watcher)); }

QLabel* MainWindow::label(const QString& name) const { return findChild<QLabel*>(name); }

void MainWindow::buildLayout() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    // The client area holds everything down to the lower status bar; the menu
    // bar sits above it and the frame outside.
    central->setFixedSize(tw(kClientWidthTw), tw(kClientHeightTw));
    move(tw(345), tw(690));

    buildPlotArea(central);
    buildChromaPanel(central);
    buildReadoutPanels(central);
    buildThickPanel(central);
    buildSlotControls(central);

    StatusBar2 = new PanelBar(7, central);
    StatusBar2->setObjectName("StatusBar2");
    StatusBar2->setGeometry(0, tw(8940), tw(kClientWidthTw), tw(345));
    StatusBar1 = new PanelBar(4, central);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setGeometry(0, tw(9285), tw(kClientWidthTw), tw(345));

    // The step buttons repeat every 200 ms, every 70 ms after the fourth repeat.
    CursorRepeat = new HeldRepeat(*this, RepeatInterval);
    Timer1 = CursorRepeat->timer();
}

void MainWindow::buildPlotArea(QWidget* central) {
    SSPanel1 = newPanel(central, "SSPanel1", 120, 120, 9855, 6735);
    Picture1 = place(new ScaledCanvas(SSPanel1), "Picture1", 840, 240, 8655, 5895);
    Shape1 = newMarker(Picture1, "Shape1", 0, 100);
    Picture3 = place(new ScaledCanvas(SSPanel1), "Picture3", 1080, 240, 6015, 6015);
    Picture3->hide();
    for (int n = 1; n <= 10; ++n) Shape2[n] = newMarker(Picture3, "Shape2", n, 80);
    RefText = place(new QPlainTextEdit(SSPanel1), "RefText", 120, 360, 9615, 5895);
    RefText->setReadOnly(true);
    RefText->setLineWrapMode(QPlainTextEdit::NoWrap);
    RefText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab stops every eight average characters, as in a plain text box.
    RefText->setTabStopDistance(RefText->fontMetrics().averageCharWidth() * 8);
    RefText->hide();

    newLabel(SSPanel1, "Label1", 110, 50);
    autoSized(newLabel(SSPanel1, "Label29", 480, 390, "[%]"));
    // Value-axis labels end just left of the plot.
    for (auto [name, top] : {std::pair{"Label15", 600}, std::pair{"Label16", 6000}}) {
        QLabel* l = newLabel(SSPanel1, name, 120, top);
        l->setGeometry(tw(120), tw(top), tw(840 - 120 - 45), tw(225));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (const char* n : {"Label11", "Label12", "Label13", "Label14", "Label21"}) {
        QLabel* l = autoSized(newLabel(SSPanel1, n, 840, 6240));
        l->setAlignment(Qt::AlignHCenter);
        l->hide(); // placed and shown by the graph drawing
    }
    autoSized(newLabel(SSPanel1, "Label28", 9240, 6480, "[nm]"));
    for (auto [name, left, top] : {std::tuple{"Label26", 740, 3100}, std::tuple{"Label36", 7200, 3100},
                                   std::tuple{"Label38", 3840, 6360}})
        autoSized(newLabel(SSPanel1, name, left, top))->hide();
}

void MainWindow::buildChromaPanel(QWidget* central) {
    SSPanel2 = newPanel(central, "SSPanel2", 10200, 0, 3675, 4815);
    newLabel(SSPanel2, "Label2", 120, 60);
    // Observer and light source above the diagram.
    newLabel(SSPanel2, "Label35", 360, 330);
    newLabel(SSPanel2, "Label37", 1080, 330, "2");
    newLabel(SSPanel2, "Label30", 1680, 330);
    newLabel(SSPanel2, "Label31", 2640, 330, "A");

    constexpr int picLeft = 450, picTop = 600, picSize = 2775;
    Picture2 = place(new ScaledCanvas(SSPanel2), "Picture2", picLeft, picTop, picSize, picSize);
    for (int n = 1; n <= 10; ++n) Shape7[n] = newMarker(Picture2, "Shape7", n, 70);
    // Axis marks of the xy diagram ...
    rightAligned(newLabel(SSPanel2, "Label3", 0, picTop, "0.8"), picLeft - 45);
    rightAligned(newLabel(SSPanel2, "Label5", 0, picTop + picSize - 210, "0"), picLeft - 45);
    rightAligned(newLabel(SSPanel2, "Label6", 0, picTop + picSize + 15, "0.8"), picLeft + picSize);
    // ... and of the a*b* plane, shown instead of them.
    QLabel* l32 = rightAligned(newLabel(SSPanel2, "Label32", 0, picTop + picSize / 2 - 105), picLeft - 45);
    QLabel* l33 = newLabel(SSPanel2, "Label33", picLeft + picSize / 2 - 300, picTop + picSize + 15);
    l33->setFixedWidth(tw(600));
    l33->setAlignment(Qt::AlignHCenter);
    QLabel* l34 = newLabel(SSPanel2, "Label34", picLeft + picSize + 30, picTop + picSize / 2 - 105);
    l34->setFixedWidth(tw(3675 - picLeft - picSize - 60));
    for (QLabel* l : {l32, l33, l34}) l->hide();

    // Colour values of the selected slot: caption and value side by side.
    struct Pair {
        const char* caption;
        const char* text;
        const char* value;
        int left, top;
    };
    const Pair pairs[] = {
        {"Label17", "x :", "Label18", 120, 3630},  {"Label19", "y :", "Label20", 1320, 3630},
        {"Label42", "Y :", "Label43", 2520, 3630}, {"Label46", "C :", "c_Lab", 120, 3900},
        {"Label40", "h :", "h_Lab", 1320, 3900},
    };
    for (const Pair& pr : pairs) {
        newLabel(SSPanel2, pr.caption, pr.left, pr.top, QString::fromLatin1(pr.text));
        QLabel* v = newLabel(SSPanel2, pr.value, pr.left + 330, pr.top);
        v->setGeometry(tw(pr.left + 330), tw(pr.top), tw(800), tw(225));
    }

    stock_ck = place(new QCheckBox(SSPanel2), "stock_ck", 120, 4275, 1080, 300);
    QLabel* count = newLabel(SSPanel2, "stockct", 1200, 4320, " 0");
    count->setGeometry(tw(1200), tw(4320), tw(330), tw(225));
    stockclear_bt = place(new QPushButton("Clear", SSPanel2), "stockclear_bt", 1560, 4230, 855, 375);
    stockdisp_bt = place(new QPushButton(SSPanel2), "stockdisp_bt", 2490, 4230, 1065, 375);
}

void MainWindow::buildReadoutPanels(QWidget* central) {
    Eff_Panel = newPanel(central, "Eff_Panel", 10200, 4800, 3675, 960);
    newLabel(Eff_Panel, "Label45", 120, 180);
    newLabel(Eff_Panel, "Label44", 120, 540);
    for (auto [name, top] : {std::pair{"Rm_lab", 180}, std::pair{"Rv_Lab", 540}}) {
        QLabel* v = newLabel(Eff_Panel, name, 0, top);
        v->setGeometry(tw(2280), tw(top), tw(1200), tw(225));
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    SSPanel3 = newPanel(central, "SSPanel3", 10200, 5760, 3675, 1335);
    newLabel(SSPanel3, "Label7", 120, 240);
    newLabel(SSPanel3, "Label9", 120, 495);
    for (auto [name, top] : {std::pair{"Label8", 240}, std::pair{"Label10", 480}}) {
        QLabel* v = newLabel(SSPanel3, name, 1440, top);
        v->setGeometry(tw(1440), tw(top), tw(1440), tw(225));
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    autoSized(newLabel(SSPanel3, "Label4", 3000, 240, "[%]"));
    autoSized(newLabel(SSPanel3, "Label27", 3000, 495, "[nm]"));

    struct Cursor {
        int index, left, width;
        ArrowIcon icon;
    };
    const Cursor cursors[] = {
        {1, 360, 615, ArrowIcon::DoubleLeft}, {2, 960, 375, ArrowIcon::Left}, {5, 1320, 375, ArrowIcon::None},
        {3, 1680, 375, ArrowIcon::Right},     {4, 2040, 615, ArrowIcon::DoubleRight},
    };
    for (const Cursor& c : cursors) {
        const QByteArray name = "SSCommand" + QByteArray::number(c.index);
        auto* b = place(new QPushButton(SSPanel3), name.constData(), c.left, 840, c.width, 375);
        if (c.icon == ArrowIcon::None) {
            b->setText(QStringLiteral("..."));
        } else {
            b->setIcon(arrowIcon(c.icon));
            b->setIconSize(QSize(tw(c.width) - 8, tw(375) - 10));
        }
        b->setFocusPolicy(Qt::StrongFocus);
        SSCommand[c.index] = b;
    }
}

void MainWindow::buildThickPanel(QWidget* central) {
    ThickPanel = newPanel(central, "ThickPanel", 10200, 7080, 3675, 1455);
    ThickBn = place(new QPushButton("Thickness", ThickPanel), "ThickBn", 120, 120, 1300, 375);
    AutoMesThickChk = place(new QCheckBox("Auto", ThickPanel), "AutoMesThickChk", 1560, 150, 1000, 315);

    newLabel(ThickPanel, "Label23", 120, 600);
    QLabel* value = newLabel(ThickPanel, "ThicknessLab", 0, 600, "0.0");
    value->setGeometry(tw(960), tw(600), tw(1500), tw(225));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    newLabel(ThickPanel, "DimLab", 2580, 600, "[nm]");

    // The two extrema the result rests on, and how many were found.
    QLabel* ram1 = newLabel(ThickPanel, "Ram1Lab", 0, 870, "0");
    ram1->setGeometry(tw(120), tw(870), tw(600), tw(225));
    ram1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    newLabel(ThickPanel, "RamDashLab", 780, 870, "-");
    QLabel* ram2 = newLabel(ThickPanel, "Ram2Lab", 0, 870, "0");
    ram2->setGeometry(tw(960), tw(870), tw(600), tw(225));
    newLabel(ThickPanel, "RamUnitLab", 1620, 870, "[nm]");
    QLabel* count = newLabel(ThickPanel, "NLab", 0, 870, "0");
    count->setGeometry(tw(2580), tw(870), tw(900), tw(225));
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    newLabel(ThickPanel, "lblN1", 120, 1140);
    QLabel* n1 = newLabel(ThickPanel, "lblN1Data", 0, 1140);
    n1->setGeometry(tw(600), tw(1140), tw(1000), tw(225));
    newLabel(ThickPanel, "lblN2", 1800, 1140);
    QLabel* n2 = newLabel(ThickPanel, "lblN2data", 0, 1140);
    n2->setGeometry(tw(2280), tw(1140), tw(1000), tw(225));
}

void MainWindow::buildSlotControls(QWidget* central) {
    Command1 = place(new QPushButton("Background", central), "Command1", 240, 6960, 1300, 375);
    Command2 = place(new QPushButton("Reference", central), "Command2", 1605, 6960, 1300, 375);
    graphical(Command1);
    graphical(Command2);
    Command4 = place(new QPushButton("Data Clear", central), "Command4", 3480, 6960, 1300, 375);
    allclear_bt = place(new QPushButton("ALL Clear", central), "allclear_bt", 4920, 6960, 1300, 375);
    Light_bt = place(new QPushButton("Monitor", central), "Light_bt", 6960, 6960, 1300, 375);

    for (int n = 1; n <= 10; ++n) {
        const int c = n <= 5 ? n : n - 5;
        const int top = n <= 5 ? 7440 : 8160;
        const int dx = 1680 * (c - 1);
        const QByteArray num = QByteArray::number(n);
        Mes_op[n] = place(new QRadioButton(central), ("Mes" + num + "_op").constData(), 360 + dx, top, 210, 375);
        Mes_op[n]->setAutoExclusive(false); // selection goes through SelectSlot, which may leave none on
        const QString caption = n == 10 ? QStringLiteral(" Measure10") : QStringLiteral("Measure%1").arg(n);
        Mes_bt[n] = place(new QPushButton(caption, central), ("Mes" + num + "_bt").constData(), 600 + dx, top, 1300, 375);
        graphical(Mes_bt[n], tw(255));
        LineColorDemo[n] = place(new QLabel(central), "LineColorDemo", 720 + dx, top + 120, 135, 135);
        LineColorDemo[n]->setProperty("index", n);
        LineColorDemo[n]->setAutoFillBackground(true);
        // The name goes into the data files: twelve characters typed at most,
        // each one the files' code page holds; a longer name read from a file
        // is shown and kept whole.
        SampNo_text[n] =
            place(new LimitedLineEdit(central, kSlotNameChars), "SampNo_text", 480 + dx, top + 360, 1455, 270);
        SampNo_text[n]->setProperty("index", n);
        SampNo_text[n]->setCodePage(prog.ed.codePage);
    }
    // The swatch lies on its Measure button; keep it in front.
    for (int n = 1; n <= 10; ++n) LineColorDemo[n]->raise();
}

void MainWindow::hideWhatTheEditionLacks() {
    if (prog.ed.hasColour) return;
    // The 440-840 nm model has no colour functions: no diagram, no colour
    // difference, no additional data, no luminous reflectance.
    for (const char* n : {"CHROM_G", "NULL10", "ADD_DISP", "NULL8", "E_CAL"}) menu[n]->setVisible(false);
    SSPanel2->hide();
    label("Label44")->hide();
    label("Rv_Lab")->hide();
}

void MainWindow::buildMenus() {
    QMenu* current = nullptr;
    for (const MenuEntry& e : mainMenuEntries()) {
        if (e.topLevel) {
            current = menuBar()->addMenu(QString::fromUtf8(e.en));
            current->setObjectName(e.name);
            menu.insert(e.name, current->menuAction());
            continue;
        }
        QAction* a = QString(e.en) == "-" ? current->addSeparator() : current->addAction(QString::fromUtf8(e.en));
        a->setObjectName(e.name);
        menu.insert(e.name, a);
    }
    for (const char* v : kViewMenuItems) menu[v]->setCheckable(true);
    menu["REF_GRAPH"]->setChecked(true);
}

void MainWindow::SetCaptions() {
    const Edition& ed = prog.ed;
    setWindowTitle("KESTREL MIRA-LX");
    for (const MenuEntry& e : mainMenuEntries()) {
        if (QString(e.en) == "-") continue;
        menu[e.name]->setText(QString::fromUtf8(ed.pick(e.en, e.ja)));
    }
    for (const NamedText& t : mainLabelTexts()) {
        const QString text = QString::fromUtf8(ed.pick(t.en, t.ja));
        if (QLabel* l = label(t.name)) {
            l->setText(text);
            const QSize hint = l->sizeHint();
            l->resize(hint.width(), std::max(hint.height(), tw(225)));
        } else if (auto* b = findChild<QAbstractButton*>(t.name)) {
            b->setText(text);
        }
    }
    for (auto [caption, value] : {std::pair{"Label45", "Rm_lab"}, std::pair{"Label44", "Rv_Lab"},
                                  std::pair{"Label23", "ThicknessLab"}})
        LevelWith(label(caption), label(value));
    fitToClient(); // the menu bar's height follows its texts
}

namespace {
// Where the baseline of a vertically centred label's text lies below the
// label's top, counting the glyphs that come from fallback fonts.
double centredBaseline(const QLabel& l, int height) {
    QTextLayout layout(l.text().isEmpty() ? QStringLiteral("0") : l.text(), l.font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) return 0;
    return (height - (line.ascent() + line.descent())) / 2.0 + line.ascent();
}
} // namespace

void LevelWith(QLabel* caption, QLabel* value) {
    if (!caption || !value || caption->parentWidget() != value->parentWidget()) return;
    const int height = value->height();
    const double shift = centredBaseline(*value, height) - centredBaseline(*caption, height);
    caption->setGeometry(caption->x(), value->y() + int(std::lround(shift)), caption->width(), height);
}

void MainWindow::CheckViewMenu(const QString& itemName) {
    for (const char* v : kViewMenuItems) menu[v]->setChecked(false);
    if (QAction* a = menu.value(itemName)) a->setChecked(true);
}

void MainWindow::onCommand(const QString& name, std::function<void()> command) {
    QAction* a = item(name);
    if (!a) return;
    connect(a, &QAction::triggered, this, [command = std::move(command)] { command(); });
    wired_.insert(name);
}

void MainWindow::DisableUnwiredCommands() {
    for (const MenuEntry& e : mainMenuEntries()) {
        QAction* a = menu.value(QString::fromLatin1(e.name));
        if (!a || e.topLevel || a->isSeparator()) continue;
        if (!wired_.contains(QString::fromLatin1(e.name))) a->setEnabled(false);
    }
}

void MainWindow::closeEvent(QCloseEvent* e) {
    if (onClose && !onClose()) {
        e->ignore();
        return;
    }
    e->accept();
}

} // namespace mira
