#include "measure/MsgBox.h"

namespace mira {

void OriginalMsgFrm::MsgCall(const std::string& Cmmnt, long Dlgtype, const std::string& Ttl) {
    MsgRtrns = 0; // loading the box starts every call from "closed"
    if (backend_) MsgRtrns = backend_->show(Cmmnt, Dlgtype, Ttl);
}

} // namespace mira
