#include "files/AddDataFileFormat.h"

#include <algorithm>
#include <vector>

#include "disk/Disk.h"
#include "editions/DataFileTexts.h"
#include "files/DataFileFormat.h"
#include "textrules/DateForms.h"
#include "textrules/FileError.h"
#include "textrules/FileLayout.h"
#include "textrules/FilePaths.h"
#include "textrules/NumberForms.h"
#include "textrules/TextReader.h"

namespace mira {

namespace {

constexpr double kLowestVersion = 2.99; // additional-data files older than this are refused
constexpr const char* kHeaderRest = " Ver3.21 AddData File";

std::string AddDataHeader(const Edition& ed) { return OwnHeader(ed, kHeaderRest); }

// The data file's folder (with its separator) and file name.
void splitDataPath(const std::string& dataPath, std::string& folder, std::string& name) {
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
}

// The additional-data name of a data file's name cut at `dot` (the whole
// name when there is none).
std::string addDataPathCutAt(const std::string& folder, std::string name, size_t dot) {
    if (dot != std::string::npos) name.erase(dot);
    return folder + name + "Add.csv";
}

// The additional-data name with the data file's name cut at its first dot
// ("/data/2026.05.01.csv" -> "/data/2026Add.csv"): the name of the files
// that the instrument's Windows program and the first builds of this program
// wrote (AddDataFileFormat.h).
std::string addDataPathAtFirstDot(const std::string& dataPath) {
    std::string folder, name;
    splitDataPath(dataPath, folder, name);
    return addDataPathCutAt(folder, name, name.find('.'));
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

} // namespace

std::string AddDataPath(const std::string& dataPath) {
    std::string folder, name;
    splitDataPath(dataPath, folder, name);
    return addDataPathCutAt(folder, name, name.rfind('.'));
}

std::string AddDataPathToOpen(const std::string& dataPath) {
    const std::string path = AddDataPath(dataPath);
    if (FileExists(path)) return path;
    const std::string firstDot = addDataPathAtFirstDot(dataPath);
    return FileExists(firstDot) ? firstDot : path;
}

AddDataRead ReadAddData(std::string text, const Edition& ed, SlotArray<SlotInfoRecord>& info, int& err) {
    TextReader r(std::move(text));
    std::string line;
    if (!r.readLine(line)) {
        err = r.error();
        return AddDataRead::Failed;
    }
    if (GetFileVersion(line, "ADD", ed) < kLowestVersion) return AddDataRead::NotAddDataFile;
    const bool own = IsOwnHeader(line, kHeaderRest);
    // The illuminant line and the nine colour rows: the colours are recomputed, not read back.
    for (int row = 0; row < 10; ++row) {
        if (!r.readLine(line)) {
            err = r.error();
            return AddDataRead::Failed;
        }
    }

    // The rows are taken item by item, as the file lies: a short row keeps
    // the items before its end, and the reading ends there. Nothing of a
    // later row is taken for a missing item.
    for (std::string SlotInfoRecord::*field : {&SlotInfoRecord::TestNo, &SlotInfoRecord::Notes1, &SlotInfoRecord::Notes2}) {
        SlotArray<std::string> row;
        const int n = ReadSlotRow(r, row, err);
        for (int s = 1; s <= n; ++s) info[s].*field = row[s];
        if (n < kSlots) return AddDataRead::Failed;
    }
    SlotArray<std::string> dates;
    const int n = ReadSlotRow(r, dates, err);
    // The dates are taken slot by slot: the first one that no known form
    // reads ends the reading, so it and every later slot keep the date they
    // had, and the earlier slots keep the dates just read.
    for (int s = 1; s <= n; ++s) {
        if (!DateFromText(dates[s], info[s].Date)) {
            err = ErrTypeMismatch;
            return AddDataRead::Failed;
        }
    }
    if (n < kSlots) return AddDataRead::Failed;
    // The program's own file ends with its date row; a row doubled or left
    // over after it fails the read, which keeps what was read, as any does.
    if (own && !OnlyBlankLinesLeft(r)) {
        err = ErrSubscriptRange;
        return AddDataRead::Failed;
    }
    return AddDataRead::Read;
}

std::string AddDataText(const Edition& ed, const DataModel& m) {
    const DataFileTexts& t = dataFileTexts(ed);
    std::string out = AddDataHeader(ed) + "\r\n";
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

} // namespace mira
