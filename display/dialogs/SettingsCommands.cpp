#include "display/dialogs/SettingsCommands.h"

#include "display/MainWindow.h"
#include "display/dialogs/AddinpFrm.h"
#include "display/dialogs/DispSet.h"
#include "display/dialogs/SampleSet.h"
#include "measure/ColorValues.h"
#include "measure/Slots.h"
#include "measure/Workflow.h"
#include "settings/GraphSettings.h"

namespace mira {

namespace {

template <typename D> D* dialogOf(MainWindow& w, const char* name) {
    auto* d = w.findChild<D*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    return d ? d : new D(w.prog, &w);
}

} // namespace

void SAMPLE_SET_Click(MainWindow& w) {
    if (RefusedDuringExposure(w.prog)) return;
    Program& p = w.prog;
    dialogOf<sampleset>(w, "sampleset")->exec();
    if (p.m.ControllerReady) p.view().EnableLightButtons(true);
    p.view().Diverge();
}

void GRAPH_SET_Click(MainWindow& w) {
    if (RefusedDuringExposure(w.prog)) return;
    Program& p = w.prog;
    DataModel& m = p.m;
    const int averageMin = m.Config.AverageMin, averageMax = m.Config.AverageMax;
    {
        dispset d(p, &w);
        d.exec();
    }
    // Confirmed or cancelled alike.
    for (int i = 1; i <= 5; ++i) w.SSCommand[size_t(i)]->setEnabled(m.ShowCursor);
    if (m.Config.AverageMin != averageMin || m.Config.AverageMax != averageMax) {
        for (int s = 1; s <= kSlots; ++s)
            if (m.SlotMeasured[s]) CalcBandAverage(p, s);
    }
    // Every measured slot gets its values and marker anew; the panel then
    // shows the selected slot's, which is what it showed before the dialog.
    const int selected = GetOption(p);
    if (p.ed.hasColour) {
        p.view().DrawChromaDiagram();
        if (selected > 0) {
            for (int s = 1; s <= kSlots; ++s) {
                if (!m.SlotMeasured[s]) continue;
                CalcColorValues(p, s);
                p.view().ShowSlotChroma(s);
            }
            p.view().ShowSlotChroma(selected);
        }
        p.view().SetChromaLabels();
    } else if (selected > 0) {
        // No colour values in this model: the panel shows the band average.
        w.label("Rm_lab")->setText(QString::fromStdString(DecimalForm(m.SlotColor[selected].AverageRefl, 1, 3)));
    }
    p.view().Diverge();
}

std::string ShowTestInfo(MainWindow& w) {
    AddinpFrm* d = dialogOf<AddinpFrm>(w, "AddinpFrm");
    d->exec();
    return d->Tag.toStdString();
}

void ADD_DISP_Click(MainWindow& w) {
    if (RefusedDuringExposure(w.prog)) return;
    ShowTestInfo(w);
    // The name boxes show the names as the dialog left them.
    Form_Activate(w.prog);
}

void WireSettingsDialogs(MainWindow& w) {
    w.onCommand("SAMPLE_SET", [&w] { SAMPLE_SET_Click(w); });
    w.onCommand("GRAPH_SET", [&w] { GRAPH_SET_Click(w); });
    // The 440-840 nm model keeps no test information: the item is hidden and
    // Save as goes straight to the file dialog.
    if (!w.prog.ed.hasColour) return;
    w.onCommand("ADD_DISP", [&w] { ADD_DISP_Click(w); });
    w.onEditTestInfo = [&w] { return ShowTestInfo(w); };
}

} // namespace mira
