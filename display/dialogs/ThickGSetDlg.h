#pragma once
// The trend window's scale dialog: automatic scale or a fixed one from Min
// to Max. It only hides when closed; Tag tells how ("OK" or "CANCEL").
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <string>

#include "display/dialogs/DialogEdits.h"
#include "measure/Program.h"

namespace mira {

class ThickGSetDlg : public QDialog {
    Q_OBJECT
public:
    explicit ThickGSetDlg(Program& p, QWidget* parent = nullptr);

    Program& prog;
    std::string Tag;

    QGroupBox* Frame1 = nullptr;
    QCheckBox* AutoMaxChk = nullptr;
    QLabel* MaxLab = nullptr;
    QLabel* Minlab = nullptr;
    LimitedLineEdit* MaxTxt = nullptr;
    LimitedLineEdit* MinTxt = nullptr;
    QPushButton* OkBn = nullptr;     // the default button
    QPushButton* CancelBn = nullptr; // also Esc

    void SetCaptions();
    // Each showing: the scale settings of the trend.
    void Activate();
    void OkBn_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;
};

} // namespace mira
