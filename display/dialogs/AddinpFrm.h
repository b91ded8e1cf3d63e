#pragma once
// The test-information dialog: test number, two notes and the date of each of
// the ten slots. OK and Cancel only hide it (it keeps its tag until the next
// press); the close box unloads it, which leaves an empty tag. Its boxes are
// refilled from SlotInfo at every showing.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "display/dialogs/DialogEdits.h"
#include "measure/Program.h"

namespace mira {

class AddinpFrm : public QDialog {
    Q_OBJECT
public:
    explicit AddinpFrm(Program& p, QWidget* parent = nullptr);

    Program& prog;
    QString Tag; // "OK", "CANCEL", or "" after the close box

    QLabel* Label11 = nullptr; // "Test No."
    QLabel* Label12 = nullptr; // "Notes1"
    QLabel* Label14 = nullptr; // "Notes2"
    QLabel* Label15 = nullptr; // "Date"
    std::array<LimitedLineEdit*, 11> SampNo_txt{};  // 1..10
    std::array<LimitedLineEdit*, 11> MesPoint_txt{}; // 1..10
    std::array<LimitedLineEdit*, 11> DevNo_txt{};    // 1..10
    std::array<LimitedLineEdit*, 11> MesDate_txt{};  // 1..10
    QPushButton* OK_b = nullptr;
    QPushButton* Cansel_b = nullptr;

    void SetCaptions();
    void Activate();
    void OK_b_Click();
    void Cansel_b_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace mira
