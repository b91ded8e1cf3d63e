#pragma once
#include "measure/Program.h"

namespace mira {

enum DispersionStatus : int { DispersionOk = 0, DispersionFormulaFailed = 1, DispersionFileNotLoaded = 2,
                              DispersionBoardNotLoaded = 3 };

// Computes the curve a dispersion record describes into result (only on status 0).
int GetBunsanArray(Program& p, bool asReflectance, const DispersionRecord& setting, ReflSpectrum& result);

} // namespace mira
