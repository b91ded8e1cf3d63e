#pragma once
// Judgement of a slot against the standard, the judgement status bar's
// headings, and the chromaticity stock.
#include "measure/Program.h"

namespace mira {

enum JudgePanelNumber : int {
    PanelJudgement = 1,
    PanelReflectance = 2,
    PanelAverage = 3,
    PanelLuminous = 4,
    PanelWavelength = 5,
    PanelChroma = 6,
    PanelHue = 7,
};

// Min <= value <= Max.
bool InRange(double min, double max, double value);

// The limit at w on the straight line through (w1, l1) and (w2, l2); 0 when
// w2 - w1 is 0 or negative. At w1 and w2 themselves the answer is exactly l1
// and l2, so a condition's own limits are never moved by rounding.
double Interpolate(int w1, int w2, double l1, double l2, int w);

// Wavelength in start..end of the largest value (flag != 0) or the smallest
// (flag == 0); ties keep the lowest wavelength. Wavelengths outside the
// curve (which begins at startWave) are not read.
int FindMaxMinIndex(int startWave, const ReflSpectrum& data, int start, int end, int flag);
int FindMaxMinIndex(const DataModel& m, const ReflSpectrum& data, int start, int end, int flag);

// Whether the judgement of each panel 2..7 is enabled by the standard.
bool JudgementOn(const StandardRecord& std, int panel);

// The reflectance judgement alone: the one condition at its wavelength, or
// the tolerance bands between successive conditions. A band point or a
// condition at a wavelength the curve does not hold cannot be met.
bool JudgeReflectance(int startWave, const ReflSpectrum& refl, const StandardRecord& std);

// Panels 1..7 with the headings of the enabled judgements.
JudgePanelSet JudgeHeadings(const Edition& ed, const StandardRecord& std);
// Panels 2..7 with the verdict of each enabled judgement (panel 1 is left
// empty: the judgement does not write it).
JudgePanelSet JudgeResults(const Edition& ed, const ReflSpectrum& refl, const ColorRecord& color,
                           const StandardRecord& std);

// Judges a slot: panels 2..7 of the model, then the window shows them.
void JudgeSlot(Program& p, const ReflSpectrum& refl, const ColorRecord& color, const StandardRecord& std);
// Headings into panels 1..7 of the model, then the window shows them.
void ShowJudgeHeadings(Program& p, const StandardRecord& std);
// Appends the slot's chromaticity point while "Addition" is ticked; refuses
// the 101st point.
void AddToStock(Program& p, int slot);
// Whether any judgement of the standard is enabled (the judgement heading is shown).
bool JudgementEnabled(const Program& p);

} // namespace mira
