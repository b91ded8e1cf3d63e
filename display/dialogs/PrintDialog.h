#pragma once
// The print dialog: title, person and date for the pages, what to print
// (graph, text or both) of which slots (the selected one or all) and the
// step of the text's tables. It only hides when closed, so its choices,
// title and person stay for the next showing; the date is renewed at every
// showing.
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "display/dialogs/DialogEdits.h"
#include "display/print/PrintPages.h"
#include "display/print/PrintReport.h"
#include "display/print/ProgramPrinter.h"
#include "measure/Program.h"

namespace mira {

class miraprint : public QDialog {
    Q_OBJECT
public:
    miraprint(Program& p, ProgramPrinter& printer, PrintPages& pages, QWidget* parent = nullptr);

    Program& prog;

    QGroupBox* Frame1 = nullptr; // title, person, date
    QLabel* Label1 = nullptr;
    LimitedLineEdit* Text1 = nullptr; // title, at most 26 characters typed
    QLabel* Label2 = nullptr;
    LimitedLineEdit* Text2 = nullptr; // person, at most 26 characters typed
    QLabel* Label3 = nullptr;
    LimitedLineEdit* Text3 = nullptr; // date, at most 20 characters typed
    QGroupBox* Frame3 = nullptr; // print data
    QRadioButton* OnePr_OP = nullptr;
    QRadioButton* AllPr_OP = nullptr;
    QGroupBox* Frame2 = nullptr; // print select
    QRadioButton* Option1 = nullptr; // graph
    QRadioButton* Option2 = nullptr; // text
    QRadioButton* Option3 = nullptr; // graph and text
    QGroupBox* step_Frame = nullptr;
    QRadioButton* step1_op = nullptr;
    QRadioButton* step10_op = nullptr;
    QPushButton* Command1 = nullptr; // Print
    QPushButton* Command2 = nullptr; // Cancel
    QPushButton* Command3 = nullptr; // Setting

    void SetCaptions();
    // The showing: today's date, and which choices the display mode allows.
    void Activate();
    // Print: prints and stays open.
    void Command1_Click();
    // Setting: the printer set-up.
    void Command3_Click();
    // The dialog's current choices as plain values.
    PrintChoice Choice() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void setStepEnabled(bool on);

    ProgramPrinter& printer_;
    PrintPages& pages_;
};

// The Print menu command: shows the print dialog modally, creating it as a
// child of `parent` at the first showing (it is kept there from then on).
void ShowPrintDialog(Program& p, ProgramPrinter& printer, PrintPages& pages, QWidget* parent);

// One print on the program's printer: the print command with the hourglass
// shown, then its messages (no slot, printer failure, where the PDF went).
void PrintOnProgramPrinter(Program& p, ProgramPrinter& printer, PrintPages& pages, const PrintChoice& c);

} // namespace mira
