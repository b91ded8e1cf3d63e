/*
 * Fills and clears the ten sample slots and tracks which one is selected. CalcReflectance turns
 * the three light spectra into a slot's curve, and BandAverage reduces a curve to one number that
 * CalcBandAverage stores in the slot's colour record. SelectSlot records the choice, lets the view
 * show it, then hands a real slot to SelectSlotByOption for cursor, judgement and chromaticity
 * point.
 */
#include "measure/Slots.h"

#include <algorithm>

#include "editions/WorkflowTexts.h"
#include "measure/Judge.h"
#include "textrules/NumberForms.h"

namespace mira {

bool CalcReflectance(const LightSpectra& light, int shift, const ReflSpectrum& reference, ReflSpectrum& target) {
    // Only a hand-edited calibration file can hold a shift this far out.
    if (shift < 0 || shift + kReflPoints > kLightPoints) return false;
    for (int i = 0; i < kReflPoints; ++i) {
        const int k = i + shift;
        const double sb = light.Sample[k] - light.Background[k];
        const double rb = light.Reference[k] - light.Background[k];
        if (sb == 0.0 || rb == 0.0) {
            target[i] = 0.0;
            continue;
        }
        // Example: sample 30 and reference 50 over a background of 10 give 20 / 40 = 0.5, and a
        // reference reflectance of 80 makes that 40; a sample below the background gives a
        // negative value, stored as 0.
        const double r = sb / rb * reference[i];
        target[i] = r < 0.0 ? 0.0 : r;
    }
    return true;
}

double BandAverage(const ReflSpectrum& refl, int startWave, int avgMin, int avgMax) {
    // A configuration file may hold any band; read only what the curve has.
    const int first = std::max(avgMin, startWave);
    const int last = std::min(avgMax, startWave + kReflPoints - 1);
    if (first > last) return 0.0;
    double sum = 0.0;
    for (int w = first; w <= last; ++w) sum += refl[w - startWave];
    // Example: startWave 380 and band 400..700, when the curve reaches 700, read indexes 20..320
    // and divide by 301.
    return sum / (last - first + 1);
}

void CalcBandAverage(Program& p, int slot) {
    if (!validSlot(slot)) return;
    p.m.SlotColor[slot].AverageRefl =
        BandAverage(p.m.SlotReflectance[slot], p.m.startWave(), p.m.Config.AverageMin, p.m.Config.AverageMax);
}

std::string DefaultSlotName(int slot) {
    // The slot number as number text, with its leading blank.
    return kSlotNameWord + NumberText(slot);
}

int GetOption(const Program& p) { return validSlot(p.m.SelectedSlot) ? p.m.SelectedSlot : 0; }

void SelectSlot(Program& p, int slot) {
    p.m.SelectedSlot = validSlot(slot) ? slot : 0;
    p.view().ShowSelectedSlot();
    // Turning an option on is what selects its slot.
    if (validSlot(slot)) SelectSlotByOption(p, slot);
}

void SelectSlotByOption(Program& p, int slot) {
    if (!validSlot(slot)) return;
    p.view().PlaceCursor(p.m.CursorWave, p.m.DisplayMode);
    JudgeSlot(p, p.m.SlotReflectance[slot], p.m.SlotColor[slot], p.m.Standard);
    p.view().ShowSlotChroma(slot);
}

void SelectPreviousSlot(Program& p, int& slot) {
    // Deselecting first leaves nothing selected when no measured slot turns up within kSlots steps
    // back; a slot of 0 or below skips the search and stays as it is.
    SelectSlot(p, -1);
    for (int tries = 0; tries < kSlots && slot > 0; ++tries) {
        slot = slot == 1 ? kSlots : slot - 1;
        if (validSlot(slot) && p.m.SlotMeasured[slot]) {
            SelectSlot(p, slot);
            return;
        }
    }
}

void EnableSlotOptions(Program& p) { p.view().EnableSlotOptions(); }

void EnableMeasureButtons(Program& p, bool enable) {
    // A nonzero ControllerError from the instrument's init in FormLoad keeps the buttons disabled;
    // a request to disable always goes through.
    if (enable && p.m.ControllerError != 0) return;
    p.view().EnableMeasureButtons(enable);
}

void ResetSlot(Program& p, int slot) {
    if (!validSlot(slot)) return;
    p.m.SlotReflectance[slot].fill(0.0);
    p.m.SlotMeasured[slot] = false;
    p.view().HideSlotMarker(slot);
    p.m.SlotColor[slot] = ColorRecord{};
    SlotInfoRecord& info = p.m.SlotInfo[slot];
    info.Date = 0;
    info.Notes1.clear();
    info.Notes2.clear();
    info.TestNo = DefaultSlotName(slot);
}

void ClearAllSlots(Program& p) {
    for (int s = 1; s <= kSlots; ++s) {
        ResetSlot(p, s);
        // Thickness is cleared here and not in ResetSlot, so a single-slot reset keeps the slot's
        // thickness.
        p.m.SlotThickness[s] = 0;
    }
    p.m.Light.Sample.fill(0.0);
    SelectSlot(p, -1);
    EnableSlotOptions(p);
    p.view().Diverge();
}

void Form_Activate(Program& p) { p.view().ShowSlotNames(); }

} // namespace mira
