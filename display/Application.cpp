/*
 * Builds the program for one edition and runs it. It installs the Qt seams, creates the main
 * window and connects every control group through the Wire calls. Start-up runs only once the
 * window is fully wired, and the window is shown after that. The return value is the event loop's
 * exit code.
 */
#include "display/Application.h"

#include "display/CursorButtons.h"
#include "display/ECalFrm.h"
#include "display/InfoWindows.h"
#include "display/MainWindow.h"
#include "display/PlatformLanguage.h"
#include "display/ProgramIcon.h"
#include "display/QtSeams.h"
#include "display/RefStdMenu.h"
#include "display/StockBox.h"
#include "display/ThickGraph.h"
#include "display/ThicknessMarks.h"
#include "display/Views.h"
#include "display/Wiring.h"
#include "display/dialogs/SettingsCommands.h"
#include "display/print/PrintMenu.h"
#include "startup/Startup.h"

namespace mira {

void WireMainWindow(MainWindow& w) {
    Program& p = w.prog;
    WireWorkflow(w);
    WireViews(w);
    WireColour(w);
    WireThickness(w);
    WireFileMenu(w);
    WireStock(w);
    WireThicknessTrend(w);
    WireCursor(w);
    WireCalibration(w);
    WireReferenceAndStandard(w);
    WireSettingsDialogs(w);
    WireInfoWindows(w);
    WirePrinting(w);
    // The handler holds the program by reference. In runProgram the program is declared before the
    // window, so it outlives the window and this handler.
    w.onClose = [&p] { return FormUnload(p); };
    w.DisableUnwiredCommands();
}

int runProgram(QApplication& app, const Edition& ed) {
    UsePlatformLanguage(app, ed);
    // Before the first window, so that every window carries it.
    QApplication::setWindowIcon(ProgramIcon());
    Program prog(ed);
    installQtSeams(prog);
    MainWindow win(prog);
    WireMainWindow(win);
    FormLoad(prog);
    win.show();
    return app.exec();
}

} // namespace mira
