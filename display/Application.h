#pragma once
#include <QApplication>

#include "editions/Edition.h"

namespace mira {

class MainWindow;

// Connects every control and menu item of the main window to its command.
void WireMainWindow(MainWindow& w);

// Builds the program for one edition, runs start-up, shows the main window
// and runs the event loop until shut-down ends it.
int runProgram(QApplication& app, const Edition& ed);

} // namespace mira
