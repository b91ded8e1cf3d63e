#include "measure/ColorValues.h"

namespace mira {

void CalcColorValues(Program&, int) {}

} // namespace mira

namespace mira {
void WireColour(Program&) {}
} // namespace mira
