#pragma once
// Film thickness from the interference extrema of a coating's reflectance.
//
// The slot's spectrum is smoothed, its peaks and/or valleys are found on the
// smoothed curve and then placed on the raw one, and two of them with the
// coating's index give the physical (nm) or optical (nd) thickness:
//   Type A: the last two extrema of one kind   d = 1/2 * L1 L2 / (nA L2 - nB L1)
//   Type B: the first and last of one kind     d = 1/2 * m L1 L2 / (nA L2 - nB L1), m = count - 1
//   Type C: first and last peak or valley      d = 1/4 * m L1 L2 / (nA L2 - nB L1), m = count - 1
// (optical: the index terms are dropped). With the board kind the coating's
// index is derived from the board's index and the measured reflectance.
//
// The calculation works on wavelengths in nm; startWave is the edition's first
// wavelength (index 0 of every curve).
#include <string>

#include "measure/Bunsan.h"
#include "measure/Program.h"

namespace mira {

enum ThicknessStatus : int {
    ThicknessOk = 0,
    ThicknessTooFew = -1,    // fewer than two extrema
    ThicknessTableFull = -2, // a 51st extremum was found
    ThicknessCalcFailed = -3,
    ThicknessBadType = -4,
    ThicknessNotRun = -5, // thickness measurement is off, or no slot was given
};

enum ExtremaMode : int { FindPeaks = 0, FindValleys = 1, FindBoth = 2 };

constexpr int kThickHalfWidth = 5; // smoothing half-width; the refinement window is twice it

// The outputs of one calculation.
struct ThicknessResult {
    WaveValue RangeStart;
    WaveValue RangeEnd;
    double Thickness = 0;
};

// Runs the method of thickType. filmIndex is rewritten for the board kind
// (Types A and B) only when the derived index could be computed.
// On failure the range and thickness are zero and the table is empty, except
// for an unknown type (-4), which touches no output.
int CalcThickness(int startWave, int thickType, int thickUnit, int kind, const ReflSpectrum& boardIndex,
                  const ReflSpectrum& spectrum, ReflSpectrum& filmIndex, ThicknessResult& out, ExtremaTable& table);
int ThicknessTypeA(int startWave, int thickUnit, int kind, const ReflSpectrum& boardIndex,
                   const ReflSpectrum& spectrum, ReflSpectrum& filmIndex, ThicknessResult& out, ExtremaTable& table,
                   int halfWidth);
int ThicknessTypeB(int startWave, int thickUnit, int kind, const ReflSpectrum& boardIndex,
                   const ReflSpectrum& spectrum, ReflSpectrum& filmIndex, ThicknessResult& out, ExtremaTable& table,
                   int halfWidth);
int ThicknessTypeC(int startWave, int thickUnit, const ReflSpectrum& spectrum, const ReflSpectrum& filmIndex,
                   ThicknessResult& out, ExtremaTable& table, int halfWidth);

// Smooths, scans and refines; answers the number of extrema (0..50) or -1
// when there are more than 50 (the table is then empty).
int FindExtrema(int startWave, const ReflSpectrum& spectrum, int mode, int halfWidth, ExtremaTable& table);
// The scan alone over an already smoothed curve: a slope that changes sign
// (or leaves a flat run) marks an extremum; a flat run of k equal steps is
// stored half a nanometre right of its middle. Waves only; -1 past 50.
int ScanExtrema(int startWave, const ReflSpectrum& smoothed, int mode, ExtremaTable& table);
// Mean over w-h..w+h, cut at the ends of the curve.
void SmoothSpectrum(const ReflSpectrum& spectrum, int halfWidth, ReflSpectrum& smoothed);
// Moves every extremum to the raw maximum (peak) or minimum (valley) within
// +-width/2 nm and takes its raw value.
void RefineExtrema(int startWave, const ReflSpectrum& spectrum, int width, ExtremaTable& table);
// Minimum and maximum over first..last nm; ties further on move the wave by
// half a nanometre each, the value stays the first one found.
void FindRangeMaxMin(int startWave, const ReflSpectrum& spectrum, int first, int last, WaveValue& minimum,
                     WaveValue& maximum);
// Valleys (1) when the board's mean index exceeds the index of the mean
// reflectance (the coating lowers the reflectance), else peaks (0).
int ChoosePeakOrValley(const ReflSpectrum& boardIndex, const ReflSpectrum& spectrum);
// The index of the quarter-wave coating that gives the measured reflectance
// on the board, at every wavelength. filmIndex is written only on success.
bool BoardFilmIndex(const ReflSpectrum& boardIndex, const ReflSpectrum& spectrum, ReflSpectrum& filmIndex);

// Rounds to the nearest whole number, an exact half to the even neighbour.
double RoundHalfEvenWave(double v);

// Runs the whole evaluation of a slot (0 = none selected), keeps its result
// in ThicknessResult and shows it; answers the ThicknessStatus. Safe for any
// slot number; numbers outside 1..10 do nothing (ThicknessNotRun).
int EvaluateThickness(Program& p, int slot);
// The unit label of a thickness, on the thickness panel and in the trend
// window: "[nd]" for optical thickness (ThickUnitOptical), else "[nm]".
std::string TrendUnitText(int thickUnit);
// Puts the thickness panel back to its empty state.
void ResetThicknessLabels(Program& p);
// Writes a result into the thickness panel.
void ShowThicknessResult(Program& p, const WaveValue& rangeStart, const WaveValue& rangeEnd, double index1,
                         double index2, int count, double thickness, bool boardKind);

} // namespace mira
