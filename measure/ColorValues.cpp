#include "measure/ColorValues.h"

namespace mira {

void CalcColorValues(Program&, int) {}

} // namespace mira
