#include "display/ChromaDiagram.h"

namespace mira {

// The chromaticity diagrams are not built yet.
void DrawChromaDiagram(Program&, ScaledCanvas*, double, bool, bool, int) {}
void ShowSlotChroma(MainWindow&, int) {}
void SetChromaLabels(MainWindow&) {}
void DeleteChromaCanvas(MainWindow&) {}

} // namespace mira
