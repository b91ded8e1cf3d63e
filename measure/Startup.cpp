#include "measure/Startup.h"

#include "display/MainWindow.h"

namespace mira {

void FormLoad(Program& p) {
    if (p.win) p.win->setWindowTitle(QString::fromStdString(p.ed.startupTitle));
    InitDefaultsModel(p.m);
    SetConfigDefaults(p.m);
    if (p.win) p.win->SetCaptions();
}

bool FormUnload(Program&) { return true; }

} // namespace mira
