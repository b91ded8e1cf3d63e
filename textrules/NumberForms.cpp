#include "textrules/NumberForms.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace mira {

namespace {

// v = 0.d1d2d3... * 10^point, i.e. `point` digits stand before the decimal
// point. The digits live in a small array: a double's shortest round-trip
// form has at most 17 of them, and rounding only ever shortens them.
struct Decimal {
    bool neg = false;
    char digits[24]; // no leading or trailing zeros; none for zero
    int count = 0;
    int point = 0;
};

void dropTrailingZeros(Decimal& d) {
    while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
}

// Rounds the digits to `keep` digits, half away from zero.
void roundDigits(Decimal& d, int keep) {
    if (keep < 0) {
        d.count = 0;
        return;
    }
    if (d.count <= keep) return;
    const bool up = d.digits[keep] >= '5';
    d.count = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i < 0) { // 999.. became 1000..: one digit "1", one place further left
            d.digits[0] = '1';
            d.count = 1;
            d.point += 1;
            return;
        }
        d.digits[i] += 1;
    }
    dropTrailingZeros(d);
}

// The shortest round-trip decimal of v, then rounded to 15 significant digits.
Decimal decimal15(double v) {
    Decimal d;
    if (v == 0 || !std::isfinite(v)) return d;
    char buf[40];
    // Shortest scientific form: "-d.ddde-07", "de+20"; the exponent always has its sign.
    const char* end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific).ptr;
    const char* s = buf;
    if (*s == '-') {
        d.neg = true;
        ++s;
    }
    d.digits[0] = *s++;
    d.count = 1;
    if (*s == '.') {
        const char* e = static_cast<const char*>(std::memchr(s, 'e', static_cast<size_t>(end - s)));
        std::memcpy(d.digits + 1, s + 1, static_cast<size_t>(e - s - 1));
        d.count += static_cast<int>(e - s - 1);
        s = e;
    }
    ++s;
    const bool expNeg = *s == '-';
    int exp10 = 0;
    for (++s; s < end; ++s) exp10 = exp10 * 10 + (*s - '0');
    d.point = (expNeg ? -exp10 : exp10) + 1;
    dropTrailingZeros(d);
    roundDigits(d, 15);
    return d;
}

std::string_view nonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Inf" : "Inf";
}

// "E", the exponent's sign and at least two digits: "E-05", "E+15", "E+308".
void appendExponent(std::string& out, int exp10) {
    out += 'E';
    out += exp10 < 0 ? '-' : '+';
    const int e = std::abs(exp10);
    if (e < 10) out += '0';
    char buf[8];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, e).ptr);
}

} // namespace

std::string GeneralForm(double v) {
    if (!std::isfinite(v)) return std::string(nonFinite(v));
    const Decimal d = decimal15(v);
    if (d.count == 0) return "0";
    std::string out;
    out.reserve(24);
    if (d.neg) out += '-';
    const int sciExp = d.point - 1;
    if (sciExp < -4 || sciExp >= 15) {
        out += d.digits[0];
        if (d.count > 1) {
            out += '.';
            out.append(d.digits + 1, d.count - 1);
        }
        appendExponent(out, sciExp);
        return out;
    }
    const int n = d.count;
    if (d.point <= 0) {
        out += '.';
        out.append(static_cast<size_t>(-d.point), '0');
        out.append(d.digits, n);
    } else if (d.point >= n) {
        out.append(d.digits, n);
        out.append(static_cast<size_t>(d.point - n), '0');
    } else {
        out.append(d.digits, d.point);
        out += '.';
        out.append(d.digits + d.point, n - d.point);
    }
    return out;
}

std::string NumberText(double v) {
    std::string g = GeneralForm(v);
    return g[0] == '-' ? g : " " + g;
}

std::string NumberText(long long v) {
    std::string s = std::to_string(v);
    return v < 0 ? s : " " + s;
}

std::string BoolText(bool b) { return b ? "True" : "False"; }

std::string PrintForm(double v) { return NumberText(v) + " "; }
std::string PrintForm(long long v) { return NumberText(v) + " "; }

std::string WriteForm(bool b) { return b ? "#TRUE#" : "#FALSE#"; }
std::string WriteForm(long long v) { return std::to_string(v); }

void AppendFixedForm(std::string& out, double v, int decimals) {
    if (!std::isfinite(v)) {
        out += nonFinite(v);
        return;
    }
    Decimal d = decimal15(v);
    // Round at the requested number of decimals.
    roundDigits(d, d.point + decimals);
    const int n = d.count;
    const bool minus = d.neg && n > 0;
    const size_t len = (minus ? 1 : 0) + static_cast<size_t>(std::max(d.point, 1)) +
                       (decimals > 0 ? 1 + static_cast<size_t>(decimals) : 0);
    // Usual numbers are put together on the stack and appended in one go.
    char local[64];
    const size_t at = out.size();
    if (len > sizeof local) out.resize(at + len);
    char* const first = len > sizeof local ? out.data() + at : local;
    if (first == local)
        std::memset(local, '0', sizeof local);
    else
        std::memset(first, '0', len);
    char* w = first + (minus ? 1 : 0);
    if (minus) *first = '-';
    // The digits before the point stand at the start, those after it (with
    // -point zeros first when point < 0) right after the point.
    char* const point = w + std::max(d.point, 1);
    if (decimals > 0) *point = '.';
    const int shown = std::min(n, d.point + std::max(decimals, 0));
    const int before = std::clamp(d.point, 0, std::max(shown, 0));
    std::memcpy(w, d.digits, static_cast<size_t>(before));
    char* const after = point + 1 - d.point; // where digit i >= point goes: after[i]
    if (shown > before) std::memcpy(after + before, d.digits + before, static_cast<size_t>(shown - before));
    if (first == local) out.append(local, len);
}

std::string FixedForm(double v, int decimals) {
    std::string out;
    AppendFixedForm(out, v, decimals);
    return out;
}

std::string ExponentForm(double v, int decimals) {
    if (!std::isfinite(v)) return std::string(nonFinite(v));
    decimals = std::max(decimals, 0);
    Decimal d = decimal15(v);
    roundDigits(d, decimals + 1); // may carry into one more place (9.99.. -> 1)
    std::string out;
    if (d.neg && d.count > 0) out += '-';
    const int exp10 = d.count > 0 ? d.point - 1 : 0;
    out += d.count > 0 ? d.digits[0] : '0';
    if (decimals > 0) {
        out += '.';
        for (int i = 1; i <= decimals; ++i) out += i < d.count ? d.digits[i] : '0';
    }
    appendExponent(out, exp10);
    return out;
}

bool IsNonFiniteWord(std::string_view text) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    return text == nonFinite(std::numeric_limits<double>::quiet_NaN()) || text == nonFinite(inf) ||
           text == nonFinite(-inf);
}

void AppendDataValueForm(std::string& out, double v) { AppendFixedForm(out, v, 15); }

std::string DataValueForm(double v) { return FixedForm(v, 15); }

bool ShowsInDataValueForm(double v) {
    if (!std::isfinite(v)) return false; // written as a word that reads back as 0
    if (std::fabs(v) >= 1e-15) return true;
    return DataValueForm(v).find_first_of("123456789") != std::string::npos;
}

} // namespace mira
