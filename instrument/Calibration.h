#pragma once
#include "measure/Program.h"

namespace mira {

// Reads WavelengthShift from mira.cal in StartDir; false (shift 4) when it cannot.
bool LoadCalibrationFile(Program& p);

} // namespace mira
