/*
 * Provides the wavelength-jump dialog, a single three-digit entry box with OK and Cancel, together
 * with ShowJampWave, which shows it and returns the answer. OK sets Tag to "OK" and accepts.
 * Cancel and Esc go through the reject override, which sets "CANCEL". The close box runs reject,
 * then clears Tag and marks the dialog for deletion. ShowJampWave reuses the dialog kept as a
 * direct child of its parent, which is how the box keeps its last text between showings.
 */
#include "display/dialogs/JampWave.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "display/MainWindow.h"
#include "editions/InfoWindowTexts.h"

namespace mira {

namespace {
// The most characters the entry box accepts.
constexpr int kEntryDigits = 3;
}

JampWave::JampWave(Program& p, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      prog(p) {
    setObjectName("JampWave");
    setModal(true);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    Label1 = new QLabel(Frame1);
    Label1->setObjectName("Label1");
    Label3 = new QLabel(Frame1);
    Label3->setObjectName("Label3");
    Text1 = new LimitedLineEdit(Frame1, kEntryDigits, kDigits);
    Text1->setObjectName("Text1");
    Text1->setFixedWidth(tw(972));
    Label2 = new QLabel(Frame1);
    Label2->setObjectName("Label2");
    // Room for the longer unit, whichever the view shows.
    Label2->setMinimumWidth(Label2->fontMetrics().horizontalAdvance(QStringLiteral("[1/nm]")));

    auto* entry = new QHBoxLayout;
    entry->addSpacing(tw(240));
    entry->addWidget(Label3);
    entry->addWidget(Text1);
    entry->addWidget(Label2);
    entry->addStretch();
    auto* inFrame = new QVBoxLayout(Frame1);
    inFrame->addWidget(Label1);
    inFrame->addLayout(entry);

    Command1 = new QPushButton(this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    Command2 = new QPushButton(this);
    Command2->setObjectName("Command2");
    for (QPushButton* b : {Command1, Command2}) b->setFixedWidth(tw(972));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch();

    auto* top = new QVBoxLayout(this);
    top->addWidget(Frame1);
    top->addLayout(buttons);
    top->setSizeConstraint(QLayout::SetFixedSize);
    Frame1->setMinimumWidth(tw(3855));

    connect(Command1, &QPushButton::clicked, this, [this] {
        Tag = QStringLiteral("OK");
        accept();
    });
    // Goes through the reject override, which sets the "CANCEL" tag.
    connect(Command2, &QPushButton::clicked, this, [this] { reject(); });

    SetCaptions();
}

void JampWave::SetCaptions() { SetDialogCaptions(this, prog.ed, jumpCaptions()); }

void JampWave::Activate() {
    const bool reciprocal = prog.m.DisplayMode == ModeReciprocal;
    Label2->setText(reciprocal ? QStringLiteral("[1/nm]") : QStringLiteral("[nm]"));
    // The "1/" caption shows only in the reciprocal view.
    Label3->setVisible(reciprocal);
    Text1->setFocus();
}

void JampWave::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, such as restoring a minimized window.
    // Testing for them means Activate runs once for each showing by the program.
    if (!e->spontaneous()) Activate();
}

void JampWave::reject() {
    // Cancel and Esc.
    Tag = QStringLiteral("CANCEL");
    QDialog::reject();
}

void JampWave::closeEvent(QCloseEvent* e) {
    // The base close handling calls reject(), which sets "CANCEL". Clearing the tag afterwards
    // leaves the empty tag for the close box.
    QDialog::closeEvent(e);
    // The close box unloads the window: no answer, and an empty box next time.
    Tag.clear();
    closedByBox_ = true;
}

std::optional<std::string> ShowJampWave(Program& p, QWidget* parent) {
    // A dialog kept from an earlier showing is found by its object name among the parent's direct
    // children.
    auto* d = parent ? parent->findChild<JampWave*>("JampWave", Qt::FindDirectChildrenOnly) : nullptr;
    if (!d) d = new JampWave(p, parent);
    d->exec();
    std::optional<std::string> answer;
    // The text is read before the dialog may be deleted below.
    if (d->Tag == QLatin1String("OK")) answer = d->Text1->text().toStdString();
    // Without a parent nothing keeps the dialog, so it is deleted after every showing. After the
    // close box it is deleted, so the next showing builds a fresh one with an empty box.
    if (d->closedByBox() || !parent) delete d;
    return answer;
}

} // namespace mira
