#pragma once
#include <QStringList>
#include <string>

#include "measure/Program.h"

namespace mira {

// Connects the program's message box, file dialogs, platform message box,
// printer set-up, sleep and clock to the real Qt ones.
void installQtSeams(Program& p);

// "desc|pattern|desc|pattern|" as Qt name filters, one per pair, in order.
// A description that already names its pattern in brackets is kept as it is.
QStringList qtNameFilters(const std::string& filter);

} // namespace mira
