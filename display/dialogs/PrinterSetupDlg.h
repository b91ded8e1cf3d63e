#pragma once
// The printer set-up: which printer, the paper and its orientation. OK puts
// the choices into the program's printer and prints nothing; Cancel leaves
// the printer as it was. Besides the system's printers the pages can go to a
// PDF file: one named in the dialog, or, with no printer on the system and
// no name given, a new file for each print.
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <vector>

#include "display/dialogs/DialogEdits.h"
#include "measure/Program.h"

namespace mira {

class PrinterSetupDlg : public QDialog {
    Q_OBJECT
public:
    // `printers`: the names of the system's printers, offered before the PDF file.
    PrinterSetupDlg(Program& p, QPrinter& printer, const QStringList& printers, QWidget* parent = nullptr);

    QGroupBox* PrinterFrame = nullptr;
    QLabel* NameLabel = nullptr;
    QComboBox* PrinterCombo = nullptr; // the printers, then the PDF file
    QLabel* FileLabel = nullptr;
    LimitedLineEdit* FileText = nullptr; // the PDF file; open only while the PDF file is chosen
    QPushButton* FileButton = nullptr; // "..." chooses it in the file dialog
    QGroupBox* PaperFrame = nullptr;
    QLabel* SizeLabel = nullptr;
    QComboBox* SizeCombo = nullptr;
    QGroupBox* OrientationFrame = nullptr;
    QRadioButton* Portrait = nullptr;
    QRadioButton* Landscape = nullptr;
    QPushButton* OK_b = nullptr; // the default button
    QPushButton* Cancel_b = nullptr;

    bool pdfChosen() const;

public slots:
    // OK: the choices go into the printer. While the system has printers a
    // PDF file must be named (the printers would otherwise take the pages):
    // until it is, OK stays disabled. A PDF file that is there already is
    // taken only after the replace question, whether it was typed or chosen
    // with "..."; Cancel there keeps the dialog open.
    void accept() override;

private:
    void printerChanged();
    // OK is open unless the PDF file is chosen without a name while printers could take the pages.
    bool choiceComplete() const;
    void updateOk();
    // The PDF file's save dialog, starting at the file in the box.
    FileDialogRequest pdfFileRequest() const;
    void browse();
    // The paper sizes of the chosen printer (a fixed list for the PDF file),
    // keeping `keep` selected where the list has it.
    void fillSizes(const QPageSize& keep);
    QPageSize chosenSize() const; // invalid while the list is empty

    Program& prog_;
    QPrinter& printer_;
    std::vector<QPageSize> sizes_;
    QString agreed_; // the existing PDF file the operator agreed to replace with "..."
};

// Shows the set-up for the program's printer over `owner`; false when cancelled.
bool RunPrinterSetup(Program& p, QPrinter& printer, QWidget* owner);

} // namespace mira
