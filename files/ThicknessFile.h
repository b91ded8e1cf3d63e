#pragma once
// The film-thickness trend's file (*.thk), written only:
//
//   MIRA-LX 380-780 Ver 3.21 Thickness File
//    3                                        number of values
//   [nm]                                      or [nd] (optical thickness)
//    120.5                                    the values, one a line
//
// and the checks of the trend window's scale dialog.
#include <string>

#include "measure/Program.h"

namespace mira {

std::string ThicknessHeader(const Edition& ed);
std::string ThicknessFileText(const Edition& ed, const ThicknessHistory& h);

// Writes the trend's history to `path`. A failure is shown and leaves the
// file that was there unchanged.
bool SaveThicknessFile(Program& p, const std::string& path);

// The trend window's "Save as": the file dialog at the last saved path, the
// replace question for an existing file (only OK replaces it), the unit
// taken from Config.ThickUnit, the file; the path is remembered after a
// successful save. A cancelled dialog does nothing.
bool ThicknessSaveAsCommand(Program& p);

// The scale dialog's OK: the boxes' texts read by the plain conversion must
// give 0 <= max <= 20000, 0 <= min <= 20000 and max - min >= 100, whether
// automatic scaling is ticked or not.
bool TrendScaleAcceptable(double min, double max);
// Checks the boxes and stores the scale settings; on refusal shows the range
// message and changes nothing. Answers whether they were taken.
bool AcceptTrendScale(Program& p, bool autoScale, const std::string& minText, const std::string& maxText);

} // namespace mira
