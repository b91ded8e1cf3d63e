#pragma once
#include "measure/Program.h"

namespace mira {

// Wavelength in start..end of the largest value (flag != 0) or the smallest
// (flag == 0); ties keep the lowest wavelength. Wavelengths outside the
// model's range are not read.
int FindMaxMinIndex(const DataModel& m, const ReflSpectrum& data, int start, int end, int flag);

void JudgeSlot(Program& p, const ReflSpectrum& refl, const ColorRecord& color, const StandardRecord& std);
void ShowJudgeHeadings(Program& p, const StandardRecord& std);
void AddToStock(Program& p, int slot);
// Whether any judgement of the standard is enabled (the judgement heading is shown).
bool JudgementEnabled(const Program& p);

} // namespace mira
