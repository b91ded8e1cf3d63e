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

// The dialogs change what an exposure under way reads or writes (the slot
// being measured, the band it averages over) or talk to the busy link; their
// commands wait until it has ended.
bool refusedDuringExposure(MainWindow& w) {
    if (!ExposureRunning(w.prog)) return false;
    w.prog.view().Beep();
    return true;
}

template <typename D> D* dialogOf(MainWindow& w, const char* name) {
    auto* d = w.findChild<D*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    return d ? d : new D(w.prog, &w);
}

} // namespace

void SAMPLE_SET_Click(MainWindow& w) {
    if (refusedDuringExposure(w)) return;
    Program& p = w.prog;
    dialogOf<sampleset>(w, "sampleset")->exec();
    if (p.m.ControllerReady) p.view().EnableLightButtons(true);
    p.view().Diverge();
}

void GRAPH_SET_Click(MainWindow& w) {
    if (refusedDuringExposure(w)) return;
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
    const bool selected = GetOption(p) > 0;
    if (p.ed.hasColour) {
        p.view().DrawChromaDiagram();
        if (selected) {
            for (int s = 1; s <= kSlots; ++s) {
                if (!m.SlotMeasured[s]) continue;
                CalcColorValues(p, s);
                p.view().ShowSlotChroma(s);
            }
        }
        p.view().SetChromaLabels();
    } else if (selected) {
        // No colour values in this model: the panel shows the band average,
        // the highest measured slot's in the end.
        for (int s = 1; s <= kSlots; ++s)
            if (m.SlotMeasured[s])
                w.label("Rm_lab")->setText(QString::fromStdString(DecimalForm(m.SlotColor[s].AverageRefl, 1, 3)));
    }
    p.view().Diverge();
}

std::string ShowTestInfo(MainWindow& w) {
    AddinpFrm* d = dialogOf<AddinpFrm>(w, "AddinpFrm");
    d->exec();
    return d->Tag.toStdString();
}

void ADD_DISP_Click(MainWindow& w) {
    if (refusedDuringExposure(w)) return;
    ShowTestInfo(w);
    // The name boxes show the names as the dialog left them.
    Form_Activate(w.prog);
}

void WireSettingsDialogs(MainWindow& w) {
    if (QAction* a = w.item("SAMPLE_SET")) QObject::connect(a, &QAction::triggered, &w, [&w] { SAMPLE_SET_Click(w); });
    if (QAction* a = w.item("GRAPH_SET")) QObject::connect(a, &QAction::triggered, &w, [&w] { GRAPH_SET_Click(w); });
    // The 440-840 nm model keeps no test information: the item is hidden and
    // Save as goes straight to the file dialog.
    if (!w.prog.ed.hasColour) return;
    if (QAction* a = w.item("ADD_DISP")) QObject::connect(a, &QAction::triggered, &w, [&w] { ADD_DISP_Click(w); });
    w.onEditTestInfo = [&w] { return ShowTestInfo(w); };
}

} // namespace mira
