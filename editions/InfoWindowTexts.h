#pragma once
// Texts of the settings overview window, the wavelength-jump and version
// windows and the peak/valley list: the captions of their controls (by
// control name, see SetDialogCaptions) and the words the overview shows as
// values.
#include <vector>

#include "editions/Edition.h"
#include "editions/SettingsDialogTexts.h"

namespace mira {

// "table": frames "Frame1".."Frame10", and for every row of the overview a
// caption label "cap<Row>" and, where the row has one, a unit label
// "unit<Row>" (the value label is "val<Row>", see SettingsOverviewValues).
const std::vector<DialogCaption>& settingsOverviewCaptions();
const std::vector<DialogCaption>& jumpCaptions();     // "JampWave"
const std::vector<DialogCaption>& versionCaptions();  // "uversion2"
const std::vector<DialogCaption>& waveListCaptions(); // "WaveListDlg"

// The words the overview shows for settings that are choices.
struct SettingsOverviewTexts {
    const char* display;              // reference curve shown: "Display"
    const char* hide;                 // "Hide"
    const char* diagramXY;            // "XYZ"
    const char* diagramLab;           // "L*a*b " (with its trailing blank)
    const char* kinds[5];             // by dispersion kind 0..4: fixed, Schott, Sellmeier, file, board
    const char* physical;             // thickness unit 0: "Physical(n)"
    const char* optical;              // thickness unit 1: "Optical(nd)"
};

const SettingsOverviewTexts& settingsOverviewTexts(const Edition& ed);

} // namespace mira
