#pragma once
// The graph settings dialog: displayed wavelength range and grid pitch,
// reflectance axis and grid interval, averaging band, text-view step,
// reference curve, chromaticity diagram and cursor options. It edits a
// working copy and touches Config only when OK is accepted; every showing is
// a fresh dialog.
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <array>

#include "display/dialogs/DialogEdits.h"
#include "measure/Program.h"
#include "settings/GraphSettings.h"

namespace mira {

class dispset : public QDialog {
    Q_OBJECT
public:
    explicit dispset(Program& p, QWidget* parent = nullptr);

    Program& prog;
    GraphSettings work; // the working copy
    QString Tag;        // "OK" or "CANCEL" once a button was pressed

    QTabWidget* SSTab1 = nullptr;
    QCheckBox* Check2 = nullptr; // reference curve
    QCheckBox* Check3 = nullptr; // full scale
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    LimitedLineEdit* Text2 = nullptr; // minimum wavelength
    LimitedLineEdit* Text3 = nullptr; // maximum wavelength
    LimitedLineEdit* Text4 = nullptr; // pitch
    QCheckBox* Check4 = nullptr;      // automatic reflectance scale
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label11 = nullptr;
    LimitedLineEdit* Text5 = nullptr; // reflectance maximum
    LimitedLineEdit* Text6 = nullptr; // reflectance minimum
    QCheckBox* Check5 = nullptr;      // automatic interval
    QLabel* Label13 = nullptr;
    LimitedLineEdit* Text7 = nullptr; // interval
    LimitedLineEdit* txtMinAve = nullptr;
    LimitedLineEdit* txtMaxAve = nullptr;
    LimitedLineEdit* Text8 = nullptr; // text step
    UpDownButtons* UpDown1 = nullptr;
    std::array<QRadioButton*, 12> Option{}; // Option1..Option11
    QCheckBox* Check6 = nullptr; // cursor to the minimum
    QCheckBox* Check7 = nullptr; // cursor shown
    QPushButton* Command1 = nullptr; // OK
    QPushButton* Command2 = nullptr; // Cancel

    void SetCaptions();
    void FillFromConfig();
    // 0 when the entries were accepted and stored, 1 when refused.
    int OKButton();
    void UpDown1_UpClick();
    void UpDown1_DownClick();
    GraphBoxes boxes() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void build();
    void connectReactions();
};

} // namespace mira
