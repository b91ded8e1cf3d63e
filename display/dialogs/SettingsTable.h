#pragma once
// The settings overview "MIRA setting list": every setting in force in
// frames of label and value pairs, read-only, and printable as the window's
// image. Close only hides it; every showing refills the values.
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QStringList>

#include "display/print/ProgramPrinter.h"
#include "measure/Program.h"

namespace mira {

class table : public QDialog {
    Q_OBJECT
public:
    table(Program& p, ProgramPrinter& printer, QWidget* parent = nullptr);

    Program& prog;

    QPushButton* Command1 = nullptr; // Close (Enter and Esc)
    QPushButton* Command2 = nullptr; // Print

    // The value label of a row ("SampleTime", "RefA0", "FilmFolder", ...).
    QLabel* value(const QString& row) const { return values_.value(row); }

    void SetCaptions();
    // Every value label from the settings in force.
    void Activate();
    void Command1_Click();
    void Command2_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    QGroupBox* frame(const char* name, const QStringList& rows);

    ProgramPrinter& printer_;
    QMap<QString, QLabel*> values_;
};

// The Setting list command: shows the overview modally, creating it as a
// child of the main window at the first showing.
class MainWindow;
void LOOK_DISP_Click(MainWindow& w);

} // namespace mira
