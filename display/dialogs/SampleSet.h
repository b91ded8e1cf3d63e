#pragma once
// The sampling dialog: the instrument's sampling (integration) time. Its
// averaging-count controls are kept hidden, so the count is sent unchanged.
// It only hides when closed and refills its boxes at every showing.
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "display/dialogs/DialogEdits.h"
#include "measure/Program.h"

namespace mira {

class sampleset : public QDialog {
    Q_OBJECT
public:
    explicit sampleset(Program& p, QWidget* parent = nullptr);

    Program& prog;
    int EditCount = 0; // averaging count being edited
    int EditTime = 0;  // sampling time being edited, ms

    QGroupBox* Frame1 = nullptr;
    QLabel* Label2 = nullptr;
    LimitedLineEdit* Text2 = nullptr; // sampling time
    QLabel* Label1 = nullptr;
    LimitedLineEdit* Text1 = nullptr; // averaging count (hidden)
    UpDownButtons* UpDown1 = nullptr; // (hidden)
    QPushButton* Command1 = nullptr;  // OK
    QPushButton* Command2 = nullptr;  // Cancel

    void SetCaptions();
    void Activate();
    // OK: checks, stores, hides, then sends the set-up over the link.
    void Command1_Click();
    void Text1_LostFocus();
    void UpDown1_UpClick();
    void UpDown1_DownClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;
};

} // namespace mira
