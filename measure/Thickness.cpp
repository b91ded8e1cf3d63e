#include "measure/Thickness.h"

namespace mira {

void EvaluateThickness(Program&, int) {}
void ResetThicknessLabels(Program&) {}

} // namespace mira

namespace mira {
void WireThickness(Program&) {}
} // namespace mira
