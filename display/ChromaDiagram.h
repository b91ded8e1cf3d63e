#pragma once
#include "measure/Program.h"

namespace mira {

class MainWindow;
class ScaledCanvas;

void DrawChromaDiagram(Program& p, ScaledCanvas* pic, double Y, bool diagramXY, bool fov2, int illumIndex);
void ShowSlotChroma(MainWindow& w, int slot);
void SetChromaLabels(MainWindow& w);
void DeleteChromaCanvas(MainWindow& w);

} // namespace mira
