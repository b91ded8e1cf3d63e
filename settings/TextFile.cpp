#include "settings/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include "editions/CommonTexts.h"
#include "editions/Edition.h"
#include "measure/MsgBox.h"

namespace mira {

// ---------------------------------------------------------------------------
// Errors

std::string ErrorDescription(int err) {
    switch (err) {
    case ErrOverflow: return "Overflow";
    case ErrSubscriptRange: return "Subscript out of range";
    case ErrTypeMismatch: return "Type mismatch";
    case ErrBadFileName: return "Bad file name or number";
    case ErrFileNotFound: return "File not found";
    case ErrDeviceIO: return "Device I/O error";
    case ErrDiskFull: return "Disk full";
    case ErrInputPastEnd: return "Input past end of file";
    case ErrPermissionDenied: return "Permission denied";
    case ErrPathFileAccess: return "Path/File access error";
    case ErrPathNotFound: return "Path not found";
    case ErrBadValue: return "Invalid property value";
    default: return "Application-defined or object-defined error";
    }
}

namespace {

int errnoToFileError(int e, bool reading) {
    switch (e) {
    case ENOENT: return reading ? ErrFileNotFound : ErrPathNotFound;
    case ENOTDIR: return ErrPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return ErrPermissionDenied;
    case EISDIR: return ErrPathFileAccess;
    case ENAMETOOLONG:
    case EINVAL: return ErrBadFileName;
    case ENOSPC:
    case EDQUOT: return ErrDiskFull;
    case EIO: return ErrDeviceIO;
    default: return ErrPathFileAccess;
    }
}

// ---------------------------------------------------------------------------
// Code pages

// Appends `in` converted by iconv to `out`, writing straight into `out`.
void convertInto(std::string_view in, const char* to, const char* from, std::string_view bad, std::string& out) {
    if (in.empty()) return;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) { // unknown code page: pass through
        out.append(in);
        return;
    }
    const bool fromUtf8 = std::strcmp(from, "UTF-8") == 0;
    size_t used = out.size();
    out.resize(used + in.size() * 2 + 16);
    // Room for at least `need` more bytes after the converted part.
    auto room = [&](size_t need) {
        if (out.size() - used < need) out.resize(std::max(out.size() * 2, used + need));
    };
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    while (srcLeft > 0) {
        char* dst = out.data() + used;
        size_t dstLeft = out.size() - used;
        const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        used = static_cast<size_t>(dst - out.data());
        if (r != static_cast<size_t>(-1)) continue;
        if (errno == E2BIG) {
            room(out.size() - used + 64);
            continue;
        }
        // EILSEQ or EINVAL (incomplete sequence at the end): substitute and skip.
        room(bad.size());
        std::memcpy(out.data() + used, bad.data(), bad.size());
        used += bad.size();
        if (fromUtf8) {
            // Skip the whole UTF-8 sequence, not just its first byte.
            const unsigned char c = static_cast<unsigned char>(*src);
            size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            n = std::min(n, srcLeft);
            size_t k = 1;
            while (k < n && (static_cast<unsigned char>(src[k]) & 0xC0) == 0x80) ++k;
            src += k;
            srcLeft -= k;
        } else {
            ++src;
            --srcLeft;
        }
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    room(64);
    char* dst = out.data() + used;
    size_t dstLeft = out.size() - used;
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    used = static_cast<size_t>(dst - out.data());
    out.resize(used);
    iconv_close(cd);
}

bool sameName(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return i == a.size() && !b[i];
}

bool isCp1252(const std::string& cp) { return sameName(cp, "CP1252") || sameName(cp, "WINDOWS-1252"); }

// Code pages whose bytes 0x00..0x7F are ASCII both ways, so that text made of
// ASCII alone is the same in the code page and in UTF-8.
bool asciiTransparent(const std::string& cp) { return isCp1252(cp) || sameName(cp, "CP932"); }

} // namespace

bool IsAscii(std::string_view s) {
    const char* p = s.data();
    const char* e = p + s.size();
    std::uint64_t acc = 0;
    for (; e - p >= 8; p += 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        acc |= w;
    }
    for (; p < e; ++p) acc |= static_cast<unsigned char>(*p);
    return (acc & 0x8080808080808080ull) == 0;
}

namespace {

bool cp1252Hole(unsigned char c) { return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D; }

// Unicode of the CP1252 bytes 0x80..0x9F; the five undefined bytes keep
// their own value (C1 controls), as Windows maps them. 0xA0..0xFF are Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

unsigned cp1252ToUnicode(unsigned char b) { return b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : b; }

// The CP1252 byte of a code point, or -1 when the code page has none.
int unicodeToCp1252(std::uint32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == cp) return 0x80 + i;
    return -1;
}

// Appends the run of ASCII bytes of `s` from `i` to `out`; returns where it stopped.
size_t copyAsciiRun(std::string_view s, size_t i, std::string& out) {
    const size_t start = i;
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    out.append(s.data() + start, i - start);
    return i;
}

void toUtf8Cp1252(std::string_view bytes, std::string& out) {
    out.reserve(out.size() + bytes.size() + bytes.size() / 4 + 16);
    for (size_t i = 0; i < bytes.size();) {
        i = copyAsciiRun(bytes, i, out);
        if (i == bytes.size()) break;
        const unsigned u = cp1252ToUnicode(static_cast<unsigned char>(bytes[i++]));
        if (u < 0x800) {
            const char two[2] = {static_cast<char>(0xC0 | (u >> 6)), static_cast<char>(0x80 | (u & 0x3F))};
            out.append(two, 2);
        } else {
            const char three[3] = {static_cast<char>(0xE0 | (u >> 12)), static_cast<char>(0x80 | ((u >> 6) & 0x3F)),
                                   static_cast<char>(0x80 | (u & 0x3F))};
            out.append(three, 3);
        }
    }
}

// Decodes one well-formed UTF-8 sequence at s[i] (shortest form, no
// surrogates, at most U+10FFFF); its length, or 0 when it is not one.
size_t decodeUtf8(std::string_view s, size_t i, std::uint32_t& cp) {
    const auto at = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const auto cont = [&](size_t k) { return i + k < s.size() && (at(k) & 0xC0) == 0x80; };
    const unsigned char c = at(0);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    if (c >= 0xC2 && c <= 0xDF && cont(1)) {
        cp = (c & 0x1Fu) << 6 | (at(1) & 0x3Fu);
        return 2;
    }
    if (c >= 0xE0 && c <= 0xEF && cont(1) && cont(2)) {
        cp = (c & 0x0Fu) << 12 | (at(1) & 0x3Fu) << 6 | (at(2) & 0x3Fu);
        if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4 && cont(1) && cont(2) && cont(3)) {
        cp = (c & 0x07u) << 18 | (at(1) & 0x3Fu) << 12 | (at(2) & 0x3Fu) << 6 | (at(3) & 0x3Fu);
        if (cp < 0x10000 || cp > 0x10FFFF) return 0;
        return 4;
    }
    return 0;
}

void fromUtf8Cp1252(std::string_view utf8, std::string& out) {
    out.reserve(out.size() + utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        i = copyAsciiRun(utf8, i, out);
        if (i == utf8.size()) break;
        std::uint32_t cp = 0;
        const size_t len = decodeUtf8(utf8, i, cp);
        if (len > 0) {
            i += len;
            // Language tags (U+E0000..U+E007F) are dropped, as iconv does.
            if ((cp >> 7) == (0xE0000u >> 7)) continue;
            // U+0081 and the other undefined bytes go back to their own byte.
            int b = cp < 0xA0 && cp1252Hole(static_cast<unsigned char>(cp)) ? static_cast<int>(cp)
                                                                              : unicodeToCp1252(cp);
            // Full-width forms of ASCII (the ")" some texts carry as U+FF09) fall
            // back to their ASCII letter, as Windows' own conversion does, rather than '?'.
            if (b < 0 && cp >= 0xFF01 && cp <= 0xFF5E) b = static_cast<int>(cp - 0xFEE0);
            out += b >= 0 ? static_cast<char>(b) : '?';
            continue;
        }
        // Not UTF-8: one '?' for the lead byte and the continuation bytes its
        // length claims, as far as they are there.
        out += '?';
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const size_t n = std::min<size_t>(c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4, utf8.size() - i);
        size_t k = 1;
        while (k < n && (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80) ++k;
        i += k;
    }
}

} // namespace

std::string ToUtf8(const std::string& bytes, const std::string& codePage) {
    if (asciiTransparent(codePage) && IsAscii(bytes)) return bytes;
    std::string out;
    if (isCp1252(codePage))
        toUtf8Cp1252(bytes, out);
    else
        convertInto(bytes, "UTF-8", codePage.c_str(), "\xEF\xBF\xBD", out);
    return out;
}

std::string FromUtf8(const std::string& utf8, const std::string& codePage) {
    if (asciiTransparent(codePage) && IsAscii(utf8)) return utf8;
    std::string out;
    if (isCp1252(codePage))
        fromUtf8Cp1252(utf8, out);
    else
        convertInto(utf8, codePage.c_str(), "UTF-8", "?", out);
    return out;
}

bool FitsCodePage(const std::string& utf8, const std::string& codePage) {
    if (asciiTransparent(codePage) && IsAscii(utf8)) return true;
    return ToUtf8(FromUtf8(utf8, codePage), codePage) == utf8;
}

// ---------------------------------------------------------------------------
// Decimal digits of a double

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
        out += 'E';
        out += sciExp < 0 ? '-' : '+';
        const int e = std::abs(sciExp);
        if (e < 10) out += '0';
        char buf[8];
        out.append(buf, std::to_chars(buf, buf + sizeof buf, e).ptr);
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
    out += 'E';
    out += exp10 < 0 ? '-' : '+';
    const int e = std::abs(exp10);
    if (e < 10) out += '0';
    char buf[8];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, e).ptr);
    return out;
}

void AppendDataValueForm(std::string& out, double v) { AppendFixedForm(out, v, 15); }

std::string DataValueForm(double v) {
    std::string out;
    AppendFixedForm(out, v, 15);
    return out;
}

bool ShowsInDataValueForm(double v) {
    if (!std::isfinite(v)) return false; // written as a word that reads back as 0
    if (std::fabs(v) >= 1e-15) return true;
    return DataValueForm(v).find_first_of("123456789") != std::string::npos;
}

// ---------------------------------------------------------------------------
// Dates

namespace {

// Days from 1970-01-01 of a civil date (Howard Hinnant's algorithm).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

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

std::string two(long long v) { return (v < 10 ? "0" : "") + std::to_string(v); }

bool parseUInt(const std::string& s, long long& out) {
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    out = std::stoll(s);
    return true;
}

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
    if (!std::isfinite(v)) return "0:00:00";
    // Whole seconds; a negative date counts its time of day forwards as well.
    long long secs = std::llround(v * 86400.0);
    long long days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
    long long sod = secs - days * 86400;
    if (v < 0) { // days before 1899-12-30 keep the fraction as a positive time
        days = static_cast<long long>(std::trunc(v));
        sod = std::llround(std::fabs(v - std::trunc(v)) * 86400.0);
        if (sod >= 86400) sod = 86399;
    }
    std::string time = std::to_string(sod / 3600) + ":" + two(sod / 60 % 60) + ":" + two(sod % 60);
    if (days == 0) return time;
    long long y;
    unsigned m, d;
    civilFromDays(days - kEpochOffset, y, m, d);
    std::string date = std::to_string(y) + "/" + two(m) + "/" + two(d);
    return sod == 0 ? date : date + " " + time;
}

namespace {

bool isDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string upperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// 0 none, 1 AM, 2 PM.
int meridiemOf(const std::string& token) {
    const std::string u = upperAscii(token);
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
    const size_t sepAt = text.find_first_not_of("0123456789");
    if (sepAt == std::string::npos) return false;
    const char sep = text[sepAt];
    if (sep != '/' && sep != '-' && sep != '.') return false;
    std::string t = text;
    if (sep == '.' && t.back() == '.') t.pop_back(); // "15.03.2023."
    const std::vector<std::string> p = splitAny(t, std::string(1, sep).c_str());
    if (p.size() != 3 || !isDigits(p[0]) || !isDigits(p[1]) || !isDigits(p[2])) return false;
    if (p[0].size() > 4 || p[1].size() > 2 || p[2].size() > 4) return false;
    long long a, b, c;
    parseUInt(p[0], a);
    parseUInt(p[1], b);
    parseUInt(p[2], c);
    long long y, m, d;
    if (p[0].size() >= 3) { // year first
        if (p[2].size() > 2) return false;
        y = a, m = b, d = c;
    } else {
        if (p[2].size() == 3) return false;
        if (p[2].size() <= 2) c += c < 30 ? 2000 : 1900;
        y = c;
        if (sep == '.') {
            d = a, m = b;
        } else {
            m = a, d = b;
            if (m > 12 && d <= 12) std::swap(m, d);
        }
    }
    if (m < 1 || m > 12 || d < 1 || d > 31 || y < 100 || y > 9999) return false;
    const long long z = daysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
    long long yy;
    unsigned mm, dd;
    civilFromDays(z, yy, mm, dd);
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
        if (const int mer = meridiemOf(t)) {
            if (meridiem != 0) return false;
            meridiem = mer;
            return true;
        }
        std::string& part = t.find(':') != std::string::npos ? timePart : datePart;
        if (!part.empty()) return false;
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
        if (c == ' ' || c == '\t') {
            if (!take()) return false;
        } else {
            token += c;
        }
    }
    if (!take()) return false;
    if (datePart.empty() && timePart.empty()) return false;
    if (meridiem != 0 && timePart.empty()) return false;
    long long days = 0, sod = 0;
    if (!datePart.empty() && !parseCalendarDate(datePart, days)) return false;
    if (!timePart.empty() && !parseClockTime(timePart, meridiem, sod)) return false;
    const double frac = static_cast<double>(sod) / 86400.0;
    v = days < 0 ? static_cast<double>(days) - frac : static_cast<double>(days) + frac;
    return true;
}

// ---------------------------------------------------------------------------
// Conversions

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
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') s += c;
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

namespace {
std::string trimBlanks(const std::string& t) {
    size_t a = 0, b = t.size();
    while (a < b && (t[a] == ' ' || t[a] == '\t')) ++a;
    while (b > a && (t[b - 1] == ' ' || t[b - 1] == '\t')) --b;
    return t.substr(a, b - a);
}

std::string upper(const std::string& s) {
    std::string u = s;
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return u;
}
} // namespace

int StrictDouble(const std::string& text, double& out) {
    std::string t = trimBlanks(text);
    if (t.empty()) {
        out = 0;
        return FileOk;
    }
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
    const std::string u = upper(trimBlanks(text));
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

// ---------------------------------------------------------------------------
// TextReader

TextReader::TextReader(std::string utf8) : text_(std::move(utf8)) {
    const char* base = text_.data();
    const size_t size = text_.size();
    size_t start = 0;
    while (start < size) {
        const void* nlp = std::memchr(base + start, '\n', size - start);
        if (!nlp) {
            lines_.push_back({start, size});
            break;
        }
        const size_t nl = static_cast<size_t>(static_cast<const char*>(nlp) - base);
        size_t end = nl;
        if (end > start && base[end - 1] == '\r') --end;
        lines_.push_back({start, end});
        start = nl + 1;
    }
}

bool TextReader::fail(int err) {
    error_ = err;
    return false;
}

bool TextReader::atEnd() const { return line_ >= lines_.size(); }

bool TextReader::readLine(std::string& out) {
    if (atEnd()) return fail(ErrInputPastEnd);
    const std::string_view l = lineAt(line_);
    out.assign(col_ < l.size() ? l.substr(col_) : std::string_view());
    nextLine();
    return true;
}

bool TextReader::readItem(std::string& out) {
    std::string_view item;
    if (!readItemView(item)) return false;
    out.assign(item);
    return true;
}

bool TextReader::readItemView(std::string_view& out) {
    if (atEnd()) return fail(ErrInputPastEnd);
    std::string_view l = lineAt(line_);
    while (col_ < l.size() && (l[col_] == ' ' || l[col_] == '\t')) ++col_;
    if (col_ >= l.size()) { // nothing before the line end: one empty item
        out = std::string_view();
        nextLine();
        return true;
    }
    if (l[col_] == '"') {
        ++col_;
        size_t q = l.find('"', col_);
        if (q != std::string_view::npos) {
            out = l.substr(col_, q - col_);
        } else {
            // Over line ends, which stay in the item as CR LF.
            quoted_.assign(l.substr(col_));
            for (;;) {
                nextLine();
                if (atEnd()) { // no closing quote: the item runs to the end of the file
                    out = quoted_;
                    return true;
                }
                quoted_ += "\r\n";
                l = lineAt(line_);
                q = l.find('"');
                if (q != std::string_view::npos) break;
                quoted_.append(l);
            }
            quoted_.append(l.substr(0, q));
            out = quoted_;
        }
        col_ = q + 1;
        // After the closing quote: anything up to the separator is dropped.
        const size_t comma = l.find(',', col_);
        if (comma == std::string_view::npos)
            nextLine();
        else
            col_ = comma + 1;
        return true;
    }
    const size_t comma = l.find(',', col_);
    std::string_view item = comma == std::string_view::npos ? l.substr(col_) : l.substr(col_, comma - col_);
    if (comma == std::string_view::npos)
        nextLine();
    else
        col_ = comma + 1;
    while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.remove_suffix(1);
    out = item;
    return true;
}

bool TextReader::readDouble(double& out) {
    if (!readItem(item_)) return false;
    if (int e = StrictDouble(item_, out)) return fail(e);
    return true;
}

bool TextReader::readInt(int& out) {
    if (!readItem(item_)) return false;
    if (int e = StrictInt(item_, out)) return fail(e);
    return true;
}

bool TextReader::readLong(long& out) {
    if (!readItem(item_)) return false;
    if (int e = StrictLong(item_, out)) return fail(e);
    return true;
}

bool TextReader::readBool(bool& out) {
    if (!readItem(item_)) return false;
    if (int e = StrictBool(item_, out)) return fail(e);
    return true;
}

int ReadTextFile(const std::string& path, const std::string& codePage, std::string& utf8) {
    if (path.empty()) return ErrBadFileName;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errnoToFileError(errno, true);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return ErrPathFileAccess;
    }
    constexpr size_t kMaxFile = 64u << 20; // settings and data files are small
    // Read straight into one string, sized by the file when it says its size
    // (one byte more, so that the end shows without growing the string).
    std::string bytes;
    const size_t expected = S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
    bytes.resize(expected > 0 ? std::min(expected, kMaxFile) + 1 : 65536);
    size_t used = 0;
    for (;;) {
        if (used == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errnoToFileError(errno, true);
            ::close(fd);
            return e == ErrPathFileAccess ? ErrDeviceIO : e;
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
        if (used > kMaxFile) {
            ::close(fd);
            return ErrDeviceIO;
        }
    }
    ::close(fd);
    bytes.resize(used);
    // Text in ASCII alone is already UTF-8: it is taken over as it is.
    if (asciiTransparent(codePage) && IsAscii(bytes))
        utf8 = std::move(bytes);
    else
        utf8 = ToUtf8(bytes, codePage);
    return FileOk;
}

// ---------------------------------------------------------------------------
// TextWriter

void TextWriter::line(const std::string& text) {
    text_ += text;
    text_ += "\r\n";
    ++lines_;
}
void TextWriter::printInt(long long v) { line(PrintForm(v)); }
void TextWriter::printDouble(double v) { line(PrintForm(v)); }
void TextWriter::writeBool(bool b) { line(WriteForm(b)); }
void TextWriter::writeInt(long long v) { line(WriteForm(v)); }

namespace {

// Rewrites an existing file where it is. The room is reserved first, so that a
// full disk is found before anything is overwritten.
int writeInPlace(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return errnoToFileError(errno, false);
    auto failWith = [fd](int err) {
        ::close(fd);
        return err;
    };
    if (!bytes.empty() && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 &&
        (errno == ENOSPC || errno == EDQUOT))
        return failWith(ErrDiskFull);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errnoToFileError(errno, false);
            return failWith(e == ErrPathFileAccess ? ErrDeviceIO : e);
        }
        done += static_cast<size_t>(n);
    }
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0) return failWith(ErrDeviceIO);
    return ::close(fd) == 0 ? FileOk : ErrDeviceIO;
}

} // namespace

int SaveTextFileAtomic(const std::string& path, const std::string& utf8, const std::string& codePage) {
    return SaveBytesAtomic(path, FromUtf8(utf8, codePage));
}

int SaveBytesAtomic(const std::string& pathIn, const std::string& bytes) {
    namespace fs = std::filesystem;
    if (pathIn.empty() || pathIn.back() == '/') return ErrBadFileName;
    std::string path = pathIn;
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        fs::path target = fs::read_symlink(path, ec);
        if (!ec) path = (target.is_absolute() ? target : fs::path(path).parent_path() / target).string();
    }
    struct stat old {};
    const bool existed = ::stat(path.c_str(), &old) == 0;
    // Only a regular file is ever replaced: never a folder, a device or a pipe.
    if (existed && !S_ISREG(old.st_mode)) return ErrPathFileAccess;
    if (existed && ::access(path.c_str(), W_OK) != 0) return ErrPermissionDenied; // read-only file stays read-only

    std::string tmpl = path + ".tmpXXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        const int e = errno;
        // A folder that lets the user write its files but not create new
        // ones: the file itself is all that can be written.
        if (existed) return writeInPlace(path, bytes);
        return errnoToFileError(e, false);
    }
    const std::string tmp(name.data());
    auto failWith = [&](int err) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return err;
    };
    // Keep the mode of the file being replaced; a new file gets the usual 0666 less umask.
    mode_t mode = existed ? (old.st_mode & 07777) : 0;
    if (!existed) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failWith(errnoToFileError(errno, false) == ErrPathFileAccess ? ErrDeviceIO
                                                                             : errnoToFileError(errno, false));
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) return failWith(ErrDeviceIO);
    if (::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return ErrDeviceIO;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int e = errnoToFileError(errno, false);
        ::unlink(tmp.c_str());
        return e;
    }
    return FileOk;
}

// ---------------------------------------------------------------------------
// File helpers

double GetFileVersion(const std::string& line, const std::string& kind, const std::string& modelWord) {
    const std::string u = upper(line);
    if (u.find("MIRA") == std::string::npos) return 0;
    if (u.find(modelWord) == std::string::npos && u.find("WINDOWS") == std::string::npos) return 0;
    if (u.find(upper(kind)) == std::string::npos) return 0;
    const size_t p = u.find("VER");
    const size_t from = p == std::string::npos ? 2 : p + 3; // 0-based: third character when there is no "VER"
    if (from >= u.size()) return 0;
    return PlainNumber(u.substr(from));
}

double GetFileVersion(const std::string& line, const std::string& kind, const Edition& ed) {
    return GetFileVersion(line, kind, ed.modelWord);
}

bool FileExists(const std::string& path) {
    if (path.empty()) return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    const bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
    ::close(fd);
    return ok;
}

void SplitFilePath(const std::string& path, std::string& folder, std::string& name) {
    std::string s = path;
    // A drive letter ("C:") belongs to the folder; a ':' elsewhere is part of a name.
    if (s.size() >= 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]))) s = s.substr(2);
    const size_t sep = s.find_last_of("/\\");
    name = sep == std::string::npos ? s : s.substr(sep + 1);
    folder = path.substr(0, path.size() - name.size());
}

namespace {
std::vector<std::string> codePoints(const std::string& s) {
    std::vector<std::string> cps;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        size_t k = 1;
        while (k < n && i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80) ++k;
        cps.push_back(s.substr(i, k));
        i += k;
    }
    return cps;
}
} // namespace

void ShortenText(const std::string& text, int width, std::string& result) {
    const auto cps = codePoints(text);
    const int len = static_cast<int>(cps.size());
    if (len <= width) {
        result = text;
        return;
    }
    long long b = RoundHalfEven((width - 2) / 2.0);
    if (b < 0) b = 0;
    if (b > len) b = len;
    std::string r;
    for (int i = 0; i < b; ++i) r += cps[i];
    for (long long k = 0; k < width - 2 * b; ++k) r += ". ";
    for (int i = len - static_cast<int>(b); i < len; ++i) r += cps[i];
    result = r;
}

std::string FileErrorMessage(const std::string& action, int err, const std::string& kindName,
                             const std::string& path, const std::string& remark) {
    std::string m = action + "(" + NumberText(err) + ")" + "\r\r" + kindName + ":" + path;
    if (!remark.empty()) m += "\r\r" + remark;
    return m;
}

void ShowFileError(OriginalMsgFrm& msg, const Edition& ed, const std::string& action, int err,
                   const std::string& kindName, const std::string& path, const std::string& remark) {
    msg.MsgCall(FileErrorMessage(action, err, kindName, path, remark), long(MsgOk) + long(IconError), commonTexts(ed).errorTitle);
}

bool CheckRecordablePath(OriginalMsgFrm& msg, const Edition& ed, const std::string& action,
                         const std::string& kindName, const std::string& path) {
    if (FitsCodePage(path, ed.codePage)) return true;
    ShowFileError(msg, ed, action, ErrBadFileName, kindName, path, commonTexts(ed).pathOutsideCodePage);
    return false;
}

void ShowCommandError(OriginalMsgFrm& msg, const Edition& ed, int err) {
    msg.MsgCall(ErrorDescription(err) + "(" + NumberText(err) + ")", long(MsgOk) + long(IconError), commonTexts(ed).errorTitle);
}

} // namespace mira
