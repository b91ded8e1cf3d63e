#pragma once
#include "measure/Program.h"

namespace mira {

// Reads WavelengthShift from mira.cal in StartDir, any 16-bit value as it
// stands; false (shift 4, after its message) when it cannot.
bool LoadCalibrationFile(Program& p);

} // namespace mira
