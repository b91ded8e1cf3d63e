#pragma once
// Standard files (*.std): the judgement criteria with the chroma circle and
// hue line of the a*b* diagram, 62 lines.
//
// The pure pair (StandardFileText / ParseStandardText, ReadStandardFile /
// WriteStandardFile) works on a StandardContents record and shows nothing;
// LoadStandardFile and SaveStandardFile add the program's messages.
#include <string>

#include "measure/Program.h"

namespace mira {

struct StandardContents {
    StandardRecord Standard;
    StandardLine ChromaStandard;
    StandardLine HueStandard;
    bool operator==(const StandardContents&) const = default;
};

// Files of this version or below are not read.
inline constexpr double kOldestRefusedStandard = 2.99;

// "MIRA-LX 380-780 Ver 3.21 Standard File" (440-840 in that model).
std::string StandardHeader(const Edition& ed);
// The 62 lines of the file in UTF-8, each ended with CR LF.
std::string StandardFileText(const Edition& ed, const StandardContents& c);

struct StandardReadResult {
    int error = 0;        // FileError of a read that failed, 0 when none did
    bool refused = false; // the header is not a standard file of this model from version 3.00 on
    double version = 0;   // what the header states (0 when it is not a standard header)
    bool ok() const { return error == 0 && !refused; }
};

// Reads the text of a standard file into `out`, which is written only when
// every item was read; a failure or a refused header leaves it untouched.
StandardReadResult ParseStandardText(const Edition& ed, const std::string& utf8, StandardContents& out);
// The same from the file at `path` (in the edition's code page).
StandardReadResult ReadStandardFile(const Edition& ed, const std::string& path, StandardContents& out);
// Writes the file at `path` without ever leaving a half-written one: a
// failed save leaves the file that was there. Returns FileOk or the error.
int WriteStandardFile(const Edition& ed, const std::string& path, const StandardContents& c);

// Reads `path` into the three records. A refused header shows the format
// message, a failed read the load-failure message; either way the records
// keep what they held and the result is false.
bool LoadStandardFile(Program& p, const std::string& path, StandardRecord& std, StandardLine& chroma,
                      StandardLine& hue);
// Writes the three records to `path`; false after the save-failure message.
bool SaveStandardFile(Program& p, const std::string& path, const StandardRecord& std, const StandardLine& chroma,
                      const StandardLine& hue);

// Shut-down's offer to save a standard that has no file: asks, then a save
// dialog starting at Config.StandardPath; ".std" is added to a name without
// an extension, and a written file becomes Config.StandardPath. A path that
// is not RecordablePath (outside the code page, or holding a control
// character) and a failed write are reported, an existing file is replaced
// only after the replace question, and else the dialog opens again on that
// path, until the standard is saved or the dialog cancelled. False when the
// dialog was cancelled, else true.
bool AskSaveStandard(Program& p);

} // namespace mira
