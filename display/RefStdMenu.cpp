#include "display/RefStdMenu.h"

#include "display/MainWindow.h"
#include "display/dialogs/RefSetDlg.h"
#include "display/dialogs/StandardFrm.h"
#include "settings/RefSetting.h"
#include "measure/Workflow.h"
#include "settings/StandardSetting.h"

namespace mira {

namespace {
// Shows the dialog anew in the given mode and answers whether it ended with OK.
// The dialog goes with the call, so every opening starts from Config again.
bool runRefSetDlg(MainWindow& w, bool isRefOrThick) {
    RefSetDlg dlg(w.prog, isRefOrThick, &w);
    dlg.exec();
    return dlg.tag == QLatin1String("OK");
}
} // namespace

// The three settings change what a running exposure evaluates with (the
// reference curve, the coating index, the standard); they wait until it ends.
void ReferenceSettingCommand(MainWindow& w) {
    if (RefusedDuringExposure(w.prog)) return;
    AfterReferenceSetting(w.prog, runRefSetDlg(w, true));
}

void ThicknessSettingCommand(MainWindow& w) {
    if (RefusedDuringExposure(w.prog)) return;
    AfterThicknessSetting(w.prog, runRefSetDlg(w, false));
}

void StandardSettingCommand(MainWindow& w) {
    if (RefusedDuringExposure(w.prog)) return;
    {
        StandardFrm dlg(w.prog, &w);
        dlg.exec();
    }
    AfterStandardSetting(w.prog);
}

void WireReferenceAndStandard(MainWindow& w) {
    const std::pair<const char*, void (*)(MainWindow&)> commands[] = {
        {"REF_DISP", ReferenceSettingCommand},
        {"THICK_SET", ThicknessSettingCommand},
        {"STD_SET", StandardSettingCommand},
    };
    for (const auto& [name, cmd] : commands)
        w.onCommand(name, [&w, cmd = cmd] { cmd(w); });
}

} // namespace mira
