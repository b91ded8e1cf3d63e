#pragma once
// The main window's commands around the sampling, graph settings and
// test-information dialogs: what is done before each is shown and what is
// recomputed and redrawn after it closes.
#include <string>

namespace mira {

class MainWindow;

// Sampling (System menu): the dialog, then Background and Reference enabled
// again when the controller is ready, and a redraw.
void SAMPLE_SET_Click(MainWindow& w);
// Graph setting (Display menu): the dialog, then, whether it was confirmed or
// cancelled, the cursor buttons, band averages, colour values, the small
// diagram and the view.
void GRAPH_SET_Click(MainWindow& w);
// Additional data (Display menu): the test-information dialog.
void ADD_DISP_Click(MainWindow& w);
// Shows the main window's test-information dialog modally, creating it at the
// first showing (or after its close box); answers its tag.
std::string ShowTestInfo(MainWindow& w);

// Connects the three menu commands and lets Save as show the test information.
void WireSettingsDialogs(MainWindow& w);

} // namespace mira
