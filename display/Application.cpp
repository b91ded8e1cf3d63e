#include "display/Application.h"

#include <QDir>

#include "display/MainWindow.h"
#include "display/QtSeams.h"

namespace mira {

int runProgram(QApplication& app, const Edition& ed) {
    Program prog(ed);
    installQtSeams(prog);
    MainWindow win(prog);
    prog.win = &win;
    prog.m.StartDir = QDir::currentPath().toStdString();
    InitDefaultsModel(prog.m);
    SetConfigDefaults(prog.m);
    win.setWindowTitle(QString::fromStdString(ed.startupTitle));
    win.SetCaptions();
    win.show();
    const int rc = app.exec();
    prog.win = nullptr;
    return rc;
}

} // namespace mira
