#pragma once
// Connects the main window's buttons, options, name boxes and File-menu
// commands to the program's routines.
namespace mira {

class MainWindow;

// Background, Reference, Data Clear, ALL Clear, Monitor, the slot options,
// Measure buttons and name boxes; refills the name boxes whenever the window
// becomes active and holds a close back while an exposure runs.
void WireWorkflow(MainWindow& w);
// Open/save of configuration files and data files, the printer set-up and Quit.
void WireFileMenu(MainWindow& w);
// The System menu's calibration.
void WireCalibration(MainWindow& w);

} // namespace mira
