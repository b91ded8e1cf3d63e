#pragma once
// The main window's views: the one redraw entry and what each view draws.
#include "measure/DataModel.h"

namespace mira {

class MainWindow;

// The one redraw entry: draws the view of DisplayMode.
void Diverge(MainWindow& w);
// The one writer of the cursor marker and its readout.
void PlaceCursor(MainWindow& w, int wave, DisplayModeValue mode);

// Diverge for a given slot selection (1..10, 0 for none) instead of the
// selected slot.
void DivergeFor(MainWindow& w, int selected);
// The text views: the reflectance table (nothing when no slot is selected)
// and the light table, each with the cursor readout.
void Graph_Text(MainWindow& w, int selected);
void ShowLightText(MainWindow& w);
// The chromaticity view: the diagram in Picture3 and one marker per measured slot.
void DrawChromaView(MainWindow& w);

// Connects the Display menu's view items.
void WireViews(MainWindow& w);

} // namespace mira
