#pragma once
#include "measure/Program.h"

namespace mira {

// Computes the colour values of a slot from its reflectance (L*, a*, b*, x, y,
// C*, h, luminous reflectance) into SlotColor; AverageRefl is left alone.
void CalcColorValues(Program& p, int slot);

} // namespace mira

namespace mira {
// Connects the colour-difference menu command.
void WireColour(Program& p);
} // namespace mira
