#pragma once
// The graph views of the main window drawn into Picture1: reflectance and
// refractive-index graph (views 0 and 2), light graph (view 3) and reciprocal
// wavelength (view 6), with their grid, curves, reference curve, the
// standard's limit lines and the wavelength cursor. `selected` is the slot the
// slot options select (1..10, 0 for none), as GetOption reports it.
#include "display/GraphScale.h"
#include "measure/Program.h"

namespace mira {

class MainWindow;
class ScaledCanvas;

// Sets the picture's scale for graph gra (the automatic axis writes Config).
void SetScale(Program& p, int gra, ScaledCanvas* pic);

void DrawReflectanceGraph(MainWindow& w, int selected);
void DrawReciprocalGraph(MainWindow& w, int selected);
int raw_picture1(MainWindow& w);
void DrawGrid(MainWindow& w, int gra);
void DrawDataLine(MainWindow& w, int gra);
void RawDataLine(MainWindow& w);
void DrawReferenceCurve(MainWindow& w);
void DrawStandardLines(MainWindow& w, const StandardRecord& standard);
void cci_keisan(MainWindow& w);

// The cursor marker and readout for a given selection (PlaceCursor asks GetOption).
void PlaceCursorForSlot(MainWindow& w, int wave, int mode, int selected);

} // namespace mira
