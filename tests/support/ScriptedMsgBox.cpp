/*
 * Each box is recorded even when a queued answer is used.
 */
#include "support/ScriptedMsgBox.h"

namespace mira::test {

int ScriptedMsgBox::show(const std::string& text, long dlgtype, const std::string& title) {
    shown.push_back({text, dlgtype, title});
    if (!answers.empty()) {
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    // Only the low four bits, the button set, choose the default: style 49 masks to 1.
    const long set = dlgtype & 15;
    return (set == MsgYesNoCancel || set == MsgYesNo) ? AnswerYes : AnswerOk;
}

} // namespace mira::test
