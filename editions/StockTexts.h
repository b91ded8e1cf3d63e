#pragma once
// Texts of the chromaticity stock: the format question of the "Addition"
// box, the stock window and its file.
#include "editions/Edition.h"

namespace mira {

struct StockTexts {
    const char* formatQuestion; // "The format is different form current display data. Do you clear current data?"
    const char* windowTitle;    // "History of chromaticity diagram"
    const char* loadError;      // "An error occurred while loading the data file"
    const char* notTheFile;     // after the stock-file header: " is not the file"
    const char* checkFile;      // "Please check the file"
    const char* filter;         // "Stock file(*.stc)|*.stc|"
    const char* fileExists;     // "The file already exists. Do you replace it?"
    // The stock window's buttons read the same in both languages.
    const char* clear;          // "Clear"
    const char* allClear;       // "All Clear"
    const char* load;           // "Load"
    const char* save;           // "Save"
    const char* close;          // "Close"
};

const StockTexts& stockTexts(const Edition& ed);

} // namespace mira
