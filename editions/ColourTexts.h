#pragma once
// Texts of the colour values and the colour-difference window.
#include "editions/Edition.h"

namespace mira {

struct ColourTexts {
    const char* calcError;   // "An error occurred while calculating chromaticity"
    const char* notSelected; // "Data isn't seleted."
    const char* windowTitle; // "Color difference measurement"
    const char* standard;    // frame of the standard slot
    const char* calcData;    // frame of the slot compared with it
    const char* deltaE;      // heading of the result
    const char* calculation; // the button that computes
    const char* close;       // the same in both languages
};

const ColourTexts& colourTexts(const Edition& ed);

} // namespace mira
