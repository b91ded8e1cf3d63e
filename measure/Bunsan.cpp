#include "measure/Bunsan.h"

namespace mira {

int GetBunsanArray(Program&, bool, const DispersionRecord&, ReflSpectrum&) { return DispersionFormulaFailed; }

} // namespace mira
