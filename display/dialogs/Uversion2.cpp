/*
 * Builds the version window and works out the controller line it shows. The constructor creates
 * the icon, the labels and the OK button. It arranges the labels in a grid beside the icon, with
 * the button centred below. SetCaptions fills the texts from the edition and from
 * prog.m.ControllerVersion. VERSION_Click reuses one dialog per main window, so these texts are
 * read only once, when the dialog is built.
 */
#include "display/dialogs/Uversion2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "display/MainWindow.h"
#include "display/ProgramIcon.h"
#include "display/dialogs/DialogEdits.h"
#include "editions/InfoWindowTexts.h"

namespace mira {

std::string ControllerVersionLine(const std::string& controllerVersion) {
    // Counted in characters, so that a character of several bytes is never cut.
    const QString v = QString::fromStdString(controllerVersion);
    // Example: "XY1.02" has six characters and gives "1.02". A reply of 30 characters gives
    // characters 3 to 21, and mid simply stops early when fewer than 19 remain.
    return v.size() > 2 ? v.mid(2, 19).toStdString() : std::string();
}

uversion2::uversion2(Program& p, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      prog(p) {
    setObjectName("uversion2");
    setModal(true);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setFixedSize(tw(480), tw(480));
    Image1->setPixmap(ProgramIconPixmap(tw(480)));
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Label3 = new QLabel(this);
    Label3->setObjectName("Label3");
    Label3->setMinimumWidth(tw(855));
    lblCntrlVer = new QLabel(this);
    lblCntrlVer->setObjectName("lblCntrlVer");
    lblCntrlVer->setMinimumWidth(tw(1575));
    Command1 = new QPushButton(this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    Command1->setFixedWidth(tw(975));

    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(Label2, 1, 0, 1, 2);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(lblCntrlVer, 2, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(Image1, 0, Qt::AlignTop);
    body->addSpacing(tw(240));
    body->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addStretch();
    auto* top = new QVBoxLayout(this);
    top->addLayout(body);
    top->addLayout(buttons);
    // SetFixedSize holds the window at its layout's size hint. A longer edition text therefore
    // widens the window instead of being cut, and the user cannot resize it.
    top->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, [this] { accept(); });

    SetCaptions();
}

void uversion2::SetCaptions() {
    SetDialogCaptions(this, prog.ed, versionCaptions());
    Label1->setText(QString::fromStdString(prog.ed.versionText));
    // The controller text is read only here. A reply that changes later shows in the window only
    // if SetCaptions is called again.
    lblCntrlVer->setText(QString::fromStdString(ControllerVersionLine(prog.m.ControllerVersion)));
}

void VERSION_Click(MainWindow& w) {
    // The object name with FindDirectChildrenOnly finds the dialog an earlier call built. Every
    // later showing reuses it, and the main window, as its parent, owns it.
    auto* d = w.findChild<uversion2*>("uversion2", Qt::FindDirectChildrenOnly);
    if (!d) d = new uversion2(w.prog, &w);
    d->exec();
}

} // namespace mira
