/*
 * Builds the trend scale dialog and moves values between it and prog.m.ThicknessTrend. The
 * constructor places the widgets, wires the buttons and takes the captions from the edition. Each
 * showing that the program asks for reloads the checkbox and both limits from the record. OK hands
 * the checkbox state and the two raw texts to AcceptTrendScale and closes only when that returns
 * true. Cancel, Esc and the close button all end in reject, and Tag records which way the last
 * showing ended.
 */
#include "display/dialogs/ThickGSetDlg.h"

#include <QShowEvent>

#include "display/MainWindow.h"
#include "display/Twips.h"
#include "editions/TrendTexts.h"
#include "files/ThicknessFile.h"
#include "textrules/NumberForms.h"

namespace mira {

namespace {
// What a number box takes from the keyboard.
const QString kNumberKeys = QStringLiteral("0123456789.Ee+-");
} // namespace

ThickGSetDlg::ThickGSetDlg(Program& p, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      prog(p) {
    setObjectName("ThickGSetDlg");
    setModal(true);
    setFixedSize(tw(2985), tw(2565));

    Frame1 = place(new QGroupBox(this), "Frame1", 120, 60, 2625, 1440);
    AutoMaxChk = place(new QCheckBox(Frame1), "AutoMaxChk", 240, 300, 2265, 300);
    MaxLab = place(new QLabel(QStringLiteral("Max"), Frame1), "MaxLab", 240, 735, 540, 255);
    Minlab = place(new QLabel(QStringLiteral("Min"), Frame1), "Minlab", 240, 1095, 540, 255);
    MaxTxt = place(new LimitedLineEdit(Frame1, 0, kNumberKeys), "MaxTxt", 840, 690, 1545, 315);
    MinTxt = place(new LimitedLineEdit(Frame1, 0, kNumberKeys), "MinTxt", 840, 1050, 1545, 315);
    OkBn = place(new QPushButton(this), "OkBn", 240, 1620, 1095, 375);
    CancelBn = place(new QPushButton(this), "CancelBn", 1530, 1620, 1095, 375);
    // Only OK is the default. With CancelBn's autoDefault off, Enter still presses OK even while
    // Cancel has the focus.
    OkBn->setDefault(true);
    OkBn->setAutoDefault(true);
    CancelBn->setAutoDefault(false);

    // Clearing the box invites a fixed top at once.
    connect(AutoMaxChk, &QCheckBox::clicked, this, [this](bool ticked) {
        // clicked fires only on a user's click, never on the setChecked in Activate, so loading a
        // record never moves the focus.
        if (!ticked) FocusAndSelectAll(MaxTxt);
    });
    connect(OkBn, &QPushButton::clicked, this, [this] { OkBn_Click(); });
    connect(CancelBn, &QPushButton::clicked, this, [this] { reject(); });

    SetCaptions();
}

void ThickGSetDlg::SetCaptions() {
    const TrendTexts& t = trendTexts(prog.ed);
    setWindowTitle(QString::fromUtf8(t.dialog));
    Frame1->setTitle(QString::fromUtf8(t.scaleFrame));
    AutoMaxChk->setText(QString::fromUtf8(t.autoScale));
    MaxLab->setText(QString::fromUtf8(t.max));
    Minlab->setText(QString::fromUtf8(t.min));
    OkBn->setText(QString::fromUtf8(t.ok));
    CancelBn->setText(QString::fromUtf8(t.cancel));
}

void ThickGSetDlg::Activate() {
    const ThicknessTrendRecord& t = prog.m.ThicknessTrend;
    AutoMaxChk->setChecked(t.IsAutoYScale);
    MinTxt->setText(QString::fromStdString(FixedForm(t.MinYScale, 0)));
    MaxTxt->setText(QString::fromStdString(FixedForm(t.MaxYScale, 0)));
}

void ThickGSetDlg::OkBn_Click() {
    // The texts are not parsed here. On a false return the dialog stays open with what was typed,
    // and Tag keeps its old value.
    if (!AcceptTrendScale(prog, AutoMaxChk->isChecked(), MinTxt->text().toStdString(), MaxTxt->text().toStdString()))
        return;
    // Tag is set before accept, so it is already in place when exec returns.
    Tag = "OK";
    accept();
}

void ThickGSetDlg::reject() {
    // Esc and the window's close button both arrive here as well, so every way out except OK
    // leaves Tag as CANCEL.
    Tag = "CANCEL";
    QDialog::reject();
}

void ThickGSetDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous shows come from the window system, for example a restore after minimising.
    // Skipping them keeps the operator's unsaved edits; values are reloaded only when the program
    // shows the dialog.
    if (!e->spontaneous()) Activate();
}

} // namespace mira
