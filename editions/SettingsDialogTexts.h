#pragma once
// Texts of the sampling, graph settings and test-information dialogs: the
// captions of their controls (by control name) and their messages.
#include <vector>

#include "editions/Edition.h"

namespace mira {

// A control of a dialog and its English and Japanese caption. The name is the
// control's objectName; the dialog's own caption has the dialog's name.
struct DialogCaption {
    const char* name;
    const char* en;
    const char* ja;
};

const std::vector<DialogCaption>& samplingCaptions();      // "sampleset"
const std::vector<DialogCaption>& graphSettingsCaptions(); // "dispset", tabs "Tab0".."Tab5"
const std::vector<DialogCaption>& testInfoCaptions();      // "AddinpFrm"

struct SettingsDialogTexts {
    // Sampling dialog.
    const char* sampleTimeRange;   // "Please enter sample time between 30 and 10000"
    const char* averageCountRange; // "Please enter average number of samples between 1 and 16"
    const char* samplingFailed;    // "An error occurred while sampling setting"
    // Graph settings dialog: title of its messages, then one text per rule.
    const char* settingTitle;      // "Setting"
    const char* minWaveOut;        // rule 1, followed by the bounds
    const char* maxWaveOut;        // rule 2
    const char* rangeWord;         // "<= range <=" between the bounds
    const char* closeBracket;      // ")"
    const char* waveSpan;          // rule 3
    const char* pitch;             // rule 4
    const char* averageMinOut;     // rule 5, followed by the bounds
    const char* averageMaxOut;     // rule 6
    const char* averageSpan;       // rule 7
    const char* textStep;          // rule 8
    const char* reflMax;           // rule 9
    const char* reflMin;           // rule 10
    const char* reflSpan;          // rule 11
    const char* interval;          // rules 12 and 13
    const char* stockQuestion;     // the stock was gathered under another diagram format
    // Test-information dialog: a date box holding no date (the row and its text follow).
    const char* badDate;
};

const SettingsDialogTexts& settingsDialogTexts(const Edition& ed);

} // namespace mira
