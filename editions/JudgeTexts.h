#pragma once
// Texts of the judgement status bar and of the chromaticity stock.
#include "editions/Edition.h"

namespace mira {

struct JudgeTexts {
    // Words in front of the panels' suffixes.
    const char* judgement;   // "Judgement"
    const char* reflectance; // "Reflectance"
    const char* average;     // "Average"
    const char* luminous;    // "Luminous"
    const char* wavelength;  // "Wavelength"
    const char* chroma;      // "Chroma"
    const char* hue;         // "Hue"
    // The stock.
    const char* stockReached; // "System has reached data limit of 100"
    const char* stockFull;    // "System has reached data limit of 100. Please clear data."
};

const JudgeTexts& judgeTexts(const Edition& ed);

// Suffixes of the panels, the same in every edition.
inline constexpr const char* kJudgeHeading = ":";
inline constexpr const char* kJudgeOk = ":OK";
inline constexpr const char* kJudgeNg = ":NG";
inline constexpr const char* kChromaHeading = "C*:";
inline constexpr const char* kChromaOk = "C*:OK";
inline constexpr const char* kChromaNg = "C*:NG";
inline constexpr const char* kHueHeading = "h[deg]:";
inline constexpr const char* kHueOk = "h[deg]:OK";
inline constexpr const char* kHueNg = "h[deg]:NG";

} // namespace mira
