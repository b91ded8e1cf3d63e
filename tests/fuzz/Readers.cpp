#include "fuzz/Readers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "editions/DataFileTexts.h"
#include "editions/StockTexts.h"
#include "files/DataFiles.h"
#include "files/DispersionCurves.h"
#include "files/StockFile.h"
#include "instrument/Calibration.h"
#include "measure/Bunsan.h"
#include "settings/ConfigFiles.h"
#include "settings/RefSetting.h"
#include "settings/StandardFile.h"
#include "textrules/CodePage.h"
#include "textrules/DateForms.h"
#include "textrules/FileError.h"
#include "textrules/FileLayout.h"
#include "textrules/FilePaths.h"
#include "textrules/NumberForms.h"
#include "textrules/NumberReading.h"
#include "textrules/TextReader.h"

namespace mira::fuzz {

std::string Encode(const Edition& ed, const std::string& utf8) { return FromUtf8(utf8, ed.codePage); }

namespace {

// ---------------------------------------------------------------------------
// Values in the form they are saved in.

class Values {
public:
    explicit Values(const Edition& ed) : ed_(ed) {}
    Values& printed(const char* n, double v) { return put(n, GeneralForm(v)); } // print form
    Values& number(const char* n, long long v) { return put(n, std::to_string(v)); }
    Values& flag(const char* n, bool v) { return put(n, v ? "True" : "False"); }
    // Text goes through the code page: what it lacks comes back as '?'.
    Values& text(const char* n, const std::string& v) { return put(n, ToUtf8(FromUtf8(v, ed_.codePage), ed_.codePage)); }
    Values& date(const char* n, double v) { return put(n, DateText(v)); }
    Values& put(const char* n, const std::string& v) {
        out_ += n;
        out_ += '=';
        out_ += v;
        out_ += '\n';
        return *this;
    }
    std::string take() { return std::move(out_); }

private:
    const Edition& ed_;
    std::string out_;
};

// "0.00000000E+00": the form of reference and index files.
std::string CoefficientForm(double v) { return ExponentForm(v, 8); }

std::string Lines(const std::vector<std::string>& lines, bool lastEnd = true) {
    std::string s;
    for (size_t i = 0; i < lines.size(); ++i) {
        s += lines[i];
        if (lastEnd || i + 1 < lines.size()) s += "\r\n";
    }
    return s;
}

// Sometimes drops or adds something at the end of a built file.
std::string Ending(ValueSource& v, std::vector<std::string> lines) {
    switch (v.byte() % 16) {
    case 0: return Lines(lines, false);
    case 1: lines.push_back(""); break;
    case 2: lines.push_back("extra"); break;
    case 3:
        if (!lines.empty()) lines.pop_back();
        break;
    default: break;
    }
    return Lines(lines);
}

// A value that is mostly in the range a reader keeps, sometimes any.
long long SmallInt(ValueSource& v, long long lo, long long hi) { return v.rarely(40) ? v.integer() : v.in(lo, hi); }
double Plausible(ValueSource& v, double lo, double hi) {
    if (v.rarely(40)) return v.real();
    return lo + (hi - lo) * (v.u16() / 65535.0);
}

// One slot's curve: zeros, a constant, values only away from the three
// wavelengths the CSV reader looks at, values below the data-value form's
// last digit, a smooth curve or noise.
ReflSpectrum Curve(ValueSource& v) {
    ReflSpectrum c{};
    switch (v.byte() % 7) {
    case 0: break;
    case 1: c.fill(v.real()); break;
    case 2:
        for (int i = 0; i < kReflPoints; ++i) c[i] = (i == 0 || i == 10 || i == kReflPoints - 1) ? 0 : 1 + i * 0.5;
        break;
    case 3: {
        const double tiny = v.pick<double>({1e-17, 4.9e-16, 4.999999999999995e-16, 5e-16, -3e-16, -5e-16, 1e-15, 1e-300});
        for (int k = v.in(1, 4); k > 0; --k) c[v.pick<int>({0, 10, kReflPoints - 1, 200, static_cast<int>(v.in(0, 400))})] = tiny;
        break;
    }
    case 4: {
        const double base = Plausible(v, 0, 100), amp = Plausible(v, 0, 50), f = v.in(1, 40) / 100.0;
        for (int i = 0; i < kReflPoints; ++i) c[i] = base + amp * std::sin(i * f);
        break;
    }
    case 5: {
        uint64_t x = v.u64() | 1;
        const double scale = v.pick<double>({1.0, 100.0, 1e-15, 1e20, 1e300});
        for (double& d : c) {
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;
            d = (static_cast<double>(x >> 11) / 9007199254740992.0 - 0.25) * scale;
        }
        break;
    }
    default:
        for (int i = 0; i < kReflPoints; ++i) c[i] = v.real();
        break;
    }
    return c;
}

// A value as a spreadsheet of a country that writes decimal commas saves it.
std::string DecimalComma(std::string s) {
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

// A data value as the data readers meet it: mostly the data-value form, in
// a file with `faults` now and then an empty cell or one that is no number.
std::string DataItem(ValueSource& v, double x, bool faults) {
    switch (v.byte() % 16) {
    case 0: return NumberItem(v, x);
    case 1:
        if (!faults) return DataValueForm(x);
        if (v.flag()) return "\"" + DecimalComma(DataValueForm(x)) + "\"";
        return v.pick<const char*>({"", " ", "12abc", "1 2", "-", ".", "1e", "+-5", "nan", "1,5", "NaN", "-Inf"});
    default: return DataValueForm(x);
    }
}

// Lines of a file, as its CR LF end them.
std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> l;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t e = bytes.find("\r\n", at);
        if (e == std::string::npos) e = bytes.size();
        l.push_back(bytes.substr(at, e - at));
        at = e + 2;
    }
    return l;
}

// One line among l[from, to) doubled, as a paste once too often does.
void DoubleALine(ValueSource& v, std::vector<std::string>& l, size_t from, size_t to) {
    to = std::min(to, l.size());
    if (from >= to) return;
    const size_t at = static_cast<size_t>(v.in(static_cast<long long>(from), static_cast<long long>(to - 1)));
    l.insert(l.begin() + static_cast<std::ptrdiff_t>(at), l[at]);
}

// Now and then one line after the header doubled.
void SometimesDoubleALine(ValueSource& v, std::vector<std::string>& l) {
    if (v.rarely(6)) DoubleALine(v, l, 1, l.size());
}

// The lines of a file as the readers take them, without the blank lines (or
// lines of empty items) at its end.
std::vector<std::string> LinesUpToBlankEnd(const Edition& ed, const std::string& bytes) {
    TextReader r(ToUtf8(bytes, ed.codePage));
    std::vector<std::string> l;
    std::string line;
    while (r.readLine(line)) l.push_back(line);
    while (!l.empty() && IsBlankLine(l.back())) l.pop_back();
    return l;
}

// A file whose first line is the program's own header (ending in `rest`) and
// that holds other than the `lines` lines written for it, blank lines after
// them aside, must not be taken: a line doubled or lost has moved the items
// after it.
void MustHoldItsLines(const Edition& ed, const std::string& bytes, const char* rest, size_t lines, bool ok,
                      const char* reader) {
    if (!ok) return;
    const std::vector<std::string> l = LinesUpToBlankEnd(ed, bytes);
    if (l.empty() || !IsOwnHeader(l[0], rest) || l.size() == lines) return;
    Fail(std::string("the ") + reader + " reader took a file of its own header with " + std::to_string(l.size()) +
             " lines, not " + std::to_string(lines),
         ToUtf8(bytes.substr(0, 2000), ed.codePage));
}

// Cell `cell` of a row without quotes replaced by its value with a decimal
// comma, quoted as a spreadsheet quotes it. False, and the row as it was,
// when the row has quotes or no such cell, or the value no point.
bool QuoteWithDecimalComma(std::string& row, size_t cell) {
    if (row.find('"') != std::string::npos) return false;
    size_t begin = 0;
    for (size_t i = 0; i < cell; ++i) {
        begin = row.find(',', begin);
        if (begin == std::string::npos) return false;
        ++begin;
    }
    const size_t end = std::min(row.find(',', begin), row.size());
    const std::string value = row.substr(begin, end - begin);
    if (value.find('.') == std::string::npos) return false;
    row.replace(begin, end - begin, "\"" + DecimalComma(value) + "\"");
    return true;
}

// A row's wavelength written wrong: the next or the last row's, or with a
// decimal comma.
void WrongWavelength(ValueSource& v, std::string& row, int wave) {
    const size_t comma = row.find(',');
    const std::string rest = comma == std::string::npos ? "" : row.substr(comma);
    switch (v.byte() % 3) {
    case 0: row = NumberText(wave + 1) + rest; break;
    case 1: row = NumberText(wave - 1) + rest; break;
    default: row = "\"" + std::to_string(wave) + ",0\"" + rest; break;
    }
}

// The CSV file last built by BuildCsv carries a fault that the reader must refuse.
bool csvMustBeRefused = false;

// A name or note as one item: mostly as the writers put it.
std::string NameItem(ValueSource& v, const Edition& ed) {
    const std::string t = v.text(ed, 12);
    return v.rarely(10) ? t : TextItem(t);
}

std::string TextOfVersions(ValueSource& v, const Edition& ed, const char* kind, std::initializer_list<double> versions) {
    return Header(v, ed, kind, v.pick<double>(versions));
}

// ---------------------------------------------------------------------------
// Startup file.

std::string StartupValues(const Session& s) {
    const DataModel& m = s.p.m;
    Values o(s.p.ed);
    o.text("ConfigPath", m.ConfigPath).number("ComPort", m.ComPort);
    for (int i = 0; i < s.p.ed.calibLineCount; ++i) o.number("LineCalibration", m.LineCalibration[i]);
    return o.number("SettleTime", m.SettleTime).take();
}

Files BuildStartup(ValueSource& v, const Edition& ed) {
    std::vector<std::string> l;
    l.push_back(TextOfVersions(v, ed, "Environment", {3.21, 1.0, 2.99, 0.5, 3.2, 10.0}));
    l.push_back(v.text(ed, 40));
    l.push_back(IntegerItem(v, SmallInt(v, 0, 16)));
    const int lines = v.rarely(8) ? 11 - ed.calibLineCount : ed.calibLineCount;
    for (int i = 0; i < lines; ++i) l.push_back(IntegerItem(v, SmallInt(v, 0, 511)));
    l.push_back(IntegerItem(v, SmallInt(v, 0, 5000)));
    SometimesDoubleALine(v, l);
    return {Encode(ed, Ending(v, l))};
}

std::vector<Files> StartupSeeds(const Edition& ed) {
    std::vector<Files> out;
    for (bool populated : {false, true}) {
        Session s(ed, 4);
        if (populated) Populate(s);
        SaveStartupFile(s.p);
        out.push_back({s.get("mira.int")});
    }
    return out;
}

// ---------------------------------------------------------------------------
// Configuration files.

void DispersionValues(Values& o, const DispersionRecord& d, bool board) {
    o.number("Kind", d.Kind).printed("FixedValue", d.FixedValue);
    for (double a : d.Schott) o.printed("Schott", a);
    for (double a : d.SellmeierA) o.printed("SellmeierA", a);
    for (double b : d.SellmeierB) o.printed("SellmeierB", b);
    o.text("DispersionPath", d.DispersionPath);
    if (board) o.text("BoardDataPath", d.BoardDataPath);
}

std::string ConfigValues(const Session& s) {
    const DataModel& m = s.p.m;
    const ConfigRecord& k = m.Config;
    Values o(s.p.ed);
    o.number("DisplayMode", m.DisplayMode).flag("ShowReference", k.ShowReference);
    o.flag("WaveFullScale", k.WaveFullScale).number("SMinWave", m.SMinWave).number("SMaxWave", m.SMaxWave);
    // WaveMin and WaveMax are not saved: the file keeps the remembered range, in whole nanometres.
    o.printed("WavePitch", k.WavePitch).flag("ReflAutoScale", k.ReflAutoScale).printed("ReflMax", k.ReflMax);
    o.printed("ReflMin", k.ReflMin).flag("ReflAutoInterval", k.ReflAutoInterval);
    o.printed("ReflInterval", k.ReflInterval).number("TextStep", k.TextStep).flag("DiagramXY", k.DiagramXY);
    o.number("Illuminant", k.Illuminant).flag("Fov2Degree", k.Fov2Degree).number("LabScale", k.LabScale);
    o.flag("CursorToMinimum", m.CursorToMinimum).flag("ShowCursor", m.ShowCursor);
    o.text("StandardPath", k.StandardPath);
    DispersionValues(o, k.RefDispersion, false);
    o.number("SampleTime", k.SampleTime).flag("ThickEnabled", k.ThickEnabled);
    o.number("ThickType", k.ThickType).number("ThickUnit", k.ThickUnit);
    DispersionValues(o, k.FilmDispersion, true);
    return o.number("AverageMin", k.AverageMin).number("AverageMax", k.AverageMax).take();
}

Files BuildConfig(ValueSource& v, const Edition& ed) {
    const double version = v.pick<double>({3.21, 3.21, 3.2, 3.20001, 2.99, 3.0, 2.98, 2.0, 1.0, 0.5, 4.0});
    std::vector<std::string> l;
    l.push_back(Header(v, ed, "Environment", version));
    const double lo = ed.startWave, hi = ed.endWave();
    auto b = [&] { l.push_back(BoolItem(v, v.flag())); };
    auto i = [&](long long a, long long z) { l.push_back(IntegerItem(v, SmallInt(v, a, z))); };
    auto d = [&](double a, double z) { l.push_back(NumberItem(v, Plausible(v, a, z))); };
    auto t = [&] { l.push_back(v.text(ed, 24)); };
    auto coefficients = [&](int n) {
        for (int k = 0; k < n; ++k) d(-2, 130);
    };
    if (version >= 2.99) {
        i(0, 6), b(), b(), d(lo, lo + 199), d(lo + 200, hi), d(1, 400), b(), d(0, 100), d(-10, 50), b(), d(0.001, 50);
        i(1, 20), b(), i(1, 4), b(), i(0, 2), b(), b(), t();
        i(0, 3), d(0, 100), coefficients(12), t();
        i(0, 60000), b(), i(0, 2), i(0, 1);
        i(0, 4), d(1, 3), coefficients(12), t(), t();
        if (version > 3.2 || v.rarely()) i(lo, hi), i(lo, hi);
    } else {
        b(), d(-10, 50), d(0, 100), d(0.001, 50), b(), b(), d(lo, lo + 199), d(lo + 200, hi), d(1, 400), i(1, 20), t(), t();
        b(), b(), i(1, 4), b(), i(0, 2), t(), t(), t(), i(0, 60000);
        i(0, 3), d(0, 100), coefficients(6), t(), t(), t();
        b(), i(0, 2), i(0, 1);
        i(0, 4), d(1, 3), coefficients(6), t(), t(), t(), t();
    }
    SometimesDoubleALine(v, l);
    return {Encode(ed, Ending(v, l))};
}

std::vector<Files> ConfigSeeds(const Edition& ed) {
    std::vector<Files> out;
    for (bool populated : {false, true}) {
        Session s(ed, 4);
        if (populated) Populate(s);
        SaveConfigFile(s.p, s.path("x.env"));
        out.push_back({s.get("x.env")});
    }
    return out;
}

// ---------------------------------------------------------------------------
// Standard file: 62 lines, Booleans in write form, numbers in print form.

std::string StandardValues(const Session& s) {
    const StandardRecord& r = s.p.m.Standard;
    Values o(s.p.ed);
    auto range = [&](const char* n, const JudgeRange& j) {
        o.flag(n, j.Use).printed("Max", j.Max).printed("Min", j.Min);
    };
    o.flag("RefUse", r.RefUse);
    for (int c = 1; c <= 10; ++c) {
        o.number("Wave", r.Wave[size_t(c)]);
        range("Cond", r.Cond[size_t(c)]);
    }
    range("Average", r.Average);
    range("Luminous", r.Luminous);
    o.flag("Wavelength", r.Wavelength.Use).number("IsPeak", r.Wavelength.IsPeak);
    o.printed("Max", r.Wavelength.Max).printed("Min", r.Wavelength.Min);
    range("Chroma", r.Chroma);
    range("Hue", r.Hue);
    o.flag("ChromaStandard", s.p.m.ChromaStandard.Show).printed("Value", s.p.m.ChromaStandard.Value);
    return o.flag("HueStandard", s.p.m.HueStandard.Show).printed("Value", s.p.m.HueStandard.Value).take();
}

Files BuildStandard(ValueSource& v, const Edition& ed) {
    std::vector<std::string> l;
    l.push_back(TextOfVersions(v, ed, "Standard", {3.21, 3.21, 3.0, 3.00001, 2.99, 2.98, 1.1, 4.0}));
    auto b = [&] { l.push_back(BoolItem(v, v.flag())); };
    auto d = [&](double a, double z) { l.push_back(NumberItem(v, Plausible(v, a, z))); };
    auto range = [&](double a, double z) { b(), d(a, z), d(a, z); };
    b();
    for (int c = 1; c <= 10; ++c) {
        b();
        l.push_back(IntegerItem(v, SmallInt(v, ed.startWave, ed.endWave())));
        d(0, 100), d(0, 100);
    }
    range(0, 100), range(0, 100);
    b();
    l.push_back(v.rarely(4) ? IntegerItem(v, v.integer()) : WriteForm(static_cast<long long>(v.in(0, 1))));
    d(ed.startWave, ed.endWave()), d(ed.startWave, ed.endWave());
    range(0, 150), range(-180, 360);
    b(), d(0, 150), b(), d(-180, 360);
    SometimesDoubleALine(v, l);
    return {Encode(ed, Ending(v, l))};
}

// Standards as the program saves them: cleared, and as the standard dialog
// leaves one with every judgement in use.
std::vector<Files> StandardSeeds(const Edition& ed) {
    std::vector<Files> out;
    for (bool populated : {false, true}) {
        Session s(ed, 4);
        if (populated) Populate(s);
        DataModel& m = s.p.m;
        if (!SaveStandardFile(s.p, s.path("x.std"), m.Standard, m.ChromaStandard, m.HueStandard))
            Fail("the standard writer failed");
        out.push_back({s.get("x.std")});
    }
    return out;
}

// ---------------------------------------------------------------------------
// Calibration file.

Files BuildCalibration(ValueSource& v, const Edition& ed) {
    std::vector<std::string> l;
    l.push_back(v.rarely(4) ? v.text(ed, 40) : TextOfVersions(v, ed, "Calibration", {3.21}));
    l.push_back(IntegerItem(v, SmallInt(v, -1, 8)));
    SometimesDoubleALine(v, l);
    return {Encode(ed, Ending(v, l))};
}

std::vector<Files> CalibrationSeeds(const Edition& ed) {
    std::vector<Files> out;
    for (int shift : {4, 0, 7}) {
        Session s(ed, 4);
        if (SaveCalibrationFile(s.path("mira.cal"), ed, shift) != FileOk) Fail("the calibration writer failed");
        out.push_back({s.get("mira.cal")});
    }
    return out;
}

// ---------------------------------------------------------------------------
// Data files.

// Slots 1..last: measured or not, and their names, notes and dates where the
// files hold them. The curves themselves are compared through the saves,
// which hold every value in its data-value form.
std::string SlotValues(const Session& s, int last, bool info) {
    const DataModel& m = s.p.m;
    Values o(s.p.ed);
    for (int slot = 1; slot <= last; ++slot) {
        o.flag("SlotMeasured", m.SlotMeasured[slot]);
        if (info) {
            const SlotInfoRecord& r = m.SlotInfo[slot];
            o.text("TestNo", r.TestNo).text("Notes1", r.Notes1).text("Notes2", r.Notes2).date("Date", r.Date);
        }
    }
    return o.take();
}

// Slot curves, names, notes and dates for a program's own data files.
void FillSlots(ValueSource& v, Session& s) {
    for (int slot = 1; slot <= kSlots; ++slot) {
        s.p.m.SlotReflectance[slot] = Curve(v);
        s.p.m.SlotMeasured[slot] = v.flag();
        SlotInfoRecord& r = s.p.m.SlotInfo[slot];
        r.TestNo = v.text(s.p.ed, 10);
        r.Notes1 = v.text(s.p.ed, 10);
        r.Notes2 = v.text(s.p.ed, 10);
        r.Date = v.flag() ? 0 : std::round(v.in(1, 2958465) * 86400.0 + v.in(0, 86399)) / 86400.0;
    }
}

std::string DateItem(ValueSource& v) {
    switch (v.byte() % 8) {
    case 0: return "0:00:00";
    case 1: return v.pick<const char*>({"", "2024/02/30", "12:61:00", "0099/01/01", "2024-03-07 1:02:03", "x"});
    default: return DateText(v.in(-693593, 2958465) + v.in(0, 86399) / 86400.0);
    }
}

// The additional-data file beside a CSV file, or nothing (rarely).
std::string BuildAddData(ValueSource& v, const Edition& ed) {
    if (v.rarely(8)) return {};
    const DataFileTexts& t = dataFileTexts(ed);
    std::vector<std::string> a;
    // The header as the program writes it ("Ver3.21", no blank), or another.
    a.push_back(v.flag() ? "MIRA-LX " + ed.rangeText + " Ver3.21 AddData File"
                         : TextOfVersions(v, ed, "AddData", {3.21, 3.21, 2.99, 2.98}));
    a.push_back(v.text(ed, 30));
    for (const char* label : {"L*", "a*", "b*", "x", "y", t.hue, t.chroma, t.averageRefl, t.luminousRefl}) {
        std::string row = label;
        for (int s = 0; s < kSlots; ++s) row += "," + DataValueForm(v.real());
        a.push_back(row);
    }
    for (const char* label : {t.testNo, t.notes1, t.notes2}) {
        std::string row = label;
        for (int s = 0; s < kSlots; ++s) row += "," + NameItem(v, ed);
        a.push_back(row);
    }
    std::string row = t.date;
    for (int s = 0; s < kSlots; ++s) row += "," + DateItem(v);
    a.push_back(row);
    SometimesDoubleALine(v, a);
    return Encode(ed, Ending(v, a));
}

Files BuildCsv(ValueSource& v, const Edition& ed) {
    // The small file first: the CSV file's 4010 values take whatever input is
    // left, and past its end every choice is the plainest.
    const std::string add = BuildAddData(v, ed);
    std::vector<std::string> l;
    l.push_back(TextOfVersions(v, ed, "Data", {3.21, 3.21, 2.99, 3.0, 2.98, 1.0}));
    const bool wave = !v.rarely(6);
    // The wavelength column's word as written, or as an operator tidies it;
    // without one, now and then a first name that reads like it.
    std::string names = wave ? v.pick<const char*>({"wave", "wave", "wave", "Wave", "WAVE", " wave"})
                             : v.rarely(4) ? "Wav" : "";
    for (int s = 1; s <= kSlots; ++s) names += (s == 1 && names.empty() ? "" : ",") + NameItem(v, ed);
    l.push_back(names);
    const bool faults = v.rarely(3);
    std::array<ReflSpectrum, kSlots> curves;
    for (auto& c : curves) c = Curve(v);
    for (int i = 0; i < kReflPoints; ++i) {
        std::string row = wave ? NumberText(ed.startWave + i) : "";
        for (int s = 0; s < kSlots; ++s) {
            if (wave || s > 0) row += ',';
            row += DataItem(v, curves[s][i], faults);
        }
        // Now and then a row short of a value; a spreadsheet's padding or a note beside the row.
        if (v.rarely(256)) row.erase(row.rfind(','));
        if (v.rarely(64)) row += v.pick<const char*>({",", ",,,", ",note", ",\"a, b\""});
        l.push_back(row);
    }
    // Now and then one fault that must be refused wherever it stands: a row
    // doubled or a row's wavelength written wrong (with a wavelength column),
    // a value with a decimal comma.
    csvMustBeRefused = false;
    if (v.rarely(4)) {
        const size_t row = 2 + static_cast<size_t>(v.in(0, kReflPoints - 2)); // not the last row
        switch (v.byte() % 3) {
        case 0:
            DoubleALine(v, l, row, row + 1);
            csvMustBeRefused = wave;
            break;
        case 1:
            if (wave) WrongWavelength(v, l[row], ed.startWave + static_cast<int>(row - 2));
            csvMustBeRefused = wave;
            break;
        default:
            csvMustBeRefused = QuoteWithDecimalComma(l[row], static_cast<size_t>(v.in(1, kSlots)) - (wave ? 0 : 1));
            break;
        }
    }
    Files files = {Encode(ed, Ending(v, l))};
    if (!add.empty()) files.push_back(add);
    return files;
}

Files BuildDat(ValueSource& v, const Edition& ed) {
    std::vector<std::string> l;
    l.push_back(TextOfVersions(v, ed, "Data", {3.21, 3.21, 2.99, 2.0, 1.0, 3.0, 3.5, 0.0}));
    l.push_back(NameItem(v, ed));
    const long long n = v.rarely(8) ? v.integer() : v.in(0, kSlots);
    l.push_back(IntegerItem(v, n));
    const long long sets = v.rarely(4) ? v.pick<long long>({n - 1, 5, 10, n + 1}) : n;
    const bool faults = v.rarely(3);
    for (long long s = 0; s < sets && s < 12; ++s) {
        l.push_back(NameItem(v, ed));
        const ReflSpectrum c = Curve(v);
        for (double x : c) l.push_back(DataItem(v, x, faults));
    }
    // Now and then a line doubled, or a value with a decimal comma.
    if (v.rarely(4) && l.size() > 4) {
        if (v.flag()) {
            DoubleALine(v, l, 3, l.size());
        } else {
            std::string& line = l[static_cast<size_t>(v.in(4, static_cast<long long>(l.size()) - 1))];
            line = v.flag() ? DecimalComma(line) : "\"" + DecimalComma(line) + "\"";
        }
    }
    return {Encode(ed, Ending(v, l))};
}

// Files the program's own writers make: from the defaults and from slots
// that hold curves, names and notes.
std::vector<Files> DataSeeds(const Edition& ed, int filter) {
    std::vector<Files> out;
    for (bool populated : {false, true}) {
        Session s(ed, 4);
        if (populated) Populate(s);
        const std::string name = filter == FilterCsv ? "x.csv" : "x.dat";
        SaveDataFile(s.p, s.path(name), filter);
        Files f = {s.get(name)};
        if (filter == FilterCsv && ed.hasColour) {
            SaveAddData(s.p, s.path("xAdd.csv"));
            f.push_back(s.get("xAdd.csv"));
        }
        out.push_back(f);
    }
    return out;
}

// ---------------------------------------------------------------------------
// Reference and index files: a header line and 401 values "0.00000000E+00".

Files BuildDispersion(ValueSource& v, const Edition& ed) {
    std::vector<std::string> l;
    l.push_back(v.rarely(4) ? v.text(ed, 40) : TextOfVersions(v, ed, v.flag() ? "Reference" : "Index", {3.21}));
    const ReflSpectrum c = Curve(v);
    const int count = v.rarely(6) ? static_cast<int>(v.in(kReflPoints - 2, kReflPoints + 2)) : kReflPoints;
    for (int i = 0; i < count; ++i) {
        const double x = c[std::min(i, kReflPoints - 1)];
        l.push_back(v.rarely(4) ? NumberItem(v, x) : CoefficientForm(x));
        if (v.rarely(32) && i + 1 < count) l.back() += "," + CoefficientForm(c[std::min(++i, kReflPoints - 1)]);
        if (v.rarely(32)) l.back() += v.pick<const char*>({",", ",,", ", ,", ",x"}); // a spreadsheet's padding, or more
    }
    // Now and then a value line doubled, or a value with a decimal comma.
    if (v.rarely(6) && l.size() > 1) {
        if (v.flag()) {
            DoubleALine(v, l, 1, l.size());
        } else {
            std::string& line = l[static_cast<size_t>(v.in(1, static_cast<long long>(l.size()) - 1))];
            line = DecimalComma(line);
        }
    }
    return {Encode(ed, Ending(v, l))};
}

// The program's own reference and index files: what the reference dialog
// saves from a measured reference and from the default coating's formula.
std::vector<Files> DispersionSeeds(const Edition& ed) {
    Session s(ed, 4);
    Populate(s);
    ReflSpectrum sellmeier{};
    SellmeierIndex(ed.startWave, DefaultDispersion(0).SellmeierA, DefaultDispersion(0).SellmeierB, sellmeier);
    std::vector<Files> out;
    for (const auto& [isRef, curve] : {std::pair{true, s.p.m.ReferenceReflectance}, std::pair{false, sellmeier}}) {
        if (SaveDispersionFile(s.p, s.path("x.ref"), isRef, curve) != FileOk) Fail("the reference writer failed");
        out.push_back({s.get("x.ref")});
    }
    return out;
}

// ---------------------------------------------------------------------------
// Board data: the first data set of a data file, read by the board reader.

Files BuildBoard(ValueSource& v, const Edition& ed) {
    // The layout and the header first: the slots take whatever input is left.
    const int filter = static_cast<int>(v.in(FilterCsv, FilterDat5));
    const std::string header = v.rarely(4) ? TextOfVersions(v, ed, "Data", {1.0, 1.1, 2.0, 2.99, 3.0, 0.0}) : "";
    Session s(ed, 5);
    FillSlots(v, s);
    const std::string name = filter == FilterCsv ? "b.csv" : "b.dat";
    if (!SaveDataFile(s.p, s.path(name), filter)) Fail("the data writer failed on a board file");
    std::string bytes = s.get(name);
    if (!header.empty()) { // an older or foreign header
        const size_t e = bytes.find("\r\n");
        bytes = Encode(ed, header) + bytes.substr(e);
    }
    // Now and then a fault in the first set: a line doubled, a row's
    // wavelength written wrong, a value with a decimal comma.
    if (v.rarely(4)) {
        std::vector<std::string> l = SplitLines(bytes);
        const size_t first = filter == FilterCsv ? 2 : 4; // the first row, or the first set's first value
        const size_t at = first + static_cast<size_t>(v.in(0, kReflPoints - 1));
        switch (v.byte() % 3) {
        case 0: DoubleALine(v, l, at, at + 1); break;
        case 1:
            if (filter == FilterCsv) WrongWavelength(v, l[at], ed.startWave + static_cast<int>(at - first));
            break;
        default:
            if (filter == FilterCsv)
                QuoteWithDecimalComma(l[at], 1);
            else
                l[at] = DecimalComma(l[at]);
            break;
        }
        bytes = Lines(l);
    }
    return {bytes};
}

// A board file made by the program's data writers must read as the index of
// the first slot that the data readers read from it.
void CrossCheckBoard(const Edition& ed, const Files& files, bool ok, const Session& board) {
    if (files.empty()) return;
    const std::string& bytes = files[0];
    size_t e1 = bytes.find('\n'), e2 = e1 == std::string::npos ? e1 : bytes.find('\n', e1 + 1);
    if (e2 == std::string::npos) return;
    const size_t e3 = bytes.find('\n', e2 + 1);
    const bool csv = bytes.substr(e2, e3 == std::string::npos ? std::string::npos : e3 - e2).find(',') != std::string::npos;
    Session d(ed, 3);
    d.put(csv ? "d.csv" : "d.dat", bytes);
    const bool dataOk = csv ? LoadDataCsv(d.p, d.path("d.csv")) : LoadDataDat(d.p, d.path("d.dat"));
    if (!dataOk) return;
    std::string header = ToUtf8(bytes.substr(0, e1), ed.codePage);
    if (!header.empty() && header.back() == '\r') header.pop_back();
    if (GetFileVersion(header, "DAT", ed) < 1) {
        if (ok) Fail("the board reader took a file that is no data file of this model");
        return;
    }
    ReflSpectrum expected{};
    const bool convertible = ReflectanceToIndex(d.p.m.SlotReflectance[1], expected);
    if (ok != convertible) {
        std::string shown;
        for (const auto& b : board.box.shown) shown += "\n  message: " + b.text;
        Fail("the board reader and the data readers disagree on a data file",
             std::string("board reader ") + (ok ? "took" : "refused") + " it, " + (csv ? "CSV" : "DAT") +
                 " layout, first lines:\n" + ToUtf8(bytes.substr(0, std::min<size_t>(e3, 600)), ed.codePage) + shown);
    }
    if (ok && std::memcmp(expected.data(), board.curve.data(), sizeof expected) != 0)
        Fail("the board reader's index differs from the data readers' first slot");
}

std::vector<Files> BoardSeeds(const Edition& ed) {
    std::vector<Files> out;
    for (int filter : {FilterCsv, FilterDat10, FilterDat5})
        for (Files& f : DataSeeds(ed, filter)) out.push_back({f[0]});
    return out;
}


// ---------------------------------------------------------------------------
// Stock file: a header that must match exactly, the format's three items,
// the count and three numbers "0.000000" a point.

std::string StockValues(const Session& s) {
    const DataModel& m = s.p.m;
    Values o(s.p.ed);
    o.number("DiagramXY", m.StockFormat.DiagramXY).number("Illuminant", m.StockFormat.Illuminant);
    o.number("Fov2Degree", m.StockFormat.Fov2Degree).number("StockCount", m.StockCount);
    std::string point;
    for (int i = 1; i <= m.StockCount && i <= kMaxStock; ++i) {
        point.clear();
        for (int c = 1; c <= 3; ++c) {
            if (c > 1) point += ',';
            AppendFixedForm(point, m.StockPoints[size_t(i)][size_t(c)], 6);
        }
        o.put("Point", point);
    }
    return o.take();
}

// The two headers the reader takes in this edition.
bool IsOwnStockHeader(const Edition& ed, const std::string& line) {
    return line == StockHeader(ed) || line == "MIRA-LX " + ed.rangeText + " Ver3.00 Stock File";
}

// Mostly one of the edition's two headers; sometimes one that differs from
// them in a version, a letter, a blank or the model's range.
std::string StockHeaderLine(ValueSource& v, const Edition& ed) {
    const std::string own = "MIRA-LX " + ed.rangeText + " Ver";
    const std::string other = std::string("MIRA-LX ") + (ed.startWave == 440 ? "380-780" : "440-840") + " Ver";
    switch (v.byte() % 16) {
    case 11: return own + v.pick<const char*>({"3.2", "3.0", "3.20", "3.01", "2.99", "3.22", "4.00", "1.00"}) + " Stock File";
    case 12: return other + v.pick<const char*>({"3.21", "3.00"}) + " Stock File";
    case 13:
        return v.pick<std::string>({own + "3.21 Stock file", own + "3.21 Stock File ", " " + own + "3.21 Stock File",
                                    own + " 3.21 Stock File", own + "3.21 Data File", own + "3.21  Stock File",
                                    "mira-lx " + ed.rangeText + " ver3.21 stock file", own + "3.21 Stock File\t",
                                    own + "3.21 Stock File,", "\"" + own + "3.21 Stock File\""});
    case 14: return Header(v, ed, "Stock", 3.21);
    case 8:
    case 9:
    case 10:
    case 15: return own + "3.00 Stock File";
    default: return own + "3.21 Stock File";
    }
}

// A point's value: a chromaticity, an a*b* value, a luminance, a value at the
// edge of the six decimals' rounding, or any.
double StockPointValue(ValueSource& v) {
    switch (v.byte() % 8) {
    case 0: return v.real();
    case 1:
        return v.pick<double>({5e-7, -5e-7, 4.999999e-7, 5.000001e-7, 4e-7, -4e-7, 1.5e-6, 2.5e-6, -2.5e-6, 1.0000005,
                               0.1234565, -0.1234565, 0.9999995, -0.9999995, 99.9999995, 999999999.9999995,
                               123456789.1234565, 4503599627370495.5, 1e15, 1e16, 1e17, 1e300, -0.0, 1e-300,
                               std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                               1.79769313486231e308, std::numeric_limits<double>::denorm_min()});
    case 2: return static_cast<double>(v.in(-2000000000, 2000000000)) / 1e6; // exactly six decimals
    case 3: return static_cast<double>(v.in(0, 1000000)) / 1e6;              // x, y
    case 4: return Plausible(v, -150, 150);                                   // a*, b*
    default: return Plausible(v, 0, 100);                                     // Y, L*
    }
}

std::string StockNumberItem(ValueSource& v, double x) {
    if (v.rarely(6)) return NumberItem(v, x);
    return FixedForm(x, 6);
}

std::string StockBoolItem(ValueSource& v, bool b) {
    if (v.rarely(6)) return BoolItem(v, b);
    return BoolText(b); // the file's own form
}

std::string StockIntItem(ValueSource& v, long long n) {
    if (v.rarely(6)) return IntegerItem(v, n);
    return PrintForm(n);
}

// An item no reader takes as its value, or one that is empty.
std::string BadItem(ValueSource& v) {
    return v.pick<const char*>({"", " ", "abc", "1 2", "-", ".", "1e", "+-5", "nan", "inf", "1e400", "-1e400",
                                "1e-400", "0x10", "\"0.5\"", "Yes", "#NULL#", "1,5", "\"", "99999", "-32769",
                                "32768", "1E+308", "2E+308"});
}

Files BuildStock(ValueSource& v, const Edition& ed) {
    std::vector<std::string> l;
    l.push_back(StockHeaderLine(v, ed));
    // How the items stand: one a line as written, sometimes the format's
    // items on one line, sometimes every item on its own line.
    const int layout = v.rarely(6) ? static_cast<int>(v.in(1, 2)) : 0;
    std::vector<std::string> format;
    format.push_back(StockBoolItem(v, v.flag()));
    const long long illuminant = v.rarely(8) ? v.integer() : v.in(1, 4);
    format.push_back(StockIntItem(v, illuminant));
    format.push_back(StockBoolItem(v, v.flag()));
    long long count;
    switch (v.byte() % 8) {
    case 0: count = v.pick<long long>({0, 1, 99, 100, 101, 102, -1, -2, 32767, -32768}); break;
    case 1: count = v.rarely(4) ? v.integer() : v.in(95, 105); break;
    default: count = v.in(0, 100); break;
    }
    format.push_back(StockIntItem(v, count));
    if (layout == 1) {
        std::string line;
        for (size_t i = 0; i < format.size(); ++i) line += (i ? "," : "") + format[i];
        l.push_back(line);
    } else {
        for (const std::string& f : format) l.push_back(f);
    }
    // The points the file holds: mostly as many as it counts (a count over
    // 100 with as many points as it claims, up to one past the table).
    long long points = std::clamp<long long>(count, 0, kMaxStock + 1);
    if (v.rarely(8)) points = std::clamp<long long>(points + v.pick<long long>({-1, 1, -2}), 0, kMaxStock + 2);
    for (long long i = 0; i < points; ++i) {
        std::string items[3];
        for (std::string& it : items) it = StockNumberItem(v, StockPointValue(v));
        if (layout == 2) {
            for (const std::string& it : items) l.push_back(it);
        } else {
            l.push_back(items[0] + "," + items[1] + "," + items[2]);
        }
    }
    // Now and then one item or line spoilt.
    if (v.rarely(4) && l.size() > 1) {
        const size_t at = static_cast<size_t>(v.in(1, static_cast<long long>(l.size()) - 1));
        switch (v.byte() % 5) {
        case 0: l[at] = BadItem(v); break;
        case 1: l.erase(l.begin() + static_cast<std::ptrdiff_t>(at)); break;
        case 2: { // a field cut off at a comma
            const size_t comma = l[at].rfind(',');
            l[at] = comma == std::string::npos ? "" : l[at].substr(0, comma);
            break;
        }
        case 3: l[at] += "," + BadItem(v); break;
        default: l.insert(l.begin() + static_cast<std::ptrdiff_t>(at), BadItem(v)); break;
        }
    }
    SometimesDoubleALine(v, l);
    return {Encode(ed, Ending(v, l))};
}

// Every edition takes its own two headers and no other: the 440-840 nm
// editions, which gather no stock and never open the stock window, read and
// write the same layout under their own range.
void CrossCheckStock(const Edition& ed, const Files& files, bool ok, const Session& s) {
    if (files.empty() || files[0].empty()) return; // no line at all: the end-of-file error
    const std::string text = ToUtf8(files[0], ed.codePage);
    std::string first = text.substr(0, text.find('\n'));
    if (!first.empty() && first.back() == '\r') first.pop_back();
    const bool own = IsOwnStockHeader(ed, first);
    const StockTexts& t = stockTexts(ed);
    const std::string headerMessage =
        std::string(t.loadError) + "\r\r" + StockHeader(ed) + t.notTheFile + "\r\r" + t.checkFile;
    std::string shown;
    for (const auto& b : s.box.shown) shown += "\n  message: " + b.text;
    if (ok && !own) Fail("the stock reader took a file headed by another line", first);
    // The program's own file holds as many point lines as its count line says.
    if (first == StockHeader(ed)) {
        const std::vector<std::string> l = LinesUpToBlankEnd(ed, files[0]);
        const std::vector<std::string> items = l.size() > 4 ? SplitRow(l[4]) : std::vector<std::string>{};
        int count = 0;
        const bool counted = !items.empty() &&
                             std::all_of(items.begin() + 1, items.end(), [](const auto& i) { return i.empty(); }) &&
                             StrictInt(items[0], count) == FileOk && count >= 0;
        if (counted) MustHoldItsLines(ed, files[0], " Ver3.21 Stock File", 5 + static_cast<size_t>(count), ok, "stock");
    }
    if (ok && !s.box.shown.empty()) Fail("the stock reader took a file and showed a message", shown);
    if (ok) return;
    if (s.box.shown.size() != 1) Fail("the stock reader refused a file without exactly one message", first + shown);
    if ((s.box.shown[0].text == headerMessage) == own)
        Fail(own ? "the stock reader refused its own header" : "the stock reader refused a header with the wrong message",
             first + shown);
}

// Stocks as the program saves them: empty, partly filled and full.
std::vector<Files> StockSeeds(const Edition& ed) {
    std::vector<Files> out;
    for (int count : {0, 7, kMaxStock}) {
        Session s(ed, 4);
        DataModel& m = s.p.m;
        m.StockFormat = {count % 2 ? 0 : -1, count == 0 ? IlluminantA : IlluminantC, count == kMaxStock ? 0 : -1};
        m.StockCount = count;
        for (int i = 1; i <= count; ++i) {
            const double a = i * 0.0071, b = i * -1.25;
            m.StockPoints[size_t(i)] = {0, count == 7 ? b : a, count == 7 ? -b / 3 : 1 - a, 20 + i * 0.8125};
        }
        if (!SaveStockFile(s.p, s.path("x.stc"))) Fail("the stock writer failed");
        out.push_back({s.get("x.stc")});
    }
    return out;
}

} // namespace

const std::vector<FileReader>& FileReaders() {
    static const std::vector<FileReader> readers = {
        {.name = "startup",
         .files = {"mira.int"},
         .load = [](Session& s) { return LoadStartupFile(s.p); },
         .failedKeeps =
             [](DataModel& expected, const DataModel& after) {
                 expected.ConfigPath = after.ConfigPath;
                 expected.Session.StartupConfigPath = after.Session.StartupConfigPath;
                 expected.ComPort = after.ComPort;
                 expected.LineCalibration = after.LineCalibration;
                 expected.SettleTime = after.SettleTime;
             },
         .save = [](Session& s) { return SaveStartupFile(s.p); },
         .values = StartupValues,
         .build = BuildStartup,
         .fixtures = {{"handmade/mira.int"}, {"default-380.int"}, {"default-440.int"}},
         .writerSeeds = StartupSeeds,
         .crossCheck =
             [](const Edition& ed, const Files& files, bool ok, const Session&) {
                 MustHoldItsLines(ed, files[0], " Ver 3.21 Environment File", 4 + static_cast<size_t>(ed.calibLineCount),
                                  ok, "startup");
             }},
        {.name = "config",
         .files = {"x.env"},
         .load = [](Session& s) { return LoadConfigFile(s.p, s.path("x.env")); },
         .save = [](Session& s) { return SaveConfigFile(s.p, s.path("x.env")); },
         .values = ConfigValues,
         .build = BuildConfig,
         .fixtures = {{"handmade/mira.env"}, {"default-380.env"}, {"default-440.env"}, {"custom-cp932.env"},
                      {"old-v210.env"}},
         .writerSeeds = ConfigSeeds,
         .crossCheck =
             [](const Edition& ed, const Files& files, bool ok, const Session&) {
                 MustHoldItsLines(ed, files[0], " Ver 3.21 Environment File", 57, ok, "configuration");
             }},
        {.name = "calibration",
         .files = {"mira.cal"},
         .load = [](Session& s) { return LoadCalibrationFile(s.p); },
         .failed = [](DataModel& m) { m.WavelengthShift = 4; },
         .save = [](Session& s) { return SaveCalibrationFile(CalibrationPath(s.p), s.p.ed, s.p.m.WavelengthShift) == FileOk; },
         .values = [](const Session& s) { return Values(s.p.ed).number("WavelengthShift", s.p.m.WavelengthShift).take(); },
         .build = BuildCalibration,
         .fixtures = {{"handmade/mira.cal"}},
         .writerSeeds = CalibrationSeeds,
         .crossCheck =
             [](const Edition& ed, const Files& files, bool ok, const Session&) {
                 MustHoldItsLines(ed, files[0], " Ver 3.21 Calibration File", 2, ok, "calibration");
             }},
        {.name = "standard",
         .files = {"x.std"},
         .load = [](Session& s) { return LoadStandardFile(s.p, s.path("x.std"), s.p.m.Standard, s.p.m.ChromaStandard, s.p.m.HueStandard); },
         .save = [](Session& s) { return SaveStandardFile(s.p, s.path("x.std"), s.p.m.Standard, s.p.m.ChromaStandard, s.p.m.HueStandard); },
         .values = StandardValues,
         .build = BuildStandard,
         .fixtures = {{"handmade/lens.std"}},
         .writerSeeds = StandardSeeds,
         .crossCheck =
             [](const Edition& ed, const Files& files, bool ok, const Session&) {
                 MustHoldItsLines(ed, files[0], " Ver 3.21 Standard File", 62, ok, "standard");
             }},
        {.name = "csv",
         .files = {"x.csv", "xAdd.csv"},
         .load = [](Session& s) { return LoadDataCsv(s.p, s.path("x.csv")); },
         // As the Open command does: the additional data after a CSV file that was read.
         .loadMore = [](Session& s) { return !s.p.ed.hasColour || LoadAddData(s.p, AddDataPath(s.path("x.csv"))); },
         .failedMore = [](DataModel& expected, const DataModel& after) { expected.SlotInfo = after.SlotInfo; },
         .save =
             [](Session& s) {
                 return SaveDataFile(s.p, s.path("x.csv"), FilterCsv) &&
                        (!s.p.ed.hasColour || SaveAddData(s.p, AddDataPath(s.path("x.csv"))));
             },
         .values = [](const Session& s) { return SlotValues(s, kSlots, s.p.ed.hasColour); },
         .build = BuildCsv,
         .fixtures = {{"datafile_sample.csv", "datafile_sampleAdd.csv"}, {"datafile_sample.csv"}},
         .writerSeeds = [](const Edition& ed) { return DataSeeds(ed, FilterCsv); },
         .crossCheck =
             [](const Edition& ed, const Files& files, bool ok, const Session& s) {
                 if (ok && csvMustBeRefused)
                     Fail("the CSV reader took a file with a row doubled, a wavelength or a decimal comma in the wrong place",
                          files.empty() ? "" : files[0].substr(0, 2000));
                 // The additional-data file beside it, read after a CSV file
                 // that was read, shows its read failure when it is refused.
                 if (!ok || !ed.hasColour || files.size() < 2) return;
                 const std::string named = ":" + AddDataPath(s.path("x.csv"));
                 bool refused = false;
                 for (const auto& b : s.box.shown)
                     refused = refused || (b.text.size() >= named.size() &&
                                           b.text.compare(b.text.size() - named.size(), named.size(), named) == 0);
                 MustHoldItsLines(ed, files[1], " Ver3.21 AddData File", 15, !refused, "additional-data");
             }},
        {.name = "dat10",
         .files = {"x.dat"},
         .load = [](Session& s) { return LoadDataDat(s.p, s.path("x.dat")); },
         .save = [](Session& s) { return SaveDataFile(s.p, s.path("x.dat"), FilterDat10); },
         .values = [](const Session& s) { return SlotValues(s, kSlots, false); },
         .build = BuildDat,
         .writerSeeds = [](const Edition& ed) { return DataSeeds(ed, FilterDat10); },
         .asks = true},
        {.name = "dat5",
         .files = {"x.dat"},
         .load = [](Session& s) { return LoadDataDat(s.p, s.path("x.dat")); },
         .save = [](Session& s) { return SaveDataFile(s.p, s.path("x.dat"), FilterDat5); },
         .values = [](const Session& s) { return SlotValues(s, kSlots / 2, false); },
         .build = BuildDat,
         .writerSeeds = [](const Edition& ed) { return DataSeeds(ed, FilterDat5); },
         .asks = true},
        {.name = "dispersion",
         .files = {"x.ref"},
         .load = [](Session& s) { return LoadDispersionFile(s.p, s.path("x.ref"), s.curve); },
         // The reader takes either kind; the reference writer's header serves.
         .save = [](Session& s) { return SaveDispersionFile(s.p, s.path("x.ref"), true, s.curve) == FileOk; },
         .values =
             [](const Session& s) {
                 Values o(s.p.ed);
                 for (double x : s.curve) o.put("curve", CoefficientForm(x));
                 return o.take();
             },
         .build = BuildDispersion,
         .writerSeeds = DispersionSeeds},
        {.name = "board",
         .files = {"x.csv"},
         .load = [](Session& s) { return LoadBoardIndexFile(s.p, s.path("x.csv"), s.curve); },
         .build = BuildBoard,
         .fixtures = {{"datafile_sample.csv"}},
         .writerSeeds = BoardSeeds,
         .crossCheck = CrossCheckBoard},
        {.name = "stock",
         .files = {"x.stc"},
         .load = [](Session& s) { return LoadStockFile(s.p, s.path("x.stc")); },
         .save = [](Session& s) { return SaveStockFile(s.p, s.path("x.stc")); },
         .values = StockValues,
         .build = BuildStock,
         .fixtures = {{"handmade/history.stc"}},
         .writerSeeds = StockSeeds,
         .crossCheck = CrossCheckStock},
    };
    return readers;
}

} // namespace mira::fuzz
