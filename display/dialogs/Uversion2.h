#pragma once
// The version window: the program's version, its maker and the controller's
// version text. Its texts are set once, when it is first shown; OK hides it.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <string>

#include "measure/Program.h"

namespace mira {

class uversion2 : public QDialog {
    Q_OBJECT
public:
    explicit uversion2(Program& p, QWidget* parent = nullptr);

    Program& prog;

    QLabel* Image1 = nullptr;      // the program's icon
    QLabel* Label1 = nullptr;      // the version line of the edition
    QLabel* Label2 = nullptr;      // the maker
    QLabel* Label3 = nullptr;      // "Controller:"
    QLabel* lblCntrlVer = nullptr; // the controller's version
    QPushButton* Command1 = nullptr; // OK (Enter)

    void SetCaptions();
};

// The controller line: characters 3 to 21 of the controller's version reply
// (fewer when it is shorter, empty when it has two characters or none).
std::string ControllerVersionLine(const std::string& controllerVersion);

class MainWindow;
// The Version command: shows the window modally, creating it as a child of
// the main window at the first showing.
void VERSION_Click(MainWindow& w);

} // namespace mira
