#pragma once
// The standard dialog: the judgement criteria. OK checks the boxes, sorts the
// enabled reflectance conditions and replaces Standard, ChromaStandard and
// HueStandard as a whole; Cancel leaves them. Save and Load act on those
// records at once, so what they did stays after a later Cancel.
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <functional>

#include "display/PanelBar.h"
#include "display/dialogs/DialogEdits.h"
#include "measure/Program.h"
#include "settings/StandardSetting.h"

namespace mira {

// A check box that reacts when the mouse ticks it (not the keyboard).
class TickCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;
    std::function<void()> onMouseTick;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class StandardFrm : public QDialog {
    Q_OBJECT
public:
    explicit StandardFrm(Program& p, QWidget* parent = nullptr);

    Program& prog;
    // The standard file's reader and writer; tests put their own in place.
    StandardFileAccess files = StandardFiles();

    QGroupBox* Frame1 = nullptr;
    QCheckBox* ref_ck = nullptr;
    std::array<QGroupBox*, 11> CondFrame{}; // Frame5..Frame13, Frame4 for conditions 1..10
    std::array<TickCheckBox*, 11> IsUse{};
    std::array<LimitedLineEdit*, 11> refwave_txt{}; // three characters typed at most
    std::array<LimitedLineEdit*, 11> Min_txt{};
    std::array<LimitedLineEdit*, 11> Max_txt{};
    QGroupBox* Frame18 = nullptr;
    TickCheckBox* averef_ck = nullptr;
    LimitedLineEdit* aveMin_txt = nullptr;
    LimitedLineEdit* aveMax_txt = nullptr;
    QGroupBox* Frame2 = nullptr;
    TickCheckBox* wave_ck = nullptr;
    QRadioButton* bottom_op = nullptr;
    QRadioButton* peak_op = nullptr;
    LimitedLineEdit* WaveMin_txt = nullptr; // three characters typed at most
    LimitedLineEdit* WaveMax_txt = nullptr;
    QGroupBox* SikidoFrame = nullptr;
    QGroupBox* Frame16 = nullptr;
    TickCheckBox* C_ck = nullptr;
    LimitedLineEdit* CMin_txt = nullptr;
    LimitedLineEdit* CMax_txt = nullptr;
    QGroupBox* Frame17 = nullptr;
    TickCheckBox* h_ck = nullptr;
    LimitedLineEdit* hMin_txt = nullptr;
    LimitedLineEdit* hMax_txt = nullptr;
    QGroupBox* Frame19 = nullptr;
    TickCheckBox* Rv_ck = nullptr;
    LimitedLineEdit* RvMin_txt = nullptr;
    LimitedLineEdit* RvMax_txt = nullptr;
    QGroupBox* Frame14 = nullptr;
    TickCheckBox* CDisp_ck = nullptr;
    QLabel* Label27 = nullptr;
    LimitedLineEdit* CStand_txt = nullptr;
    QGroupBox* Frame15 = nullptr;
    TickCheckBox* hDisp_ck = nullptr;
    QLabel* Label28 = nullptr;
    LimitedLineEdit* hStand_txt = nullptr;
    PanelBar* StatusBar1 = nullptr;
    QPushButton* ok_bt = nullptr;
    QPushButton* cansel_bk = nullptr;
    QPushButton* save_bt = nullptr;
    QPushButton* load_bt = nullptr;

    // The boxes as they stand, and the records shown in them.
    StandardForm form() const;
    void FillFromStandard();

    void ok_bt_Click();
    void save_bt_Click();
    void load_bt_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void setCaptions();
    // The box that shows one field of the form.
    LimitedLineEdit* boxOf(const StandardBox& b) const;
    // After "Please enter a number": the box whose text is no number (the
    // one the check names) takes the focus with its text selected.
    void focusBoxWithoutNumber(const StandardBox& wrong);
};

} // namespace mira
