#include "measure/FileMessages.h"

#include "editions/CommonTexts.h"
#include "editions/Edition.h"
#include "textrules/CodePage.h"
#include "textrules/FileError.h"
#include "textrules/FilePaths.h"
#include "textrules/NumberForms.h"

namespace mira {

void ShowFileError(OriginalMsgFrm& msg, const Edition& ed, const std::string& action, int err,
                   const std::string& kindName, const std::string& path, const std::string& remark) {
    msg.MsgCall(FileErrorMessage(action, err, kindName, path, remark), kStyleError, commonTexts(ed).errorTitle);
}

bool CheckRecordablePath(OriginalMsgFrm& msg, const Edition& ed, const std::string& action,
                         const std::string& kindName, const std::string& path) {
    if (FitsCodePage(path, ed.codePage)) return true;
    ShowFileError(msg, ed, action, ErrBadFileName, kindName, path, commonTexts(ed).pathOutsideCodePage);
    return false;
}

void ShowCommandError(OriginalMsgFrm& msg, const Edition& ed, int err) {
    msg.MsgCall(ErrorDescription(err, ed) + "(" + NumberText(err) + ")", kStyleError, commonTexts(ed).errorTitle);
}

bool MayReplaceFile(OriginalMsgFrm& msg, const Edition& ed, const std::string& path, const std::string& question,
                    long style) {
    if (!FileExists(path)) return true;
    msg.MsgCall(question, style, commonTexts(ed).warningTitle);
    return msg.MsgRtrns == AnswerOk;
}

} // namespace mira
