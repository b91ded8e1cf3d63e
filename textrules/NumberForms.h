#pragma once
// The forms in which the program writes numbers: in files, on screen and on
// paper. Nothing here depends on the process locale: numbers go through
// std::to_chars only.
#include <string>
#include <string_view>

namespace mira {

// General number form: at most 15 significant digits (rounded from the
// shortest round-trip decimal of the value), no trailing zeros, no point for
// a whole number, no "0" before the point below 1 (".5", "-.0091988101"),
// exponent form "2.8558727E-05" / "1E+15" for magnitudes below 1E-4 or from
// 1E+15 upwards. No blanks. -0 gives "0".
std::string GeneralForm(double v);

// Number text: the general form with a leading blank for a value >= 0
// (" 380", " .5", "-.5"). Integers the same way (" 15", "-1").
std::string NumberText(double v);
std::string NumberText(long long v);
inline std::string NumberText(int v) { return NumberText(static_cast<long long>(v)); }
inline std::string NumberText(long v) { return NumberText(static_cast<long long>(v)); }
// The number text of a Boolean: "True" / "False".
std::string BoolText(bool b);

// Print form of a number alone on a line: number text plus one trailing
// blank (" 5 ", "-1 ", " 2.2702566 ").
std::string PrintForm(double v);
std::string PrintForm(long long v);
inline std::string PrintForm(int v) { return PrintForm(static_cast<long long>(v)); }
inline std::string PrintForm(long v) { return PrintForm(static_cast<long long>(v)); }

// Write form of the delimited write: "#TRUE#"/"#FALSE#"; integers bare ("0", "-1").
std::string WriteForm(bool b);
std::string WriteForm(long long v);
inline std::string WriteForm(int v) { return WriteForm(static_cast<long long>(v)); }

// Data-value form: the value at 15 significant digits, written with exactly
// 15 digits after the point: 45.123 -> "45.123000000000000",
// 0 -> "0.000000000000000", -0.5 -> "-0.500000000000000".
std::string DataValueForm(double v);
// The same appended to `out` (no string of its own for every value).
void AppendDataValueForm(std::string& out, double v);
// True when the data-value form of v holds a digit other than 0, that is when
// v survives a save: a value below the form's last digit (|v| below about
// 5E-16) is written as zero.
bool ShowsInDataValueForm(double v);

// Every form writes a value that is not finite as a word: "NaN", "Inf" or
// "-Inf". True for those words.
bool IsNonFiniteWord(std::string_view text);

// Fixed form with `decimals` digits after the point and a "0" before it
// (pattern "0.000" with that many zeros), from the 15-digit value, rounding
// half away from zero. DataValueForm(v) == FixedForm(v, 15).
std::string FixedForm(double v, int decimals);
void AppendFixedForm(std::string& out, double v, int decimals);

// Exponent form with one digit before the point and `decimals` after it,
// "E", the exponent's sign and at least two exponent digits (pattern
// "0.00000000E+00" for 8 decimals), from the 15-digit value, rounding half
// away from zero: 4.437099328 -> "4.43709933E+00", -1.2566486e-6 ->
// "-1.25664860E-06", 0 -> "0.00000000E+00".
std::string ExponentForm(double v, int decimals);

} // namespace mira
