#pragma once
// File failures and numbered errors told to the operator through the
// program's message box. (The question before a file is replaced is the
// save's: measure/SaveAs.h.)
#include <string>

#include "measure/MsgBox.h"

namespace mira {

struct Edition;

// FileErrorMessage shown in kStyleError with the edition's error title.
void ShowFileError(OriginalMsgFrm& msg, const Edition& ed, const std::string& action, int err,
                   const std::string& kindName, const std::string& path, const std::string& remark = "");
// True when one of the program's files can record `path` as one of its lines:
// it fits the edition's code page (else the file would hold '?' in place of
// its other characters and lose the file) and holds no control character (a
// line end would split the line and move every line after it).
bool RecordablePath(const std::string& path, const Edition& ed);
// A path that one of the program's files is going to record (ConfigPath in
// the startup file; standard, index and board-data paths in the
// configuration file) must be RecordablePath. True when it is; otherwise
// shows the file message of `action` with ErrBadFileName and the reason, and
// returns false.
bool CheckRecordablePath(OriginalMsgFrm& msg, const Edition& ed, const std::string& action,
                         const std::string& kindName, const std::string& path);
// An error message with its number: text "(" NumberText(number) ")",
// kStyleError, the edition's error title.
void ShowNumberedError(OriginalMsgFrm& msg, const Edition& ed, const std::string& text, int number);
// A failure outside the file routines: ShowNumberedError of
// ErrorDescription(err, ed) and err.
void ShowCommandError(OriginalMsgFrm& msg, const Edition& ed, int err);

} // namespace mira
