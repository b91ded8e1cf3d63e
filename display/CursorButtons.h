#pragma once
// The cursor panel's step buttons with their auto-repeat, and the main
// window's keyboard shortcuts (a key preview that sees every key of the
// window before the focused control and never eats it).
namespace mira {

class MainWindow;

void WireCursor(MainWindow& w);

} // namespace mira
