#include "display/dialogs/WaveCalDisp.h"

#include <QKeyEvent>
#include <QShowEvent>

#include "display/MainWindow.h"
#include "display/Twips.h"
#include "editions/CalibrationTexts.h"
#include "instrument/Calibration.h"
#include "textrules/NumberForms.h"

namespace mira {

namespace {
// Keys that reach the text box without being characters it could take in:
// the default and cancel buttons' keys, focus movement and editing.
bool passesFilter(const QKeyEvent* k) {
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return true;
    default:
        return k->text().isEmpty();
    }
}
} // namespace

WaveCalDisp::WaveCalDisp(Program& p, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      prog(p) {
    setObjectName("WaveCalDisp");
    setModal(true);
    setFixedSize(tw(3975), tw(1065));

    Frame1 = place(new QGroupBox(this), "Frame1", 120, 30, 2295, 915);
    Label1 = place(new QLabel(Frame1), "Label1", 240, 390, 855, 255);
    // Two digits limit the typing only: a shift from an edited file (" 12",
    // "-3") is shown whole. A paste or a drop is judged by the same digits.
    Text1 = place(new LimitedLineEdit(Frame1, 2, kDigits), "Text1", 1320, 330, 495, 330);
    UpDown1 = place(new UpDownButtons(Frame1), "UpDown1", 1815, 330, 255, 330);
    Command1 = place(new QPushButton(QStringLiteral("OK"), this), "Command1", 2520, 120, 1335, 375);
    Command2 = place(new QPushButton(QStringLiteral("Cancel"), this), "Command2", 2520, 600, 1335, 375);
    Command1->setDefault(true);
    Command1->setAutoDefault(true);
    Command2->setAutoDefault(false);

    Text1->installEventFilter(this);
    connect(UpDown1->up, &QToolButton::clicked, this, [this] { UpDown1_UpClick(); });
    connect(UpDown1->down, &QToolButton::clicked, this, [this] { UpDown1_DownClick(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Cancel and Esc (the dialog's reject) only hide: nothing changes.
    connect(Command2, &QPushButton::clicked, this, [this] { reject(); });

    SetCaptions();
}

void WaveCalDisp::SetCaptions() {
    const CalibrationTexts& t = calibrationTexts(prog.ed);
    setWindowTitle(QString::fromUtf8(t.windowTitle));
    Label1->setText(QString::fromUtf8(t.shiftLabel));
    Label1->adjustSize();
}

void WaveCalDisp::showShift() { Text1->setText(QString::fromStdString(NumberText(ShiftValue))); }

void WaveCalDisp::Activate() {
    ShiftValue = prog.m.WavelengthShift;
    showShift();
}

void WaveCalDisp::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous()) Activate();
}

bool WaveCalDisp::eventFilter(QObject* obj, QEvent* e) {
    if (obj == Text1 && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (passesFilter(k)) return false;
        const QString text = k->text();
        const int keyAscii = text.size() == 1 ? text.at(0).unicode() : -1;
        if (ShiftKeyAccepted(keyAscii)) return false;
        if (Text1->beep) Text1->beep(); // the key is dropped, and heard
        return true;
    }
    return QDialog::eventFilter(obj, e);
}

void WaveCalDisp::UpDown1_UpClick() {
    ShiftValue = ShiftUp(ShiftValue);
    showShift();
}

void WaveCalDisp::UpDown1_DownClick() {
    ShiftValue = ShiftDown(ShiftValue);
    showShift();
}

void WaveCalDisp::Command1_Click() {
    if (WaveCalOk(prog, Text1->text().toStdString(), ShiftValue) == WaveCalAfterOk::Hide) hide();
}

void ShowWaveCalDisp(Program& p, QWidget* parent) {
    WaveCalDisp* dlg = parent ? parent->findChild<WaveCalDisp*>("WaveCalDisp", Qt::FindDirectChildrenOnly) : nullptr;
    if (!dlg) dlg = new WaveCalDisp(p, parent);
    dlg->exec();
    // Without a window to own it, the dialog goes once it has been used.
    if (!parent) delete dlg;
}

} // namespace mira
