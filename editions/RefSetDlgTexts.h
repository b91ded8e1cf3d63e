#pragma once
// Texts of the reference / coating refractive-index dialog, in both modes:
// reference mode (the reference sample's reflectance) and film mode (the
// coating's refractive index with the film-thickness settings).
#include "editions/Edition.h"

namespace mira {

struct RefSetDlgTexts {
    // Window captions.
    const char* titleFilm;
    const char* titleRef;
    // Measurement page (film mode only).
    const char* measureFrame; // Frame2
    const char* thickMesChk;
    const char* typeFrame;    // Frame3
    const char* unitFrame;    // Frame1
    const char* physical;
    const char* optical;
    // Dispersion page.
    const char* kindFrameFilm; // Frame5
    const char* kindFrameRef;
    const char* kinds[5];      // BunsanChk 0..4, by dispersion kind: fixed, Schott, Sellmeier, file, board
    // Fixed value page.
    const char* fixedFrameFilm; // Frame6
    const char* fixedFrameRef;
    const char* fixedLabelFilm; // FixedRefLab
    const char* fixedLabelRef;
    // Formula pages, file and board pages.
    const char* schottFrame;    // Frame7
    const char* sellmeierFrame; // Frame8
    const char* fileFrame;      // Frame10
    const char* fileLabel;      // FileLab, FileLab2
    const char* boardFrame;     // Frame4
    // Tabs from left to right, in film mode (7) and in reference mode (5).
    const char* tabsFilm[7];
    const char* tabsRef[5];

    // Messages.
    const char* fixedReflRange;  // reference mode, 0.1..110
    const char* fixedIndexRange; // film mode, 0.1..10
    const char* typeCWithBoard;
    const char* loadRefError;
    const char* loadIndexError;
    const char* createRefError;
    const char* createIndexError;
    const char* fileExists;
    const char* enterSettingTitle;

    // File-dialog filters.
    const char* refFilter;
    const char* indFilter;
    const char* allFilter;
    const char* dataFilter;
};

const RefSetDlgTexts& refSetDlgTexts(const Edition& ed);

} // namespace mira
