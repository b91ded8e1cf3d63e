#pragma once
// Reading numbers and Booleans from text, leniently or strictly.
#include <string>
#include <string_view>

namespace mira {

// Plain (lenient) conversion: blanks anywhere are skipped, the decimal number
// at the start is read as far as it goes ("." decimal point, optional
// exponent E or D), anything after it is ignored; no number gives 0.
// "  12.5abc" -> 12.5, "abc" -> 0, " - 3" -> -3, "1 2" -> 12.
double PlainNumber(std::string_view text);

// Strict conversions of one item: leading and trailing blanks are ignored,
// the rest must be one whole number. An empty item is no number: where a file
// gives a number, a blank line or an empty item must not read as 0. Integers are
// rounded half to even and must fit [lo, hi]. They return FileOk,
// ErrTypeMismatch or ErrOverflow and leave `out` untouched on failure.
int StrictDouble(const std::string& text, double& out);
int StrictInt(const std::string& text, long long lo, long long hi, long long& out);
int StrictInt(const std::string& text, int& out);          // 16-bit Integer range
int StrictLong(const std::string& text, long& out);        // 32-bit Long range
// A value of a data file, a CSV cell or a DAT line, read whole: a text that
// is one number (as StrictDouble takes it, fractions included, or beyond the
// range of a double) reads as the plain conversion reads it; so do the words
// the data writers put for a value that is not finite ("NaN", "Inf",
// "-Inf"), which read as 0. Anything else, an empty text included, is
// ErrTypeMismatch (the CSV reader itself takes an empty cell as 0).
int DataFileValue(const std::string& text, double& out);
// "#TRUE#", "#FALSE#", "True", "False" (any case) or a number (0 = False).
int StrictBool(const std::string& text, bool& out);

// Round half to even (the rounding of a Double to an Integer).
long long RoundHalfEven(double v);

} // namespace mira
