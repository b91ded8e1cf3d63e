#pragma once
// Date texts in files: dates are days since 1899-12-30 with the time as fraction.
#include <string>

namespace mira {

// Date text: one fixed, locale-independent form that DateFromText reads back
// to the second: "2024/03/07 14:05:09"; no time part -> "2024/03/07"; no
// date part (|v| < 1) -> the time only, "0:00:00" for 0.
std::string DateText(double v);
// Reads a date text of DateText and the general date forms other regional
// settings write: a date, a time or both, the date year first
// ("2023/03/15", "2023-03-15"), day first with dots ("15.03.2023") or month
// first with slashes or dashes ("3/15/2023", taken as day first when only
// that reading is a date: "15/03/2023"); the time on the 24-hour clock or
// with AM/PM ("3/15/2023 12:00:00 PM"). A two-digit year is 1930..2029.
// False for anything else; `v` is then untouched.
bool DateFromText(const std::string& text, double& v);

} // namespace mira
