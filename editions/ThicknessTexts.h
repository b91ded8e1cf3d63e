#pragma once
// Messages of the film-thickness evaluation (all shown with the error title).
#include "editions/Edition.h"

namespace mira {

struct ThicknessTexts {
    const char* disabled;  // thickness measurement is switched off
    const char* tooFew;    // fewer than two extrema
    const char* tooMany;   // more than 50 extrema
    const char* calcError; // the calculation failed (also followed by "(n)" for other faults)
};

const ThicknessTexts& thicknessTexts(const Edition& ed);

} // namespace mira
