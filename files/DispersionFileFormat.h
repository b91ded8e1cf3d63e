#pragma once
// The reference file (".ref", a reflectance in percent) and the index file
// (".ind", a refractive index), reader and writer: a header line and the
// curve's 401 values from the edition's first wavelength on, one a line in
// "0.00000000E+00".
//
// Either file serves either use, and a hand-made file with any first line
// reads, so the reader checks the header only for the other wavelength model
// (whose curve would be 60 nm off). Each value line holds one number read
// whole; a blank line, a decimal comma or a second value fails where it
// stands. A file under this program's own header of either kind (either
// model's) holds exactly the 403 lines the program writes, then only blank
// lines; under any other first line the lines after the 401st value are not
// read (a hand-made curve of 380..800 nm reads its first 401 values).
#include <string>

#include "measure/Program.h"

namespace mira {

// "MIRA-LX 380-780 Ver 3.21 Reference File" (isRef) or "... Index File".
std::string DispersionHeader(const Edition& ed, bool isRef);
// The whole file: the header and 401 value lines, each ended with CR LF.
std::string DispersionFileText(const Edition& ed, bool isRef, const ReflSpectrum& curve);

// Reads a file's text into `values`: FileOk, or the error number with
// `values` left as they were.
int ReadDispersionText(std::string text, const Edition& ed, ReflSpectrum& values);

// The file at `path` into `values`; false (values unchanged) when it cannot
// be read. Shows nothing: the callers give their own message.
bool LoadDispersionFile(Program& p, const std::string& path, ReflSpectrum& values);
// Writes the file through a temporary file, so a failed save keeps the file
// that was there. FileOk or the error number.
int SaveDispersionFile(Program& p, const std::string& path, bool isRef, const ReflSpectrum& curve);

} // namespace mira
