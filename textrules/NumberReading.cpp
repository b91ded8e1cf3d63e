#include "textrules/NumberReading.h"

#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "textrules/Ascii.h"
#include "textrules/FileError.h"
#include "textrules/NumberForms.h"

namespace mira {

namespace {

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A plain decimal as data files hold them ("-45.123000000000000", "380",
// ".5"): an optional minus, digits and at most one point, nothing else. With
// at most 2^53 in its digits (trailing zeros of the fraction left out) and at
// most 22 decimals, the digits and the power of ten are exact doubles, so one
// division rounds correctly, to the same double from_chars gives. False for
// any other text, which then takes the general route.
bool plainDecimal(std::string_view t, double& v) {
    const char* p = t.data();
    const char* const end = p + t.size();
    const bool neg = p < end && *p == '-';
    if (neg) ++p;
    std::uint64_t m = 0; // wraps past 19 digits, but is then not used
    const char* const intFirst = p;
    for (unsigned d; p < end && (d = static_cast<unsigned char>(*p) - unsigned('0')) < 10; ++p) m = m * 10 + d;
    size_t used = static_cast<size_t>(p - intFirst); // digits that went into m
    size_t any = used;                                // digits in the text at all
    size_t frac = 0;
    if (p < end && *p == '.') {
        const char* const fracFirst = ++p;
        const char* fracEnd = end;
        while (fracEnd > fracFirst && fracEnd[-1] == '0') --fracEnd;
        for (unsigned d; p < fracEnd && (d = static_cast<unsigned char>(*p) - unsigned('0')) < 10; ++p) m = m * 10 + d;
        if (p != fracEnd) return false;
        frac = static_cast<size_t>(fracEnd - fracFirst);
        used += frac;
        any += static_cast<size_t>(end - fracFirst);
        p = end;
    }
    if (p != end || any == 0 || used > 19 || frac > 22 || m > (std::uint64_t{1} << 53)) return false;
    const double x = static_cast<double>(m) / kPow10[frac];
    v = neg ? -x : x;
    return true;
}

} // namespace

double PlainNumber(std::string_view text) {
    double fast = 0;
    if (plainDecimal(text, fast)) return fast;
    std::string s;
    for (char c : text)
        if (!IsBlank(c) && c != '\r' && c != '\n') s += c;
    size_t i = 0;
    std::string num;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        if (s[i] == '-') num += '-';
        ++i;
    }
    size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) num += s[i++], ++digits;
    if (i < s.size() && s[i] == '.') {
        num += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) num += s[i++], ++digits;
    }
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        size_t j = i + 1;
        std::string ex = "e";
        if (j < s.size() && (s[j] == '-' || s[j] == '+')) ex += s[j++];
        size_t ed = 0;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ex += s[j++], ++ed;
        if (ed > 0) num += ex;
    }
    double v = 0;
    const char* b = num.data();
    auto r = std::from_chars(b, b + num.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // Too small rounds to zero; too large is the largest finite value of its sign.
        const bool tiny = num.find("e-") != std::string::npos;
        return tiny ? 0.0 : (num[0] == '-' ? -1.7976931348623157e308 : 1.7976931348623157e308);
    }
    return r.ec == std::errc() ? v : 0.0;
}

int StrictDouble(const std::string& text, double& out) {
    std::string t(TrimBlanks(text));
    if (t.empty()) return ErrTypeMismatch;
    if (t[0] == '+') {
        t.erase(0, 1);
        // One sign at most: "+-5" is no number (the plain conversion reads it as 0).
        if (!t.empty() && t[0] == '-') return ErrTypeMismatch;
    }
    for (char& c : t)
        if (c == 'D' || c == 'd') c = 'e';
    // from_chars also takes "inf"/"nan"; a file never holds them legitimately.
    for (char c : t)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return ErrTypeMismatch;
    double v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ptr != t.data() + t.size()) return ErrTypeMismatch;
    if (r.ec == std::errc::result_out_of_range) {
        if (t.find("e-") != std::string::npos || t.find("E-") != std::string::npos) {
            out = 0;
            return FileOk;
        }
        // Rounded to 15 digits the largest doubles lie just above the largest
        // double ("1.79769313486232E+308"): what the program writes reads back.
        long double wide = 0;
        const auto w = std::from_chars(t.data(), t.data() + t.size(), wide);
        if (w.ec == std::errc() && std::fabs(wide) <= 1.79769313486232e308L) {
            out = wide < 0 ? -DBL_MAX : DBL_MAX;
            return FileOk;
        }
        return ErrOverflow;
    }
    if (r.ec != std::errc()) return ErrTypeMismatch;
    out = v;
    return FileOk;
}

int DataFileValue(const std::string& text, double& out) {
    double v = 0;
    if (StrictDouble(text, v) == ErrTypeMismatch) {
        if (!IsNonFiniteWord(TrimBlanks(text))) return ErrTypeMismatch;
    }
    out = PlainNumber(text);
    return FileOk;
}

long long RoundHalfEven(double v) {
    const double r = std::nearbyint(v); // default rounding mode: half to even
    return static_cast<long long>(r);
}

int StrictInt(const std::string& text, long long lo, long long hi, long long& out) {
    double v = 0;
    if (int e = StrictDouble(text, v)) return e;
    if (!(v >= static_cast<double>(lo) - 1.0 && v <= static_cast<double>(hi) + 1.0)) return ErrOverflow;
    const long long r = RoundHalfEven(v);
    if (r < lo || r > hi) return ErrOverflow;
    out = r;
    return FileOk;
}

int StrictInt(const std::string& text, int& out) {
    long long v;
    if (int e = StrictInt(text, -32768, 32767, v)) return e;
    out = static_cast<int>(v);
    return FileOk;
}

int StrictLong(const std::string& text, long& out) {
    long long v;
    if (int e = StrictInt(text, INT32_MIN, INT32_MAX, v)) return e;
    out = static_cast<long>(v);
    return FileOk;
}

int StrictBool(const std::string& text, bool& out) {
    const std::string u = UpperAscii(std::string(TrimBlanks(text)));
    if (u == "#TRUE#" || u == "TRUE") {
        out = true;
        return FileOk;
    }
    if (u == "#FALSE#" || u == "FALSE") {
        out = false;
        return FileOk;
    }
    double v;
    if (u.empty() || StrictDouble(u, v) != FileOk) return ErrTypeMismatch;
    out = v != 0;
    return FileOk;
}

} // namespace mira
