#pragma once
// The ten sample slots: which one is selected, which controls follow their
// state, clearing them, and the two calculations that fill a slot from the
// light spectra (reflectance, band average).
#include <string>

#include "measure/Program.h"

namespace mira {

// Reflectance of a sample from the three light spectra: for every wavelength
// index i the light values are read at i + shift, and the result is
// (S - B) / (R - B) times the reference's own reflectance, 0 where either
// difference is 0 or the result is negative (no upper limit). Returns false,
// leaving target untouched, when the shift would read outside the light
// spectra.
bool CalcReflectance(const LightSpectra& light, int shift, const ReflSpectrum& reference, ReflSpectrum& target);

// Mean of a reflectance curve over the band avgMin..avgMax nm (both included),
// the curve starting at startWave. Wavelengths outside the curve are left out;
// an empty band gives 0.
double BandAverage(const ReflSpectrum& refl, int startWave, int avgMin, int avgMax);

// SlotColor(slot).AverageRefl = band average of the slot over Config.AverageMin..AverageMax.
void CalcBandAverage(Program& p, int slot);

// The name a slot has when it holds nothing: "Data 3".
std::string DefaultSlotName(int slot);

// A slot number that names one of the ten slots.
constexpr bool validSlot(int slot) { return slot >= 1 && slot <= kSlots; }

int GetOption(const Program& p);            // selected slot 1..10, or 0
void SelectSlot(Program& p, int slot);      // outside 1..10 selects none
// What selecting slot n does: cursor, judgement and chromaticity point of the slot.
void SelectSlotByOption(Program& p, int slot);
// Selects the nearest measured slot below `slot` (cyclically, 1 steps back to
// 10); none when no slot holds data. `slot` ends as the slot selected.
void SelectPreviousSlot(Program& p, int& slot);

void EnableSlotOptions(Program& p);
// Enables or disables Measure 1..10; enabling does nothing after a failed
// controller start.
void EnableMeasureButtons(Program& p, bool enable);

// Empties one slot: curve, flag, colour values, name, notes, date, marker.
// The selection and the redraw are the caller's business.
void ResetSlot(Program& p, int slot);
// Empties all ten slots and the sample light spectrum; background, reference,
// their flags and the chromaticity stock stay.
void ClearAllSlots(Program& p);

// The main window's activation: every name box shows its slot's TestNo.
void Form_Activate(Program& p);

} // namespace mira
