#pragma once
// Texts of the wavelength-shift calibration dialog, in the edition's language.
#include "editions/Edition.h"

namespace mira {

struct CalibrationTexts {
    const char* windowTitle;   // "Calibration"
    const char* shiftLabel;    // "Shift value"
    const char* rangeError;    // "Please enter shift value between 0 and 7"
    const char* applyQuestion; // "This changes aplly next measurement :and restart PC"
    const char* createError;   // "An error occurred while creating the wavelength calibration file"
};

const CalibrationTexts& calibrationTexts(const Edition& ed);

} // namespace mira
