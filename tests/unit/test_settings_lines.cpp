// The startup, configuration, standard, stock and calibration files are read
// line by line against their layouts: each line holds the items its layout
// gives and nothing after them but the empty items a spreadsheet pads a line
// with. A line that holds more or fewer fails the read where it stands, with
// the file's own message, instead of moving every later value one place.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "instrument/Calibration.h"
#include "measure/Program.h"
#include "settings/ConfigFiles.h"
#include "settings/StandardFile.h"
#include "settings/StockFile.h"
#include "textrules/FileError.h"
#include "textrules/NumberForms.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestFiles.h"
#include "support/TextLines.h"

using namespace mira;
using namespace mira::test;

namespace {

// A program as start-up leaves it before any file is read, in a temporary start folder.
struct Fixture {
    Program p;
    ScriptedMsgBox box;
    TempDir dir;
    explicit Fixture(const Edition& ed) : p(ed) {
        p.msg.setBackend(&box);
        InitDefaultsModel(p.m);
        SetConfigDefaults(p.m);
        p.m.StartDir = dir.path.string();
    }
};

// One kind of file: its name in the start folder, the program's own file of
// a program at its defaults (with two stock points), its reader and writer,
// the message of a failed read, the lines that hold a whole text (a path),
// and the line (0-based) the cases below spoil, which holds one number or a
// stock point.
struct Kind {
    const char* name;
    const char* file;
    std::function<bool(Program&, const std::string&)> load;
    std::function<bool(Program&, const std::string&)> save;
    std::function<std::string(const std::string& path, int err)> failure;
    std::vector<size_t> textLines;
    size_t spoilt;
};

std::string loadFailure(const std::string& action, const std::string& kind, const std::string& path, int err,
                        const std::string& remark) {
    return action + "(" + NumberText(err) + ")\r\r" + kind + ":" + path + "\r\r" + remark;
}

const Kind kKinds[] = {
    {"startup", "mira.int", [](Program& p, const std::string&) { return LoadStartupFile(p); },
     [](Program& p, const std::string&) { return SaveStartupFile(p); },
     [](const std::string& path, int err) {
         return loadFailure("An error occurred while loading the startup file", "Startup filename", path, err,
                            "The configuration file is set to default");
     },
     {1}, 3},
    {"configuration", "x.env", LoadConfigFile, SaveConfigFile,
     [](const std::string& path, int err) {
         return loadFailure("An error occurred while loading the configuration file", "Configuration filename", path,
                            err, "The configuration file is set to default");
     },
     {19, 34, 53, 54}, 22},
    {"standard", "x.std",
     [](Program& p, const std::string& path) {
         return LoadStandardFile(p, path, p.m.Standard, p.m.ChromaStandard, p.m.HueStandard);
     },
     [](Program& p, const std::string& path) {
         return SaveStandardFile(p, path, p.m.Standard, p.m.ChromaStandard, p.m.HueStandard);
     },
     [](const std::string& path, int err) {
         return loadFailure("An error occurred while loading the standard file", "Standard filename", path, err,
                            "The standard file isn't set");
     },
     {}, 4},
    {"stock", "x.stc", LoadStockFile, SaveStockFile,
     [](const std::string&, int err) { return "Type mismatch(" + NumberText(err) + ")"; },
     {0}, 5},
    {"calibration", "mira.cal", [](Program& p, const std::string&) { return LoadCalibrationFile(p); },
     [](Program& p, const std::string& path) { return SaveCalibrationFile(path, p.ed, p.m.WavelengthShift) == FileOk; },
     [](const std::string& path, int err) {
         return loadFailure("An error occurred while loading the wavelength calibration file", "Calibration filename",
                            path, err, "The wavelength calibration is 4 setted");
     },
     {}, 1},
};

// The program's own file of this kind, as its writer makes it.
std::string OwnFile(const Kind& k, const Edition& ed) {
    Fixture f(ed);
    f.p.m.StockCount = 2;
    f.p.m.StockFormat = {-1, IlluminantC, 0};
    f.p.m.StockPoints[1] = {0, 0.312345, 0.329871, 45.12};
    f.p.m.StockPoints[2] = {0, -3.25, 12.004, 61.5};
    f.p.m.Standard.Cond[1] = {true, 5.5, 2.25};
    const std::string path = f.dir / k.file;
    EXPECT_TRUE(k.save(f.p, path));
    return slurp(path);
}

// The number on a line written with a decimal comma: "2.2702566" gives
// "2,2702566", " 38 " gives "38,0".
std::string WithDecimalComma(std::string line) {
    line.erase(0, line.find_first_not_of(' '));
    line.erase(line.find_last_not_of(' ') + 1);
    if (line.find('.') == std::string::npos) return line + ",0";
    for (char& c : line)
        if (c == '.') c = ',';
    return line;
}

} // namespace

TEST(SettingsFileLines, ALineThatDoesNotHoldItsItemsFailsWhereItStands) {
    const struct {
        const char* what;
        std::vector<std::string> (*spoil)(std::vector<std::string>, size_t at);
    } cases[] = {
        {"a decimal comma",
         [](std::vector<std::string> ls, size_t at) {
             ls[at] = WithDecimalComma(ls[at]);
             return ls;
         }},
        {"a blank line",
         [](std::vector<std::string> ls, size_t at) {
             ls.insert(ls.begin() + std::ptrdiff_t(at), "");
             return ls;
         }},
        {"two lines' items on one", // as the item reading of the older program took them
         [](std::vector<std::string> ls, size_t at) {
             ls[at - 1] += "," + ls[at];
             ls.erase(ls.begin() + std::ptrdiff_t(at));
             return ls;
         }},
    };
    for (const Edition* ed : {&editionFor(Language::English, 380), &editionFor(Language::English, 440)}) {
        for (const Kind& k : kKinds) {
            const std::string own = OwnFile(k, *ed);
            const std::vector<std::string> lines = CrLfLines(own);
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(k.name) + ", " + c.what + ", " + ed->rangeText);
                Fixture f(*ed);
                const std::string path = f.dir / k.file;
                spit(path, JoinCrLf(c.spoil(lines, k.spoilt)));
                EXPECT_FALSE(k.load(f.p, path));
                ASSERT_EQ(f.box.shown.size(), 1u);
                EXPECT_EQ(f.box.shown[0].text, k.failure(path, ErrTypeMismatch));
            }
        }
    }
}

// A spreadsheet pads each line with empty items ("4,,"): the file reads as it
// was written, and saves again as the program's own file.
TEST(SettingsFileLines, EmptyItemsAtTheEndOfALineAreNoItems) {
    for (const Edition* ed : {&editionFor(Language::English, 380), &editionFor(Language::English, 440)}) {
        for (const Kind& k : kKinds) {
            SCOPED_TRACE(std::string(k.name) + ", " + ed->rangeText);
            const std::string own = OwnFile(k, *ed);
            std::vector<std::string> lines = CrLfLines(own);
            for (size_t i = 0; i < lines.size(); ++i)
                if (std::find(k.textLines.begin(), k.textLines.end(), i) == k.textLines.end())
                    lines[i] += i % 2 ? ",," : ", ,";
            Fixture f(*ed);
            const std::string path = f.dir / k.file;
            spit(path, JoinCrLf(lines));
            ASSERT_TRUE(k.load(f.p, path));
            EXPECT_TRUE(f.box.shown.empty());
            ASSERT_TRUE(k.save(f.p, path));
            EXPECT_EQ(slurp(path), own);
        }
    }
}
