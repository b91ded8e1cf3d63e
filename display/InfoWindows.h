#pragma once
// The main window's commands of the settings overview, the peak/valley list
// and the version window.
namespace mira {

class MainWindow;

void WireInfoWindows(MainWindow& w);

} // namespace mira
