#pragma once
// Messages and captions of the measurement workflow (Background, Reference,
// Measure, Monitor, Data Clear, ALL Clear).
#include "editions/Edition.h"

namespace mira {

struct WorkflowTexts {
    const char* saturated;         // "Please lower Light intensity"
    const char* getDataError;      // "An error occurerd while getting data"
    const char* measureBackground; // "Measure background"
    const char* measureReference;  // "Measure reference"
    const char* calcError;         // "An error occurred while calculating reflection."
    const char* remeasure;         // "The point was already measured. Do you want to measure again?"
    const char* allClearQuestion;  // "All data are cleared. Are you all right?"
};

const WorkflowTexts& workflowTexts(const Edition& ed);

// The same in every edition.
inline constexpr const char* kAllClearTitle = "ALL CLEAR";
inline constexpr const char* kBackgroundHeld = "*Backgroud*";
inline constexpr const char* kBackgroundCaption = "Background";
inline constexpr const char* kReferenceHeld = "*Reference*";
inline constexpr const char* kReferenceCaption = "Reference";
inline constexpr const char* kSlotNameWord = "Data";

} // namespace mira
