#pragma once
// The peak/valley list: one row per extremum of the last thickness
// evaluation, refilled at every showing, and its printout. OK hides it.
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <string>
#include <vector>

#include "display/print/ProgramPrinter.h"
#include "measure/Program.h"

namespace mira {

class WaveListDlg : public QDialog {
    Q_OBJECT
public:
    WaveListDlg(Program& p, ProgramPrinter& printer, QWidget* parent = nullptr);

    Program& prog;

    QListWidget* WaveList = nullptr;
    QPushButton* Command1 = nullptr; // OK
    QPushButton* PrintBn = nullptr;  // Print

    void SetCaptions();
    void FillWaveList();
    void PrintWaveList();
    // The rows as the list holds them.
    std::vector<std::string> Rows() const;
    // A line of the list's text on paper, in twips, with the window's font.
    double LineTwips() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    ProgramPrinter& printer_;
};

class MainWindow;
// The Wavelength list command: shows the list modally, creating it as a
// child of the main window at the first showing.
void WAVE_LIST_Click(MainWindow& w);

} // namespace mira
