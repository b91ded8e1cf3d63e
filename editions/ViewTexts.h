#pragma once
// Captions of the plot area and the cursor readout that differ between the
// two languages; units and the other captions are the same in both.
#include "editions/Edition.h"

namespace mira {

struct ViewTexts {
    const char* wavelength;
    const char* reflectance;
    const char* index;
    const char* light;
    const char* chromaticity;
};

const ViewTexts& viewTexts(const Edition& ed);

} // namespace mira
