#pragma once
#include "measure/Program.h"

namespace mira {

// The main window's load: defaults, files, instrument link, first redraw.
void FormLoad(Program& p);
// The main window's unload: returns false when the operator cancelled and the
// program goes on running.
bool FormUnload(Program& p);

} // namespace mira
