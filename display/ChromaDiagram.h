#pragma once
#include "measure/Program.h"

namespace mira {

class ScaledCanvas;

void DrawChromaDiagram(Program& p, ScaledCanvas* pic, double Y, bool diagramXY, bool fov2, int illumIndex);
void ShowSlotChroma(Program& p, int slot);
void SetChromaLabels(Program& p);
void DeleteChromaCanvas(Program& p);

} // namespace mira
