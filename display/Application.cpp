#include "display/Application.h"

#include <QDir>

#include "display/MainWindow.h"
#include "display/QtSeams.h"
#include "display/Views.h"
#include "measure/ColorValues.h"
#include "measure/Startup.h"
#include "measure/Thickness.h"
#include "measure/Workflow.h"
#include "settings/ConfigFiles.h"
#include "settings/DataFiles.h"

namespace mira {

void WireMainWindow(Program& p) {
    WireWorkflow(p);
    WireViews(p);
    WireColour(p);
    WireThickness(p);
    WireConfigFiles(p);
    WireDataFiles(p);
    p.win->onClose = [&p] { return FormUnload(p); };
}

int runProgram(QApplication& app, const Edition& ed) {
    Program prog(ed);
    installQtSeams(prog);
    MainWindow win(prog);
    prog.win = &win;
    WireMainWindow(prog);
    FormLoad(prog);
    win.show();
    const int rc = app.exec();
    prog.win = nullptr;
    return rc;
}

} // namespace mira
