// Every save of the program keeps the file that was there when its write
// fails part-way, leaves no temporary file behind, and says so in its message.
// A saver that comes later is one more row of kSavers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editions/CalibrationTexts.h"
#include "editions/ConfigTexts.h"
#include "editions/DataFileTexts.h"
#include "editions/StandardTexts.h"
#include "editions/TrendTexts.h"
#include "files/DataFiles.h"
#include "files/StockFile.h"
#include "files/ThicknessFile.h"
#include "instrument/Calibration.h"
#include "measure/Program.h"
#include "settings/ConfigFiles.h"
#include "settings/RefSetting.h"
#include "settings/StandardFile.h"
#include "textrules/FileError.h"
#include "textrules/NumberForms.h"
#include "support/Editions.h"
#include "support/TempSession.h"
#include "support/TestFiles.h"

using namespace mira;
using namespace mira::test;

namespace {

// A program whose files are not small: every slot holds a curve and a name.
struct Saving : TempSession {
    explicit Saving(const Edition& ed) : TempSession(ed) {
        p.m.ConfigPath = "film.env";
        for (int s = 1; s <= kSlots; ++s) {
            for (int i = 0; i < kReflPoints; ++i) p.m.SlotReflectance[s][i] = 10 + s + i * 0.125;
            p.m.SlotMeasured[s] = true;
            p.m.SlotInfo[s].TestNo = "Film " + std::to_string(s);
        }
        p.m.Standard.RefUse = true;
        for (int c = 1; c <= 10; ++c) p.m.Standard.Wave[size_t(c)] = 400 + 25 * c;
        for (int i = 0; i < kReflPoints; ++i) p.m.RefSetCurve[i] = 4 + i * 0.01;
    }
    size_t files() const {
        size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path)) ++n;
        return n;
    }
};

using Text = const char* (*)(const Edition&);

struct Saver {
    const char* name;
    const char* file; // in the start folder
    // True when the file was written.
    bool (*save)(Saving&, const std::string& path);
    // The failure message: what failed and the kind of file name, then the
    // remark where it has one. No action: the routine reports the failure by
    // its result, and the window that called it shows the message (the
    // reference dialog's Save as, tests/gui/test_refsetdlg.cpp).
    Text action;
    Text kindName;
    Text remark = nullptr;
    // Boxes the save shows before it writes (a question answered with OK).
    size_t asks = 0;
    long style = 16; // the failure message's buttons and icon
    // Savers whose message is not a file message: its whole text (then
    // action and kindName are unused).
    std::string (*message)(const Edition&) = nullptr;
};

// A full stock and a full trend, so that their files are not small.
bool saveStock(Saving& f, const std::string& path) {
    DataModel& m = f.p.m;
    m.StockFormat = {-1, IlluminantD65, 0};
    m.StockCount = kMaxStock;
    for (int i = 1; i <= kMaxStock; ++i) m.StockPoints[size_t(i)] = {0, i / 300.0, 0.5 - i / 500.0, 20 + i / 7.0};
    return SaveStockFile(f.p, path);
}
bool saveTrend(Saving& f, const std::string& path) {
    ThicknessHistory& h = f.p.m.ThicknessTrend.History;
    h.Count = kMaxTrendPoints;
    for (int i = 1; i <= kMaxTrendPoints; ++i) h.Value[size_t(i)] = 100 + i / 3.0;
    return SaveThicknessFile(f.p, path);
}

// The calibration dialog's OK with a new shift: its question, then the write.
bool SaveShiftFromDialog(Saving& f, const std::string&) {
    const size_t before = f.box.shown.size();
    int shift = 0;
    WaveCalOk(f.p, "5", shift);
    return f.box.shown.size() == before + 1; // the question only, no failure message
}

const Saver kSavers[] = {
    {"configuration", "x.env", [](Saving& f, const std::string& path) { return SaveConfigFile(f.p, path); },
     [](const Edition& ed) { return configTexts(ed).configSaveError; },
     [](const Edition& ed) { return configTexts(ed).configFilename; }},
    {"startup", "mira.int", [](Saving& f, const std::string&) { return SaveStartupFile(f.p); },
     [](const Edition& ed) { return configTexts(ed).startupSaveError; },
     [](const Edition& ed) { return configTexts(ed).startupFilename; }},
    {"data CSV", "x.csv", [](Saving& f, const std::string& path) { return SaveDataFile(f.p, path, FilterCsv); },
     [](const Edition& ed) { return dataFileTexts(ed).writeError; },
     [](const Edition& ed) { return dataFileTexts(ed).fileKind; }},
    {"data DAT, ten sets", "x.dat",
     [](Saving& f, const std::string& path) { return SaveDataFile(f.p, path, FilterDat10); },
     [](const Edition& ed) { return dataFileTexts(ed).writeError; },
     [](const Edition& ed) { return dataFileTexts(ed).fileKind; }},
    {"data DAT, five sets", "x.dat",
     [](Saving& f, const std::string& path) { return SaveDataFile(f.p, path, FilterDat5); },
     [](const Edition& ed) { return dataFileTexts(ed).writeError; },
     [](const Edition& ed) { return dataFileTexts(ed).fileKind; }},
    {"additional data", "xAdd.csv", [](Saving& f, const std::string& path) { return SaveAddData(f.p, path); },
     [](const Edition& ed) { return dataFileTexts(ed).writeError; },
     [](const Edition& ed) { return dataFileTexts(ed).fileKind; }},
    {"standard", "x.std",
     [](Saving& f, const std::string& path) {
         const DataModel& m = f.p.m;
         return SaveStandardFile(f.p, path, m.Standard, m.ChromaStandard, m.HueStandard);
     },
     [](const Edition& ed) { return standardTexts(ed).saveError; },
     [](const Edition& ed) { return standardTexts(ed).standardFilename; },
     [](const Edition& ed) { return standardTexts(ed).notSet; }},
    {"reference", "x.ref",
     [](Saving& f, const std::string& path) { return SaveDispersionFile(f.p, path, true, f.p.m.RefSetCurve) == FileOk; },
     nullptr, nullptr},
    {"index", "x.ind",
     [](Saving& f, const std::string& path) {
         return SaveDispersionFile(f.p, path, false, f.p.m.RefSetCurve) == FileOk;
     },
     nullptr, nullptr},
    {"calibration", "mira.cal", SaveShiftFromDialog, [](const Edition& ed) { return calibrationTexts(ed).createError; },
     [](const Edition& ed) { return configTexts(ed).calFilename; }, nullptr, 1, 0},
    // The stock window reports the failure by its error; the write stopping
    // part-way is a device error.
    {"stock", "x.stc", saveStock, nullptr, nullptr, nullptr, 0, 16,
     [](const Edition& ed) { return ErrorDescription(ErrDeviceIO, ed) + "(" + NumberText(ErrDeviceIO) + ")"; }},
    {"thickness trend", "x.thk", saveTrend, nullptr, nullptr, nullptr, 0, 16,
     [](const Edition& ed) { return std::string(trendTexts(ed).writeError); }},
};

} // namespace

TEST(FailedSaves, KeepThePreviousFileAndReportTheFailure) {
    for (const Edition* ed : kEditions) {
        for (const Saver& s : kSavers) {
            SCOPED_TRACE(std::string(s.name) + (ed->japanese() ? ", Japanese " : ", English ") +
                         std::to_string(ed->startWave));
            // What a save writes when nothing stops it.
            Saving first(*ed);
            const std::string firstPath = first.dir / s.file;
            ASSERT_TRUE(s.save(first, firstPath));
            const std::string whole = slurp(firstPath);
            ASSERT_GT(whole.size(), 16u);

            Saving f(*ed);
            const std::string path = f.dir / s.file;
            const std::string previous = "previous contents\r\n";
            spit(path, previous);
            bool ok = true;
            {
                // The write stops half-way through the file.
                FileSizeLimit limit(whole.size() / 2);
                ok = s.save(f, path);
            }
            EXPECT_FALSE(ok);
            EXPECT_EQ(slurp(path), previous);
            EXPECT_EQ(f.files(), 1u) << "a temporary file was left behind";
            if (s.message) {
                ASSERT_EQ(f.box.shown.size(), s.asks + 1);
                const ShownBox& box = f.box.shown.back();
                EXPECT_EQ(box.text, s.message(*ed));
                EXPECT_EQ(box.dlgtype, s.style);
                EXPECT_EQ(box.title, ed->japanese() ? "MIRA-LX ｴﾗｰ" : "MIRA-LX Error");
            } else if (s.action) {
                ASSERT_EQ(f.box.shown.size(), s.asks + 1);
                const ShownBox& box = f.box.shown.back();
                const std::string action = std::string(s.action(*ed)) + "(";
                std::string tail = ")\r\r" + std::string(s.kindName(*ed)) + ":" + path;
                if (s.remark) tail += "\r\r" + std::string(s.remark(*ed));
                EXPECT_EQ(box.text.substr(0, action.size()), action) << box.text;
                ASSERT_GE(box.text.size(), tail.size());
                EXPECT_EQ(box.text.substr(box.text.size() - tail.size()), tail) << box.text;
                EXPECT_EQ(box.dlgtype, s.style);
                EXPECT_EQ(box.title, ed->japanese() ? "MIRA-LX ｴﾗｰ" : "MIRA-LX Error");
            } else {
                EXPECT_TRUE(f.box.shown.empty());
            }

            // Without the limit the same save replaces the file.
            f.box.shown.clear();
            EXPECT_TRUE(s.save(f, path));
            EXPECT_EQ(slurp(path), whole);
            EXPECT_EQ(f.box.shown.size(), s.asks);
        }
    }
}
