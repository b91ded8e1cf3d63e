#pragma once
// Texts of the GPIB link's error messages, in the edition's language.
#include "editions/Edition.h"

namespace mira {

struct GpibTexts {
    const char* caller;         // "Controller error": who reports, in every message
    const char* srqError;       // status -1
    const char* formatError;    // status 2
    const char* timeoutError;   // status 53
    const char* deviceError;    // status 60
    const char* overflowError;  // status 61
    const char* initError;      // status 96
    const char* unexpected;     // any other status
    const char* controllerText; // status 0: "Controller error"
};

const GpibTexts& gpibTexts(const Edition& ed);

} // namespace mira
