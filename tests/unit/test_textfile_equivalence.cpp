// A FROZEN REFERENCE. The text-file layer against the implementation it
// replaced. Namespace ref below is that earlier, straightforward version of
//   - the number forms: DataValueForm, GeneralForm, FixedForm;
//   - the lenient number reading of data files: PlainNumber, DataValue (bit
//     for bit);
//   - the code pages: CP1252 and CP932 to and from UTF-8, malformed UTF-8,
//     full-width ASCII forms written to CP1252, an unknown code page, and
//     ReadTextFile on files of every size, with and without the UTF-8
//     byte-order mark;
//   - the reader: lines, items, errors, end and line numbers.
// The tests give both the same inputs (over a million doubles, every byte and
// code point, random texts) and want the same bytes back, so that a faster
// text layer can never make a file read or write differently.
//
// When a test here fails, the production code is wrong until shown otherwise:
// do not edit ref to make it pass, and never narrow the inputs or loosen a
// comparison instead. When a behaviour must change on purpose (a new rule for
// what a file holds, not a new way to the same bytes), change ref in the same
// commit as the code, by the smallest edit that states the new rule in ref's
// own plain style; say so in the commit message, and update the golden files
// under tests/data and the format tests that show the change. The full-width
// folding in ref::FromUtf8 came in that way.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <iconv.h>
#include <stdlib.h>
#include <strings.h>

#include "textrules/CodePage.h"
#include "textrules/FileError.h"
#include "textrules/NumberForms.h"
#include "textrules/NumberReading.h"
#include "textrules/TextReader.h"
#include "support/TestFiles.h"

using namespace mira;
namespace fs = std::filesystem;
using namespace mira::test;

namespace ref {

// ---------------------------------------------------------------------------
// Code pages

namespace {

// The CP932 single bytes iconv lacks, as Windows reads and writes them.
const struct {
    char byte;
    const char* utf8;
} kCp932Singles[] = {{'\x80', "\xC2\x80"},
                     {'\xA0', "\xEF\xA3\xB0"},
                     {'\xFD', "\xEF\xA3\xB1"},
                     {'\xFE', "\xEF\xA3\xB2"},
                     {'\xFF', "\xEF\xA3\xB3"}};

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
            bool single = false;
            for (const auto& m : kCp932Singles) {
                const size_t n = std::strlen(m.utf8);
                if (strcasecmp(from, "CP932") == 0 && *src == m.byte) {
                    out += m.utf8;
                    ++src;
                    --srcLeft;
                    single = true;
                } else if (strcasecmp(to, "CP932") == 0 && srcLeft >= n && std::memcmp(src, m.utf8, n) == 0) {
                    out += m.byte;
                    src += n;
                    srcLeft -= n;
                    single = true;
                }
                if (single) break;
            }
            if (single) {
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                continue;
            }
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

// A file that begins with the UTF-8 byte-order mark is UTF-8 after it, in any
// code page. A sequence that is not well-formed UTF-8 reads as one U+FFFD for
// its lead byte and the continuation bytes that lead byte claims.
std::string FileText(const std::string& bytes, const std::string& codePage) {
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") != 0) return ToUtf8(bytes, codePage);
    std::string out;
    size_t i = 3;
    while (i < bytes.size()) {
        const auto b = [&](size_t k) { return i + k < bytes.size() ? static_cast<unsigned char>(bytes[i + k]) : 0u; };
        const auto cont = [&](size_t k) { return (b(k) & 0xC0) == 0x80; };
        size_t n = 0;
        if (b(0) < 0x80) n = 1;
        else if (b(0) >= 0xC2 && b(0) <= 0xDF && cont(1)) n = 2;
        else if (b(0) == 0xE0 && b(1) >= 0xA0 && b(1) <= 0xBF && cont(2)) n = 3;
        else if (((b(0) >= 0xE1 && b(0) <= 0xEC) || b(0) == 0xEE || b(0) == 0xEF) && cont(1) && cont(2)) n = 3;
        else if (b(0) == 0xED && b(1) >= 0x80 && b(1) <= 0x9F && cont(2)) n = 3;
        else if (b(0) == 0xF0 && b(1) >= 0x90 && b(1) <= 0xBF && cont(2) && cont(3)) n = 4;
        else if (b(0) >= 0xF1 && b(0) <= 0xF3 && cont(1) && cont(2) && cont(3)) n = 4;
        else if (b(0) == 0xF4 && b(1) >= 0x80 && b(1) <= 0x8F && cont(2) && cont(3)) n = 4;
        if (n > 0) {
            out += bytes.substr(i, n);
            i += n;
            continue;
        }
        out += "\xEF\xBF\xBD";
        const size_t claimed = b(0) < 0xE0 ? 2 : b(0) < 0xF0 ? 3 : 4;
        size_t k = 1;
        while (k < claimed && i + k < bytes.size() && cont(k)) ++k;
        i += k;
    }
    return out;
}

// Full-width forms of ASCII written to CP1252 become their ASCII letter (U+FF01..U+FF5E is EF BC 81..EF BD 9E).
std::string foldFullwidth(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto b = [&](size_t k) { return static_cast<unsigned char>(utf8[k]); };
        if (i + 2 < utf8.size() && b(i) == 0xEF && ((b(i + 1) == 0xBC && b(i + 2) >= 0x81 && b(i + 2) <= 0xBF) || (b(i + 1) == 0xBD && b(i + 2) >= 0x80 && b(i + 2) <= 0x9E))) {
            const unsigned cp = 0xF000u | (b(i + 1) & 0x3Fu) << 6 | (b(i + 2) & 0x3Fu);
            out += static_cast<char>(cp - 0xFEE0u);
            i += 2;
            continue;
        }
        out += utf8[i];
    }
    return out;
}

std::string FromUtf8(const std::string& utf8In, const std::string& codePage) {
    if (!isCp1252(codePage)) return convert(utf8In, codePage.c_str(), "UTF-8", "?");
    const std::string utf8 = foldFullwidth(utf8In);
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
// Number forms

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
// Lenient numbers, and the data-file reader's shortcut to them.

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


double DataValue(const std::string& item) {
    const char* b = item.data();
    const char* e = b + item.size();
    const char* d = b < e && *b == '-' ? b + 1 : b;
    if (d < e && ((*d >= '0' && *d <= '9') || *d == '.')) {
        double v = 0;
        const auto r = std::from_chars(b, e, v);
        if (r.ec == std::errc() && r.ptr == e) return v;
    }
    return PlainNumber(item);
}

// ---------------------------------------------------------------------------
// Reader: the text split into line strings.

class Reader {
public:
    explicit Reader(const std::string& utf8);
    bool readLine(std::string& out);
    bool readItem(std::string& out);
    bool readDouble(double& out) {
        std::string item;
        if (!readItem(item)) return false;
        if (int e = StrictDouble(item, out)) return fail(e);
        return true;
    }
    bool readInt(int& out) {
        std::string item;
        if (!readItem(item)) return false;
        if (int e = StrictInt(item, out)) return fail(e);
        return true;
    }
    bool readBool(bool& out) {
        std::string item;
        if (!readItem(item)) return false;
        if (int e = StrictBool(item, out)) return fail(e);
        return true;
    }
    bool atEnd() const;
    int error() const { return error_; }
    int lineNumber() const { return static_cast<int>(line_) + 1; }

private:
    bool fail(int err);
    std::vector<std::string> lines_;
    size_t line_ = 0;
    size_t col_ = 0;
    int error_ = 0;
};

namespace {
std::string trimBlanks(const std::string& t) {
    size_t a = 0, b = t.size();
    while (a < b && (t[a] == ' ' || t[a] == '\t')) ++a;
    while (b > a && (t[b - 1] == ' ' || t[b - 1] == '\t')) --b;
    return t.substr(a, b - a);
}
} // namespace

Reader::Reader(const std::string& utf8) {
    size_t start = 0;
    while (start < utf8.size()) {
        size_t nl = utf8.find('\n', start);
        if (nl == std::string::npos) {
            std::string last = utf8.substr(start);
            if (last.back() == '\r') last.pop_back(); // a CR at the very end ends the last line
            lines_.push_back(last);
            break;
        }
        size_t end = nl;
        if (end > start && utf8[end - 1] == '\r') --end;
        lines_.push_back(utf8.substr(start, end - start));
        start = nl + 1;
    }
}

bool Reader::fail(int err) {
    error_ = err;
    return false;
}

bool Reader::atEnd() const { return line_ >= lines_.size(); }

bool Reader::readLine(std::string& out) {
    if (atEnd()) return fail(ErrInputPastEnd);
    const std::string& l = lines_[line_];
    out = col_ < l.size() ? l.substr(col_) : std::string();
    ++line_;
    col_ = 0;
    return true;
}

bool Reader::readItem(std::string& out) {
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

} // namespace ref

namespace {

// Reports the first byte where two long texts differ, not the whole texts.
::testing::AssertionResult SameBytes(const std::string& got, const std::string& want) {
    if (got == want) return ::testing::AssertionSuccess();
    size_t i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
    auto hex = [](const std::string& s, size_t from) {
        std::ostringstream o;
        for (size_t k = from; k < s.size() && k < from + 12; ++k)
            o << std::hex << static_cast<int>(static_cast<unsigned char>(s[k])) << ' ';
        return o.str();
    };
    const size_t from = i >= 4 ? i - 4 : 0;
    return ::testing::AssertionFailure() << "sizes " << got.size() << " / " << want.size() << ", first difference at "
                                         << i << ": got [" << hex(got, from) << "] want [" << hex(want, from) << "]";
}

std::string HexFloat(double v) {
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::hex).ptr) + " (" +
           std::to_string(std::bit_cast<std::uint64_t>(v)) + ")";
}

// ---------------------------------------------------------------------------
// Values for the number forms: every kind of double, and above all decimals
// that sit exactly on a rounding tie at the 15th significant digit or the
// 15th decimal, where a different rounding would show.

double FromDecimal(const std::string& s) {
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

// A random decimal with `digits` significant digits (the last one `last`
// when given) and the point `point` places after the first digit.
std::string RandomDecimal(std::mt19937_64& rng, int digits, int exp10, int last = -1) {
    std::string s;
    if (rng() & 1) s += '-';
    for (int i = 0; i < digits; ++i) {
        int d = static_cast<int>(rng() % 10);
        if (i == 0 && d == 0) d = 1 + static_cast<int>(rng() % 9);
        if (i == digits - 1 && last >= 0) d = last;
        s += static_cast<char>('0' + d);
    }
    return s + "e" + std::to_string(exp10 - digits + 1);
}

std::vector<double> NumberFormValues() {
    std::mt19937_64 rng(20240307);
    std::vector<double> v;
    v.reserve(1'100'000);
    // Fixed edge cases.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double x : {0.0, -0.0, inf, -inf, nan, -nan, std::numeric_limits<double>::min(),
                     std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(), 5e-16, 4.9999999999999996e-16,
                     5.0000000000000004e-16, 1e-15, 9.5e-16, 1.5e-15, 0.9999999999999995, 9.999999999999995,
                     99.99999999999995, 999999999999999.5, 0.0000000000000015, 0.1234567890123455, 45.123, 100.0}) {
        v.push_back(x);
        v.push_back(-x);
    }
    for (int e = -330; e <= 308; ++e) {
        const double p = FromDecimal("1e" + std::to_string(e));
        for (double x : {p, std::nextafter(p, 0.0), std::nextafter(p, inf), 5 * p, 9.999999999999999 * p, 0.5 * p}) {
            v.push_back(x);
            v.push_back(-x);
        }
    }
    // Any bit pattern: every exponent, subnormals, NaN payloads.
    for (int i = 0; i < 250'000; ++i) v.push_back(std::bit_cast<double>(rng()));
    // Reflectance-like values.
    std::uniform_real_distribution<double> refl(-150.0, 150.0);
    for (int i = 0; i < 200'000; ++i) v.push_back(refl(rng));
    // Short decimals (their shortest form is the decimal itself) and their neighbours.
    for (int i = 0; i < 250'000; ++i) {
        const int digits = 1 + static_cast<int>(rng() % 17);
        const int exp10 = static_cast<int>(rng() % 50) - 25;
        const double x = FromDecimal(RandomDecimal(rng, digits, exp10));
        v.push_back(x);
        if (i % 4 == 0) v.push_back(std::nextafter(x, (rng() & 1) ? inf : -inf));
    }
    // Ties: 16 significant digits ending in 5 (rounded at the 15th), and
    // small values whose 15th decimal is followed by exactly a 5.
    for (int i = 0; i < 150'000; ++i) {
        const int exp10 = static_cast<int>(rng() % 40) - 20;
        v.push_back(FromDecimal(RandomDecimal(rng, 16, exp10, 5)));
    }
    for (int i = 0; i < 150'000; ++i) {
        const int exp10 = -1 - static_cast<int>(rng() % 16); // first digit at the 1st..16th decimal
        const int digits = std::max(1, 16 + exp10 + 1);        // the last digit is the 16th decimal
        v.push_back(FromDecimal(RandomDecimal(rng, digits, exp10, 5)));
    }
    return v;
}

// ---------------------------------------------------------------------------
// Byte strings for the code pages.

std::string RandomBytes(std::mt19937_64& rng, const std::vector<unsigned char>& alphabet, size_t maxLen) {
    const size_t n = rng() % (maxLen + 1);
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        // Half the time a byte of the alphabet, else any byte at all.
        s += static_cast<char>((rng() & 1) ? alphabet[rng() % alphabet.size()] : static_cast<unsigned char>(rng()));
    }
    return s;
}

void AppendUtf8(std::string& s, std::uint32_t cp) {
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Number forms

TEST(NumberFormsMatchTheReference, DataValueFormOverAMillionValues) {
    const std::vector<double> values = NumberFormValues();
    ASSERT_GE(values.size(), 1'000'000u);
    int failures = 0;
    std::string appended = "x";
    for (double v : values) {
        const std::string want = ref::DataValueForm(v);
        const std::string got = DataValueForm(v);
        appended.resize(1);
        AppendDataValueForm(appended, v);
        if (got != want || appended != "x" + want) {
            ADD_FAILURE() << HexFloat(v) << ": got " << got << " / appended " << appended << ", want " << want;
            if (++failures == 10) return;
        }
    }
}

TEST(NumberFormsMatchTheReference, GeneralAndFixedForms) {
    const std::vector<double> values = NumberFormValues();
    const int decimals[] = {-2, 0, 1, 3, 8, 14, 16, 20};
    int failures = 0;
    for (size_t i = 0; i < values.size(); i += 3) {
        const double v = values[i];
        if (GeneralForm(v) != ref::GeneralForm(v)) {
            ADD_FAILURE() << HexFloat(v) << ": got " << GeneralForm(v) << ", want " << ref::GeneralForm(v);
            if (++failures == 10) return;
        }
        if (i % 7 != 0) continue;
        for (int d : decimals) {
            if (FixedForm(v, d) != ref::FixedForm(v, d)) {
                ADD_FAILURE() << HexFloat(v) << " at " << d << ": got " << FixedForm(v, d) << ", want "
                              << ref::FixedForm(v, d);
                if (++failures == 10) return;
            }
        }
    }
}


TEST(NumberFormsMatchTheReference, LenientNumbersOfDataFiles) {
    // Every data value as it is written, and text around the quick route's
    // edges: signs, blanks, exponents, many digits, no digits.
    const std::vector<double> values = NumberFormValues();
    int failures = 0;
    auto check = [&](const std::string& text) {
        const double want = ref::DataValue(text);
        const double got = PlainNumber(text);
        if (std::bit_cast<std::uint64_t>(got) != std::bit_cast<std::uint64_t>(want) ||
            std::bit_cast<std::uint64_t>(ref::PlainNumber(text)) != std::bit_cast<std::uint64_t>(want)) {
            ADD_FAILURE() << '"' << text << "\": got " << HexFloat(got) << ", want " << HexFloat(want);
            ++failures;
        }
    };
    for (size_t i = 0; i < values.size() && failures < 10; i += 2) {
        if (!std::isfinite(values[i]) || std::fabs(values[i]) > 1e30) continue;
        check(ref::DataValueForm(values[i]));
        if (i % 10 == 0) check(ref::FixedForm(values[i], static_cast<int>(i / 10 % 24)));
    }
    std::mt19937_64 rng(53);
    const char* pieces[] = {"-", "+", ".", "0", "0", "5", "9", "1", " ", "e", "E", "d", "-", "x", "00000", "99999999"};
    for (int t = 0; t < 300'000 && failures < 10; ++t) {
        std::string text;
        const int n = static_cast<int>(rng() % 10);
        for (int i = 0; i < n; ++i) text += pieces[rng() % std::size(pieces)];
        check(text);
    }
    for (const char* text : {"9007199254740992", "9007199254740993", "-9007199254740993.0", "0.0000000000000000000001",
                             "0.00000000000000000000001", "1234567890123456789", "12345678901234567890", "-0",
                             "-.0", ".", "-", "", "18446744073709551615", "18446744073709551616", "4.000000000000000000000"})
        check(text);
}

// ---------------------------------------------------------------------------
// Code pages

TEST(CodePagesMatchTheReference, Cp1252EveryByteAndEveryCodePoint) {
    std::string allBytes;
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(ToUtf8(one, "CP1252"), ref::ToUtf8(one, "CP1252")) << b;
        allBytes += one;
    }
    EXPECT_TRUE(SameBytes(ToUtf8(allBytes, "CP1252"), ref::ToUtf8(allBytes, "CP1252")));
    // Every code point, in short runs (iconv takes long over a long text
    // with many characters it cannot convert).
    for (std::uint32_t first = 0; first <= 0x10FFFF; first += 64) {
        std::string run;
        for (std::uint32_t cp = first; cp < first + 64 && cp <= 0x10FFFF; ++cp)
            if (cp < 0xD800 || cp > 0xDFFF) AppendUtf8(run, cp);
        const std::string bytes = FromUtf8(run, "CP1252");
        ASSERT_TRUE(SameBytes(bytes, ref::FromUtf8(run, "CP1252"))) << "from U+" << std::hex << first;
        ASSERT_TRUE(SameBytes(ToUtf8(bytes, "cp1252"), ref::ToUtf8(bytes, "CP1252"))) << "from U+" << std::hex << first;
    }
}

TEST(CodePagesMatchTheReference, Cp1252MalformedUtf8) {
    // Every lead byte with every second byte and a choice of third and fourth
    // bytes: overlong forms, surrogates, beyond U+10FFFF, cut sequences.
    std::vector<unsigned char> follow = {0x00, 0x41, 0x7F, 0xC0, 0xC2, 0xE2, 0xF0, 0xFF};
    for (int b = 0x80; b <= 0xBF; ++b) follow.push_back(static_cast<unsigned char>(b));
    std::string all;
    for (int lead = 0x80; lead <= 0xFF; ++lead)
        for (unsigned char b2 : follow)
            for (unsigned char b3 : {0x41, 0x80, 0x81, 0x9D, 0xBF, 0xC2})
                for (unsigned char b4 : {0x80, 0xBF, 0x41}) {
                    all += static_cast<char>(lead);
                    all += static_cast<char>(b2);
                    all += static_cast<char>(b3);
                    all += static_cast<char>(b4);
                    all += 'A';
                }
    EXPECT_TRUE(SameBytes(FromUtf8(all, "CP1252"), ref::FromUtf8(all, "CP1252")));
    // Random strings of the interesting bytes, each on its own, so that a
    // sequence cut by the end of the text is covered too.
    std::mt19937_64 rng(1252);
    const std::vector<unsigned char> alphabet = {'A', ',', '\r', '\n', 0xC2, 0xC3, 0xC5, 0xCB, 0xE2, 0x80, 0x81, 0x82,
                                                 0x8D, 0x9D, 0xA0, 0xAC, 0xBF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
    for (int i = 0; i < 100'000; ++i) {
        const std::string s = RandomBytes(rng, alphabet, 12);
        ASSERT_TRUE(SameBytes(FromUtf8(s, "CP1252"), ref::FromUtf8(s, "CP1252")));
        ASSERT_TRUE(SameBytes(ToUtf8(s, "CP1252"), ref::ToUtf8(s, "CP1252")));
    }
}

TEST(CodePagesMatchTheReference, Cp932BothWaysAndLongConversions) {
    std::mt19937_64 rng(932);
    const std::vector<unsigned char> alphabet = {'A', ',', '\\', '~', 0x81, 0x82, 0x8A, 0x9F, 0xE0, 0xFC, 0x40,
                                                 0x7E, 0x80, 0xA0, 0xA1, 0xB1, 0xDF, 0xFD, 0xFF, 0xC2, 0xE3, 0xEF};
    for (int i = 0; i < 20'000; ++i) {
        const std::string s = RandomBytes(rng, alphabet, 16);
        ASSERT_TRUE(SameBytes(ToUtf8(s, "CP932"), ref::ToUtf8(s, "CP932")));
        ASSERT_TRUE(SameBytes(FromUtf8(s, "CP932"), ref::FromUtf8(s, "CP932")));
    }
    // Half-width katakana triple in UTF-8, and the way back shrinks.
    std::string kana;
    for (int i = 0; i < 50'000; ++i) kana += static_cast<char>(0xA1 + i % 63);
    const std::string utf8 = ToUtf8(kana, "CP932");
    EXPECT_TRUE(SameBytes(utf8, ref::ToUtf8(kana, "CP932")));
    EXPECT_EQ(utf8.size(), 3 * kana.size());
    EXPECT_TRUE(SameBytes(FromUtf8(utf8, "CP932"), kana));
    // Every ASCII byte stays as it is, alone and in a row; an unknown code page passes the bytes through.
    std::string ascii;
    for (int b = 0; b < 128; ++b) ascii += static_cast<char>(b);
    for (const char* cp : {"CP932", "CP1252"}) {
        EXPECT_EQ(ToUtf8(ascii, cp), ref::ToUtf8(ascii, cp)) << cp;
        EXPECT_EQ(FromUtf8(ascii, cp), ref::FromUtf8(ascii, cp)) << cp;
    }
    EXPECT_EQ(ToUtf8("a\xFF", "NO-SUCH-CODE-PAGE"), ref::ToUtf8("a\xFF", "NO-SUCH-CODE-PAGE"));
    EXPECT_EQ(FromUtf8("", "CP932"), "");
}

TEST(CodePagesMatchTheReference, ReadTextFileOfEverySize) {
    TempDir dir;
    std::mt19937_64 rng(7);
    const std::vector<unsigned char> alphabet = {'0', '.', ',', '\r', '\n', ' ', 0x80, 0x81, 0xE9, 0x8A, 0xB1,
                                                 0xC3, 0xA9, 0xE8, 0xA9, 0xA6, 0xED, 0xF0, 0xF4, 0x9F, 0xBF, 0xEF};
    int k = 0;
    for (size_t size : {size_t(0), size_t(1), size_t(4095), size_t(65535), size_t(65536), size_t(65537), size_t(300'000)}) {
        for (bool asciiOnly : {true, false}) {
            for (const char* mark : {"", "\xEF\xBB\xBF", "\xEF\xBB"}) {
                std::string bytes = mark;
                for (size_t i = 0; i < size; ++i) {
                    const unsigned char c = alphabet[rng() % alphabet.size()];
                    bytes += static_cast<char>(asciiOnly ? (c & 0x7F) | 0x20 : c);
                }
                const fs::path path = dir.path / ("f" + std::to_string(k++));
                std::ofstream(path, std::ios::binary) << bytes;
                for (const char* cp : {"CP1252", "CP932"}) {
                    std::string text = "left over";
                    ASSERT_EQ(ReadTextFile(path.string(), cp, text), FileOk);
                    EXPECT_TRUE(SameBytes(text, ref::FileText(bytes, cp))) << size << " " << cp << " mark " << mark;
                }
            }
        }
    }
    // A file that states no size (as those under /proc do) is read to its end all the same.
    std::ifstream cmd("/proc/self/cmdline", std::ios::binary);
    std::ostringstream whole;
    whole << cmd.rdbuf();
    std::string text;
    ASSERT_EQ(ReadTextFile("/proc/self/cmdline", "CP1252", text), FileOk);
    EXPECT_EQ(text, ref::ToUtf8(whole.str(), "CP1252"));
}

// ---------------------------------------------------------------------------
// Reader

TEST(ReaderMatchesTheReference, RandomTextsAndRandomReads) {
    std::mt19937_64 rng(2024);
    const char* pieces[] = {"a", "bc", " ", "\t", ",", "\"", "\r", "\n", "\r\n", "\r\n", "1", "-", "2.5", "#TRUE#", "7 "};
    for (int t = 0; t < 30'000; ++t) {
        std::string text;
        const int n = static_cast<int>(rng() % 24);
        for (int i = 0; i < n; ++i) text += pieces[rng() % std::size(pieces)];
        TextReader got(text);
        ref::Reader want(text);
        for (int op = 0; op < 14; ++op) {
            SCOPED_TRACE(::testing::Message() << "text \"" << text << "\", read " << op);
            bool gotOk = false, wantOk = false;
            switch (rng() % 5) {
            case 0: {
                std::string a = "old", b = "old";
                gotOk = got.readItemAcrossLines(a);
                wantOk = want.readItem(b);
                ASSERT_EQ(a, b);
                break;
            }
            case 1: {
                std::string_view a = "old";
                std::string b = "old";
                gotOk = got.readItemViewAcrossLines(a);
                wantOk = want.readItem(b);
                ASSERT_EQ(a, b);
                break;
            }
            case 2: {
                std::string a = "old", b = "old";
                gotOk = got.readLine(a);
                wantOk = want.readLine(b);
                ASSERT_EQ(a, b);
                break;
            }
            case 3: {
                double a = 9, b = 9;
                gotOk = got.readDoubleAcrossLines(a);
                wantOk = want.readDouble(b);
                ASSERT_EQ(a, b);
                break;
            }
            default: {
                int a = 9, b = 9;
                gotOk = got.readIntAcrossLines(a);
                wantOk = want.readInt(b);
                ASSERT_EQ(a, b);
                break;
            }
            }
            ASSERT_EQ(gotOk, wantOk);
            ASSERT_EQ(got.error(), want.error());
            ASSERT_EQ(got.atEnd(), want.atEnd());
            ASSERT_EQ(got.lineNumber(), want.lineNumber());
        }
    }
}
