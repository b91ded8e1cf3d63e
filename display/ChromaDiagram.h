#pragma once
// The chromaticity diagrams: the xy diagram and the a*b* plane drawn into any
// picture (the panel, the view, the stock window, a printed page), and the
// chromaticity panel of the main window.
#include "measure/Program.h"

namespace mira {

class MainWindow;
class ScaledCanvas;

// Draws the diagram Config chooses into the picture: the xy diagram (tint at
// luminance Y 70, then the grid and the spectral locus) or the a*b* plane
// (tint at Y 50 against the white point of Config's observer and illuminant,
// then the axes and rings of Config.LabScale with the standard's marks).
// Leaves the picture in diagram coordinates for the caller's markers: x
// 0..0.8 and y 0.9..0, or a* -S..S and b* S..-S (S = LabPictureHalfRange).
// On the a*b* plane an illuminant outside 1..4 throws std::out_of_range
// before anything is drawn.
void DrawChromaDiagram(Program& p, ScaledCanvas* pic);
// The half-range the a*b* picture is scaled to, which its edge marks show:
// LabHalfRange, or the widest plane's 40 for a scale without a plane. The
// model never holds such a scale (the configuration reader refuses it and
// the graph settings dialog offers 0..2 only); the picture keeps coordinates
// all the same, so that markers still land somewhere sensible.
int LabPictureHalfRange(int labScale);
// The standard's chroma and hue marks in the picture's current coordinates.
void DrawChromaStandard(Program& p, ScaledCanvas* pic);
// Frees what the drawings hold between calls (nothing: each drawing makes
// its own canvas); called once at shut-down.
void DeleteChromaCanvas(MainWindow& w);

// The chromaticity panel: the slot's marker on the small diagram and its
// colour values, average and luminous reflectance and the stock count.
void ShowSlotChroma(MainWindow& w, int slot);
// The panel's axis marks and value captions for the diagram kind, observer
// and illuminant in Config.
void SetChromaLabels(MainWindow& w);

} // namespace mira
