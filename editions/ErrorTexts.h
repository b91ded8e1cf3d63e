#pragma once
// The platform's short descriptions of the run-time errors the program
// reports ("File not found"), each language in its own platform's wording.
#include "editions/Edition.h"

namespace mira {

struct ErrorTexts {
    const char* overflow;         // 6: "Overflow"
    const char* subscriptRange;   // 9: "Subscript out of range"
    const char* typeMismatch;     // 13: "Type mismatch"
    const char* badFileName;      // 52: "Bad file name or number"
    const char* fileNotFound;     // 53: "File not found"
    const char* deviceIO;         // 57: "Device I/O error"
    const char* diskFull;         // 61: "Disk full"
    const char* inputPastEnd;     // 62: "Input past end of file"
    const char* permissionDenied; // 70: "Permission denied"
    const char* pathFileAccess;   // 75: "Path/File access error"
    const char* pathNotFound;     // 76: "Path not found"
    const char* badValue;         // 380: "Invalid property value"
    const char* other;            // any other number
};

const ErrorTexts& errorTexts(const Edition& ed);

} // namespace mira
