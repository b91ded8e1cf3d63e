/*
 * Helpers shared by the file-reader fuzz targets. A ValueSource draws values from the fuzz input,
 * leaning towards edge cases, and NumberItem, IntegerItem, BoolItem and Header turn them into the
 * spellings a reader has to accept. A Session gives each run a fresh folder under one temporary
 * folder for the process, plus a Program set to the model and configuration defaults; Populate
 * then fills that model with known values. DumpModel and ModelBytes serialise the whole model in
 * one fixed field order so that two states can be compared. FirstDifference shows where two dumps
 * part, and Fail reports a broken rule under the context last given to SetContext, then aborts.
 */
#include "fuzz/FuzzSupport.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <type_traits>

#include "textrules/NumberForms.h"

namespace mira::fuzz {

namespace fs = std::filesystem;

namespace {
// A function-local static is built on first use, so SetContext and Fail work even when called
// while other statics are still being set up.
std::string& context() {
    static std::string c;
    return c;
}
} // namespace

// The text set here names the run in every later Fail report. It stays until the next call
// replaces it.
void SetContext(const std::string& c) { context() = c; }

// Fail never returns.
void Fail(const std::string& what, const std::string& detail) {
    std::fprintf(stderr, "\n=== file reader fuzz: %s\n=== while running %s\n%s\n", what.c_str(), context().c_str(),
                 detail.c_str());
    // Flushing first keeps the report from being lost, because abort does not flush stdio buffers.
    // libFuzzer treats the abort as a crash and saves the input that caused it.
    std::fflush(stderr);
    std::abort();
}

// Only the line around the first differing byte is shown, not the whole dump. For "x=1\ny=2\n"
// against "x=1\ny=3\n", i is 6, the search back from byte 5 finds the newline at 3, so both lines
// start at 4 and "y=2" is shown against "y=3".
std::string FirstDifference(const std::string& a, const std::string& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    // When i is 0 the search looks only at byte 0. A newline there makes start 1; otherwise start
    // is 0.
    const size_t from = a.rfind('\n', i == 0 ? 0 : i - 1);
    const size_t start = from == std::string::npos ? 0 : from + 1;
    auto lineAt = [&](const std::string& s) {
        // If one dump is a prefix of the other, the shorter one may have no line at start, and
        // "(end)" is shown for it.
        if (start >= s.size()) return std::string("(end)");
        const size_t e = s.find('\n', start);
        std::string l = s.substr(start, e == std::string::npos ? std::string::npos : e - start);
        // Lines are cut at 400 characters, so one long field cannot flood the report.
        if (l.size() > 400) l = l.substr(0, 400) + "...";
        return l;
    };
    return "first difference at byte " + std::to_string(i) + ":\n  before: " + lineAt(a) + "\n  after:  " + lineAt(b);
}

// ---------------------------------------------------------------------------
// Values from the input.

uint8_t ValueSource::byte() { return p_ < end_ ? *p_++ : 0; }

// Each call takes two bytes. Past the end of the input, byte gives 0, so a short input draws zeros
// rather than failing.
uint16_t ValueSource::u16() { return static_cast<uint16_t>(byte() | byte() << 8); }

// The first byte drawn becomes the lowest eight bits.
uint64_t ValueSource::u64() {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(byte()) << (8 * i);
    return v;
}

// Only as many bytes are drawn as the span needs. Example: in(-3, 12) has a span of 16, so it
// takes one byte; a byte of 20 gives 20 % 16 = 4, and the result is -3 + 4 = 1. An empty or
// reversed range gives lo and draws nothing.
long long ValueSource::in(long long lo, long long hi) {
    if (hi <= lo) return lo;
    const unsigned long long span = static_cast<unsigned long long>(hi - lo) + 1;
    unsigned long long r = span <= 256 ? byte() : span <= 65536 ? u16() : u64();
    return lo + static_cast<long long>(r % span);
}

// One selector byte picks among four kinds: a listed edge value, a small count from -3 to 12, a
// signed 16-bit value, or the low 32 bits of a u64 read as signed. The last kind uses eight bytes
// of input.
long long ValueSource::integer() {
    switch (byte() % 4) {
    case 0:
        return pick<long long>({0, 1, -1, 2, 3, 4, 5, 6, 7, 8, 10, 255, 256, 380, 440, 780, 840, 32767, 32768, -32768,
                                -32769, 65535, 2147483647, -2147483647 - 1, 2147483648LL});
    case 1: return in(-3, 12);
    case 2: return static_cast<int16_t>(u16());
    default: return static_cast<int32_t>(u64());
    }
}

// One selector byte picks among six kinds. Only finite values come out: the raw-bits case turns
// NaN and infinities into 0.0.
double ValueSource::real() {
    switch (byte() % 6) {
    case 0:
        return pick<double>({0.0, -0.0, 1.0, -1.0, 0.5, 100.0, 99.99999999999999, 1e-15, 5e-16, 4.999999999999995e-16,
                             4.99999999999999e-16, 5.000000000000001e-16, 1e-16, 1e-17, -3e-16,
                             std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                             1.79769313486231e308, 1e15, 999999999999999.0, 1e16, 0.1, 1e-4, 9.99999999999999e-5,
                             32767.5, 32766.5, -32768.5, 380.0, 780.0, 2.2702566, -0.0091988101, 129.617662});
    case 1: return static_cast<double>(integer());
    // The exponent runs from -20 to 6, so the results range from tiny fractions to values far
    // above any reading.
    case 2: { // a decimal of a few digits: mantissa * 10^exp
        const double m = static_cast<double>(static_cast<int32_t>(u64() & 0xFFFFFFFF));
        return m * std::pow(10.0, static_cast<double>(in(-20, 6)));
    }
    // Values run from 0 to 100 in steps of 0.001.
    case 3: return static_cast<double>(in(0, 100000)) / 1000.0; // a percentage with three decimals
    // Multiples of 1/64, from -512 up to 32767/64 (just under 512). Each of these converts between
    // binary and decimal exactly.
    case 4: return static_cast<double>(static_cast<int16_t>(u16())) / 64.0;
    default: {
        uint64_t bits = u64();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return std::isfinite(d) ? d : 0.0;
    }
    }
}

std::string ValueSource::text(const Edition& ed, size_t maxLen) {
    // The length is drawn first, from 0 to maxLen. Multi-byte picks can still make the string
    // longer than that number of characters.
    const size_t n = static_cast<size_t>(in(0, static_cast<long long>(maxLen)));
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t b = byte();
        switch (b % 16) {
        case 0: s += ','; break;
        case 1: s += '"'; break;
        case 2: s += ' '; break;
        case 3: s += '\t'; break;
        case 4: // a character of the edition's code page
            s += ed.japanese() ? pick<const char*>({"ｱ", "ﾃﾞｰﾀ", "日本", "①", "）", "～", "\\", "ｰ"})
                               : pick<const char*>({"é", "ü", "ß", "€", "Ÿ", "\xC2\x81", "\xC2\xA0", "…"});
            break;
        case 5: // one it lacks, written as '?' (or its ASCII letter)
            s += ed.japanese() ? pick<const char*>({"é", "€", "\xF0\x9F\x98\x80"})
                               : pick<const char*>({"日", "）", "\xF0\x9F\x98\x80"});
            break;
        // The high nibble chooses the digit. For b = 0x36, b % 16 is 6, which selects this case,
        // and 0x36 / 16 = 3 gives '3'.
        case 6: s += static_cast<char>('0' + b / 16 % 10); break;
        case 7: s += pick<const char*>({"#TRUE#", "wave", "Data", "MIRA", "Ver", "380", "440", "-", "+", ".", "E", "D"}); break;
        // Cases 8 to 15, half of all draws, give a character from 0x20 to 0x7E. Mixing in the
        // index i makes equal bytes give different characters at different positions.
        default: s += static_cast<char>(0x20 + (b * 7 + i) % 0x5F); break; // printable ASCII
        }
        // This caps the byte length at four times maxLen, whatever mix of multi-byte picks was
        // drawn.
        if (s.size() >= maxLen * 4) break;
    }
    return s;
}

// ---------------------------------------------------------------------------
// Number forms.

namespace {
// Without a precision, to_chars writes the shortest text that reads back to the same double. The
// 400-character buffer holds even the fixed form of the largest and the smallest finite doubles.
std::string shortest(double x, std::chars_format f) {
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, x, f);
    return std::string(buf, r.ptr);
}
} // namespace

// One selector byte picks the spelling of x. PrintForm has two of the eight cases. The scientific
// case draws one more byte to choose between 'D' and 'E' as the exponent letter, and the padded
// case draws two more for the spaces before and after.
std::string NumberItem(ValueSource& v, double x) {
    std::string s;
    switch (v.byte() % 8) {
    case 0:
    case 1: return PrintForm(x);
    case 2: s = GeneralForm(x); break;
    case 3: s = shortest(x, std::chars_format::general); break;
    case 4: {
        s = shortest(x, std::chars_format::scientific);
        for (char& c : s)
            if (c == 'e') c = v.flag() ? 'D' : 'E';
        break;
    }
    case 5: s = shortest(x, std::chars_format::fixed); break;
    // A leading '+' is added only when the text does not already start with '-'.
    case 6: s = GeneralForm(x); if (s[0] != '-') s = "+" + s; break;
    default: s = std::string(v.in(0, 3), ' ') + GeneralForm(x) + std::string(v.in(0, 3), ' '); break;
    }
    return s;
}

// PrintForm takes three of the eight cases, so the readers mostly see the program's own spelling.
// The other cases add a decimal part, an exponent, or a sign to the same integer.
std::string IntegerItem(ValueSource& v, long long x) {
    switch (v.byte() % 8) {
    case 0:
    case 1:
    case 2: return PrintForm(x);
    case 3: return WriteForm(x);
    case 4: return std::to_string(x) + ".0";
    case 5: return std::to_string(x) + "E0";
    case 6: return x >= 0 ? "+" + std::to_string(x) : std::to_string(x);
    default: return std::to_string(x) + ".5"; // rounds half to even
    }
}

// WriteForm takes half the draws. A false value is always written as "0" in the last case, while a
// true value may be any of three non-zero spellings.
std::string BoolItem(ValueSource& v, bool b) {
    switch (v.byte() % 6) {
    case 0:
    case 1:
    case 2: return WriteForm(b);
    case 3: return b ? "True" : "False";
    case 4: return b ? "#true#" : "#false#";
    default: return b ? v.pick<const char*>({"-1", " 1 ", "2.5"}) : "0";
    }
}

// Cases 5 to 9 all give the plain header of this edition and kind, so half the draws are well
// formed. Case 1 names the other edition's wavelength range and a fixed version. Case 3 omits the
// range. Case 4 names a kind picked at random instead of the one asked for. Case 0 is lower case
// and has no " File".
std::string Header(ValueSource& v, const Edition& ed, const std::string& kind, double version) {
    std::string range = ed.rangeText;
    std::string h;
    switch (v.byte() % 10) {
    case 0: h = "mira-lx " + range + " ver " + GeneralForm(version) + " " + kind; break;
    case 1: h = "MIRA-LX " + std::string(ed.startWave == 440 ? "380-780" : "440-840") + " Ver 3.21 " + kind + " File"; break;
    case 2: h = "MIRA-LX " + range + " " + kind + " File"; break;
    case 3: h = "MIRA for Windows ver " + GeneralForm(version) + " " + kind + " File"; break;
    case 4: h = "MIRA-LX " + range + " Ver " + GeneralForm(version) + " " + v.pick<const char*>({"Data", "Environment", "Standard", "AddData", "Calibration"}) + " File"; break;
    default: h = "MIRA-LX " + range + " Ver " + GeneralForm(version) + " " + kind + " File"; break;
    }
    return h;
}

// ---------------------------------------------------------------------------
// Editions and sessions.

const std::vector<const Edition*>& Editions() {
    // Built once: both languages at each of the two start wavelengths, four editions in all.
    static const std::vector<const Edition*> all = {
        &editionFor(Language::English, 380), &editionFor(Language::Japanese, 380),
        &editionFor(Language::English, 440), &editionFor(Language::Japanese, 440)};
    return all;
}

std::string EditionName(const Edition& ed) {
    // For example, the Japanese edition starting at 440 is named "ja440".
    return std::string(ed.japanese() ? "ja" : "en") + std::to_string(ed.startWave);
}

namespace {
// One folder for the process, removed when it ends normally.
const std::string& baseFolder() {
    // Never destroyed: the exit handler below still needs it.
    static const std::string* base = [] {
        // mkdtemp replaces the trailing XXXXXX in place with a unique name and creates the folder.
        // This is why t is passed as writable data.
        std::string t = (fs::temp_directory_path() / "mira-fuzz-XXXXXX").string();
        if (!mkdtemp(t.data())) Fail("cannot make a temporary folder", t);
        // The string is allocated and never freed, so it still exists when the exit handler runs
        // after static destruction.
        auto* made = new std::string(t);
        // The handler ignores errors from the removal. A run stopped by Fail keeps its folder,
        // because abort runs no exit handlers.
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(baseFolder(), ec);
        });
        return made;
    }();
    return *base;
}
} // namespace

// Sessions with the same folder number share one path. The folder is emptied first, so each
// session starts with no files.
Session::Session(const Edition& ed, int folder) : p(ed) {
    dir = baseFolder() + "/" + std::to_string(folder);
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    if (ec) Fail("cannot make a session folder", dir);
    // Messages go to this session's box instead of a window.
    p.msg.setBackend(&box);
    InitDefaultsModel(p.m);
    SetConfigDefaults(p.m);
    // This matches FormLoad, which also sets AverageCount to 1 after loading its defaults.
    p.m.Config.AverageCount = 1;
    // FormUnload joins StartDir with a bare config name, so bare names resolve inside this
    // session's folder.
    p.m.StartDir = dir;
}

void Session::put(const std::string& name, const std::string& bytes) const {
    // An existing file is truncated, so the bytes written are the whole file.
    std::ofstream f(path(name), std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f) Fail("cannot write a fuzz file", path(name));
}

// A missing file reads as an empty string. Use has to tell a missing file from an empty one.
std::string Session::get(const std::string& name) const {
    std::ifstream f(path(name), std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

bool Session::has(const std::string& name) const { return fs::is_regular_file(path(name)); }

// ---------------------------------------------------------------------------
// The model dump.

namespace {

// A text dump (for reports) or a raw one (the same fields as bytes, for quick
// comparison: it runs several times per input).
class Dump {
public:
    // The text dump reserves more, because each field also carries its name and a value written as
    // text.
    explicit Dump(bool text) : text_(text) { out_.reserve(text ? 1 << 20 : 1 << 17); }
    void add(std::string_view n, double v) {
        // Doubles are written as the 16 hex digits of their bits, so 0.0 and -0.0, and any two
        // values that print alike, still differ in the dump.
        if (!text_) return raw(&v, sizeof v);
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        static const char hex[] = "0123456789abcdef";
        name(n);
        char buf[16];
        for (int i = 15; i >= 0; --i, bits >>= 4) buf[i] = hex[bits & 15];
        out_.append(buf, 16);
        out_ += '\n';
    }
    void add(std::string_view n, int v) {
        if (!text_) return raw(&v, sizeof v);
        name(n);
        char buf[16];
        out_.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
        out_ += '\n';
    }
    void add(std::string_view n, bool v) {
        if (!text_) return raw(&v, sizeof v);
        name(n);
        out_ += v ? "true\n" : "false\n";
    }
    void add(std::string_view n, const std::string& v) {
        if (!text_) {
            const size_t size = v.size();
            // In the raw form the length goes first, so "ab" followed by "c" is never read the
            // same as "a" followed by "bc".
            raw(&size, sizeof size);
            return raw(v.data(), size);
        }
        name(n);
        out_ += '[';
        out_ += v;
        out_ += "]\n";
    }
    template <typename T, size_t N> void add(std::string_view n, const std::array<T, N>& a) {
        if constexpr (std::is_same_v<T, double> || std::is_same_v<T, int>) {
            // Arrays of double or int are copied whole in the raw form. Other element types go
            // element by element through their own overloads, in both forms.
            if (!text_) return raw(a.data(), sizeof a);
        }
        for (size_t i = 0; i < N; ++i) {
            prefix_.assign(n);
            prefix_ += '[';
            char buf[8];
            prefix_.append(buf, std::to_chars(buf, buf + sizeof buf, i).ptr);
            prefix_ += ']';
            // The name is copied because a nested array add reassigns prefix_. Passing a view of
            // prefix_ would let that call overwrite the name it is reading.
            const std::string element = prefix_;
            add(std::string_view(element), a[i]);
        }
    }
    void add(std::string_view nv, const ColorRecord& c) {
        const std::string n(nv);
        // The comma operator runs these calls left to right, so the field order, and with it the
        // raw layout, stays fixed.
        add(n + ".LStar", c.LStar), add(n + ".AStar", c.AStar), add(n + ".BStar", c.BStar), add(n + ".x", c.x),
            add(n + ".y", c.y), add(n + ".Chroma", c.Chroma), add(n + ".Hue", c.Hue),
            add(n + ".AverageRefl", c.AverageRefl), add(n + ".LuminousRefl", c.LuminousRefl);
    }
    void add(std::string_view nv, const SlotInfoRecord& i) {
        const std::string n(nv);
        add(n + ".TestNo", i.TestNo), add(n + ".Notes1", i.Notes1), add(n + ".Notes2", i.Notes2),
            add(n + ".Date", i.Date);
    }
    void add(std::string_view nv, const DispersionRecord& d) {
        const std::string n(nv);
        add(n + ".Kind", d.Kind), add(n + ".FixedValue", d.FixedValue), add(n + ".Schott", d.Schott),
            add(n + ".SellmeierA", d.SellmeierA), add(n + ".SellmeierB", d.SellmeierB),
            add(n + ".DispersionPath", d.DispersionPath), add(n + ".BoardDataPath", d.BoardDataPath);
    }
    void add(std::string_view nv, const ConfigRecord& k) {
        const std::string n(nv);
        add(n + ".ReflAutoScale", k.ReflAutoScale), add(n + ".ReflMin", k.ReflMin), add(n + ".ReflMax", k.ReflMax),
            add(n + ".ReflInterval", k.ReflInterval), add(n + ".ReflAutoInterval", k.ReflAutoInterval),
            add(n + ".WaveFullScale", k.WaveFullScale), add(n + ".WaveMin", k.WaveMin),
            add(n + ".WaveMax", k.WaveMax), add(n + ".WavePitch", k.WavePitch), add(n + ".TextStep", k.TextStep),
            add(n + ".ShowReference", k.ShowReference), add(n + ".DiagramXY", k.DiagramXY),
            add(n + ".Illuminant", k.Illuminant), add(n + ".Fov2Degree", k.Fov2Degree),
            add(n + ".LabScale", k.LabScale), add(n + ".AverageMin", k.AverageMin),
            add(n + ".AverageMax", k.AverageMax), add(n + ".StandardPath", k.StandardPath),
            add(n + ".AverageCount", k.AverageCount), add(n + ".SampleTime", k.SampleTime),
            add(n + ".RefDispersion", k.RefDispersion), add(n + ".ThickEnabled", k.ThickEnabled),
            add(n + ".ThickType", k.ThickType), add(n + ".ThickUnit", k.ThickUnit),
            add(n + ".FilmDispersion", k.FilmDispersion);
    }
    void add(std::string_view nv, const JudgeRange& j) {
        const std::string n(nv);
        add(n + ".Use", j.Use), add(n + ".Max", j.Max), add(n + ".Min", j.Min);
    }
    void add(std::string_view nv, const WaveJudge& j) {
        const std::string n(nv);
        add(n + ".Use", j.Use), add(n + ".Max", j.Max), add(n + ".Min", j.Min), add(n + ".IsPeak", j.IsPeak);
    }
    void add(std::string_view nv, const StandardRecord& s) {
        const std::string n(nv);
        add(n + ".RefUse", s.RefUse), add(n + ".Wave", s.Wave), add(n + ".Cond", s.Cond),
            add(n + ".Average", s.Average), add(n + ".Luminous", s.Luminous), add(n + ".Wavelength", s.Wavelength),
            add(n + ".Chroma", s.Chroma), add(n + ".Hue", s.Hue);
    }
    void add(std::string_view nv, const StandardLine& l) {
        const std::string n(nv); add(n + ".Show", l.Show), add(n + ".Value", l.Value); }
    void add(std::string_view nv, const Rgb& c) {
        const std::string n(nv); add(n + ".r", c.r), add(n + ".g", c.g), add(n + ".b", c.b); }
    void add(std::string_view nv, const WaveValue& v) {
        const std::string n(nv);
        add(n + ".Wave", v.Wave), add(n + ".Value", v.Value);
    }
    void add(std::string_view nv, const ThicknessResultRecord& t) {
        const std::string n(nv);
        add(n + ".Status", t.Status), add(n + ".Slot", t.Slot), add(n + ".RangeStart", t.RangeStart),
            add(n + ".RangeEnd", t.RangeEnd), add(n + ".Index1", t.Index1), add(n + ".Index2", t.Index2),
            add(n + ".Count", t.Count), add(n + ".Thickness", t.Thickness), add(n + ".Spectrum", t.Spectrum);
    }
    void add(std::string_view nv, const ThicknessPanelTexts& t) {
        const std::string n(nv);
        add(n + ".Ram1", t.Ram1), add(n + ".Ram2", t.Ram2), add(n + ".Count", t.Count),
            add(n + ".Thickness", t.Thickness), add(n + ".Unit", t.Unit), add(n + ".N1Caption", t.N1Caption),
            add(n + ".N2Caption", t.N2Caption), add(n + ".N1Data", t.N1Data), add(n + ".N2Data", t.N2Data);
    }
    void add(std::string_view nv, const JudgePanel& j) {
        const std::string n(nv);
        // Verdict is cast to int so that it reaches the int overload.
        add(n + ".Text", j.Text), add(n + ".Verdict", static_cast<int>(j.Verdict));
    }
    // The buffer is moved out, so take is meant to be called once per dump.
    std::string take() { return std::move(out_); }

private:
    void raw(const void* p, size_t n) { out_.append(static_cast<const char*>(p), n); }
    void name(std::string_view n) {
        out_ += n;
        out_ += '=';
    }
    bool text_;
    std::string out_;
    std::string prefix_;
};

// The dump below names every field; a field added to the model must be added
// there too, or a reader could change it unseen.
static_assert(sizeof(DataModel) == 69256, "DataModel changed: add the new field to DumpModel in tests/fuzz");

} // namespace

namespace {
// Both forms visit the same fields in the same order. Only the encoding differs, so a change seen
// in the bytes shows up in the text dump too.
std::string dumpModel(bool text, const DataModel& m, const Program::WorkflowState& w, const ReflSpectrum& curve) {
    Dump d(text);
    d.add("Light.Background", m.Light.Background);
    d.add("Light.Reference", m.Light.Reference);
    d.add("Light.Sample", m.Light.Sample);
    d.add("ReferenceReflectance", m.ReferenceReflectance);
    d.add("SlotReflectance", m.SlotReflectance);
    d.add("SlotMeasured", m.SlotMeasured);
    d.add("SlotColor", m.SlotColor);
    d.add("SlotInfo", m.SlotInfo);
    d.add("SlotThickness", m.SlotThickness);
    d.add("Config", m.Config);
    d.add("Standard", m.Standard);
    d.add("ChromaStandard", m.ChromaStandard);
    d.add("HueStandard", m.HueStandard);
    // Extrema is the only variable-length list here. Writing its size first means lists of
    // different lengths never run into the fields that follow.
    d.add("Extrema.size", static_cast<int>(m.Extrema.size()));
    for (size_t i = 0; i < m.Extrema.size(); ++i) {
        const std::string n = "Extrema[" + std::to_string(i) + "]";
        d.add(n + ".Wave", m.Extrema[i].Wave), d.add(n + ".Value", m.Extrema[i].Value),
            d.add(n + ".IsPeak", m.Extrema[i].IsPeak);
    }
    d.add("FilmIndex", m.FilmIndex);
    d.add("BoardIndex", m.BoardIndex);
    d.add("RefSetCurve", m.RefSetCurve);
    d.add("StockAddition", m.StockAddition);
    d.add("StockCount", m.StockCount);
    d.add("StockPoints", m.StockPoints);
    d.add("StockFormat.DiagramXY", m.StockFormat.DiagramXY);
    d.add("StockFormat.Illuminant", m.StockFormat.Illuminant);
    d.add("StockFormat.Fov2Degree", m.StockFormat.Fov2Degree);
    d.add("DisplayMode", m.DisplayMode);
    d.add("ConfigPath", m.ConfigPath);
    d.add("DataPath", m.DataPath);
    d.add("StartDir", m.StartDir);
    d.add("Session.ConfigPathUsed", m.Session.ConfigPathUsed);
    d.add("Session.StartupConfigPath", m.Session.StartupConfigPath);
    d.add("Session.StartupOfOtherModel", m.Session.StartupOfOtherModel);
    d.add("Session.UnreadStandardPath", m.Session.UnreadStandardPath);
    d.add("ComPort", m.ComPort);
    d.add("UseSerial", m.UseSerial);
    d.add("ControllerReady", m.ControllerReady);
    d.add("ControllerVersion", m.ControllerVersion);
    d.add("WavelengthShift", m.WavelengthShift);
    d.add("LineCalibration", m.LineCalibration);
    d.add("SettleTime", m.SettleTime);
    d.add("LineColor", m.LineColor);
    d.add("ReflScaleMax", m.ReflScaleMax);
    d.add("ReflScaleStep", m.ReflScaleStep);
    d.add("CursorToMinimum", m.CursorToMinimum);
    d.add("ShowCursor", m.ShowCursor);
    d.add("SMinWave", m.SMinWave);
    d.add("SMaxWave", m.SMaxWave);
    d.add("CursorWave", m.CursorWave);
    d.add("CursorStep", m.CursorStep);
    d.add("ControllerError", m.ControllerError);
    d.add("BackgroundValid", m.BackgroundValid);
    d.add("ReferenceValid", m.ReferenceValid);
    d.add("ThicknessData", m.ThicknessData);
    d.add("SelectedSlot", m.SelectedSlot);
    d.add("AutoThickness", m.AutoThickness);
    d.add("ThicknessResult", m.ThicknessResult);
    d.add("ThicknessPanel", m.ThicknessPanel);
    d.add("ThicknessTrend.History.Count", m.ThicknessTrend.History.Count);
    d.add("ThicknessTrend.History.UnitNm", m.ThicknessTrend.History.UnitNm);
    d.add("ThicknessTrend.History.Value", m.ThicknessTrend.History.Value);
    d.add("ThicknessTrend.Cursor", m.ThicknessTrend.Cursor);
    d.add("ThicknessTrend.IsAutoYScale", m.ThicknessTrend.IsAutoYScale);
    d.add("ThicknessTrend.MaxYScale", m.ThicknessTrend.MaxYScale);
    d.add("ThicknessTrend.MinYScale", m.ThicknessTrend.MinYScale);
    d.add("ThicknessTrend.LastSavedPath", m.ThicknessTrend.LastSavedPath);
    d.add("JudgePanels", m.JudgePanels);
    // The workflow flags and the session curve are not part of DataModel, so they are passed in
    // separately and dumped last.
    d.add("workflow.exposureRunning", w.exposureRunning);
    d.add("workflow.closePending", w.closePending);
    d.add("session.curve", curve);
    return d.take();
}
} // namespace

// The readable form, used to report what changed.
std::string DumpModel(const DataModel& m, const Program::WorkflowState& w, const ReflSpectrum& curve) {
    return dumpModel(true, m, w, curve);
}

// The compact form, for fast comparison of two states.
std::string ModelBytes(const DataModel& m, const Program::WorkflowState& w, const ReflSpectrum& curve) {
    return dumpModel(false, m, w, curve);
}

// With slotCurves set, every third slot is left unmeasured with a zero curve, so readers see both
// measured and unmeasured slots.
void Populate(Session& s, bool slotCurves) {
    DataModel& m = s.p.m;
    // Binary fractions of few digits: each reads back exactly from every form.
    for (int slot = 1; slot <= kSlots; ++slot) {
        // Slot 1 at point 65 gets 5 + 2.5 + 1 × 0.125 = 7.625. The (i % 64) term repeats every 64
        // points in steps of 1/8.
        const bool measured = slotCurves && slot % 3 != 0;
        for (int i = 0; i < kReflPoints; ++i)
            m.SlotReflectance[slot][i] = measured ? 5 + slot * 2.5 + (i % 64) * 0.125 : 0.0;
        m.SlotMeasured[slot] = measured;
        m.SlotColor[slot].LStar = slot;
        m.SlotInfo[slot].TestNo = "Film " + std::to_string(slot);
        m.SlotInfo[slot].Notes1 = "note " + std::to_string(slot);
        m.SlotInfo[slot].Notes2 = "";
        // The half-day fraction is a binary fraction too, so the date reads back exactly.
        m.SlotInfo[slot].Date = 45000 + slot + 0.5;
        m.SlotThickness[slot] = slot * 10;
    }
    // A stock of another format than any file's plainest one, with a point
    // left in the table past its count.
    m.StockCount = 3;
    // StockPoints[4] lies past StockCount, so a reader that writes or reads beyond the count
    // changes a field that the dump shows.
    m.StockFormat = {-1, IlluminantC, 0};
    m.StockPoints[1] = {0, 0.25, 0.5, 10};
    m.StockPoints[2] = {0, -12.5, 30.75, 55};
    m.StockPoints[3] = {0, 0.3125, 0.375, 70};
    m.StockPoints[4] = {0, 0.5, 0.5, 90};
    m.DisplayMode = ModeIndexGraph;
    m.Config.ShowReference = true;
    m.Config.WaveFullScale = false;
    m.Config.WaveMin = 400;
    m.Config.WaveMax = 700;
    m.SMinWave = 400;
    m.SMaxWave = 700;
    m.Config.ReflMax = 12.5;
    m.Config.Illuminant = IlluminantC;
    m.Config.AverageMin = m.startWave() + 20;
    m.Config.RefDispersion.Kind = KindFixed;
    m.Config.RefDispersion.FixedValue = 4.25;
    m.Config.FilmDispersion.DispersionPath = "film.ind";
    m.Config.StandardPath = "some.std";
    m.CursorToMinimum = false;
    m.ShowCursor = false;
    // Both paths lie inside the session folder, so saves made from this model stay in it.
    m.ConfigPath = s.path("mine.env");
    m.DataPath = s.path("mine.csv");
    m.ComPort = 3;
    m.LineCalibration = {40, 80, 210, 400, 450, 480};
    m.SettleTime = 250;
    m.WavelengthShift = 6;
    for (int i = 0; i < kReflPoints; ++i) {
        // A step of 1/512 keeps every reference value an exact binary fraction.
        m.ReferenceReflectance[i] = 4 + i * 0.001953125;
        m.FilmIndex[i] = 1.5;
        m.BoardIndex[i] = 1.75;
        s.curve[i] = 2.5 + i;
    }
    m.SelectedSlot = 2;
    // A standard with every judgement in use, as the standard dialog leaves one.
    StandardRecord& st = m.Standard;
    st.RefUse = true;
    // Each condition's wavelength is 30 × c above the start, from 410 to 680 in the 380 edition.
    // Only the odd conditions have Use set; for example, c = 3 gives {true, 43, 2.25}.
    for (int c = 1; c <= 10; ++c) {
        st.Wave[size_t(c)] = m.startWave() + 30 * c;
        st.Cond[size_t(c)] = {c % 2 == 1, 40.0 + c, 1.5 + c * 0.25};
    }
    st.Average = {true, 55.5, 12.25};
    st.Luminous = {true, 60, 10};
    st.Wavelength = {true, 620, 540, 1};
    st.Chroma = {true, 35.125, 5};
    st.Hue = {true, 270, -45.5};
    m.ChromaStandard = {true, 20.5};
    m.HueStandard = {true, 135.75};
}

} // namespace mira::fuzz
