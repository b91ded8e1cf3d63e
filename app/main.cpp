// One edition of the program: the language and wavelength model are fixed
// when this file is compiled; everything else is shared.
#include <QApplication>

#include "display/Application.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const mira::Edition& ed =
        mira::editionFor(MIRA_LANG == 1 ? mira::Language::Japanese : mira::Language::English, MIRA_START);
    return mira::runProgram(app, ed);
}
