/*
 * Connects the settings-overview, wave-list and version menu commands to their click handlers;
 * call it before DisableUnwiredCommands, which disables every command left unwired.
 */
#include "display/InfoWindows.h"

#include "display/MainWindow.h"
#include "display/dialogs/SettingsTable.h"
#include "display/dialogs/Uversion2.h"
#include "display/dialogs/WaveListDlg.h"

namespace mira {

// onCommand skips a name with no menu item, so a missing entry stays unwired.
void WireInfoWindows(MainWindow& w) {
    w.onCommand("LOOK_DISP", [&w] { LOOK_DISP_Click(w); });
    w.onCommand("WAVE_LIST", [&w] { WAVE_LIST_Click(w); });
    w.onCommand("VERSION", [&w] { VERSION_Click(w); });
}

} // namespace mira
