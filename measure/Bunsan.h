#pragma once
// Refractive-index and reflectance curves from a dispersion setting: a fixed
// value, Schott's or Sellmeier's formula, a reference/index file, or the
// measured reflectance of the bare board in a data file.
//
// Every curve holds 401 values, one per nanometre from the edition's first
// wavelength. The formulas take the wavelength in micrometres.
#include <array>
#include <string>

#include "measure/Program.h"

namespace mira {

enum DispersionStatus : int { DispersionOk = 0, DispersionFormulaFailed = 1, DispersionFileNotLoaded = 2,
                              DispersionBoardNotLoaded = 3 };

// Computes the curve a dispersion record describes. asReflectance asks for
// reflectance in percent instead of refractive index (formula kinds only).
// The result is written only on status 0; a failed call leaves it as it was.
int GetBunsanArray(Program& p, bool asReflectance, const DispersionRecord& setting, ReflSpectrum& result);

// Who applies the dispersion settings. Start-up reports a curve that cannot
// be computed as a plain error and copies the coating curve to the board
// curve whatever it holds; opening a configuration names the curve
// ("Reference...", "Index...") in a box titled "MIRA-LX" and copies only a
// coating curve it has just computed.
enum class ApplyFrom { StartUp, OpenConfig };

// Turns the configuration's two dispersion settings into the curves:
// ReferenceReflectance from RefDispersion (as reflectance) and FilmIndex from
// FilmDispersion (as refractive index), and for the board kind BoardIndex as
// a copy of FilmIndex. A curve that cannot be computed keeps its values and
// its failure is shown; the other curve is still computed.
void ApplyDispersionSettings(Program& p, ApplyFrom from);

// One value of a formula at wavelength lambdaUm (micrometres); false where
// the formula has no real, finite value.
bool SchottValue(const std::array<double, 6>& a, double lambdaUm, double& n);
bool SellmeierValue(const std::array<double, 3>& a, const std::array<double, 3>& b, double lambdaUm, double& n);

// Whole curves over the edition's 401 wavelengths from startWave on. Each
// answers false when any value cannot be computed; the target is then left
// untouched. values and result may be the same array.
bool SchottIndex(int startWave, const std::array<double, 6>& coefficients, ReflSpectrum& result);
bool SellmeierIndex(int startWave, const std::array<double, 3>& a, const std::array<double, 3>& b,
                    ReflSpectrum& result);
bool IndexToReflectance(const ReflSpectrum& values, ReflSpectrum& result);
bool ReflectanceToIndex(const ReflSpectrum& values, ReflSpectrum& result);

// The refractive index whose normal-incidence reflectance is R percent;
// 399 where R has none (R negative, R = 100, not a number).
constexpr double kNoIndex = 399.0;
void ReflectanceToIndexValue(double R, double& N);
double ReflectanceToIndexValue(double R);

// Reads the first data set of a data file as the board's reflectance, through
// the data files' own parser (measure/DataFileFormat.h, ReadFirstDataSet), and
// stores its refractive index into values. A first line that is no data-file
// header of this model is reported to the operator; other failures answer
// false silently. The reference and index files of kind 3 are read by
// LoadDispersionFile (measure/DispersionFileFormat.h).
bool LoadBoardIndexFile(Program& p, const std::string& path, ReflSpectrum& values);

} // namespace mira
