#include "instrument/Calibration.h"

namespace mira {

bool LoadCalibrationFile(Program& p) {
    p.m.WavelengthShift = 4;
    return false;
}

} // namespace mira
