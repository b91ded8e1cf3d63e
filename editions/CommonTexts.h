#pragma once
// Texts used by many windows: the message box titles, and the reasons given
// for a path that the settings files cannot record.
#include "editions/Edition.h"

namespace mira {

struct CommonTexts {
    const char* errorTitle;   // "MIRA-LX Error"
    const char* warningTitle; // "MIRA-LX Warning"
    const char* messageTitle; // "MIRA-LX Message"
    const char* infoTitle;    // "MIRA-LX Infomation"
    const char* pathOutsideCodePage; // a path with characters the files' code page lacks
    const char* pathControlCharacter; // a path with a line end or another control character
};

const CommonTexts& commonTexts(const Edition& ed);

} // namespace mira
