#pragma once
// Texts of the standard file's messages and of the shut-down's save prompt.
#include "editions/Edition.h"

namespace mira {

struct StandardTexts {
    const char* standardFilename; // "Standard filename"
    const char* notSupported;     // "This file format is not currently supported"
    const char* loadError;        // "An error occurred while loading the standard file"
    const char* saveError;        // "An error occurred while creating the standard file"
    const char* notSet;           // "The standard file isn't set"
    const char* saveQuestion;     // "Save changes to the standard file?"
    const char* fileExists;       // "The file already exists. Do you replace it?"
};

const StandardTexts& standardTexts(const Edition& ed);

// The same in every edition.
inline constexpr const char* kStandardFormatTitle = "MIRA-LX";
inline constexpr const char* kStandardFilter = "Standard File (*.std)|*.std";

} // namespace mira
