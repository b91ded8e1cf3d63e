#pragma once
#include "measure/Program.h"

namespace mira {

// The one redraw entry: draws the view of DisplayMode.
void Diverge(Program& p);
// The one writer of the cursor marker and its readout.
void PlaceCursor(Program& p, int wave, int mode);

// Diverge for a given slot selection (1..10, 0 for none) instead of asking
// the slot options.
void DivergeFor(Program& p, int selected);
// The text views: the reflectance table (nothing when no slot is selected)
// and the light table, each with the cursor readout.
void Graph_Text(Program& p, int selected);
void ShowLightText(Program& p);
// The chromaticity view: the diagram in Picture3 and one marker per measured slot.
void DrawChromaView(Program& p);

} // namespace mira

namespace mira {
// Connects the Display menu's view items.
void WireViews(Program& p);
} // namespace mira
