#pragma once
#include "measure/Program.h"

namespace mira {

// Connects Background, Reference, Data Clear, ALL Clear, Monitor, the slot
// options, Measure buttons and name boxes.
void WireWorkflow(Program& p);

} // namespace mira
