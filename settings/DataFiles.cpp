#include "settings/DataFiles.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <vector>

#include "editions/CommonTexts.h"
#include "editions/DataFileTexts.h"
#include "measure/ColorValues.h"
#include "measure/FileMessages.h"
#include "measure/Judge.h"
#include "measure/Slots.h"
#include "measure/Workflow.h"
#include "textrules/CodePage.h"
#include "textrules/DateForms.h"
#include "textrules/FileError.h"
#include "textrules/FilePaths.h"
#include "textrules/LineText.h"
#include "textrules/NumberForms.h"
#include "textrules/NumberReading.h"
#include "textrules/SafeSave.h"
#include "textrules/TextReader.h"

namespace mira {

namespace {

constexpr const char* kCrCr = "\r\r";
constexpr double kLowestVersion = 2.99; // CSV and additional-data files older than this are refused
constexpr double kDatLayoutVersion = 3.21;

using SlotCurves = SlotArray<ReflSpectrum>;

std::string DataHeader(const Edition& ed) { return "MIRA-LX " + ed.rangeText + " Ver 3.21 Data File"; }
std::string AddDataHeader(const Edition& ed) { return "MIRA-LX " + ed.rangeText + " Ver3.21 AddData File"; }

bool ReadFailed(Program& p, int err, const std::string& path) {
    const DataFileTexts& t = dataFileTexts(p.ed);
    ShowFileError(p.msg, p.ed, t.loadError, err, t.fileKind, path);
    return false;
}

bool WriteFailed(Program& p, int err, const std::string& path) {
    const DataFileTexts& t = dataFileTexts(p.ed);
    ShowFileError(p.msg, p.ed, t.writeError, err, t.fileKind, path);
    return false;
}

void ShowNotDataFile(Program& p) {
    const DataFileTexts& t = dataFileTexts(p.ed);
    p.msg.MsgCall(std::string(t.loadError) + kCrCr + DataHeader(p.ed) + t.notTheFile + kCrCr + t.checkFile,
                  kStyleError, commonTexts(p.ed).errorTitle);
}

void ShowOldDataFile(Program& p) {
    const DataFileTexts& t = dataFileTexts(p.ed);
    p.msg.MsgCall(std::string(t.loadError) + kCrCr + t.notOldData + kCrCr + t.checkFile, kStyleError,
                  commonTexts(p.ed).errorTitle);
}

// Marks a slot that holds data as measured and recomputes what follows from its curve.
void TakeMeasuredSlot(Program& p, int s) {
    p.m.SlotMeasured[s] = true;
    CalcColorValues(p, s);
    CalcBandAverage(p, s);
    p.view().ShowSlotChroma(s);
    AddToStock(p, s);
    SelectSlot(p, s);
}

// Only values that survive a save count: one below the data-value form's last
// digit is written as zero, and the slot would vanish on the next open.
bool AnyValueShown(const ReflSpectrum& r) {
    for (double v : r)
        if (ShowsInDataValueForm(v)) return true;
    return false;
}

// One data set's curve: one value a line, each read whole.
bool ReadValueLines(TextReader& r, ReflSpectrum& out) {
    for (double& v : out)
        if (!r.readNumberLine(v, WholeDataValue)) return false;
    return true;
}

// Writes the file in its code page; text that is plain ASCII reads the same
// in every code page the program uses and goes out as it is.
int SaveText(const Program& p, const std::string& path, const std::string& text) {
    return IsAscii(text) ? SaveBytesAtomic(path, text) : SaveTextFileAtomic(path, text, p.ed.codePage);
}

// One row of the additional-data file: its label and ten slot items. Returns
// how many slot items the row holds (0..kSlots), read into out[1..]; a row
// that is short, or missing, sets `err` as the item past its end would.
int ReadSlotRow(TextReader& r, SlotArray<std::string>& out, int& err) {
    std::vector<std::string> items;
    if (!r.readRow(items, 0)) {
        err = r.error();
        return 0;
    }
    const int n = std::min<int>(kSlots, static_cast<int>(items.size()) - 1);
    for (int s = 1; s <= n; ++s) out[s] = items[s];
    if (n < kSlots) err = ErrInputPastEnd;
    return n;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

// ---------------------------------------------------------------------------
// Items of text rows.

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
// The additional-data name with the data file's name cut at its last "."
// (its extension) or, as files were named before, at its first.
std::string AddDataPathCut(const std::string& dataPath, bool atFirstDot) {
    std::string folder, name;
    SplitFilePath(dataPath, folder, name);
    if (folder.size() + name.size() != dataPath.size()) { // a path the splitter gave up on
        folder.clear();
        name = dataPath;
        const size_t slash = name.find_last_of('/');
        if (slash != std::string::npos) {
            folder = name.substr(0, slash + 1);
            name.erase(0, slash + 1);
        }
    }
    const size_t dot = atFirstDot ? name.find('.') : name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return folder + name + "Add.csv";
}
} // namespace

std::string AddDataPath(const std::string& dataPath) { return AddDataPathCut(dataPath, false); }

std::string AddDataPathToOpen(const std::string& dataPath) {
    const std::string path = AddDataPath(dataPath);
    if (FileExists(path)) return path;
    const std::string earlier = AddDataPathCut(dataPath, true);
    return FileExists(earlier) ? earlier : path;
}

// ---------------------------------------------------------------------------
// Readers.

bool LoadDataCsv(Program& p, const std::string& path) {
    std::string text;
    if (int err = ReadTextFile(path, p.ed.codePage, text)) return ReadFailed(p, err, path);
    TextReader r(std::move(text));

    std::string line;
    if (!r.readLine(line)) return ReadFailed(p, r.error(), path);
    if (GetFileVersion(line, "DAT", p.ed) < kLowestVersion) {
        ShowNotDataFile(p);
        return false;
    }
    // The names are not kept; only whether the rows begin with a wavelength matters.
    if (!r.readLine(line)) return ReadFailed(p, r.error(), path);
    const size_t first = SplitRow(line).front() == "wave" ? 1 : 0;

    // One row a line: a short row fails where it stands; the items after the
    // tenth value (a note typed beside the data, a spreadsheet's empty cells)
    // are ignored.
    auto curves = std::make_unique<SlotCurves>();
    std::vector<std::string> row;
    for (int i = 0; i < kReflPoints; ++i) {
        if (!r.readRow(row, first + kSlots)) return ReadFailed(p, r.error(), path);
        for (int s = 1; s <= kSlots; ++s) (*curves)[s][i] = PlainNumber(row[first + s - 1]);
    }

    ClearAllSlots(p);
    // Every curve is in place before the first slot is evaluated and selected.
    for (int s = 1; s <= kSlots; ++s) p.m.SlotReflectance[s] = (*curves)[s];
    const int at390 = p.m.reflIndex(p.m.startWave() + 10);
    for (int s = 1; s <= kSlots; ++s) {
        const ReflSpectrum& c = p.m.SlotReflectance[s];
        if (ShowsInDataValueForm(c[0]) || ShowsInDataValueForm(c[at390]) || ShowsInDataValueForm(c[kReflPoints - 1]))
            TakeMeasuredSlot(p, s);
    }
    EnableSlotOptions(p);
    return true;
}

bool LoadAddData(Program& p, const std::string& path) {
    std::string text;
    if (int err = ReadTextFile(path, p.ed.codePage, text)) return ReadFailed(p, err, path);
    TextReader r(std::move(text));

    std::string line;
    if (!r.readLine(line)) return ReadFailed(p, r.error(), path);
    if (GetFileVersion(line, "ADD", p.ed) < kLowestVersion) {
        ShowNotDataFile(p);
        return false;
    }
    // The illuminant line and the nine colour rows: the colours are recomputed, not read back.
    for (int row = 0; row < 10; ++row)
        if (!r.readLine(line)) return ReadFailed(p, r.error(), path);

    // The rows are taken item by item, as the file lies: a short row keeps
    // the items before its end, and the reading ends there. Nothing of a
    // later row is taken for a missing item.
    int err = 0;
    for (std::string SlotInfoRecord::*field : {&SlotInfoRecord::TestNo, &SlotInfoRecord::Notes1, &SlotInfoRecord::Notes2}) {
        SlotArray<std::string> row;
        const int n = ReadSlotRow(r, row, err);
        for (int s = 1; s <= n; ++s) p.m.SlotInfo[s].*field = row[s];
        if (n < kSlots) return ReadFailed(p, err, path);
    }
    SlotArray<std::string> dates;
    const int n = ReadSlotRow(r, dates, err);
    // The dates are taken slot by slot: the first one that no known form
    // reads ends the reading, so it and every later slot keep the date they
    // had, and the earlier slots keep the dates just read.
    for (int s = 1; s <= n; ++s)
        if (!DateFromText(dates[s], p.m.SlotInfo[s].Date)) return ReadFailed(p, ErrTypeMismatch, path);
    if (n < kSlots) return ReadFailed(p, err, path);
    return true;
}

bool LoadDataDat(Program& p, const std::string& path) {
    std::string text;
    if (int err = ReadTextFile(path, p.ed.codePage, text)) return ReadFailed(p, err, path);
    TextReader r(std::move(text));

    std::vector<std::string> row;
    if (!r.readRow(row, 1)) return ReadFailed(p, r.error(), path);
    const std::string& header = row[0];
    // A file without a header of this model is read (files without one
    // existed), but not the other model's: its values would land 60 nm off.
    if (NamesOtherModel(header, p.ed)) {
        ShowNotDataFile(p);
        return false;
    }
    const double v = GetFileVersion(header, "DAT", p.ed);
    // Files of 2.99 and before share today's layout; none was released in between.
    if (v > kLowestVersion && v < kDatLayoutVersion) {
        ShowOldDataFile(p);
        return false;
    }
    // Line by line: the comment is a whole line (it may hold a quoted note
    // with commas), the count stands alone on its line, and each set is its
    // name's line and one value a line.
    std::string line;
    if (!r.readLine(line)) return ReadFailed(p, r.error(), path);
    int n = 0;
    if (!r.readIntLine(n)) return ReadFailed(p, r.error(), path);
    if (n < 0 || n > kSlots) return ReadFailed(p, ErrBadValue, path);

    auto curves = std::make_unique<SlotCurves>();
    for (int s = 1; s <= n; ++s) {
        if (!r.readLine(line) || !ReadValueLines(r, (*curves)[s])) return ReadFailed(p, r.error(), path);
    }

    const DataFileTexts& t = dataFileTexts(p.ed);
    p.msg.MsgCall(NumberText(n) + t.replaceBefore + NumberText(n) + t.replaceAfter, kStyleOkCancelWarning,
                  t.replaceTitle);
    if (p.msg.MsgRtrns != AnswerOk) return false;

    for (int s = 1; s <= n; ++s) {
        p.m.SlotReflectance[s].fill(0);
        p.m.SlotMeasured[s] = false;
    }
    for (int s = 1; s <= n; ++s) {
        p.m.SlotReflectance[s] = (*curves)[s];
        if (AnyValueShown((*curves)[s])) {
            TakeMeasuredSlot(p, s);
            EnableSlotOptions(p);
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Writers.

namespace {

// The wavelength column's number text (" 380"), written in place.
void AppendWave(std::string& out, int wave) {
    char buf[16];
    char* b = buf;
    if (wave >= 0) *b++ = ' ';
    out.append(buf, std::to_chars(b, buf + sizeof buf, wave).ptr);
}

std::string FormatDataCsv(const Program& p) {
    const DataModel& m = p.m;
    std::string out;
    out.reserve(80 * 1024);
    out += DataHeader(p.ed);
    out += "\r\nwave";
    for (int s = 1; s <= kSlots; ++s) {
        out += ',';
        out += TextItem(m.SlotInfo[s].TestNo);
    }
    out += "\r\n";
    for (int i = 0; i < kReflPoints; ++i) {
        AppendWave(out, m.startWave() + i);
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

std::string FormatDataDat(const Program& p, int sets) {
    const DataModel& m = p.m;
    int count = 0;
    for (int s = 1; s <= sets; ++s)
        if (m.SlotMeasured[s]) count = s;
    const std::string zero = DataValueForm(0);
    std::string out;
    out.reserve(sets * 8 * 1024 + 256);
    out += DataHeader(p.ed) + "\r\n";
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

std::string FormatAddData(const Program& p) {
    const DataModel& m = p.m;
    const DataFileTexts& t = dataFileTexts(p.ed);
    std::string out = AddDataHeader(p.ed) + "\r\n";
    out += std::string(t.source) + ":" + NumberText(int(m.Config.Illuminant)) + t.sourceNote + "," + t.fov + ":" +
           BoolText(m.Config.Fov2Degree) + t.fovNote + "\r\n";
    auto valueRow = [&](const char* label, double ColorRecord::*field) {
        out += label;
        for (int s = 1; s <= kSlots; ++s) {
            out += ',';
            AppendDataValueForm(out, m.SlotColor[s].*field);
        }
        out += "\r\n";
    };
    valueRow("L*", &ColorRecord::LStar);
    valueRow("a*", &ColorRecord::AStar);
    valueRow("b*", &ColorRecord::BStar);
    valueRow("x", &ColorRecord::x);
    valueRow("y", &ColorRecord::y);
    valueRow(t.hue, &ColorRecord::Hue);
    valueRow(t.chroma, &ColorRecord::Chroma);
    valueRow(t.averageRefl, &ColorRecord::AverageRefl);
    valueRow(t.luminousRefl, &ColorRecord::LuminousRefl);
    auto textRow = [&](const char* label, std::string SlotInfoRecord::*field) {
        out += label;
        for (int s = 1; s <= kSlots; ++s) out += "," + TextItem(m.SlotInfo[s].*field);
        out += "\r\n";
    };
    textRow(t.testNo, &SlotInfoRecord::TestNo);
    textRow(t.notes1, &SlotInfoRecord::Notes1);
    textRow(t.notes2, &SlotInfoRecord::Notes2);
    out += t.date;
    for (int s = 1; s <= kSlots; ++s) out += "," + DateText(m.SlotInfo[s].Date);
    out += "\r\n";
    return out;
}

} // namespace

bool SaveDataFile(Program& p, const std::string& path, int filterIndex) {
    const std::string text = (filterIndex == FilterDat10 || filterIndex == FilterDat5)
                                 ? FormatDataDat(p, kSlots / (filterIndex - 1))
                                 : FormatDataCsv(p);
    if (int err = SaveText(p, path, text)) return WriteFailed(p, err, path);
    return true;
}

bool SaveAddData(Program& p, const std::string& path) {
    if (int err = SaveText(p, path, FormatAddData(p))) return WriteFailed(p, err, path);
    return true;
}

// ---------------------------------------------------------------------------
// Menu commands.

bool OpenDataFile(Program& p) {
    if (!p.seams.fileDialog) return false;
    FileDialogRequest req;
    req.save = false;
    req.filter = dataFileTexts(p.ed).openFilter;
    req.filterIndex = 1;
    req.fileName = p.m.DataPath;
    const FileDialogResult res = p.seams.fileDialog(req);
    if (res.cancelled || res.path.empty()) return false;

    const std::string& name = res.path;
    std::string ending = name.size() >= 3 ? name.substr(name.size() - 3) : name;
    for (char& c : ending) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (ending == "dat") {
        if (LoadDataDat(p, name)) p.m.DataPath = name;
        return true;
    }
    if (LoadDataCsv(p, name)) {
        p.m.DataPath = name;
        if (p.ed.hasColour) LoadAddData(p, AddDataPathToOpen(name));
    }
    return true;
}

void FILE_OPEN_Click(Program& p) {
    // New slots under a running measurement would be overwritten or mixed with it.
    if (ExposureRunning(p)) return;
    if (!OpenDataFile(p)) return;
    p.view().Diverge();
    const int s = GetOption(p);
    if (s > 0) JudgeSlot(p, p.m.SlotReflectance[s], p.m.SlotColor[s], p.m.Standard);
    Form_Activate(p);
}

void FILE_NAME_Click(Program& p) {
    // Save as edits the slots' test information first.
    if (ExposureRunning(p)) return;
    const DataFileTexts& t = dataFileTexts(p.ed);
    if (GetOption(p) == 0) {
        p.msg.MsgCall(t.noValidData, kStyleInfo, commonTexts(p.ed).infoTitle);
        return;
    }
    // The test information goes into the file: the operator sees and edits
    // it first. Only its Cancel stops the save.
    if (p.ed.hasColour && p.view().EditTestInfo() == "CANCEL") {
        Form_Activate(p);
        return;
    }
    if (!p.seams.fileDialog) return;
    FileDialogRequest req;
    req.save = true;
    req.filter = t.saveFilter;
    req.filterIndex = FilterCsv;
    const FileDialogResult res = p.seams.fileDialog(req);
    if (res.cancelled || res.path.empty()) return;

    const int filter = (res.filterIndex == FilterDat10 || res.filterIndex == FilterDat5) ? res.filterIndex : FilterCsv;
    const std::string path = WithDefaultExtension(res.path, filter == FilterCsv ? ".csv" : ".dat");

    if (!MayReplaceFile(p.msg, p.ed, path, t.fileExists)) return;
    if (SaveDataFile(p, path, filter)) {
        p.m.DataPath = path;
        if (filter == FilterCsv && p.ed.hasColour) SaveAddData(p, AddDataPath(path));
    }
    Form_Activate(p);
}

} // namespace mira
