#pragma once
#include "measure/Program.h"

namespace mira {

// Connects the File menu's Open and Save as commands.
void WireDataFiles(Program& p);

} // namespace mira
