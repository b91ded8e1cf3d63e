/*
 * Provides the print dialog, whose widgets sit at fixed positions in a dialog of fixed size. It is
 * created once as a child of its parent and reused, so the radio choices, title and person carry
 * over from one showing to the next. Each showing started by the program calls Activate, which
 * renews the date and enables the choices the display mode allows. Print hands the current choices
 * to PrintOnProgramPrinter and leaves the dialog open. Cancel hides it, and Setting opens the
 * printer set-up. PrintOnProgramPrinter starts a job and prints under a busy cursor, then shows
 * the outcome and the PDF report.
 */
#include "display/dialogs/PrintDialog.h"

#include <QShowEvent>

#include "display/QtHelpers.h"
#include "display/Twips.h"
#include "editions/PrintTexts.h"
#include "measure/Workflow.h"
#include "textrules/DateForms.h"

namespace mira {


miraprint::miraprint(Program& p, ProgramPrinter& printer, PrintPages& pages, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      prog(p), printer_(printer), pages_(pages) {
    setObjectName("miraprint");
    setModal(true);
    setFixedSize(tw(4740), tw(4680));

    Frame1 = place(new QGroupBox(this), "Frame1", 120, 60, 4500, 1395);
    Label1 = place(new QLabel(Frame1), "Label1", 120, 300, 1000, 285);
    // The limits hold for typing; the date the dialog fills in is shown whole.
    Text1 = place(new LimitedLineEdit(Frame1, 26), "Text1", 1200, 270, 3180, 315);
    Label2 = place(new QLabel(Frame1), "Label2", 120, 660, 1000, 285);
    Text2 = place(new LimitedLineEdit(Frame1, 26), "Text2", 1200, 630, 3180, 315);
    Label3 = place(new QLabel(Frame1), "Label3", 120, 1020, 1000, 285);
    Text3 = place(new LimitedLineEdit(Frame1, 20), "Text3", 1200, 990, 3180, 315);

    Frame3 = place(new QGroupBox(this), "Frame3", 120, 1560, 2160, 975);
    OnePr_OP = place(new QRadioButton(Frame3), "OnePr_OP", 120, 300, 1980, 270);
    AllPr_OP = place(new QRadioButton(Frame3), "AllPr_OP", 120, 600, 1980, 270);
    // These defaults apply only when the dialog is created. Later showings keep whatever the
    // operator chose last.
    OnePr_OP->setChecked(true);

    Frame2 = place(new QGroupBox(this), "Frame2", 2400, 1560, 2220, 1335);
    Option1 = place(new QRadioButton(Frame2), "Option1", 120, 300, 2040, 270);
    Option2 = place(new QRadioButton(Frame2), "Option2", 120, 600, 2040, 270);
    Option3 = place(new QRadioButton(Frame2), "Option3", 120, 900, 2040, 270);
    // Graph and text is checked by default, which leaves the step choices usable.
    Option3->setChecked(true);

    step_Frame = place(new QGroupBox(this), "step_Frame", 120, 2640, 2160, 975);
    step1_op = place(new QRadioButton(step_Frame), "step1_op", 120, 300, 1980, 270);
    step10_op = place(new QRadioButton(step_Frame), "step10_op", 120, 600, 1980, 270);
    step1_op->setChecked(true);

    Command1 = place(new QPushButton(this), "Command1", 120, 3780, 1380, 375);
    Command2 = place(new QPushButton(this), "Command2", 1680, 3780, 1380, 375);
    Command3 = place(new QPushButton(this), "Command3", 3240, 3780, 1380, 375);
    Command1->setDefault(true);
    // Print is the default button, so Enter prints.
    Command1->setAutoDefault(true);

    // The step applies to the text's tables, so graph alone disables it. clicked fires only on the
    // operator's click, not on setChecked.
    connect(Option1, &QRadioButton::clicked, this, [this] { setStepEnabled(false); });
    connect(Option2, &QRadioButton::clicked, this, [this] { setStepEnabled(true); });
    connect(Option3, &QRadioButton::clicked, this, [this] { setStepEnabled(true); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Hiding the modal dialog ends exec() in ShowPrintDialog, and the dialog is kept for the next
    // showing.
    connect(Command2, &QPushButton::clicked, this, [this] { hide(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });

    SetCaptions();
}

void miraprint::SetCaptions() {
    const PrintTexts& t = printTexts(prog.ed);
    setWindowTitle(qs(t.window));
    Frame1->setTitle(qs(t.frameTitle));
    Label1->setText(qs(t.labelTitle));
    Label2->setText(qs(t.labelPerson));
    Label3->setText(qs(t.labelDate));
    Frame3->setTitle(qs(t.selectData));
    OnePr_OP->setText(qs(t.selectedData));
    AllPr_OP->setText(qs(t.allData));
    Frame2->setTitle(qs(t.printSelect));
    Option1->setText(qs(t.graph));
    Option2->setText(qs(t.text));
    Option3->setText(qs(t.graphAndText));
    step_Frame->setTitle(qs(t.textStep));
    step1_op->setText(qs(t.step1));
    step10_op->setText(qs(t.step10));
    Command1->setText(qs(t.printButton));
    Command2->setText(qs(t.cancelButton));
    Command3->setText(qs(t.settingButton));
}

// Disables the frame and both of its buttons together.
void miraprint::setStepEnabled(bool on) {
    step_Frame->setEnabled(on);
    step1_op->setEnabled(on);
    step10_op->setEnabled(on);
}

void miraprint::Activate() {
    // The program's one date form, as the test information and the files
    // have it, whatever the system's regional settings.
    Text3->setText(QString::fromStdString(DateText(Today(prog))));
    // The display mode and whether graph alone is chosen decide two things: whether the data and
    // print-select choices are usable, and whether the step is.
    const PrintDialogEnabling e = PrintDialogEnables(prog.m.DisplayMode, Option1->isChecked());
    for (QWidget* w : {static_cast<QWidget*>(Frame3), static_cast<QWidget*>(OnePr_OP), static_cast<QWidget*>(AllPr_OP),
                       static_cast<QWidget*>(Frame2), static_cast<QWidget*>(Option1), static_cast<QWidget*>(Option2),
                       static_cast<QWidget*>(Option3)})
        w->setEnabled(e.choices);
    setStepEnabled(e.step);
}

void miraprint::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // As in the other dialogs, a spontaneous show from the window system does not renew the date
    // or the enabling.
    if (!e->spontaneous()) Activate();
}

PrintChoice miraprint::Choice() const {
    PrintChoice c;
    c.title = Text1->text().toStdString();
    c.person = Text2->text().toStdString();
    c.date = Text3->text().toStdString();
    c.allData = AllPr_OP->isChecked();
    // Graph when Option1 is checked, text when Option2 is checked, and graph and text otherwise.
    c.what = Option1->isChecked() ? PrintWhat::Graph : Option2->isChecked() ? PrintWhat::Text : PrintWhat::GraphAndText;
    c.step10 = step10_op->isChecked();
    return c;
}

// The choices are read afresh at each click, and the dialog stays open afterwards.
void miraprint::Command1_Click() { PrintOnProgramPrinter(prog, printer_, pages_, Choice()); }

void miraprint::Command3_Click() { printer_.Setup(); }

void PrintOnProgramPrinter(Program& p, ProgramPrinter& printer, PrintPages& pages, const PrintChoice& c) {
    PrintOutcome outcome;
    // The job is held outside the block so that ReportPdf can still use it after the outcome has
    // been shown.
    std::unique_ptr<QtPrintJob> job;
    {
        // The busy cursor ends with the block, before any message box appears.
        BusyCursor busy;
        job = printer.StartPrint();
        outcome = PrintSelection(p, c, *job, pages);
    }
    // The outcome messages come first, then the report on the PDF.
    ShowPrintOutcome(p, outcome);
    printer.ReportPdf(*job);
}

void ShowPrintDialog(Program& p, ProgramPrinter& printer, PrintPages& pages, QWidget* parent) {
    // Reuses the dialog kept under the parent, so its earlier choices stay.
    miraprint* dlg = parent ? parent->findChild<miraprint*>("miraprint", Qt::FindDirectChildrenOnly) : nullptr;
    if (!dlg) dlg = new miraprint(p, printer, pages, parent);
    dlg->exec();
    // Without a parent nothing keeps the dialog, so it is deleted after each showing.
    if (!parent) delete dlg;
}

} // namespace mira
