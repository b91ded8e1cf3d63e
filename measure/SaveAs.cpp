#include "measure/SaveAs.h"

#include <algorithm>

#include "disk/Disk.h"
#include "editions/CommonTexts.h"
#include "measure/FileMessages.h"

namespace mira {

namespace {

// Step 4: when anything but a folder stands at the name (NameTaken: also a
// file the user cannot read) or at one of the files written beside it, asks
// the question. True when nothing stands there, when the name is agreed to
// already, or when the operator answered OK; Cancel or a box closed without
// an answer keeps the file.
bool mayReplace(Program& p, const std::string& path, const SaveSteps& steps) {
    if (std::find(steps.agreed.begin(), steps.agreed.end(), path) != steps.agreed.end()) return true;
    bool taken = NameTaken(path);
    if (!taken && steps.alsoWritten) {
        const std::vector<std::string> others = steps.alsoWritten(path);
        taken = std::any_of(others.begin(), others.end(), [](const std::string& o) { return NameTaken(o); });
    }
    if (!taken) return true;
    p.msg.MsgCall(steps.question, steps.questionStyle, commonTexts(p.ed).warningTitle);
    return p.msg.MsgRtrns == AnswerOk;
}

} // namespace

FileDialogRequest SaveDialogRequest(std::string filter, int filterIndex, DefaultExtension defaultExtension) {
    FileDialogRequest r;
    r.save = true;
    r.filter = std::move(filter);
    r.filterIndex = filterIndex;
    r.defaultExtension = std::move(defaultExtension);
    return r;
}

std::optional<ChosenName> AskFileName(Program& p, const FileDialogRequest& request) {
    if (!p.seams.fileDialog) return std::nullopt;
    const FileDialogResult res = p.seams.fileDialog(request);
    if (res.cancelled || res.path.empty()) return std::nullopt;
    return ChosenName(request, res.path, res.filterIndex);
}

SaveOutcome SaveUnderChosenName(Program& p, const ChosenName& name, const SaveSteps& steps) {
    const std::string path = name.path();
    if (steps.recordAction && !CheckRecordablePath(p.msg, p.ed, steps.recordAction, steps.recordKind, path))
        return SaveOutcome::Declined;
    if (steps.ready && !steps.ready()) return SaveOutcome::Declined;
    if (!mayReplace(p, path, steps)) return SaveOutcome::Declined;
    if (steps.save && !steps.save(path)) return SaveOutcome::Failed;
    if (steps.adopt) steps.adopt(path);
    return SaveOutcome::Saved;
}

SaveOutcome SaveAs(Program& p, const FileDialogRequest& request, const SaveSteps& steps) {
    const std::optional<ChosenName> name = AskFileName(p, request);
    return name ? SaveUnderChosenName(p, *name, steps) : SaveOutcome::Declined;
}

bool SaveAsUntilSaved(Program& p, FileDialogRequest request, const SaveSteps& steps) {
    for (;;) {
        const std::optional<ChosenName> name = AskFileName(p, request);
        if (!name) return false;
        if (SaveUnderChosenName(p, *name, steps) == SaveOutcome::Saved) return true;
        request.fileName = name->path();
    }
}

} // namespace mira
