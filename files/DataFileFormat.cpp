#include "files/DataFileFormat.h"

#include <algorithm>
#include <charconv>

#include "textrules/Ascii.h"
#include "textrules/FileError.h"
#include "textrules/FileLayout.h"
#include "textrules/FilePaths.h"
#include "textrules/LineText.h"
#include "textrules/NumberForms.h"
#include "textrules/NumberReading.h"
#include "textrules/TextReader.h"

namespace mira {

namespace {

constexpr double kLowestCsvVersion = 2.99; // CSV files older than this are refused
constexpr double kDatLayoutVersion = 3.21; // DAT files between 2.99 and this one are refused
constexpr int kDatSetsShort = 5;           // the DAT layouts hold ten or five sets
constexpr const char* kHeaderRest = " Ver 3.21 Data File";

DataFileRead Refused(DataFileRead::Outcome outcome, int err = 0) {
    DataFileRead d;
    d.outcome = outcome;
    d.err = err;
    return d;
}

DataFileRead Failed(int err) { return Refused(DataFileRead::Failed, err); }

// A CSV cell: empty is 0, anything else a data-file value, as a DAT line is.
int CellValue(const std::string& cell, double& out) {
    if (cell.empty()) {
        out = 0;
        return FileOk;
    }
    return DataFileValue(cell, out);
}

// One data set's curve: one value a line, each read whole.
bool ReadValueLines(TextReader& r, ReflSpectrum& out) {
    for (double& v : out)
        if (!r.readNumberLine(v, DataFileValue)) return false;
    return true;
}

} // namespace

std::string DataHeader(const Edition& ed) { return OwnHeader(ed, kHeaderRest); }

// ---------------------------------------------------------------------------
// Readers.

DataFileRead ReadDataCsv(std::string text, const Edition& ed) {
    TextReader r(std::move(text));
    std::string line;
    if (!r.readLine(line)) return Failed(r.error());
    if (GetFileVersion(line, "DAT", ed) < kLowestCsvVersion) return Refused(DataFileRead::NotDataFile);
    const bool own = IsOwnHeader(line, kHeaderRest);
    // The names are not kept; only whether the rows begin with a wavelength matters.
    if (!r.readLine(line)) return Failed(r.error());
    const size_t first = UpperAscii(SplitRow(line).front()) == "WAVE" ? 1 : 0;

    DataFileRead d;
    d.sets.assign(kSlots, ReflSpectrum{});
    std::vector<std::string> row;
    for (int i = 0; i < kReflPoints; ++i) {
        if (!r.readRow(row, first + kSlots)) return Failed(r.error());
        // A row carries its wavelength: a row too many or too few, or one a
        // spreadsheet split at a decimal comma, fails where it stands.
        if (first) {
            double wave = 0;
            if (StrictDouble(row[0], wave) != FileOk || wave != ed.startWave + i) return Failed(ErrTypeMismatch);
        }
        for (int s = 0; s < kSlots; ++s)
            if (int err = CellValue(row[first + s], d.sets[s][i])) return Failed(err);
    }
    if (own && !OnlyBlankLinesLeft(r)) return Failed(ErrSubscriptRange);
    d.outcome = DataFileRead::Read;
    d.count = kSlots;
    return d;
}

DataFileRead ReadDataDat(std::string text, const Edition& ed, int leastSets) {
    TextReader r(std::move(text));
    std::vector<std::string> row;
    if (!r.readRow(row, 1)) return Failed(r.error());
    const std::string header = row[0];
    // A file without a header of this model is read (files without one
    // existed), but not the other model's: its values would land 60 nm off.
    if (NamesOtherModel(header, ed)) return Refused(DataFileRead::NotDataFile);
    const double v = GetFileVersion(header, "DAT", ed);
    // Files of 2.99 and before share today's layout; none was released in between.
    if (v > kLowestCsvVersion && v < kDatLayoutVersion) return Refused(DataFileRead::OldDataFile);
    const bool own = IsOwnHeader(header, kHeaderRest);

    // Line by line: the comment is a whole line (it may hold a quoted note
    // with commas), the count stands alone on its line, and each set is its
    // name's line and one value a line.
    std::string line;
    if (!r.readLine(line)) return Failed(r.error());
    int n = 0;
    if (!r.readIntLine(n)) return Failed(r.error());
    if (n < 0 || n > kSlots) return Failed(ErrBadValue);

    // The program writes all ten or five sets whatever the count says: every
    // set is read, so that a line doubled or lost in one the count leaves out
    // is found as well.
    const int want = own ? kSlots : std::max(n, leastSets);
    DataFileRead d;
    d.sets.reserve(static_cast<size_t>(want));
    for (int s = 1; s <= want; ++s) {
        if (own && s == kDatSetsShort + 1 && n <= kDatSetsShort) {
            TextReader ahead = r;
            if (OnlyBlankLinesLeft(ahead)) break;
        }
        ReflSpectrum c{};
        if (!r.readLine(line) || !ReadValueLines(r, c)) return Failed(r.error());
        d.sets.push_back(c);
    }
    if (own && !OnlyBlankLinesLeft(r)) return Failed(ErrSubscriptRange);
    d.outcome = DataFileRead::Read;
    d.count = n;
    return d;
}

bool IsDatFileName(const std::string& path) {
    return path.size() >= 3 && UpperAscii(path.substr(path.size() - 3)) == "DAT";
}

bool ReadFirstDataSet(const std::string& text, const std::string& path, const Edition& ed, ReflSpectrum& out) {
    // Board data has always been read whatever the file's name says: a DAT
    // file named .csv, or the reverse, still reads in its own layout.
    const bool dat = IsDatFileName(path);
    DataFileRead d = dat ? ReadDataDat(text, ed, 1) : ReadDataCsv(text, ed);
    if (d.outcome != DataFileRead::Read) d = dat ? ReadDataCsv(text, ed) : ReadDataDat(text, ed, 1);
    if (d.outcome != DataFileRead::Read || d.sets.empty()) return false;
    out = d.sets[0];
    return true;
}

// ---------------------------------------------------------------------------
// Writers.

std::string TextItem(const std::string& text) {
    // The files are read line by line: a line end would move every later item.
    if (text.find_first_of("\r\n") != std::string::npos) return TextItem(OneLine(text));
    const bool quote = text.find_first_of(",\"") != std::string::npos ||
                       (!text.empty() && (IsBlank(text.front()) || IsBlank(text.back())));
    if (!quote) return text;
    std::string q = "\"";
    for (char c : text) {
        if (c == '"') q += '"';
        q += c;
    }
    q += '"';
    return q;
}

namespace {
// The wavelength column's number text (" 380"), written in place.
void AppendWave(std::string& out, int wave) {
    char buf[16];
    char* b = buf;
    if (wave >= 0) *b++ = ' ';
    out.append(buf, std::to_chars(b, buf + sizeof buf, wave).ptr);
}
} // namespace

std::string DataCsvText(const Edition& ed, const DataModel& m) {
    std::string out;
    out.reserve(80 * 1024);
    out += DataHeader(ed);
    out += "\r\nwave";
    for (int s = 1; s <= kSlots; ++s) {
        out += ',';
        out += TextItem(m.SlotInfo[s].TestNo);
    }
    out += "\r\n";
    for (int i = 0; i < kReflPoints; ++i) {
        AppendWave(out, ed.startWave + i);
        for (int s = 1; s <= kSlots; ++s) {
            out += ',';
            // A slot that is not measured (a failed re-measure keeps its old
            // curve in memory) is written empty, so it does not come back.
            AppendDataValueForm(out, m.SlotMeasured[s] ? m.SlotReflectance[s][i] : 0.0);
        }
        out += "\r\n";
    }
    return out;
}

std::string DataDatText(const Edition& ed, const DataModel& m, int sets) {
    int count = 0;
    for (int s = 1; s <= sets; ++s)
        if (m.SlotMeasured[s]) count = s;
    const std::string zero = DataValueForm(0);
    std::string out;
    out.reserve(sets * 8 * 1024 + 256);
    out += DataHeader(ed) + "\r\n";
    out += TextItem(m.SlotInfo[1].Notes1) + "\r\n";
    out += NumberText(count) + "\r\n";
    for (int s = 1; s <= sets; ++s) {
        out += TextItem(m.SlotInfo[s].TestNo) + "\r\n";
        for (int i = 0; i < kReflPoints; ++i) {
            if (m.SlotMeasured[s])
                AppendDataValueForm(out, m.SlotReflectance[s][i]);
            else
                out += zero;
            out += "\r\n";
        }
    }
    return out;
}

} // namespace mira
