#include "textrules/CodePage.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <iconv.h>

#include "textrules/Ascii.h"

namespace mira {

namespace {

// Takes what iconv refused at the start of `rest` when the code page has a
// mapping of its own for it: appends the converted text to `out` and returns
// the bytes of `rest` it used, or 0 when it has none.
using Fallback = size_t (*)(std::string_view rest, std::string& out);

// Appends `in` converted by iconv to `out`, writing straight into `out`.
void convertInto(std::string_view in, const char* to, const char* from, std::string_view bad, std::string& out,
                 Fallback fallback = nullptr) {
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
        if (fallback) {
            std::string own;
            if (const size_t k = fallback(std::string_view(src, srcLeft), own)) {
                room(own.size());
                std::memcpy(out.data() + used, own.data(), own.size());
                used += own.size();
                src += k;
                srcLeft -= k;
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                continue;
            }
        }
        // EILSEQ or EINVAL (incomplete sequence at the end): substitute and skip.
        room(bad.size());
        std::memcpy(out.data() + used, bad.data(), bad.size());
        used += bad.size();
        // From UTF-8 the whole sequence is skipped, not just its first byte.
        const size_t k = fromUtf8 ? Utf8SequenceLength(std::string_view(src, srcLeft), 0) : 1;
        src += k;
        srcLeft -= k;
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

// `b` is written in capitals; `a` may be in either case.
bool sameName(const std::string& a, const char* b) { return UpperAscii(a) == b; }

bool isCp1252(const std::string& cp) { return sameName(cp, "CP1252") || sameName(cp, "WINDOWS-1252"); }
bool isCp932(const std::string& cp) { return sameName(cp, "CP932"); }

} // namespace

bool AsciiTransparent(const std::string& cp) { return isCp1252(cp) || isCp932(cp); }

size_t Utf8SequenceLength(std::string_view s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const size_t n = std::min<size_t>(c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4, s.size() - i);
    size_t k = 1;
    while (k < n && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80) ++k;
    return k;
}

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

// Appends a code point of the Basic Multilingual Plane as UTF-8.
void appendUtf8(std::uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void toUtf8Cp1252(std::string_view bytes, std::string& out) {
    out.reserve(out.size() + bytes.size() + bytes.size() / 4 + 16);
    for (size_t i = 0; i < bytes.size();) {
        i = copyAsciiRun(bytes, i, out);
        if (i == bytes.size()) break;
        appendUtf8(cp1252ToUnicode(static_cast<unsigned char>(bytes[i++])), out);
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
        i += Utf8SequenceLength(utf8, i);
    }
}

// Single bytes of CP932 that iconv's table lacks. Windows reads each as a
// character of its own (0x80 as U+0080, 0xA0 and 0xFD..0xFF as the private
// characters U+F8F0..U+F8F3) and writes it back as the same byte, so a file
// holding them survives being read and saved again.
constexpr struct {
    unsigned char byte;
    std::uint32_t code;
} kCp932Singles[] = {{0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3}};

size_t cp932SingleToUtf8(std::string_view rest, std::string& out) {
    const unsigned char b = static_cast<unsigned char>(rest.front());
    for (const auto& s : kCp932Singles)
        if (s.byte == b) {
            appendUtf8(s.code, out);
            return 1;
        }
    return 0;
}

size_t utf8ToCp932Single(std::string_view rest, std::string& out) {
    std::uint32_t cp = 0;
    const size_t len = decodeUtf8(rest, 0, cp);
    if (len == 0) return 0;
    for (const auto& s : kCp932Singles)
        if (s.code == cp) {
            out += static_cast<char>(s.byte);
            return len;
        }
    return 0;
}

} // namespace

std::string ToUtf8(const std::string& bytes, const std::string& codePage) {
    if (AsciiTransparent(codePage) && IsAscii(bytes)) return bytes;
    std::string out;
    if (isCp1252(codePage))
        toUtf8Cp1252(bytes, out);
    else
        convertInto(bytes, "UTF-8", codePage.c_str(), "\xEF\xBF\xBD", out,
                    isCp932(codePage) ? cp932SingleToUtf8 : nullptr);
    return out;
}

std::string FromUtf8(const std::string& utf8, const std::string& codePage) {
    if (AsciiTransparent(codePage) && IsAscii(utf8)) return utf8;
    std::string out;
    if (isCp1252(codePage))
        fromUtf8Cp1252(utf8, out);
    else
        convertInto(utf8, codePage.c_str(), "UTF-8", "?", out, isCp932(codePage) ? utf8ToCp932Single : nullptr);
    return out;
}

namespace {

// `utf8` with each sequence that is not UTF-8 made U+FFFD: one for its lead
// byte and the continuation bytes the lead byte announces, as far as they are
// there.
std::string wellFormedUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        i = copyAsciiRun(utf8, i, out);
        if (i == utf8.size()) break;
        std::uint32_t cp = 0;
        if (const size_t len = decodeUtf8(utf8, i, cp)) {
            out.append(utf8.substr(i, len));
            i += len;
            continue;
        }
        out += "\xEF\xBF\xBD";
        i += Utf8SequenceLength(utf8, i);
    }
    return out;
}

} // namespace

std::string DecodeFileText(std::string bytes, const std::string& codePage) {
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    if (std::string_view(bytes).starts_with(kUtf8Mark)) {
        bytes.erase(0, kUtf8Mark.size());
        return IsAscii(bytes) ? bytes : wellFormedUtf8(bytes);
    }
    // Text in ASCII alone is already UTF-8: it is taken over as it is.
    if (AsciiTransparent(codePage) && IsAscii(bytes)) return bytes;
    return ToUtf8(bytes, codePage);
}

bool FitsCodePage(const std::string& utf8, const std::string& codePage) {
    if (AsciiTransparent(codePage) && IsAscii(utf8)) return true;
    return ToUtf8(FromUtf8(utf8, codePage), codePage) == utf8;
}

} // namespace mira
