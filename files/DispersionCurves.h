#pragma once
// The curve a dispersion setting describes: a fixed value, Schott's or
// Sellmeier's formula (measure/Bunsan.h), a reference/index file, or the
// measured reflectance of the bare board in a data file. It sits with the
// file formats because two of its kinds are files.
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

// Reads the first data set of a data file as the board's reflectance, through
// the data files' own parser (files/DataFileFormat.h, ReadFirstDataSet), and
// stores its refractive index into values. A first line that is no data-file
// header of this model is reported to the operator; other failures answer
// false silently. The reference and index files of kind 3 are read by
// LoadDispersionFile (files/DispersionFileFormat.h).
bool LoadBoardIndexFile(Program& p, const std::string& path, ReflSpectrum& values);

} // namespace mira
