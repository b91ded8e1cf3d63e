#include "display/Views.h"

namespace mira {

void Diverge(Program&) {}
void PlaceCursor(Program&, int, int) {}

} // namespace mira

namespace mira {
void WireViews(Program&) {}
} // namespace mira
