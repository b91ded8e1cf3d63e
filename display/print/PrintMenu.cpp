/*
 * Opens the print dialog on the main window's program, printer and page windows when PRINT_OUT
 * fires.
 */
#include "display/print/PrintMenu.h"

#include "display/MainWindow.h"
#include "display/dialogs/PrintDialog.h"

namespace mira {

void WirePrinting(MainWindow& w) {
    w.onCommand("PRINT_OUT", [&w] { ShowPrintDialog(w.prog, *w.Printer, *w.Pages, &w); });
}

} // namespace mira
