#pragma once
// The wavelength-jump window: asks for the wavelength the graph cursor jumps
// to. OK and Cancel only hide it, so the box keeps the last entry for the
// next showing; the close box unloads it (see ShowJampWave).
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <optional>
#include <string>

#include "display/dialogs/DialogEdits.h"
#include "measure/Program.h"

namespace mira {

class JampWave : public QDialog {
    Q_OBJECT
public:
    explicit JampWave(Program& p, QWidget* parent = nullptr);

    Program& prog;
    QString Tag; // "OK", "CANCEL", or "" after the close box

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;        // "Enter wavelength"
    QLabel* Label3 = nullptr;        // "1/", in the reciprocal view only
    LimitedLineEdit* Text1 = nullptr; // three digits
    QLabel* Label2 = nullptr;        // "[nm]" or "[1/nm]"
    QPushButton* Command1 = nullptr; // OK (Enter)
    QPushButton* Command2 = nullptr; // Cancel (Esc)

    void SetCaptions();
    // Each showing: the unit of the view and the focus in the box.
    void Activate();
    // True once the close box has closed it: it is to be unloaded.
    bool closedByBox() const { return closedByBox_; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool closedByBox_ = false;
};

// Shows the jump window modally, creating it as a child of `parent` at the
// first showing (and again after its close box unloaded it). The box's text
// when the operator pressed OK, else none.
std::optional<std::string> ShowJampWave(Program& p, QWidget* parent);

} // namespace mira
