#include "display/RefStdMenu.h"

#include "display/MainWindow.h"
#include "display/dialogs/RefSetDlg.h"
#include "display/dialogs/StandardFrm.h"
#include "settings/RefSetting.h"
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

void ReferenceSettingCommand(MainWindow& w) { AfterReferenceSetting(w.prog, runRefSetDlg(w, true)); }

void ThicknessSettingCommand(MainWindow& w) { AfterThicknessSetting(w.prog, runRefSetDlg(w, false)); }

void StandardSettingCommand(MainWindow& w) {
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
        if (QAction* a = w.item(name)) QObject::connect(a, &QAction::triggered, &w, [&w, cmd = cmd] { cmd(w); });
}

} // namespace mira
