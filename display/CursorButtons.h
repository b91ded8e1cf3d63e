#pragma once
// The cursor panel's step buttons with their auto-repeat, its jump button,
// and the main window's keyboard shortcuts (a key preview that sees every
// key of the window before the focused control and never eats it).
namespace mira {

class MainWindow;

void WireCursor(MainWindow& w);
// The jump button: asks for a wavelength and moves the cursor there when it
// lies in the displayed range.
void SSCommand5_Click(MainWindow& w);

} // namespace mira
