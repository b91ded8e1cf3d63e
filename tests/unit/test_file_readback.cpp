// Every kind of file the program writes, written from settings and slots
// that differ from the defaults and read back by a fresh program in every
// edition: it reads back to what was written, and so does the same file cut
// between its last CR and LF (a full disk, a copy broken off) or saved again
// by a spreadsheet as UTF-8 with the byte-order mark.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "files/DataFiles.h"
#include "files/DispersionCurves.h"
#include "files/StockFile.h"
#include "instrument/Calibration.h"
#include "measure/Bunsan.h"
#include "measure/Program.h"
#include "settings/ConfigFiles.h"
#include "settings/RefSetting.h"
#include "settings/StandardFile.h"
#include "textrules/CodePage.h"
#include "textrules/DateForms.h"
#include "textrules/FileError.h"
#include "textrules/NumberForms.h"
#include "support/Editions.h"
#include "support/TempSession.h"
#include "support/TestFiles.h"

using namespace mira;
using namespace mira::test;

namespace {

// With a curve of its own, for the files that are read into a curve the caller gives.
struct Session : TempSession {
    using TempSession::TempSession;
    ReflSpectrum curve{};
};

// Settings, a standard, a stock and slots that differ from the defaults.
void Fill(Session& s) {
    DataModel& m = s.p.m;
    m.ConfigPath = s.path("my settings, 2.env");
    m.ComPort = 3;
    m.LineCalibration = {41, 80, 215, 402, 455, 486};
    m.SettleTime = 420;
    m.WavelengthShift = 6;
    m.Config.ReflAutoScale = false;
    m.Config.ReflMax = 37.5;
    m.Config.Illuminant = IlluminantD65;
    m.Config.FilmDispersion.Kind = KindFile;
    m.Config.FilmDispersion.DispersionPath = "/data/film, 2.ind";
    m.Config.FilmDispersion.Schott[3] = -1.25e-6;
    m.Standard.RefUse = true;
    m.Standard.Wave[1] = s.p.ed.startWave + 70;
    m.Standard.Cond[1] = {true, 40.5, 10.25};
    m.Standard.Average = {true, 12, 3.5};
    m.ChromaStandard = {true, 12.5};
    m.StockFormat = {0, IlluminantC, -1};
    m.StockCount = 3;
    for (int i = 1; i <= 3; ++i) m.StockPoints[size_t(i)] = {0, 0.3125 * i, -1.5 * i, 20.25 + i};
    // Binary fractions: the data-value form holds them exactly.
    for (int slot : {1, 2, 7}) {
        for (int i = 0; i < kReflPoints; ++i) m.SlotReflectance[slot][i] = 4 + slot * 0.5 + i * 0.0625;
        m.SlotMeasured[slot] = true;
    }
    m.SlotInfo[1] = {"Film, A", "edge \"left\"", "", 45000.5};
    m.SlotInfo[2] = {"B", "", "second note", 0};
    for (int i = 0; i < kReflPoints; ++i) s.curve[i] = 1.45 + i * 0.001;
}

// What a slot file holds: the measured slots' curves among slots 1..last
// and, with the additional-data file, the names, notes and dates.
std::string SlotContents(const Program& p, int last, bool info) {
    std::string out;
    for (int s = 1; s <= last; ++s) {
        out += "slot" + NumberText(s) + (p.m.SlotMeasured[s] ? " measured\n" : " empty\n");
        if (p.m.SlotMeasured[s])
            for (double v : p.m.SlotReflectance[s]) out += DataValueForm(v) + "\n";
        if (info) {
            const SlotInfoRecord& r = p.m.SlotInfo[s];
            out += r.TestNo + "|" + r.Notes1 + "|" + r.Notes2 + "|" + DateText(r.Date) + "\n";
        }
    }
    return out;
}

struct Kind {
    const char* name;
    std::vector<std::string> files; // the first is the one read; the others lie beside it
    std::function<bool(Session&)> save, load;
    // What the session holds of the file, in the form it is saved in.
    std::function<std::string(Session&)> contents;
};

// The file at `name` written again by the session, as text to compare.
std::string SavedAgain(Session& s, const std::function<bool(Session&)>& save, const std::string& name) {
    if (!save(s)) return "(not saved)";
    return slurp(s.path(name));
}

std::vector<Kind> Kinds() {
    std::vector<Kind> kinds;
    auto resaved = [](std::function<bool(Session&)> save, std::string name) {
        return [save, name](Session& s) { return SavedAgain(s, save, name); };
    };
    auto add = [&](const char* name, std::vector<std::string> files, std::function<bool(Session&)> save,
                   std::function<bool(Session&)> load, std::function<std::string(Session&)> contents = nullptr) {
        if (!contents) contents = resaved(save, files[0]);
        kinds.push_back({name, std::move(files), std::move(save), std::move(load), std::move(contents)});
    };
    add("startup", {"mira.int"}, [](Session& s) { return SaveStartupFile(s.p); },
        [](Session& s) { return LoadStartupFile(s.p); });
    add("configuration", {"x.env"}, [](Session& s) { return SaveConfigFile(s.p, s.path("x.env")); },
        [](Session& s) { return LoadConfigFile(s.p, s.path("x.env")); });
    add("calibration", {"mira.cal"},
        [](Session& s) { return SaveCalibrationFile(CalibrationPath(s.p), s.p.ed, s.p.m.WavelengthShift) == FileOk; },
        [](Session& s) { return LoadCalibrationFile(s.p); });
    add("standard", {"x.std"},
        [](Session& s) {
            return SaveStandardFile(s.p, s.path("x.std"), s.p.m.Standard, s.p.m.ChromaStandard, s.p.m.HueStandard);
        },
        [](Session& s) {
            return LoadStandardFile(s.p, s.path("x.std"), s.p.m.Standard, s.p.m.ChromaStandard, s.p.m.HueStandard);
        });
    add("stock", {"x.stc"}, [](Session& s) { return SaveStockFile(s.p, s.path("x.stc")); },
        [](Session& s) { return LoadStockFile(s.p, s.path("x.stc")); });
    for (bool isRef : {true, false}) {
        const char* file = isRef ? "x.ref" : "x.ind";
        add(isRef ? "reference" : "index", {file},
            [isRef, file](Session& s) { return SaveDispersionFile(s.p, s.path(file), isRef, s.curve) == FileOk; },
            [file](Session& s) { return LoadDispersionFile(s.p, s.path(file), s.curve); });
    }
    add("csv data", {"x.csv", "xAdd.csv"},
        [](Session& s) {
            return SaveDataFile(s.p, s.path("x.csv"), FilterCsv) &&
                   (!s.p.ed.hasColour || SaveAddData(s.p, AddDataPath(s.path("x.csv"))));
        },
        [](Session& s) {
            return LoadDataCsv(s.p, s.path("x.csv")) &&
                   (!s.p.ed.hasColour || LoadAddData(s.p, AddDataPathToOpen(s.path("x.csv"))));
        },
        [](Session& s) { return SlotContents(s.p, kSlots, s.p.ed.hasColour); });
    for (int filter : {int(FilterDat10), int(FilterDat5)}) {
        add(filter == FilterDat10 ? "dat data, ten sets" : "dat data, five sets", {"x.dat"},
            [filter](Session& s) { return SaveDataFile(s.p, s.path("x.dat"), filter); },
            [](Session& s) { return LoadDataDat(s.p, s.path("x.dat")); },
            [filter](Session& s) { return SlotContents(s.p, kSlots / (filter - 1), false); });
    }
    // Board data is the first slot of a data file, as a refractive index.
    for (int filter : {int(FilterCsv), int(FilterDat10)}) {
        const char* file = filter == FilterCsv ? "b.csv" : "b.dat";
        add(filter == FilterCsv ? "board data, csv" : "board data, dat", {file},
            [filter, file](Session& s) {
                return SaveDataFile(s.p, s.path(file), filter) &&
                       ReflectanceToIndex(s.p.m.SlotReflectance[1], s.curve);
            },
            [file](Session& s) { return LoadBoardIndexFile(s.p, s.path(file), s.curve); },
            [](Session& s) {
                std::string out;
                for (double v : s.curve) out += DataValueForm(v) + "\n";
                return out;
            });
    }
    return kinds;
}

} // namespace

TEST(FileReadBack, EveryKindTheProgramWritesReadsBackInEveryEdition) {
    for (const Edition* ed : kEditions) {
        for (const Kind& k : Kinds()) {
            SCOPED_TRACE(EditionName(*ed) + ", " + k.name);
            Session writer(*ed);
            Fill(writer);
            ASSERT_TRUE(k.save(writer));
            const std::string expected = k.contents(writer);
            for (const char* form : {"whole", "cut between the last CR and LF", "saved again as UTF-8 with its mark"}) {
                SCOPED_TRACE(form);
                Session reader(*ed);
                for (const std::string& name : k.files) {
                    if (!std::filesystem::exists(writer.path(name))) continue;
                    std::string bytes = slurp(writer.path(name));
                    ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
                    if (form[0] == 'c') bytes.pop_back();
                    if (form[0] == 's') bytes = "\xEF\xBB\xBF" + ToUtf8(bytes, ed->codePage);
                    spit(reader.path(name), bytes);
                }
                ASSERT_TRUE(k.load(reader));
                EXPECT_EQ(reader.box.shown.size(), k.files[0] == "x.dat" ? 1u : 0u); // the DAT reader asks first
                EXPECT_EQ(k.contents(reader), expected);
            }
        }
    }
}
