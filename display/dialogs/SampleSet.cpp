/*
 * Edits the sample time and the averaging count held in Config. On each show that the program
 * triggers, Activate copies Config into EditTime, EditCount and their boxes and hides the count
 * row. The up/down buttons step the count between 1 and 16. OK checks both texts with
 * CheckSampling and writes the checked values into Config. It then closes the dialog and sends the
 * sampling to the link.
 */
#include "display/dialogs/SampleSet.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "display/Twips.h"
#include "editions/CommonTexts.h"
#include "settings/SamplingSettings.h"
#include "textrules/NumberReading.h"

namespace mira {

namespace {
// Rounds to the nearest whole number (halves to even under the default rounding mode), then clamps
// into the 16-bit range. For example, "2.5" gives 2 and "99999" gives 32767.
int wholeValue(const QLineEdit* box) {
    const double v = std::nearbyint(PlainNumber(box->text().toStdString()));
    return static_cast<int>(std::clamp(v, -32768.0, 32767.0));
}
} // namespace

sampleset::sampleset(Program& p, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      prog(p) {
    setObjectName("sampleset");
    setModal(true);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    Label2 = new QLabel(Frame1);
    Label2->setObjectName("Label2");
    Text2 = new LimitedLineEdit(Frame1, 6, kDigits);
    Text2->setObjectName("Text2");
    Label1 = new QLabel(Frame1);
    Label1->setObjectName("Label1");
    Text1 = new LimitedLineEdit(Frame1, 3, kDigits);
    Text1->setObjectName("Text1");
    UpDown1 = new UpDownButtons(Frame1);
    UpDown1->setObjectName("UpDown1");

    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(Text2, 0, 1);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(Text1, 1, 1);
    grid->addWidget(UpDown1, 1, 2);
    Text2->setFixedWidth(80);
    Text1->setFixedWidth(40);

    Command1 = new QPushButton(this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    Command2 = new QPushButton(this);
    Command2->setObjectName("Command2");

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch();
    auto* top = new QHBoxLayout(this);
    top->addWidget(Frame1, 1);
    top->addLayout(buttons);
    // A fixed size in twips.
    setFixedSize(tw(5550), tw(1635));

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Esc and the close box cancel as well (QDialog::reject): nothing changes.
    connect(Command2, &QPushButton::clicked, this, [this] { reject(); });
    connect(UpDown1->up, &QToolButton::clicked, this, [this] { UpDown1_UpClick(); });
    connect(UpDown1->down, &QToolButton::clicked, this, [this] { UpDown1_DownClick(); });
    Text1->installEventFilter(this);

    SetCaptions();
}

void sampleset::SetCaptions() { SetDialogCaptions(this, prog.ed, samplingCaptions()); }

// The count row is hidden on every show, so only the time can be edited; OK still reads the count
// from Text1.
void sampleset::Activate() {
    EditCount = prog.m.Config.AverageCount;
    EditTime = prog.m.Config.SampleTime;
    Text1->setText(QString::fromStdString(SamplingBoxText(EditCount)));
    Text2->setText(QString::fromStdString(SamplingBoxText(EditTime)));
    Label1->hide();
    Text1->hide();
    UpDown1->hide();
}

void sampleset::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A show the system causes (such as a restore) does not reload, so edits survive.
    if (!e->spontaneous()) Activate();
}

bool sampleset::eventFilter(QObject* obj, QEvent* e) {
    if (obj == Text1 && e->type() == QEvent::FocusOut) Text1_LostFocus();
    return QDialog::eventFilter(obj, e);
}

void sampleset::Text1_LostFocus() { EditCount = wholeValue(Text1); }

// Steps from the typed text, not from EditCount. For example, "15" gives 16, "16" stays 16, and
// "40" drops to 16.
void sampleset::UpDown1_UpClick() {
    EditCount = std::min(wholeValue(Text1) + 1, 16);
    Text1->setText(QString::fromStdString(SamplingBoxText(EditCount)));
}

void sampleset::UpDown1_DownClick() {
    // "1" stays 1; "0" or a negative number becomes 1.
    EditCount = std::max(wholeValue(Text1) - 1, 1);
    Text1->setText(QString::fromStdString(SamplingBoxText(EditCount)));
}

// When CheckSampling reports a rule, its message is shown, the dialog stays open and Config is
// untouched. Otherwise the checked values replace both Edit fields before they are stored.
void sampleset::Command1_Click() {
    EditCount = wholeValue(Text1);
    const SamplingCheck c = CheckSampling(prog.ed, Text2->text().toStdString(), Text1->text().toStdString());
    if (c.rule != 0) {
        prog.msg.MsgCall(c.message, MsgOk, commonTexts(prog.ed).errorTitle);
        return;
    }
    EditTime = c.sampleTime;
    EditCount = c.averageCount;
    prog.m.Config.AverageCount = EditCount;
    prog.m.Config.SampleTime = EditTime;
    accept();
    // Sent once the dialog is gone; Config keeps the values whether or not the link took them.
    SendSampling(prog);
}

} // namespace mira
