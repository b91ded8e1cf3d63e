#pragma once
#include "measure/Program.h"

namespace mira {

// The one redraw entry: draws the view of DisplayMode.
void Diverge(Program& p);
// The one writer of the cursor marker and its readout.
void PlaceCursor(Program& p, int wave, int mode);

} // namespace mira

namespace mira {
// Connects the Display menu's view items.
void WireViews(Program& p);
} // namespace mira
