#pragma once
// The film-thickness parts of the main window: the circles that mark the
// extrema on the reflectance graph and the texts of the thickness panel.
#include "measure/Thickness.h"

namespace mira {

class MainWindow;
class ScaledCanvas;

// Hollow circles centred at (wave, reflectance) in the canvas's scale, the
// radius in horizontal scale units; colour is an RGB number (red + 256 green
// + 65536 blue).
void MarkExtrema(const ExtremaTable& table, long colour, double radius, ScaledCanvas& canvas);
void MarkRangeEnds(const WaveValue& rangeStart, const WaveValue& rangeEnd, long colour, double radius,
                   ScaledCanvas& canvas);

// Marks the extrema and the two range ends of the last successful thickness
// evaluation on Picture1 when the reflectance graph is shown and the slot
// still holds the spectrum they were found on.
void DrawThicknessMarks(MainWindow& w);
// Marks them once more when the command now running has finished, so that
// the redraw a measurement ends with does not wipe out the marks of its
// automatic thickness.
void DrawThicknessMarksLater(MainWindow& w);
// The panel shows ThicknessPanel.
void ShowThicknessPanel(MainWindow& w);

// Connects the thickness button and its "Auto" check box.
void WireThickness(MainWindow& w);

} // namespace mira
