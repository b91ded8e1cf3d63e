// The startup, configuration, standard, stock and calibration files are read
// line by line against their layouts: each line holds the items its layout
// gives and nothing after them but the empty items a spreadsheet pads a line
// with. A line that holds more or fewer fails the read where it stands, with
// the file's own message, instead of moving every later value one place.
// Under the program's own header these files, and the additional-data file,
// hold exactly the lines the program writes, with only blank lines after them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "files/DataFiles.h"
#include "files/StockFile.h"
#include "instrument/Calibration.h"
#include "measure/Program.h"
#include "settings/ConfigFiles.h"
#include "settings/StandardFile.h"
#include "textrules/FileError.h"
#include "textrules/NumberForms.h"
#include "support/TempSession.h"
#include "support/TestFiles.h"
#include "support/TextLines.h"

using namespace mira;
using namespace mira::test;

namespace {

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
     [](const std::string&, int err) {
         return ErrorDescription(err, editionFor(Language::English, 380)) + "(" + NumberText(err) + ")";
     },
     {0}, 5},
    {"calibration", "mira.cal", [](Program& p, const std::string&) { return LoadCalibrationFile(p); },
     [](Program& p, const std::string& path) { return SaveCalibrationFile(path, p.ed, p.m.WavelengthShift) == FileOk; },
     [](const std::string& path, int err) {
         return loadFailure("An error occurred while loading the wavelength calibration file", "Calibration filename",
                            path, err, "The wavelength calibration is 4 setted");
     },
     {}, 1},
};

// The program's own file of this kind, as its writer makes it, from values
// other than a fresh program's where a failed read would keep them.
std::string OwnFile(const Kind& k, const Edition& ed) {
    TempSession f(ed);
    f.p.m.ConfigPath = "lab.env";
    f.p.m.ComPort = 0;
    f.p.m.SettleTime = 250;
    f.p.m.WavelengthShift = 6;
    f.p.m.SlotInfo[3] = {"lens A", "coated", "", 0};
    f.p.m.StockCount = 2;
    f.p.m.StockFormat = {-1, IlluminantC, 0};
    f.p.m.StockPoints[1] = {0, 0.312345, 0.329871, 45.12};
    f.p.m.StockPoints[2] = {0, -3.25, 12.004, 61.5};
    f.p.m.Standard.Cond[1] = {true, 5.5, 2.25};
    const std::string path = f.path(k.file);
    EXPECT_TRUE(k.save(f.p, path));
    return slurp(path);
}

// The additional-data file, which only the colour editions keep.
const Kind kAddData = {"additional data", "xAdd.csv", LoadAddData, SaveAddData,
                       [](const std::string& path, int err) {
                           return "An error occurred while loading the data file(" + NumberText(err) +
                                  ")\r\rData filename:" + path;
                       },
                       {}, 0};

const Kind& KindOf(const Kind& k) { return k; }

// Runs `body(ed, row, own)` for both models' English editions and every row
// of `rows` (a kind of file, or a row that names one) whose kind the edition
// keeps, `own` being the program's own file of that kind.
template <class Row, size_t N, class Body>
void ForEachOwnFile(const Row (&rows)[N], const Body& body) {
    for (const Edition* ed : {&editionFor(Language::English, 380), &editionFor(Language::English, 440)}) {
        for (const Row& row : rows) {
            const Kind& k = KindOf(row);
            if (&k == &kAddData && !ed->hasColour) continue; // that edition keeps no additional data
            SCOPED_TRACE(std::string(k.name) + ", " + ed->rangeText);
            body(*ed, row, OwnFile(k, *ed));
        }
    }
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
    ForEachOwnFile(kKinds, [&](const Edition& ed, const Kind& k, const std::string& own) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            TempSession f(ed);
            const std::string path = f.path(k.file);
            spit(path, JoinCrLf(c.spoil(CrLfLines(own), k.spoilt)));
            EXPECT_FALSE(k.load(f.p, path));
            ASSERT_EQ(f.box.shown.size(), 1u);
            EXPECT_EQ(f.box.shown[0].text, k.failure(path, ErrTypeMismatch));
        }
    });
}

// A spreadsheet pads each line with empty items ("4,,"): the file reads as it
// was written, and saves again as the program's own file.
TEST(SettingsFileLines, EmptyItemsAtTheEndOfALineAreNoItems) {
    ForEachOwnFile(kKinds, [](const Edition& ed, const Kind& k, const std::string& own) {
        std::vector<std::string> lines = CrLfLines(own);
        for (size_t i = 0; i < lines.size(); ++i)
            if (std::find(k.textLines.begin(), k.textLines.end(), i) == k.textLines.end())
                lines[i] += i % 2 ? ",," : ", ,";
        TempSession f(ed);
        const std::string path = f.path(k.file);
        spit(path, JoinCrLf(lines));
        ASSERT_TRUE(k.load(f.p, path));
        EXPECT_TRUE(f.box.shown.empty());
        ASSERT_TRUE(k.save(f.p, path));
        EXPECT_EQ(slurp(path), own);
    });
}

// ---------------------------------------------------------------------------
// Under the program's own header (either model's) a file holds exactly the
// lines the program writes for it; after its last line only blank lines may
// follow. A line doubled inside moves every later item one line on, so
// anything more or less fails the read with the file's message. A file under
// another first line keeps the looser reading it had.

namespace {

struct LayoutEnd {
    const Kind& kind;
    // A line whose double the reading before took without a message, with
    // the items after it one line on.
    size_t doubled;
    // A failed read keeps the items read before the failure (and the close
    // or the next save writes them back).
    bool keepsWhatWasRead;
    // The file under an older or hand-made first line, in the layout of that version.
    std::vector<std::string> (*older)(std::vector<std::string>, const Edition&);
};

const Kind& KindOf(const LayoutEnd& e) { return e.kind; }

std::vector<std::string> UnderFirstLine(std::vector<std::string> ls, const std::string& first) {
    ls[0] = first;
    return ls;
}

const LayoutEnd kLayoutEnds[] = {
    {kKinds[0], 3, true,
     [](std::vector<std::string> ls, const Edition& ed) {
         return UnderFirstLine(ls, "MIRA-LX " + ed.rangeText + " Ver 3.00 Environment File");
     }},
    // Line 56, the averaging band's lower end, read again as its upper end.
    {kKinds[1], 55, false,
     [](std::vector<std::string> ls, const Edition& ed) { // the 3.2 layout: 55 lines, no averaging band
         ls.resize(55);
         return UnderFirstLine(ls, "MIRA-LX " + ed.rangeText + " Ver 3.20 Environment File");
     }},
    // Every line of a standard is typed: only a doubled last line read before.
    {kKinds[2], 61, false,
     [](std::vector<std::string> ls, const Edition& ed) {
         return UnderFirstLine(ls, "MIRA-LX " + ed.rangeText + " Ver 3.00 Standard File");
     }},
    {kKinds[3], 5, false,
     [](std::vector<std::string> ls, const Edition& ed) {
         return UnderFirstLine(ls, "MIRA-LX " + ed.rangeText + " Ver3.00 Stock File");
     }},
    {kKinds[4], 1, false, [](std::vector<std::string> ls, const Edition&) { return UnderFirstLine(ls, "bench 2 calibration"); }},
    // A row doubled higher up puts a row of names or notes where the dates
    // belong, which fails as before; the date row doubled read.
    {kAddData, 14, true,
     [](std::vector<std::string> ls, const Edition& ed) {
         return UnderFirstLine(ls, "MIRA-LX " + ed.rangeText + " Ver3.00 AddData File");
     }},
};

} // namespace

TEST(SettingsFileEnd, OwnHeaderHoldsExactlyTheLinesWritten) {
    const struct {
        const char* what;
        std::vector<std::string> (*edit)(std::vector<std::string>, const LayoutEnd&, const Edition&);
        int err;               // FileOk: the file reads as the program wrote it
        bool everyItemRead;    // the failure comes after the last item
    } cases[] = {
        {"a line doubled",
         [](std::vector<std::string> ls, const LayoutEnd& e, const Edition&) {
             ls.insert(ls.begin() + std::ptrdiff_t(e.doubled), ls[e.doubled]);
             return ls;
         },
         ErrSubscriptRange, false},
        {"a line after the last line",
         [](std::vector<std::string> ls, const LayoutEnd&, const Edition&) {
             ls.push_back(" 1 ");
             return ls;
         },
         ErrSubscriptRange, true},
        {"the last line missing",
         [](std::vector<std::string> ls, const LayoutEnd&, const Edition&) {
             ls.pop_back();
             return ls;
         },
         ErrInputPastEnd, false},
        {"blank lines after the last line",
         [](std::vector<std::string> ls, const LayoutEnd&, const Edition&) {
             for (const char* blank : {"", "  ", ",,,", "\t"}) ls.push_back(blank);
             return ls;
         },
         FileOk, true},
        {"an older or hand-made first line, a line after the last",
         [](std::vector<std::string> ls, const LayoutEnd& e, const Edition& ed) {
             ls = e.older(ls, ed);
             ls.push_back(" 1 ");
             return ls;
         },
         FileOk, true},
    };
    ForEachOwnFile(kLayoutEnds, [&](const Edition& ed, const LayoutEnd& e, const std::string& own) {
        const Kind& k = e.kind;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            TempSession f(ed);
            const std::string path = f.path(k.file);
            ASSERT_TRUE(k.save(f.p, path));
            const std::string before = slurp(path);
            spit(path, JoinCrLf(c.edit(CrLfLines(own), e, ed)));
            const bool read = k.load(f.p, path);
            if (c.err == FileOk) {
                EXPECT_TRUE(read);
                EXPECT_TRUE(f.box.shown.empty());
            } else {
                EXPECT_FALSE(read);
                EXPECT_EQ(f.box.shown.size(), 1u);
                if (!f.box.shown.empty()) {
                    EXPECT_EQ(f.box.shown[0].text, k.failure(path, c.err));
                }
            }
            // What the program holds afterwards, as its writer saves it.
            ASSERT_TRUE(k.save(f.p, path));
            if (c.err == FileOk || (e.keepsWhatWasRead && c.everyItemRead)) {
                EXPECT_EQ(slurp(path), own);
            } else if (!e.keepsWhatWasRead) {
                EXPECT_EQ(slurp(path), before);
            }
        }
    });
}
