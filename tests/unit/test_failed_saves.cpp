// Every save of the program keeps the file that was there when its write
// fails part-way, leaves no temporary file behind, and says so in its message.
// A saver that comes later is one more row of kSavers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editions/ConfigTexts.h"
#include "editions/DataFileTexts.h"
#include "editions/TrendTexts.h"
#include "measure/Program.h"
#include "settings/ConfigFiles.h"
#include "settings/DataFiles.h"
#include "settings/StockFile.h"
#include "settings/ThicknessFile.h"
#include "settings/TextFile.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestFiles.h"

using namespace mira;
using namespace mira::test;

namespace {

struct Saver {
    const char* name;
    const char* file; // in the start folder
    bool (*save)(Program&, const std::string& path);
    // The failure message: what failed and the kind of file name.
    const char* (*action)(const Edition&);
    const char* (*kindName)(const Edition&);
    // Savers whose message is not a file message: the whole text expected
    // when the write stops part-way (then action and kindName are unused).
    std::string (*message)(const Edition&) = nullptr;
};

// A full stock and a full trend, so that their files are not small.
bool saveStock(Program& p, const std::string& path) {
    p.m.StockFormat = {-1, 4, 0};
    p.m.StockCount = kMaxStock;
    for (int i = 1; i <= kMaxStock; ++i) p.m.StockPoints[size_t(i)] = {0, i / 300.0, 0.5 - i / 500.0, 20 + i / 7.0};
    return SaveStockFile(p, path);
}
bool saveTrend(Program& p, const std::string& path) {
    ThicknessHistory& h = p.m.ThicknessTrend.History;
    h.Count = kMaxTrendPoints;
    for (int i = 1; i <= kMaxTrendPoints; ++i) h.Value[size_t(i)] = 100 + i / 3.0;
    return SaveThicknessFile(p, path);
}

const Saver kSavers[] = {
    {"configuration", "x.env", [](Program& p, const std::string& path) { return SaveConfigFile(p, path); },
     [](const Edition& ed) { return configTexts(ed).configSaveError; },
     [](const Edition& ed) { return configTexts(ed).configFilename; }},
    {"startup", "mira.int", [](Program& p, const std::string&) { return SaveStartupFile(p); },
     [](const Edition& ed) { return configTexts(ed).startupSaveError; },
     [](const Edition& ed) { return configTexts(ed).startupFilename; }},
    {"data CSV", "x.csv", [](Program& p, const std::string& path) { return SaveDataFile(p, path, FilterCsv); },
     [](const Edition& ed) { return dataFileTexts(ed).writeError; },
     [](const Edition& ed) { return dataFileTexts(ed).fileKind; }},
    {"data DAT, ten sets", "x.dat",
     [](Program& p, const std::string& path) { return SaveDataFile(p, path, FilterDat10); },
     [](const Edition& ed) { return dataFileTexts(ed).writeError; },
     [](const Edition& ed) { return dataFileTexts(ed).fileKind; }},
    {"data DAT, five sets", "x.dat",
     [](Program& p, const std::string& path) { return SaveDataFile(p, path, FilterDat5); },
     [](const Edition& ed) { return dataFileTexts(ed).writeError; },
     [](const Edition& ed) { return dataFileTexts(ed).fileKind; }},
    {"additional data", "xAdd.csv", [](Program& p, const std::string& path) { return SaveAddData(p, path); },
     [](const Edition& ed) { return dataFileTexts(ed).writeError; },
     [](const Edition& ed) { return dataFileTexts(ed).fileKind; }},
    // The stock window reports the failure by its error; the write stopping
    // part-way is a device error.
    {"stock", "x.stc", saveStock, nullptr, nullptr,
     [](const Edition&) { return ErrorDescription(ErrDeviceIO) + "(" + NumberText(ErrDeviceIO) + ")"; }},
    {"thickness trend", "x.thk", saveTrend, nullptr, nullptr,
     [](const Edition& ed) { return std::string(trendTexts(ed).writeError); }},
};

const Edition* const kEditions[] = {&editionFor(Language::English, 380), &editionFor(Language::Japanese, 380),
                                    &editionFor(Language::English, 440), &editionFor(Language::Japanese, 440)};

// A program whose files are not small: every slot holds a curve and a name.
struct Saving {
    Program p;
    ScriptedMsgBox box;
    TempDir dir;
    explicit Saving(const Edition& ed) : p(ed) {
        p.msg.setBackend(&box);
        InitDefaultsModel(p.m);
        SetConfigDefaults(p.m);
        p.m.StartDir = dir.path.string();
        p.m.ConfigPath = "film.env";
        for (int s = 1; s <= kSlots; ++s) {
            for (int i = 0; i < kReflPoints; ++i) p.m.SlotReflectance[s][i] = 10 + s + i * 0.125;
            p.m.SlotMeasured[s] = true;
            p.m.SlotInfo[s].TestNo = "Film " + std::to_string(s);
        }
    }
    size_t files() const {
        size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path)) ++n;
        return n;
    }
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
            ASSERT_TRUE(s.save(first.p, firstPath));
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
                ok = s.save(f.p, path);
            }
            EXPECT_FALSE(ok);
            EXPECT_EQ(slurp(path), previous);
            EXPECT_EQ(f.files(), 1u) << "a temporary file was left behind";
            ASSERT_EQ(f.box.shown.size(), 1u);
            const ShownBox& box = f.box.shown[0];
            EXPECT_EQ(box.dlgtype, 16);
            EXPECT_EQ(box.title, ed->japanese() ? "MIRA-LX ｴﾗｰ" : "MIRA-LX Error");
            if (s.message) {
                EXPECT_EQ(box.text, s.message(*ed));
            } else {
                const std::string action = std::string(s.action(*ed)) + "(";
            const std::string tail = ")\r\r" + std::string(s.kindName(*ed)) + ":" + path;
            EXPECT_EQ(box.text.substr(0, action.size()), action) << box.text;
            ASSERT_GE(box.text.size(), tail.size());
            EXPECT_EQ(box.text.substr(box.text.size() - tail.size()), tail) << box.text;
            }

            // Without the limit the same save replaces the file.
            f.box.shown.clear();
            EXPECT_TRUE(s.save(f.p, path));
            EXPECT_EQ(slurp(path), whole);
            EXPECT_TRUE(f.box.shown.empty());
        }
    }
}
