/*
 * Builds the read-only settings overview as one wide configuration-path label above three columns
 * of frames, each frame a grid of caption and value rows, with Print and Close below. The
 * constructor builds each frame through frame(), which records every value label in values_ under
 * its row name. Activate looks those labels up for each entry of SettingsOverviewValues and sets
 * their text. It runs at each showing the program makes and each time the window becomes active
 * again, so the values follow the model. LOOK_DISP_Click creates the dialog once as a direct child
 * of the main window and reuses it afterwards.
 */
#include "display/dialogs/SettingsTable.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "display/MainWindow.h"
#include "display/Twips.h"
#include "display/WindowPrinting.h"
#include "display/dialogs/DialogEdits.h"
#include "editions/InfoWindowTexts.h"
#include "settings/SettingsOverview.h"

namespace mira {

namespace {

// Every value label is at least this wide; the path label is three times as wide, 396 pixels.
constexpr int kValueWidth = 132; // the widest value: a folder of 18 characters

// True when the caption table has an entry with exactly this object name; frame() adds a unit
// label only for rows whose "unit" caption exists, so other rows leave column 2 empty.
bool hasCaption(const QString& name) {
    for (const DialogCaption& c : settingsOverviewCaptions())
        if (name == QLatin1String(c.name)) return true;
    return false;
}

// The coefficient rows of a dispersion frame: A0..A5, then Sellmeier A1..B3.
QStringList coefficientRows(const QString& frame) {
    // Twelve names for each frame prefix: coefficientRows("Ref") gives "RefA0" through "RefA5",
    // then "RefSellA1" through "RefSellB3".
    QStringList rows;
    for (const char* c : {"A0", "A1", "A2", "A3", "A4", "A5", "SellA1", "SellA2", "SellA3", "SellB1", "SellB2", "SellB3"})
        rows << frame + QLatin1String(c);
    return rows;
}

QLabel* namedLabel(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    return l;
}

} // namespace

table::table(Program& p, ProgramPrinter& printer, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      prog(p), printer_(printer) {
    setObjectName("table");
    setModal(true);
    // The main window's font: the overview's width does not grow with the
    // desktop's font, and it fits a 1024 x 768 screen.
    UseDialogFont(this);

    // The configuration file: one wide label with the whole path.
    auto* frame2 = new QGroupBox(this);
    frame2->setObjectName("Frame2");
    auto* pathLabel = namedLabel(frame2, "valConfigPath");
    pathLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The path label is not built by frame(), so it is added to values_ here; Activate then fills
    // it under "ConfigPath" like any other row.
    pathLabel->setMinimumWidth(3 * kValueWidth);
    values_.insert("ConfigPath", pathLabel);
    (new QHBoxLayout(frame2))->addWidget(pathLabel);

    auto* left = new QVBoxLayout;
    left->addWidget(frame("Frame4", {"ShowReference"}));
    left->addWidget(frame("Frame10", {"SampleTime"}));
    left->addWidget(frame("Frame5", {"WaveFullScale", "MinWave", "MaxWave", "WavePitch"}));
    left->addWidget(frame("Frame6", {"ReflAutoScale", "ReflMax", "ReflMin", "ReflAutoInterval", "ReflInterval",
                                     "AverageMin", "AverageMax"}));
    left->addWidget(frame("Frame7", {"TextStep"}));
    left->addStretch();
    auto* middle = new QVBoxLayout;
    middle->addWidget(frame("Frame1", {"Diagram", "Illuminant", "FieldOfView", "LabScale"}));
    // Seventeen rows: kind, fixed value, the RefParameter heading, the twelve coefficients, then
    // file and folder.
    middle->addWidget(frame("Frame8", QStringList{"RefKind", "RefFixed", "RefParameter"} + coefficientRows("Ref") +
                                          QStringList{"RefFile", "RefFolder"}));
    middle->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(frame("Frame9", {"StdFile", "StdFolder"}));
    right->addWidget(frame("Frame3", QStringList{"ThickEnabled", "ThickType", "ThickUnit", "FilmKind", "FilmFixed",
                                                 "FilmParameter"} +
                                         coefficientRows("Film") +
                                         QStringList{"FilmFile", "FilmFolder", "BoardFile", "BoardFolder"}));
    right->addStretch();

    Command1 = new QPushButton(this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    Command2 = new QPushButton(this);
    Command2->setObjectName("Command2");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(middle);
    columns->addLayout(right);
    auto* top = new QVBoxLayout(this);
    top->addWidget(frame2);
    top->addLayout(columns);
    top->addLayout(buttons);
    // The dialog takes the layout's size and cannot be resized.
    top->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    // Captions are set last, once every caption and unit label exists.
    SetCaptions();
}

// Each row goes below the last row added to the grid, in list order: caption in column 0, a sunken
// value label in column 1 and, where a caption exists, a unit in column 2.
QGroupBox* table::frame(const char* name, const QStringList& rows) {
    auto* box = new QGroupBox(this);
    box->setObjectName(QString::fromLatin1(name));
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(2);
    for (const QString& row : rows) {
        const int r = grid->rowCount();
        auto* caption = namedLabel(box, "cap" + row);
        // A row ending in "Parameter" gets only its caption, spanning three columns, and no entry
        // in values_, so Activate never writes to it.
        if (row.endsWith("Parameter")) { // a heading over the coefficients, across the row
            grid->addWidget(caption, r, 0, 1, 3);
            continue;
        }
        grid->addWidget(caption, r, 0);
        auto* v = namedLabel(box, "val" + row);
        v->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        v->setMinimumWidth(kValueWidth);
        values_.insert(row, v);
        grid->addWidget(v, r, 1);
        if (hasCaption("unit" + row)) grid->addWidget(namedLabel(box, "unit" + row), r, 2);
    }
    return box;
}

void table::SetCaptions() { SetDialogCaptions(this, prog.ed, settingsOverviewCaptions()); }

// Value names are matched by dropping their first three characters, the length of the "val" prefix
// the value labels carry; a name whose rest is in no row finds no label and is skipped.
void table::Activate() {
    for (const OverviewValue& v : SettingsOverviewValues(prog.m)) {
        if (!v.text) continue; // a choice without a word keeps what the label showed
        if (QLabel* l = values_.value(QString::fromStdString(v.label.substr(3))))
            l->setText(QString::fromStdString(*v.text));
    }
}

void table::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Show events from the window system are skipped; the show made by exec() is not spontaneous,
    // so every showing refills the values.
    if (!e->spontaneous()) Activate();
}

void table::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // The values are read again each time the dialog regains activation while it is open.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Activate();
}

// Accept only hides the dialog; the object lives on under the main window for the next showing.
void table::Command1_Click() { accept(); }

// Prints the dialog's own image; accept is not called here.
void table::Command2_Click() {
    // The window stays open whatever the printer does.
    RunPrintCommand(prog, printer_, [this](PrintJob& job) { job.PrintForm(*this); });
}

void LOOK_DISP_Click(MainWindow& w) {
    // The constructor names the dialog "table", so the second and later calls find the same object
    // and skip construction.
    auto* d = w.findChild<table*>("table", Qt::FindDirectChildrenOnly);
    if (!d) d = new table(w.prog, *w.Printer, &w);
    d->exec();
}

} // namespace mira
