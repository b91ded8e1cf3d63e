#pragma once
// File names and headers: where a path's folder ends, a path shortened for a
// caption, the format version of a file's first line. (Whether a file is
// there is the disk's: disk/Disk.h.)
#include <string>
#include <vector>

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
// True when the file at `path` can be read and its header, the first item
// of its first line as the readers take it, NamesOtherModel: a startup or
// calibration file that both models' programs keep in one start folder.
bool FileOfOtherModel(const std::string& path, const Edition& ed);

// Splits a path into its folder (with the trailing separator) and file name.
// Both '/' and '\' separate folders; a leading drive "C:" belongs to the
// folder. "/data/std/a.std" -> "/data/std/", "a.std"; "a.std" -> "", "a.std";
// "C:a.std" -> "C:", "a.std"; "/data/" -> "/data/", "".
void SplitFilePath(const std::string& path, std::string& folder, std::string& name);

// What a save adds to a name chosen without an extension (no dot in its file
// name), as a platform save dialog's default suffix does: the extension its
// open dialog lists, the same for every filter of the save dialog or the
// chosen filter's own. None keeps every name as it was chosen.
class DefaultExtension {
public:
    static DefaultExtension None() { return DefaultExtension(); }
    // ".env", whichever filter is chosen.
    explicit DefaultExtension(std::string extension);
    // {".csv", ".dat", ".dat"}: the chosen filter's (1-based); a filter the
    // list does not reach gets the first one's.
    explicit DefaultExtension(std::vector<std::string> byFilter);

    // `path` with the extension of `filterIndex` added when its file name
    // holds no dot ("/data/film" -> "/data/film.csv"; "/data/film.v2" and
    // "/my.data/film.csv" stay).
    std::string addTo(const std::string& path, int filterIndex = 1) const;

private:
    DefaultExtension() = default;
    std::vector<std::string> byFilter_;
};

// `text` itself when it has at most `width` characters (UTF-8 code points);
// else its first b and last b characters around ". " repeated width - 2b
// times, b = (width - 2) / 2 rounded half to even (never below 0).
void ShortenText(const std::string& text, int width, std::string& result);

} // namespace mira
