#pragma once
#include "measure/Program.h"

namespace mira {

// Connects the File menu's configuration-file commands.
void WireConfigFiles(Program& p);

} // namespace mira
