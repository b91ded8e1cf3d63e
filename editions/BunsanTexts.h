#pragma once
// Texts of the dispersion curves: what a failed curve means to the operator
// (callers choose title and style) and the two messages the module shows itself.
#include "editions/Edition.h"

namespace mira {

struct BunsanTexts {
    const char* formulaFailed;   // status 1
    const char* fileNotLoaded;   // status 2
    const char* boardNotLoaded;  // status 3
    const char* boardFileHeader; // a board data file whose header is no data-file header
    const char* badKind;         // a dispersion kind outside 0..4
    const char* title;           // title of the two messages above
};

const BunsanTexts& bunsanTexts(const Edition& ed);
// The text for a non-zero DispersionStatus; "" for 0 or an unknown status.
const char* dispersionStatusText(const Edition& ed, int status);

} // namespace mira
