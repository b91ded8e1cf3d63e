#pragma once
// The main window's views: the one redraw entry and what each view draws.
#include <array>

#include "measure/DataModel.h"

namespace mira {

class MainWindow;

// The Display menu's view items, one a display mode in the modes' order; the
// item of the view shown is the one checked.
inline constexpr std::array<const char*, 7> kViewMenuItems = {
    "REF_GRAPH", "REF_TEXT", "IND_GRAPH", "LIGHT_COUNT_G", "LIGHT_COUNT_T", "CHROM_G", "RECIPROCAL_T"};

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
