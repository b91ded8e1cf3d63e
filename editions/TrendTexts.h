#pragma once
// Texts of the film-thickness trend window and its scale dialog.
#include "editions/Edition.h"

namespace mira {

struct TrendTexts {
    // The window.
    const char* window;        // "Film thickness graph"
    const char* fileMenu;      // "File"
    const char* saveAs;        // "Save as"
    const char* clearAll;      // "Clear all"
    const char* print;         // "Print"
    const char* settingMenu;   // "Setting"
    const char* graphSetting;  // "Graph setting"
    const char* dataInfo;      // "Data information"
    const char* points;        // "Points"
    const char* thickness;     // "Thickness"
    const char* dataIndex;     // "Data index"
    const char* add;           // "Add"
    const char* del;           // "Delete"
    const char* close;         // "Close", the same in both languages
    // The scale dialog.
    const char* dialog;        // "Graph setting"
    const char* scaleFrame;    // "Film thickness graph scale"
    const char* autoScale;     // "Automatic scale"
    const char* max;           // "Max"
    const char* min;           // "Min"
    const char* ok;            // "OK"
    const char* cancel;        // "Cancel"
    // Messages.
    const char* notSet;        // "The film thickness isn't set"
    const char* overMaximum;   // "The graph/data number is over maximum point"
    const char* noValidData;   // "There are no valid data"
    const char* clearQuestion; // "Clear the measure data"
    const char* scaleError;    // "An error occurred. The changes don't apply"
    const char* fileExists;    // "The file already exists. Do you replace it?"
    const char* writeError;    // "An error occurred while writing the film thickness history file"
    const char* scaleRange;    // "Please ente rscale setting between 0 and 20000"
    const char* plainTitle;    // "MIRA-LX", the same in both languages
    const char* filter;        // "Data File (*.thk)|*.thk", the same in both languages
};

const TrendTexts& trendTexts(const Edition& ed);

} // namespace mira
