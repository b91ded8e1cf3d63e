#pragma once
// The program's own message box. Every message and question goes through
// OriginalMsgFrm::MsgCall; the answer is read from MsgRtrns afterwards.
// The box itself (a modal Qt dialog in the program, a scripted answerer in
// tests) sits behind MsgBoxBackend.
#include <memory>
#include <string>

namespace mira {

enum MsgButtons : long { MsgOk = 0, MsgOkCancel = 1, MsgYesNoCancel = 3, MsgYesNo = 4 };
enum MsgIcon : long { IconError = 16, IconQuestion = 32, IconWarning = 48, IconInfo = 64 };
// The styles (buttons + icon) the program's boxes are shown in. A box with
// buttons and no icon is shown in the MsgButtons value itself.
constexpr long kStyleError = long(MsgOk) + long(IconError);                           // 16
constexpr long kStyleWarning = long(MsgOk) + long(IconWarning);                       // 48
constexpr long kStyleInfo = long(MsgOk) + long(IconInfo);                             // 64
constexpr long kStyleOkCancelQuestion = long(MsgOkCancel) + long(IconQuestion);       // 33
constexpr long kStyleOkCancelWarning = long(MsgOkCancel) + long(IconWarning);         // 49
constexpr long kStyleOkCancelInfo = long(MsgOkCancel) + long(IconInfo);               // 65
constexpr long kStyleYesNoCancelQuestion = long(MsgYesNoCancel) + long(IconQuestion); // 35

enum MsgAnswer : int { AnswerClosed = 0, AnswerOk = 1, AnswerCancel = 2, AnswerYes = 6, AnswerNo = 7 };

class MsgBoxBackend {
public:
    virtual ~MsgBoxBackend() = default;
    // Shows the box modally and returns the MsgAnswer.
    virtual int show(const std::string& text, long dlgtype, const std::string& title) = 0;
};

class OriginalMsgFrm {
public:
    int MsgRtrns = 0;
    void MsgCall(const std::string& Cmmnt, long Dlgtype, const std::string& Ttl);
    void setBackend(MsgBoxBackend* b) { backend_ = b; }
    MsgBoxBackend* backend() const { return backend_; }
    // Installs a backend that the box keeps for the rest of its life.
    void adoptBackend(std::unique_ptr<MsgBoxBackend> b) {
        owned_ = std::move(b);
        backend_ = owned_.get();
    }

private:
    MsgBoxBackend* backend_ = nullptr;
    std::unique_ptr<MsgBoxBackend> owned_;
};

} // namespace mira
