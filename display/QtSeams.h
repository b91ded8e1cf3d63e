#pragma once
#include <QStringList>
#include <string>

#include "measure/Program.h"

class QFileDialog;

namespace mira {

// Connects the program's message box, file dialogs, platform message box,
// printer set-up, sleep and clock to the real Qt ones.
void installQtSeams(Program& p);

// "desc|pattern|desc|pattern|" as Qt name filters, one per pair, in order:
// "desc (pattern)", the pattern's ';' read as Qt's blank.
QStringList qtNameFilters(const std::string& filter);

// Puts the name filters on a file dialog and selects the filterIndex-th
// (1-based; out of range selects the first). The dialog shows each
// description alone and filters by its pattern.
void setNameFilters(QFileDialog& dlg, const QStringList& filters, int filterIndex);

// The 1-based number of the filter chosen in the dialog.
int chosenNameFilter(const QFileDialog& dlg, const QStringList& filters);

} // namespace mira
