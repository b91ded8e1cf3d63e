/*
 * Builds the modal colour-difference dialog at fixed twip positions, enables only the measured
 * slots each time it is shown, and computes Delta E*ab between the checked standard and sample
 * slots. ShowColourDifference reuses the main window's single direct child of this type, and
 * WireColour connects the command only in editions with colour.
 */
#include "display/ECalFrm.h"

#include <QShowEvent>

#include "display/MainWindow.h"
#include "display/Twips.h"
#include "editions/ColourTexts.h"
#include "editions/CommonTexts.h"
#include "measure/ColorValues.h"

namespace mira {

namespace {
QFont resultFont() {
    QFont f(QStringLiteral("MS PGothic"));
    f.setPointSizeF(11.25);
    f.setBold(true);
    f.setUnderline(true);
    return f;
}
} // namespace

ECalFrm::ECalFrm(Program& p, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      prog(p) {
    setObjectName("ECalFrm");
    setModal(true);
    setFixedSize(tw(6345), tw(4335));

    Frame1 = place(new QGroupBox(this), "Frame1", 360, 240, 2655, 2895);
    Frame2 = place(new QGroupBox(this), "Frame2", 3240, 240, 2655, 2895);
    // Slots 1..5 form the left column and 6..10 the right, each column five rows 480 twips apart;
    // example: n 7 lands in row 1 of the right column, so Option1[7] sits at y 960.
    for (int n = 1; n <= 10; ++n) {
        const int row = (n - 1) % 5;
        const bool left = n <= 5;
        const QString caption = QStringLiteral("Data%1").arg(n);
        // All ten buttons of a group share one object name and are told apart by the "index"
        // property; as sibling radio buttons in one group box they exclude each other, so each
        // frame holds at most one checked choice.
        Option1[n] = place(new QRadioButton(caption, Frame1), "Option1", left ? 240 : 1440, 480 + 480 * row, 975, 255);
        Option2[n] = place(new QRadioButton(caption, Frame2), "Option2", left ? 120 : 1440, 240 + 480 * row, 975, 615);
        Option1[n]->setProperty("index", n);
        Option2[n]->setProperty("index", n);
    }

    Label1 = place(new QLabel(this), "Label1", 480, 3240, 3975, 375);
    ans_lab = place(new QLabel(QStringLiteral("O"), this), "ans_lab", 960, 3720, 1455, 375);
    Label1->setFont(resultFont());
    ans_lab->setFont(resultFont());

    EMes_bk = place(new QPushButton(this), "EMes_bk", 3360, 3720, 1215, 375);
    // As the default button, Enter in the dialog runs the calculation.
    EMes_bk->setDefault(true);
    EClose = place(new QPushButton(this), "EClose", 4680, 3720, 1215, 375);

    connect(EMes_bk, &QPushButton::clicked, this, [this] { EMes_bk_Click(); });
    connect(EClose, &QPushButton::clicked, this, [this] { hide(); });

    SetCaptions();
}

void ECalFrm::SetCaptions() {
    const ColourTexts& t = colourTexts(prog.ed);
    setWindowTitle(QString::fromUtf8(t.windowTitle));
    Frame1->setTitle(QString::fromUtf8(t.standard));
    Frame2->setTitle(QString::fromUtf8(t.calcData));
    Label1->setText(QString::fromUtf8(t.deltaE));
    EMes_bk->setText(QString::fromUtf8(t.calculation));
    EClose->setText(QString::fromUtf8(t.close));
}

void ECalFrm::Activate() {
    for (int n = 1; n <= kSlots; ++n) {
        const bool measured = prog.m.SlotMeasured[n];
        Option1[n]->setEnabled(measured);
        Option2[n]->setEnabled(measured);
    }
}

void ECalFrm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only show events raised by the program (show or exec) refresh the enabled slots, not those
    // the window system sends when the window is restored.
    if (!e->spontaneous()) Activate();
}

void ECalFrm::EMes_bk_Click() {
    // A choice stays checked when its slot is cleared later (the button is
    // only disabled), so both slots must still hold a measurement.
    int standard = 0, sample = 0;
    // The last checked button of each frame wins; with the buttons exclusive there is at most one.
    for (int n = 1; n <= kSlots; ++n) {
        if (Option1[n]->isChecked()) standard = n;
        if (Option2[n]->isChecked()) sample = n;
    }
    const auto& measured = prog.m.SlotMeasured;
    // Choosing the same slot in both frames passes this test, and the slot is compared with
    // itself.
    if (standard == 0 || sample == 0 || !measured[standard] || !measured[sample]) {
        prog.msg.MsgCall(colourTexts(prog.ed).notSelected, kStyleWarning, commonTexts(prog.ed).messageTitle);
        return;
    }
    const double dE = DeltaEab(prog.m.SlotColor[standard], prog.m.SlotColor[sample]);
    ans_lab->setText(QString::fromStdString(FormatDeltaE(dE)));
}

void ShowColourDifference(MainWindow& w) {
    // Only a direct child named "ECalFrm" is reused, so the dialog is built once per main window.
    auto* dlg = w.findChild<ECalFrm*>("ECalFrm", Qt::FindDirectChildrenOnly);
    // Parented to the main window, which deletes it along with itself.
    if (!dlg) dlg = new ECalFrm(w.prog, &w);
    dlg->exec();
}

void WireColour(MainWindow& w) {
    // The 440-840 nm model hides the command; leave it unconnected there too.
    if (!w.prog.ed.hasColour) return;
    // The command is looked up under the key "E_CAL".
    w.onCommand("E_CAL", [&w] { ShowColourDifference(w); });
}

} // namespace mira
