#pragma once
#include "measure/Program.h"

namespace mira {

// Connects the program's message box, file dialogs, platform message box,
// sleep and clock to the real Qt ones.
void installQtSeams(Program& p);

} // namespace mira
