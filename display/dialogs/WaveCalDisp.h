#pragma once
// The wavelength-shift calibration dialog: the operator sets a shift of 0..7
// nm with the up-down buttons or by typing it, and OK stores it (in effect at
// once and in mira.cal). It only hides when closed.
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "display/dialogs/DialogEdits.h"
#include "measure/Program.h"

namespace mira {

class WaveCalDisp : public QDialog {
    Q_OBJECT
public:
    explicit WaveCalDisp(Program& p, QWidget* parent = nullptr);

    Program& prog;
    int ShiftValue = 0; // the shift being edited

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    LimitedLineEdit* Text1 = nullptr;
    UpDownButtons* UpDown1 = nullptr;
    QPushButton* Command1 = nullptr; // OK, the default button
    QPushButton* Command2 = nullptr; // Cancel, also Esc

    void SetCaptions();
    // Each showing: the current shift.
    void Activate();
    void UpDown1_UpClick();
    void UpDown1_DownClick();
    void Command1_Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void showShift();
};

// Shows the calibration dialog modally, creating it as a child of `parent`
// at the first showing; it stays there, hidden, between showings.
void ShowWaveCalDisp(Program& p, QWidget* parent);

} // namespace mira
