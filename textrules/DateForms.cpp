/*
 * Converts between date values (days since 1899-12-30, with the time of day as the fraction) and
 * text. DateText splits a value into whole days and seconds of the day, turns the days into a
 * calendar date through civilFromDays and prints a date, a time or both. DateFromText cuts the
 * text at blanks into a date token, a time token and an AM/PM marker. It parses them with
 * parseCalendarDate and parseClockTime and joins days and seconds into one value. The calendar
 * helpers count from 1970-01-01, so kEpochOffset converts between the two starting days in both
 * directions.
 */
#include "textrules/DateForms.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "textrules/Ascii.h"

namespace mira {

namespace {

// Days from 1970-01-01 of a civil date (Howard Hinnant's algorithm).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Counts the year from March, so January and February belong to the year before and a leap day
    // falls at the end of its counted year: 2024-02-10 is handled as year 2023.
    y -= m <= 2;
    // Rounds negative years down rather than toward zero: year -1 gives era (-1 - 399) / 400 = -1,
    // not 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Works like daysFromCivil in reverse: it finds the era, the year of the era and the March-based
// day of the year, maps the month back to 1..12, then moves January and February into the next
// year.
void civilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y += m <= 2;
}

const long long kEpochOffset = 25569; // days from 1899-12-30 to 1970-01-01

// Pads months, days, minutes and seconds to two digits (7 -> "07"); hours are printed without
// padding.
std::string two(long long v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// One to nine digits and nothing else.
bool parseUInt(const std::string& s, long long& out) {
    // The limit of nine digits keeps stoll in range and refuses any longer run of digits.
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    out = std::stoll(s);
    return true;
}

// Every separator ends a part, so adjacent separators or one at either end give empty parts
// ("1//2" -> "1", "", "2"), which parseUInt then refuses.
std::vector<std::string> splitAny(const std::string& s, const char* seps) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : s) {
        if (std::strchr(seps, c)) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(cur);
    return parts;
}

} // namespace

std::string DateText(double v) {
    // NaN and infinities print as midnight.
    if (!std::isfinite(v)) return "0:00:00";
    // Whole seconds of the day.
    long long days, sod;
    // Truncates toward zero and takes the fraction's magnitude as the time: -1.25 gives days -1
    // and 21600 seconds, "1899/12/29 6:00:00". The clamp keeps a fraction that rounds up to a full
    // day below 24:00:00.
    if (v < 0) { // days before 1899-12-30 keep the fraction as a positive time
        days = static_cast<long long>(std::trunc(v));
        sod = std::llround(std::fabs(v - std::trunc(v)) * 86400.0);
        if (sod >= 86400) sod = 86399;
    } else {
        // Rounding the whole value to seconds lets a time that rounds to midnight carry into the
        // next day: 0.999999999 gives 86400 seconds, so days 1 and sod 0.
        const long long secs = std::llround(v * 86400.0);
        days = secs / 86400;
        sod = secs % 86400;
    }
    std::string time = std::to_string(sod / 3600) + ":" + two(sod / 60 % 60) + ":" + two(sod % 60);
    // Day 0 has no date part, just as DateFromText reads a time alone as day 0.
    if (days == 0) return time;
    long long y;
    unsigned m, d;
    civilFromDays(days - kEpochOffset, y, m, d);
    std::string date = std::to_string(y) + "/" + two(m) + "/" + two(d);
    // A time of exactly midnight is left out, so a whole number prints as the date only.
    return sod == 0 ? date : date + " " + time;
}

namespace {

// 0 none, 1 AM, 2 PM.
int meridiemOf(const std::string& token) {
    const std::string u = UpperAscii(token);
    if (u == "AM" || u == "A.M.") return 1;
    if (u == "PM" || u == "P.M.") return 2;
    return 0;
}

// A calendar date in any of the orders regional settings write: year first
// ("2023/03/15", "2023-03-15", "2023.03.15"), day first with dots
// ("15.03.2023"), month first with slashes or dashes ("3/15/2023"), which is
// taken as day first when only that reading is a date ("15/03/2023"). A year
// of two digits is 1930..2029. Days from 1899-12-30.
bool parseCalendarDate(const std::string& text, long long& days) {
    // The first non-digit decides the separator; text with no separator character or with any
    // other character there is refused.
    const size_t sepAt = text.find_first_not_of("0123456789");
    if (sepAt == std::string::npos) return false;
    const char sep = text[sepAt];
    if (sep != '/' && sep != '-' && sep != '.') return false;
    std::string t = text;
    if (sep == '.' && t.back() == '.') t.pop_back(); // "15.03.2023."
    const std::vector<std::string> p = splitAny(t, std::string(1, sep).c_str());
    long long a, b, c;
    if (p.size() != 3 || !parseUInt(p[0], a) || !parseUInt(p[1], b) || !parseUInt(p[2], c)) return false;
    // Part lengths choose the order: a first part of three or four digits means year first.
    if (p[0].size() > 4 || p[1].size() > 2 || p[2].size() > 4) return false;
    long long y, m, d;
    if (p[0].size() >= 3) { // year first
        if (p[2].size() > 2) return false;
        y = a, m = b, d = c;
    } else {
        if (p[2].size() == 3) return false;
        // Two-digit years (or shorter) below 30 go to 2000: 29 -> 2029, 30 -> 1930, 5 -> 2005.
        if (p[2].size() <= 2) c += c < 30 ? 2000 : 1900;
        y = c;
        if (sep == '.') {
            d = a, m = b;
        } else {
            m = a, d = b;
            // Swaps only when the month reading is impossible and the day reading possible:
            // "15/03/2023" gives m 15, d 3, and so becomes March 15.
            if (m > 12 && d <= 12) std::swap(m, d);
        }
    }
    // Days are only checked against 31 here; a year below 100 fails, so "0050/1/1" is refused.
    if (m < 1 || m > 12 || d < 1 || d > 31 || y < 100 || y > 9999) return false;
    const long long z = daysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
    long long yy;
    unsigned mm, dd;
    civilFromDays(z, yy, mm, dd);
    // A day past the month's end changes when converted and converted back: 2023/02/30 comes back
    // as March 2, so the date is refused.
    if (yy != y || mm != static_cast<unsigned>(m) || dd != static_cast<unsigned>(d)) return false; // 2023/02/30
    days = z + kEpochOffset;
    return true;
}

// "h:mm" or "h:mm:ss", on the 12-hour clock when `meridiem` is set. Seconds from midnight.
bool parseClockTime(const std::string& text, int meridiem, long long& sod) {
    const std::vector<std::string> p = splitAny(text, ":");
    long long h, mi, s = 0;
    if (p.size() < 2 || p.size() > 3 || !parseUInt(p[0], h) || !parseUInt(p[1], mi)) return false;
    if (p.size() == 3 && !parseUInt(p[2], s)) return false;
    if (mi > 59 || s > 59) return false;
    if (meridiem != 0) {
        if (h < 1 || h > 12) return false;
        // 12 AM becomes hour 0 and 12 PM stays 12; 3 PM becomes 15.
        h = h % 12 + (meridiem == 2 ? 12 : 0);
    }
    if (h > 23) return false;
    sod = h * 3600 + mi * 60 + s;
    return true;
}

} // namespace

bool DateFromText(const std::string& text, double& v) {
    // The parts, in whatever order: a date, a time, and AM/PM (also glued to the time).
    std::string datePart, timePart;
    int meridiem = 0;
    std::string token;
    auto take = [&]() {
        if (token.empty()) return true;
        std::string t = std::move(token);
        token.clear();
        // A separate AM/PM token sets the marker; a second marker of any form fails.
        if (const int mer = meridiemOf(t)) {
            if (meridiem != 0) return false;
            meridiem = mer;
            return true;
        }
        // A token with ':' is the time and any other is the date; a second token of either kind
        // fails the whole text.
        std::string& part = t.find(':') != std::string::npos ? timePart : datePart;
        if (!part.empty()) return false;
        // Only the two-letter forms are recognised when glued to the time ("3:00PM").
        if (&part == &timePart && t.size() > 2) {
            if (const int mer = meridiemOf(t.substr(t.size() - 2))) {
                if (meridiem != 0) return false;
                meridiem = mer;
                t.resize(t.size() - 2);
            }
        }
        part = std::move(t);
        return true;
    };
    for (char c : text) {
        if (IsBlank(c)) {
            if (!take()) return false;
        } else {
            token += c;
        }
    }
    if (!take()) return false;
    if (datePart.empty() && timePart.empty()) return false;
    // AM/PM without a time is refused.
    if (meridiem != 0 && timePart.empty()) return false;
    long long days = 0, sod = 0;
    if (!datePart.empty() && !parseCalendarDate(datePart, days)) return false;
    if (!timePart.empty() && !parseClockTime(timePart, meridiem, sod)) return false;
    const double frac = static_cast<double>(sod) / 86400.0;
    // For negative days the fraction is subtracted, matching DateText's reading of its magnitude:
    // days -1 with 6:00 gives -1.25.
    v = days < 0 ? static_cast<double>(days) - frac : static_cast<double>(days) + frac;
    return true;
}

} // namespace mira
