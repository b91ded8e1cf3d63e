#pragma once
// Texts of the data-file commands: messages, dialog filters and the row
// labels of the additional-data file.
#include "editions/Edition.h"

namespace mira {

struct DataFileTexts {
    // Messages.
    const char* loadError;     // "An error occurred while loading the data file"
    const char* notTheFile;    // after the data-file header: " is not the file"
    const char* notOldData;    // "This is not MIRA-LX data file"
    const char* checkFile;     // "Please check the file"
    const char* replaceBefore; // n " datas are opened. The data1-data" n " are going to be replaced."
    const char* replaceAfter;
    const char* replaceTitle;  // "MIRA-LX"
    const char* writeError;    // "An error occurred while writeing the data file"
    const char* fileKind;      // "Data filename"
    const char* noValidData;   // "There are no valid data"
    const char* fileExists;    // "The file already exists. Do you replace it?"
    // File dialogs.
    const char* openFilter;
    const char* saveFilter;
    // Additional-data file labels.
    const char* source;
    const char* sourceNote;
    const char* fov;
    const char* fovNote;
    const char* hue;
    const char* chroma;
    const char* averageRefl;
    const char* luminousRefl;
    const char* testNo;
    const char* notes1;
    const char* notes2;
    const char* date;
};

const DataFileTexts& dataFileTexts(const Edition& ed);

} // namespace mira
