#pragma once
// The graph views of the main window drawn into Picture1: reflectance and
// refractive-index graph (views 0 and 2), light graph (view 3) and reciprocal
// wavelength (view 6), with their grid, curves, reference curve, the
// standard's limit lines and the wavelength cursor. `selected` is the slot the
// slot options select (1..10, 0 for none), as GetOption reports it.
#include "display/GraphScale.h"
#include "measure/Program.h"

namespace mira {

class ScaledCanvas;

// Sets the picture's scale for graph gra (the automatic axis writes Config).
void SetScale(Program& p, int gra, ScaledCanvas* pic);

void DrawReflectanceGraph(Program& p, int selected);
void DrawReciprocalGraph(Program& p, int selected);
int raw_picture1(Program& p);
void DrawGrid(Program& p, int gra);
void DrawDataLine(Program& p, int gra);
void RawDataLine(Program& p);
void DrawReferenceCurve(Program& p);
void DrawStandardLines(Program& p, const StandardRecord& standard);
void cci_keisan(Program& p);

// The cursor marker and readout for a given selection (PlaceCursor asks GetOption).
void PlaceCursorForSlot(Program& p, int wave, int mode, int selected);

} // namespace mira
