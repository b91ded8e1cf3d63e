#pragma once
// The File menu's Print command: the print dialog on the main window's
// printer and page windows.
namespace mira {

class MainWindow;

void WirePrinting(MainWindow& w);

} // namespace mira
