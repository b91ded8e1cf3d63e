#pragma once
// Texts of the startup, configuration and calibration files and of start-up
// and shut-down, in the edition's language.
#include "editions/Edition.h"

namespace mira {

struct ConfigTexts {
    // Startup file.
    const char* startupLoadError;   // "An error occurred while loading the startup file"
    const char* startupSaveError;   // "An error occurred while creating the startup file"
    const char* startupFilename;    // "Startup filename"
    const char* setToDefault;       // "The configuration file is set to default"
    // A startup file of the other wavelength model, left as it is.
    const char* otherModelStartup;  // "The startup file belongs to the other wavelength model"
    const char* otherModelDefaults; // "This edition runs on its defaults and leaves the file as it is"
    // Configuration file.
    const char* configVersionError; // "Configuration file version error"
    const char* configVersionLabel; // "Conf file versin"
    const char* configLoadError;    // "An error occurred while loading the configuration file"
    const char* configSaveError;    // "An error occurred while creating the configuration file"
    const char* configFilename;     // "Configuration filename" (messages and status bar)
    const char* noFilename;         // "The filename doesn't defined"
    const char* fileExists;         // "The file already exists. Do you replace it?"
    const char* openFilter;         // open dialog filter
    const char* saveFilter;         // save-as dialog filter (same in both languages)
    // Curves.
    const char* reference;          // "Reference"
    const char* index;              // "Index"
    const char* curveFailed;        // "An error occurred. The changes don't apply"
    const char* indexFileNotLoaded; // "The Refractive index file did not load"
    const char* boardNotLoaded;     // "The board refraction index data did not load"
    const char* otherCurveError;    // "err"
    const char* curveTitle;         // "MIRA-LX"
    // Start-up and shut-down.
    const char* controllerTitle;    // "Controller error"
    const char* commError;          // "Communication device error"
    const char* saveQuestion;       // "Save changes to the configuration file?"
    // Calibration file.
    const char* calLoadError;       // "An error occurred while loading the wavelength calibration file"
    const char* calFilename;        // "Calibration filename"
    const char* calIs;              // "The wavelength calibration is"
    const char* calSetted;          // " setted"
    // A calibration file of the other wavelength model, not used.
    const char* otherModelCalibration; // "The calibration file belongs to the other wavelength model"
};

const ConfigTexts& configTexts(const Edition& ed);

} // namespace mira
