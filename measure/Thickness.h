#pragma once
#include "measure/Program.h"

namespace mira {

// Runs the film-thickness evaluation of a slot (0 = none selected) and shows it.
void EvaluateThickness(Program& p, int slot);
// Puts the thickness panel back to its empty state.
void ResetThicknessLabels(Program& p);

} // namespace mira

namespace mira {
// Connects the thickness button, its check box and the thickness menu commands.
void WireThickness(Program& p);
} // namespace mira
