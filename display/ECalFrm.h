#pragma once
// The colour-difference window: one slot chosen as the standard, one as the
// calculation data, and their Delta E*ab. It only hides when closed, so the
// choices and the last result are still there at the next showing.
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "measure/Program.h"

namespace mira {

class ECalFrm : public QDialog {
    Q_OBJECT
public:
    explicit ECalFrm(Program& p, QWidget* parent = nullptr);

    Program& prog;

    QGroupBox* Frame1 = nullptr;            // standard
    QGroupBox* Frame2 = nullptr;            // calculation data
    std::array<QRadioButton*, 11> Option1{}; // 1..10, objectName "Option1", property "index"
    std::array<QRadioButton*, 11> Option2{}; // 1..10, objectName "Option2", property "index"
    QLabel* Label1 = nullptr;
    QLabel* ans_lab = nullptr;
    QPushButton* EMes_bk = nullptr; // "Calculation"
    QPushButton* EClose = nullptr;

    void SetCaptions();
    // Offers only the slots that hold a measurement.
    void Activate();
    void EMes_bk_Click();

protected:
    void showEvent(QShowEvent* e) override;
};

class MainWindow;

// Shows the main window's colour-difference window modally, creating it at
// the first showing; it belongs to the main window from then on.
void ShowColourDifference(MainWindow& w);
// Connects the colour-difference menu command.
void WireColour(MainWindow& w);

} // namespace mira
