/*
 * Turns file failures and error numbers into error boxes titled with the edition's error title.
 * CheckRecordablePath tests a path with RecordablePath. When the test fails, it reports the path
 * through ShowFileError with ErrBadFileName and a remark naming the reason. ShowCommandError adds
 * the error number to its description through ShowNumberedError.
 */
#include "measure/FileMessages.h"

#include "editions/CommonTexts.h"
#include "editions/Edition.h"
#include "textrules/CodePage.h"
#include "textrules/FileError.h"
#include "textrules/LineText.h"
#include "textrules/NumberForms.h"

namespace mira {

void ShowFileError(OriginalMsgFrm& msg, const Edition& ed, const std::string& action, int err,
                   const std::string& kindName, const std::string& path, const std::string& remark) {
    msg.MsgCall(FileErrorMessage(action, err, kindName, path, remark), kStyleError, commonTexts(ed).errorTitle);
}

bool RecordablePath(const std::string& path, const Edition& ed) {
    return !HoldsControlCharacter(path) && FitsCodePage(path, ed.codePage);
}

bool CheckRecordablePath(OriginalMsgFrm& msg, const Edition& ed, const std::string& action,
                         const std::string& kindName, const std::string& path) {
    if (RecordablePath(path, ed)) return true;
    const CommonTexts& t = commonTexts(ed);
    // The control-character test comes first, so a path that also falls outside the code page is
    // reported as holding a control character.
    ShowFileError(msg, ed, action, ErrBadFileName, kindName, path,
                  HoldsControlCharacter(path) ? t.pathControlCharacter : t.pathOutsideCodePage);
    return false;
}

void ShowNumberedError(OriginalMsgFrm& msg, const Edition& ed, const std::string& text, int number) {
    msg.MsgCall(text + "(" + NumberText(number) + ")", kStyleError, commonTexts(ed).errorTitle);
}

void ShowCommandError(OriginalMsgFrm& msg, const Edition& ed, int err) {
    ShowNumberedError(msg, ed, ErrorDescription(err, ed), err);
}

} // namespace mira
