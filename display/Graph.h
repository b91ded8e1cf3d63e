#pragma once
// The graph views of the main window drawn into Picture1: reflectance and
// refractive-index graph (views 0 and 2), light graph (view 3) and reciprocal
// wavelength (view 6), with their grid, curves, reference curve, the
// standard's limit lines and the wavelength cursor. `selected` is the slot the
// slot options select (1..10, 0 for none), as GetOption reports it.
#include "display/GraphScale.h"
#include "measure/Program.h"

class QLabel;

namespace mira {

class MainWindow;
class ScaledCanvas;

// Writes graph gra's automatic axis back into Config (StoreAutomaticAxis)
// and scales the picture to it.
void SetScale(Program& p, DisplayModeValue gra, ScaledCanvas* pic);

void DrawReflectanceGraph(MainWindow& w, int selected);
void DrawReciprocalGraph(MainWindow& w, int selected);
int raw_picture1(MainWindow& w);
void DrawGrid(MainWindow& w, DisplayModeValue gra);
void DrawDataLine(MainWindow& w, DisplayModeValue gra);
void RawDataLine(MainWindow& w);
void DrawReferenceCurve(MainWindow& w);
void DrawStandardLines(MainWindow& w, const StandardRecord& standard);
void cci_keisan(MainWindow& w);

// The graph's parts drawn into any picture in its current scale (the screen
// graph and the printed page draw the same way).
// The grid's dotted lines of a plan; leaves the picture drawing dotted.
void DrawGridLines(ScaledCanvas* pic, const GridPlan& g);
// Moves a wavelength-axis label under the picture so that it stands centred
// on its tick's place along the picture's WaveMin..WaveMax. An unmoved tick,
// and a wavelength tick over a range of no width (or not a number), leave it
// where it is.
void PlaceTickLabel(QLabel& label, const TickLabel& tick, const ScaledCanvas& pic, const ConfigRecord& c);
// The curve of one slot over the displayed range (gra 2: as refractive index,
// gra 6: over the reciprocal wavelength), in the slot's colour, solid.
void DrawSlotCurve(ScaledCanvas* pic, const DataModel& m, int slot, DisplayModeValue gra);
// The sample light over the displayed range, in black, solid; readings
// outside the light spectrum are left out.
void DrawLightCurve(ScaledCanvas* pic, const DataModel& m);
// The standard's reflectance limit lines and wavelength limits, in grey.
void DrawStandardLines(ScaledCanvas* pic, const ConfigRecord& c, const StandardRecord& standard);

// The cursor marker and readout for a given selection (PlaceCursor asks GetOption).
void PlaceCursorForSlot(MainWindow& w, int wave, DisplayModeValue mode, int selected);

} // namespace mira
