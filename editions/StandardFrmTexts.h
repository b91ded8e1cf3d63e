#pragma once
// Texts of the standard dialog: captions, the numeric-check message and the
// pieces of the rule messages (a subject followed directly by a problem).
#include "editions/Edition.h"

namespace mira {

struct StandardFrmTexts {
    const char* title;          // "Standard setting"
    const char* statusFilename; // "Standard filename" (then ":" and the path)
    const char* reflFrame;      // Frame1
    const char* refCk;
    const char* conditions[10]; // "Condition1".."Condition10": index i is condition i + 1
    const char* isUse;
    const char* wave;
    const char* averageFrame;   // Frame18
    const char* averefCk;
    const char* waveFrame;      // Frame2
    const char* waveCk;
    const char* bottom;
    const char* peak;
    const char* chromaticity;   // SikidoFrame
    const char* judgeChroma;    // Frame16
    const char* judgeHue;       // Frame17
    const char* judgeLuminous;  // Frame19
    const char* colourCk;       // C_ck, h_ck, Rv_ck
    const char* standardChroma; // Frame14
    const char* standardHue;    // Frame15
    const char* display;        // CDisp_ck, hDisp_ck
    const char* chromaValue;    // Label27
    const char* hueValue;       // Label28

    const char* notNumber;
    // Subjects of the rule groups.
    const char* subjectReflectance; // with an ideographic space in the English text
    const char* subjectAverage;
    const char* subjectWavelength;
    const char* subjectChroma;
    const char* subjectHue;
    const char* subjectLuminous;
    // Problems.
    const char* outOfWaveRange;
    const char* negative;
    const char* turnOver;
    const char* sameWave;
    const char* outOfRange;
    const char* hueRange;
    // Asked before Save replaces an existing file.
    const char* fileExists;
};

const StandardFrmTexts& standardFrmTexts(const Edition& ed);

// The filters of Save and Load, the same in every edition.
inline constexpr const char* kStandardSaveFilter = "Standard File (*.std)|*.std";
inline constexpr const char* kStandardLoadFilter = "Standard Files (*.std)|*.std";

} // namespace mira
