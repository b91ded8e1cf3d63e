#include "display/ChromaDiagram.h"

namespace mira {

// The chromaticity diagrams are not built yet.
void DrawChromaDiagram(Program&, ScaledCanvas*, double, bool, bool, int) {}
void ShowSlotChroma(Program&, int) {}
void SetChromaLabels(Program&) {}
void DeleteChromaCanvas(Program&) {}

} // namespace mira
