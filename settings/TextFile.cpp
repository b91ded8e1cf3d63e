#include "settings/TextFile.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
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
// iconv

std::string convert(const std::string& in, const char* to, const char* from, const std::string& bad) {
    if (in.empty()) return {};
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return in; // unknown code page: pass through
    std::string out;
    out.reserve(in.size() * 2 + 16);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buf[4096];
    while (srcLeft > 0) {
        char* dst = buf;
        size_t dstLeft = sizeof buf;
        const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, dst - buf);
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL (incomplete sequence at the end): substitute and skip.
            out += bad;
            if (std::strcmp(from, "UTF-8") == 0) {
                // Skip the whole UTF-8 sequence, not just its first byte.
                unsigned char c = static_cast<unsigned char>(*src);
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
    }
    char* dst = buf;
    size_t dstLeft = sizeof buf;
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buf, dst - buf);
    iconv_close(cd);
    return out;
}

bool isCp1252(const std::string& cp) {
    std::string u;
    for (char c : cp) u += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u == "CP1252" || u == "WINDOWS-1252";
}

bool cp1252Hole(unsigned char c) { return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D; }

} // namespace

std::string ToUtf8(const std::string& bytes, const std::string& codePage) {
    if (!isCp1252(codePage)) return convert(bytes, "UTF-8", codePage.c_str(), "\xEF\xBF\xBD");
    // Convert runs between the undefined bytes, which become C1 controls.
    std::string out;
    size_t start = 0;
    for (size_t i = 0; i <= bytes.size(); ++i) {
        if (i == bytes.size() || cp1252Hole(static_cast<unsigned char>(bytes[i]))) {
            out += convert(bytes.substr(start, i - start), "UTF-8", "CP1252", "\xEF\xBF\xBD");
            if (i < bytes.size()) {
                out += static_cast<char>(0xC2);
                out += bytes[i];
            }
            start = i + 1;
        }
    }
    return out;
}

std::string FromUtf8(const std::string& utf8, const std::string& codePage) {
    if (!isCp1252(codePage)) return convert(utf8, codePage.c_str(), "UTF-8", "?");
    std::string out;
    size_t start = 0;
    for (size_t i = 0; i <= utf8.size(); ++i) {
        const bool hole = i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i]) == 0xC2 &&
                          cp1252Hole(static_cast<unsigned char>(utf8[i + 1]));
        if (i == utf8.size() || hole) {
            out += convert(utf8.substr(start, i - start), "CP1252", "UTF-8", "?");
            if (hole) {
                out += utf8[i + 1];
                ++i;
            }
            start = i + 1;
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// Decimal digits of a double

namespace {

// v = 0.d1d2d3... * 10^point, i.e. `point` digits stand before the decimal point.
struct Decimal {
    bool neg = false;
    std::string digits; // no leading or trailing zeros; empty for zero
    int point = 0;
};

// Rounds the digit string to `keep` digits, half away from zero.
void roundDigits(Decimal& d, int keep) {
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    if (static_cast<int>(d.digits.size()) <= keep) return;
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.point += 1;
        } else {
            d.digits[i] += 1;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

// The shortest round-trip decimal of v, then rounded to 15 significant digits.
Decimal decimal15(double v) {
    Decimal d;
    if (v == 0 || !std::isfinite(v)) return d;
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string s(buf, r.ptr);
    size_t i = 0;
    if (s[i] == '-') {
        d.neg = true;
        ++i;
    }
    const size_t e = s.find('e');
    std::string mant = s.substr(i, e - i);
    int exp10 = 0;
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exp10);
    for (char c : mant)
        if (c != '.') d.digits += c;
    d.point = exp10 + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    roundDigits(d, 15);
    return d;
}

std::string nonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Inf" : "Inf";
}

} // namespace

std::string GeneralForm(double v) {
    if (!std::isfinite(v)) return nonFinite(v);
    Decimal d = decimal15(v);
    if (d.digits.empty()) return "0";
    std::string out = d.neg ? "-" : "";
    const int sciExp = d.point - 1;
    if (sciExp < -4 || sciExp >= 15) {
        out += d.digits[0];
        if (d.digits.size() > 1) out += "." + d.digits.substr(1);
        out += 'E';
        out += sciExp < 0 ? '-' : '+';
        std::string e = std::to_string(std::abs(sciExp));
        if (e.size() < 2) e = "0" + e;
        return out + e;
    }
    const int n = static_cast<int>(d.digits.size());
    if (d.point <= 0) {
        out += "." + std::string(-d.point, '0') + d.digits;
    } else if (d.point >= n) {
        out += d.digits + std::string(d.point - n, '0');
    } else {
        out += d.digits.substr(0, d.point) + "." + d.digits.substr(d.point);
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

std::string FixedForm(double v, int decimals) {
    if (!std::isfinite(v)) return nonFinite(v);
    Decimal d = decimal15(v);
    // Round at the requested number of decimals.
    roundDigits(d, d.point + decimals);
    std::string intPart, frac;
    const int n = static_cast<int>(d.digits.size());
    for (int i = 0; i < d.point; ++i) intPart += i < n ? d.digits[i] : '0';
    if (intPart.empty()) intPart = "0";
    for (int k = 0; k < decimals; ++k) {
        const int i = d.point + k;
        frac += (i >= 0 && i < n) ? d.digits[i] : '0';
    }
    std::string out = (d.neg && !d.digits.empty()) ? "-" : "";
    out += intPart;
    if (decimals > 0) out += "." + frac;
    return out;
}

std::string DataValueForm(double v) { return FixedForm(v, 15); }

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

bool DateFromText(const std::string& text, double& v) {
    std::string t = text;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.erase(t.begin());
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
    if (t.empty()) return false;
    std::string datePart, timePart;
    const size_t sp = t.find(' ');
    if (sp != std::string::npos) {
        datePart = t.substr(0, sp);
        timePart = t.substr(t.find_first_not_of(' ', sp));
    } else if (t.find(':') != std::string::npos) {
        timePart = t;
    } else {
        datePart = t;
    }
    long long days = 0, sod = 0;
    if (!datePart.empty()) {
        auto p = splitAny(datePart, "/-");
        long long y, m, d;
        if (p.size() != 3 || !parseUInt(p[0], y) || !parseUInt(p[1], m) || !parseUInt(p[2], d)) return false;
        if (m < 1 || m > 12 || d < 1 || d > 31 || y < 100 || y > 9999) return false;
        const long long z = daysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
        long long yy;
        unsigned mm, dd;
        civilFromDays(z, yy, mm, dd);
        if (yy != y || mm != m || dd != d) return false; // 2023/02/30
        days = z + kEpochOffset;
    }
    if (!timePart.empty()) {
        auto p = splitAny(timePart, ":");
        long long h, mi, s = 0;
        if (p.size() < 2 || p.size() > 3 || !parseUInt(p[0], h) || !parseUInt(p[1], mi)) return false;
        if (p.size() == 3 && !parseUInt(p[2], s)) return false;
        if (h > 23 || mi > 59 || s > 59) return false;
        sod = h * 3600 + mi * 60 + s;
    }
    const double frac = static_cast<double>(sod) / 86400.0;
    v = days < 0 ? static_cast<double>(days) - frac : static_cast<double>(days) + frac;
    return true;
}

// ---------------------------------------------------------------------------
// Conversions

double PlainNumber(const std::string& text) {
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
    if (t[0] == '+') t.erase(0, 1);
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

TextReader::TextReader(const std::string& utf8) {
    size_t start = 0;
    while (start < utf8.size()) {
        size_t nl = utf8.find('\n', start);
        if (nl == std::string::npos) {
            lines_.push_back(utf8.substr(start));
            break;
        }
        size_t end = nl;
        if (end > start && utf8[end - 1] == '\r') --end;
        lines_.push_back(utf8.substr(start, end - start));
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
    const std::string& l = lines_[line_];
    out = col_ < l.size() ? l.substr(col_) : std::string();
    ++line_;
    col_ = 0;
    return true;
}

bool TextReader::readItem(std::string& out) {
    if (atEnd()) return fail(ErrInputPastEnd);
    const std::string* l = &lines_[line_];
    while (col_ < l->size() && ((*l)[col_] == ' ' || (*l)[col_] == '\t')) ++col_;
    if (col_ >= l->size()) { // nothing before the line end: one empty item
        out.clear();
        ++line_;
        col_ = 0;
        return true;
    }
    if ((*l)[col_] == '"') {
        std::string item;
        ++col_;
        for (;;) {
            const size_t q = l->find('"', col_);
            if (q != std::string::npos) {
                item += l->substr(col_, q - col_);
                col_ = q + 1;
                break;
            }
            item += l->substr(col_);
            ++line_;
            col_ = 0;
            if (atEnd()) { // no closing quote: the item runs to the end of the file
                out = item;
                return true;
            }
            item += "\r\n";
            l = &lines_[line_];
        }
        // After the closing quote: anything up to the separator is dropped.
        const size_t comma = l->find(',', col_);
        if (comma == std::string::npos) {
            ++line_;
            col_ = 0;
        } else {
            col_ = comma + 1;
        }
        out = item;
        return true;
    }
    const size_t comma = l->find(',', col_);
    std::string item = comma == std::string::npos ? l->substr(col_) : l->substr(col_, comma - col_);
    if (comma == std::string::npos) {
        ++line_;
        col_ = 0;
    } else {
        col_ = comma + 1;
    }
    out = trimBlanks(item);
    return true;
}

bool TextReader::readDouble(double& out) {
    std::string item;
    if (!readItem(item)) return false;
    if (int e = StrictDouble(item, out)) return fail(e);
    return true;
}

bool TextReader::readInt(int& out) {
    std::string item;
    if (!readItem(item)) return false;
    if (int e = StrictInt(item, out)) return fail(e);
    return true;
}

bool TextReader::readLong(long& out) {
    std::string item;
    if (!readItem(item)) return false;
    if (int e = StrictLong(item, out)) return fail(e);
    return true;
}

bool TextReader::readBool(bool& out) {
    std::string item;
    if (!readItem(item)) return false;
    if (int e = StrictBool(item, out)) return fail(e);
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
    std::string bytes;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errnoToFileError(errno, true);
            ::close(fd);
            return e == ErrPathFileAccess ? ErrDeviceIO : e;
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<size_t>(n));
        if (bytes.size() > kMaxFile) {
            ::close(fd);
            return ErrDeviceIO;
        }
    }
    ::close(fd);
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
    if (fd < 0) return errnoToFileError(errno, false);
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

void ShowCommandError(OriginalMsgFrm& msg, const Edition& ed, int err) {
    msg.MsgCall(ErrorDescription(err) + "(" + NumberText(err) + ")", long(MsgOk) + long(IconError), commonTexts(ed).errorTitle);
}

} // namespace mira
