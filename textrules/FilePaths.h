#pragma once
// File names and headers: where a path's folder ends, a path shortened for a
// caption, the format version of a file's first line. (Whether a file is
// there is the disk's: disk/Disk.h.)
#include <string>

namespace mira {

struct Edition;

// The format version stated by a file's first line, or 0 when the line is not
// a header of this model (`modelWord` "380" or "440", Edition::modelWord) and
// of this `kind` ("ENV", "DAT", "ADD", "STA").
double GetFileVersion(const std::string& line, const std::string& kind, const std::string& modelWord);
double GetFileVersion(const std::string& line, const std::string& kind, const Edition& ed);

// True when a first line is a header of the other wavelength model: it names
// the other model's range ("440-840" in a 380-780 edition, and the reverse)
// and not this one's. Readers that take a file without a header of their own
// model use it so that the other instrument's file is refused, not read with
// every value 60 nm off.
bool NamesOtherModel(const std::string& line, const Edition& ed);

// Splits a path into its folder (with the trailing separator) and file name.
// Both '/' and '\' separate folders; a leading drive "C:" belongs to the
// folder. "/data/std/a.std" -> "/data/std/", "a.std"; "a.std" -> "", "a.std";
// "C:a.std" -> "C:", "a.std"; "/data/" -> "/data/", "".
void SplitFilePath(const std::string& path, std::string& folder, std::string& name);

// `path` with `extension` (".csv") added when its file name holds no dot: a
// name typed without an extension gets the one its open dialog lists.
std::string WithDefaultExtension(const std::string& path, const std::string& extension);

// `text` itself when it has at most `width` characters (UTF-8 code points);
// else its first b and last b characters around ". " repeated width - 2b
// times, b = (width - 2) / 2 rounded half to even (never below 0).
void ShortenText(const std::string& text, int width, std::string& result);

} // namespace mira
