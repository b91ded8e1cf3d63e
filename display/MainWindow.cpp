#include "display/MainWindow.h"

#include <QCloseEvent>
#include <QMenuBar>

#include "editions/MainWindowTexts.h"

namespace mira {

namespace {
template <typename W> W* place(W* w, const char* name, int left, int top, int width = -1, int height = -1) {
    w->setObjectName(QString::fromLatin1(name));
    if (width >= 0 && height >= 0) {
        w->setGeometry(tw(left), tw(top), tw(width), tw(height));
    } else {
        w->move(tw(left), tw(top));
        w->adjustSize();
    }
    return w;
}

QLabel* newLabel(QWidget* parent, const char* name, int left, int top, const QString& text = {}) {
    auto* l = new QLabel(text, parent);
    return place(l, name, left, top);
}

QFrame* newPanel(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* f = new QFrame(parent);
    f->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return place(f, name, left, top, width, height);
}

void graphical(QPushButton* b) { b->setStyleSheet("background-color: rgb(192,192,255);"); }
} // namespace

MainWindow::MainWindow(Program& p, QWidget* parent) : QMainWindow(parent), prog(p) {
    setObjectName("MIRA");
    buildMenus();
    buildLayout();
}

MainWindow::~MainWindow() = default;

QLabel* MainWindow::label(const QString& name) const { return findChild<QLabel*>(name); }

void MainWindow::buildLayout() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    // Outer size 13995 x 9630 twips includes the frame and the menu bar.
    setFixedSize(tw(13995) - 16, tw(9630) - 38);
    move(tw(345), tw(690));

    // Plot area.
    SSPanel1 = newPanel(central, "SSPanel1", 120, 120, 9855, 6735);
    Picture1 = place(new ScaledCanvas(SSPanel1), "Picture1", 840, 240, 8655, 5895);
    Shape1 = new QLabel(Picture1);
    Shape1->setObjectName("Shape1");
    Shape1->hide();
    Picture3 = place(new ScaledCanvas(SSPanel1), "Picture3", 1080, 240, 6015, 6015);
    Picture3->hide();
    RefText = place(new QPlainTextEdit(SSPanel1), "RefText", 120, 360, 9615, 5895);
    RefText->setReadOnly(true);
    RefText->setLineWrapMode(QPlainTextEdit::NoWrap);
    RefText->hide();
    newLabel(SSPanel1, "Label1", 110, 50);
    newLabel(SSPanel1, "Label29", 480, 390);
    newLabel(SSPanel1, "Label15", 120, 600)->setAlignment(Qt::AlignRight);
    newLabel(SSPanel1, "Label16", 120, 6000)->setAlignment(Qt::AlignRight);
    for (const char* n : {"Label11", "Label12", "Label13", "Label14", "Label21"})
        newLabel(SSPanel1, n, 840, 6240)->setAlignment(Qt::AlignHCenter);
    newLabel(SSPanel1, "Label28", 9240, 6480);
    newLabel(SSPanel1, "Label26", 740, 3100)->hide();
    newLabel(SSPanel1, "Label36", 7200, 3100)->hide();
    newLabel(SSPanel1, "Label38", 3840, 6360)->hide();

    // Right-hand panels.
    SSPanel2 = newPanel(central, "SSPanel2", 10200, 0, 3675, 4815);
    Picture2 = place(new ScaledCanvas(SSPanel2), "Picture2", 360, 360, 3000, 3000);
    newLabel(SSPanel2, "Label2", 120, 60);
    Eff_Panel = newPanel(central, "Eff_Panel", 10200, 4800, 3675, 960);
    newLabel(Eff_Panel, "Label45", 120, 120);
    newLabel(Eff_Panel, "Label44", 120, 540);
    SSPanel3 = newPanel(central, "SSPanel3", 10200, 5760, 3675, 1335);
    newLabel(SSPanel3, "Label7", 120, 240);
    newLabel(SSPanel3, "Label8", 1440, 240);
    newLabel(SSPanel3, "Label4", 3000, 240);
    newLabel(SSPanel3, "Label9", 120, 495);
    newLabel(SSPanel3, "Label10", 1440, 480);
    newLabel(SSPanel3, "Label27", 3000, 495);
    ThickPanel = newPanel(central, "ThickPanel", 10200, 7080, 3675, 1455);
    ThickBn = place(new QPushButton("Thickness", ThickPanel), "ThickBn", 120, 120, 1300, 375);
    newLabel(ThickPanel, "Label23", 120, 600);

    // Buttons below the plot area.
    Command1 = place(new QPushButton("Background", central), "Command1", 240, 6960, 1300, 375);
    Command2 = place(new QPushButton("Reference", central), "Command2", 1605, 6960, 1300, 375);
    graphical(Command1);
    graphical(Command2);
    Command4 = place(new QPushButton("Data Clear", central), "Command4", 3480, 6960, 1300, 375);
    AllClear_bt = place(new QPushButton("ALL Clear", central), "AllClear_bt", 4920, 6960, 1300, 375);
    Light_bt = place(new QPushButton("Monitor", central), "Light_bt", 6960, 6960, 1300, 375);

    for (int n = 1; n <= 10; ++n) {
        const int c = n <= 5 ? n : n - 5;
        const bool row1 = n <= 5;
        const int dx = 1680 * (c - 1);
        const QByteArray num = QByteArray::number(n);
        Mes_op[n] = place(new QRadioButton(central), ("Mes" + num + "_op").constData(), 360 + dx, row1 ? 7440 : 8160,
                          210, 375);
        Mes_op[n]->setAutoExclusive(false);
        const QString caption = n == 10 ? QStringLiteral(" Measure10") : QStringLiteral("Measure%1").arg(n);
        Mes_bt[n] = place(new QPushButton(caption, central), ("Mes" + num + "_bt").constData(), 600 + dx,
                          row1 ? 7440 : 8160, 1300, 375);
        graphical(Mes_bt[n]);
        LineColorDemo[n] = place(new QLabel(central), "LineColorDemo", 720 + dx, row1 ? 7560 : 8280, 135, 135);
        LineColorDemo[n]->setProperty("index", n);
        LineColorDemo[n]->setAutoFillBackground(true);
        SampNo_text[n] = place(new QLineEdit(central), "SampNo_text", 480 + dx, row1 ? 7800 : 8520, 1455, 270);
        SampNo_text[n]->setProperty("index", n);
        SampNo_text[n]->setMaxLength(12);
    }
    // Slot controls sit beside the Measure buttons; keep the option and swatch above them.
    for (int n = 1; n <= 10; ++n) {
        Mes_op[n]->raise();
        LineColorDemo[n]->raise();
    }

    StatusBar2 = new PanelBar(7, central);
    StatusBar2->setObjectName("StatusBar2");
    StatusBar2->setGeometry(0, tw(8940) - 38 + 8, width(), tw(345));
    StatusBar1 = new PanelBar(4, central);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setGeometry(0, tw(9285) - 38 + 8, width(), tw(345));

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
}

void MainWindow::buildMenus() {
    QMenu* current = nullptr;
    for (const MenuEntry& e : mainMenuEntries()) {
        if (e.topLevel) {
            current = menuBar()->addMenu(QString());
            current->setObjectName(e.name);
            menu.insert(e.name, current->menuAction());
            continue;
        }
        QAction* a = QString(e.en) == "-" ? current->addSeparator() : current->addAction(QString());
        a->setObjectName(e.name);
        menu.insert(e.name, a);
    }
    for (const char* v : {"REF_GRAPH", "REF_TEXT", "IND_GRAPH", "LIGHT_COUNT_G", "LIGHT_COUNT_T", "CHROM_G",
                          "RECIPROCAL_T"})
        menu[v]->setCheckable(true);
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
            l->adjustSize();
        } else if (auto* b = findChild<QAbstractButton*>(t.name)) {
            b->setText(text);
        }
    }
}

void MainWindow::CheckViewMenu(const QString& itemName) {
    for (const char* v : {"REF_GRAPH", "REF_TEXT", "IND_GRAPH", "LIGHT_COUNT_G", "LIGHT_COUNT_T", "CHROM_G",
                          "RECIPROCAL_T"})
        menu[v]->setChecked(false);
    if (QAction* a = menu.value(itemName)) a->setChecked(true);
}

void MainWindow::closeEvent(QCloseEvent* e) {
    if (onClose && !onClose()) {
        e->ignore();
        return;
    }
    e->accept();
}

} // namespace mira
