/*
 * Tests the reading of dispersion curves from files: index or reference files through
 * LoadDispersionFile, and board data (the first set of a data file) through LoadBoardIndexFile,
 * both directly and through GetBunsanArray with KindFile or KindBoard. FileFixture writes CR LF
 * files into a temporary folder and records message boxes, so each test can assert which messages
 * were shown. The helpers build the three layouts: a dispersion file of one header and one value
 * per line, a CSV with a header, a names row and rows of eleven or ten cells, and a DAT file with
 * a header, a comment, a count and sets. On failure the target curve, filled with -7 beforehand,
 * must come back unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include "files/DataFiles.h"
#include "files/DispersionCurves.h"
#include "files/DispersionFileFormat.h"
#include "measure/Bunsan.h"
#include "measure/Slots.h"
#include "textrules/NumberForms.h"
#include "support/ScriptedMsgBox.h"
#include "support/TempSession.h"
#include "support/TestFiles.h"

using namespace mira;
namespace fs = std::filesystem;
using namespace mira::test;

namespace {

// A curve with every point v; -7 marks a target that a failed read must not touch.
ReflSpectrum filled(double v) {
    ReflSpectrum c;
    c.fill(v);
    return c;
}

// A reflectance that differs at every wavelength, between 4 % and 12 %.
double reflAt(int i) { return 4 + 8.0 * i / 400; }

// Every line ends with CR LF, the last one included; write() can then drop the final LF.
std::string crlf(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

// Reference / index file: header and one "0.00000000E+00" value per line.
std::vector<std::string> dispersionLines(const char* header, int count, std::function<double(int)> value) {
    // Header first, then count values, so value i sits on line i + 1.
    std::vector<std::string> lines{header};
    for (int i = 0; i < count; ++i) {
        std::string s = FixedForm(value(i), 8); // the reader takes any number form
        // Odd-numbered values are bare and even-numbered ones have a space on each side, so the
        // reader must accept surrounding spaces.
        lines.push_back(i % 2 ? s : std::string(" ") + s + " ");
    }
    return lines;
}

// The names row; kCsvNames + 5 skips "wave," and leaves only the ten data names.
const char* kCsvNames = "wave,Data 1,Data 2,Data 3,Data 4,Data 5,Data 6,Data 7,Data 8,Data 9,Data 10";

std::vector<std::string> csvLines(const char* header, bool waveColumn, std::function<double(int)> slot1) {
    // Two lines before the rows: the header, then the names.
    std::vector<std::string> lines{header, waveColumn ? kCsvNames : kCsvNames + 5};
    for (int i = 0; i < kReflPoints; ++i) {
        std::string row = waveColumn ? NumberText(380 + i) + "," : "";
        row += DataValueForm(slot1(i));
        // Slots 2 to 10 hold the constant s; only slot 1 carries the curve the test checks.
        for (int s = 2; s <= 10; ++s) row += "," + DataValueForm(s);
        lines.push_back(row);
    }
    return lines;
}

std::vector<std::string> padded(std::vector<std::string> lines) {
    // Two empty cells on every line, the header and names included.
    for (std::string& l : lines) l += ",,";
    return lines;
}

// A DAT file counting `count` sets and holding `sets` of them, ten by default
// as the program writes them.
std::vector<std::string> datLines(const char* header, const std::string& comment, int count,
                                  std::function<double(int)> slot1, int sets = 10) {
    std::vector<std::string> lines{header, comment, NumberText(count)};
    for (int s = 1; s <= sets; ++s) {
        // Each set is a "DataN" line followed by kReflPoints values, 402 lines per set as the
        // index arithmetic below assumes; sets other than 1 hold 50.
        lines.push_back("Data" + NumberText(s));
        for (int i = 0; i < kReflPoints; ++i) lines.push_back(DataValueForm(s == 1 ? slot1(i) : 50));
    }
    return lines;
}

struct FileFixture : ::testing::Test {
    // Edition starting at 380, so headers that name "380-780" are its own.
    Program p{editionFor(Language::English, 380)};
    test::ScriptedMsgBox box;
    TempDir dir;
    // Messages go to the recorder, so a test can assert that none or a given number were shown.
    void SetUp() override { p.msg.setBackend(&box); }
    // The lines with CR LF each; `cut` leaves the last LF out, as a file cut
    // between its last CR and LF.
    std::string write(const std::string& name, const std::vector<std::string>& lines, bool cut = false) {
        const fs::path path = dir.path / name;
        const std::string text = crlf(lines);
        // Binary mode keeps the CR LF exactly as built.
        std::ofstream(path, std::ios::binary) << (cut ? text.substr(0, text.size() - 1) : text);
        return path.string();
    }
};

} // namespace

TEST_F(FileFixture, DispersionFileReadsItsFirst401Values) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        bool ok;
        bool cut = false;
    };
    // Value i is 1.45 + i/1000, so a full read gives 1.45 at index 0 and 1.85 at index 400.
    const auto value = [](int i) { return 1.45 + i / 1000.0; };
    const std::vector<std::string> good = dispersionLines("MIRA-LX 380-780 Ver 3.21 Index File", 401, value);
    std::vector<std::string> notANumber = good;
    notANumber[200] = "1.5x";
    // As a spreadsheet saves it again: every line padded with an empty cell.
    std::vector<std::string> padded = good;
    for (std::string& l : padded) l += ",";
    std::vector<std::string> blankLine = good;
    // A blank line inserted among the values, before the 100th.
    blankLine.insert(blankLine.begin() + 100, "");
    std::vector<std::string> decimalComma = good;
    decimalComma[200] = "1,64900000E+00";
    std::vector<std::string> twoOnALine = good;
    // Values 100 and 101 joined on one line, which also leaves the file one line short.
    twoOnALine[100] += "," + twoOnALine[101];
    twoOnALine.erase(twoOnALine.begin() + 101);
    std::vector<std::string> doubled = good;
    doubled.insert(doubled.begin() + 200, doubled[200]);
    std::vector<std::string> blankAfter = good;
    // Only empty or blank-looking lines after the last value.
    blankAfter.insert(blankAfter.end(), {"", " ", ",,"});
    std::vector<std::string> noteAfter = good;
    noteAfter.push_back("measured 2024");
    const Case cases[] = {
        {"padded by a spreadsheet", padded, true},
        {"cut between the last CR and LF", good, true, true},
        {"a blank line", blankLine, false},
        {"a decimal comma", decimalComma, false},
        {"two values on one line", twoOnALine, false},
        {"header of the other model", dispersionLines("MIRA-LX 440-840 Ver 3.21 Index File", 401, value), false},
        {"index file", dispersionLines("MIRA-LX 380-780 Ver 3.21 Index File", 401, value), true},
        {"reference file serves as well", dispersionLines("MIRA-LX 380-780 Ver 3.21 Reference File", 401, value),
         true},
        {"header never checked", dispersionLines("anything at all", 401, value), true},
        // The program's own header: exactly the 403 lines it writes, then only blank lines.
        {"a value line doubled", doubled, false},
        {"one value more under the reference header", dispersionLines("MIRA-LX 380-780 Ver 3.21 Reference File", 402, value),
         false},
        {"blank lines and empty cells after the last value", blankAfter, true},
        {"a note after the last value", noteAfter, false},
        // Under any other first line the values after the 401st are not read.
        {"hand-made header with 421 values (380..800 nm)", dispersionLines("coating n, 380-800 nm", 421, value), true},
        {"older header with one value more", dispersionLines("MIRA-LX 380-780 Ver 3.00 Index File", 402, value), true},
        {"400 values", dispersionLines("MIRA-LX 380-780 Ver 3.21 Index File", 400, value), false},
        {"an item that is no number", notANumber, false},
        {"empty file", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = write("curve.ind", c.lines, c.cut);
        ReflSpectrum v = filled(-7);
        // Both the pass/fail result and, below, the values or the untouched target must match.
        ASSERT_EQ(LoadDispersionFile(p, path, v), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v[0], 1.45);
            EXPECT_DOUBLE_EQ(v[400], 1.85);
        } else {
            EXPECT_EQ(v, filled(-7));
        }
        // Through the curve entry: status 2 and the curve unchanged on failure.
        DispersionRecord rec = DefaultDispersion(1.2);
        rec.Kind = KindFile;
        rec.DispersionPath = path;
        ReflSpectrum curve = filled(-7);
        // With asReflectance true the curve still equals v, so the file's numbers are returned
        // without conversion.
        EXPECT_EQ(GetBunsanArray(p, true, rec, curve), c.ok ? DispersionOk : DispersionFileNotLoaded);
        EXPECT_EQ(curve, c.ok ? v : filled(-7));
    }
    // No case shows a message, whether it is read or refused.
    EXPECT_TRUE(box.shown.empty());
}

// Every case is written as board.dat, CSVs too, so the layout must be found from the content and
// not from the name.
TEST_F(FileFixture, BoardDataLayoutComesFromTheFileContent) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"CSV with wave column", csvLines("MIRA-LX 380-780 Ver 3.21 Data File", true, reflAt)},
        {"CSV with ten names only", csvLines("MIRA-LX 380-780 Ver 3.21 Data File", false, reflAt)},
        {"current DAT file", datLines("MIRA-LX 380-780 Ver 3.21 Data File", "coating A", 10, reflAt)},
        {"five-set DAT file", datLines("MIRA-LX 380-780 Ver 3.21 Data File", "", 5, reflAt, 5)},
        {"old DAT file", datLines("MIRA for Windows ver 1.10 Data File", "old", 3, reflAt, 3)},
        {"DAT comment with commas", datLines("MIRA-LX 380-780 Ver 3.21 Data File", "a, b, c", 10, reflAt)},
        {"CSV padded by a spreadsheet", padded(csvLines("MIRA-LX 380-780 Ver 3.21 Data File", true, reflAt))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = write("board.dat", c.lines);
        ReflSpectrum v = filled(-7);
        ASSERT_TRUE(LoadBoardIndexFile(p, path, v));
        // The board values are reflectances turned into indices: reflAt gives 4 % at 0, 6.46 % at
        // 123 and 12 % at 400.
        for (int i : {0, 123, 400}) EXPECT_NEAR(v[i], ReflectanceToIndexValue(reflAt(i)), 1e-12) << i;
        DispersionRecord rec = DefaultDispersion(1.2);
        rec.Kind = KindBoard;
        rec.BoardDataPath = path;
        ReflSpectrum curve{};
        // Always an index, whatever the caller asks for.
        EXPECT_EQ(GetBunsanArray(p, true, rec, curve), DispersionOk);
        EXPECT_EQ(curve, v);
    }
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(FileFixture, BoardDataFailures) {
    const char* header = "MIRA-LX 380-780 Ver 3.21 Data File";
    // with(at100, value) is reflAt with one point replaced, e.g. with(200, 100) puts 100 % at
    // index 200.
    auto with = [](double at100, double value) {
        return [=](int i) { return i == int(at100) ? value : reflAt(i); };
    };
    std::vector<std::string> shortCsv = csvLines(header, true, reflAt);
    // The last row is dropped, leaving one row fewer than kReflPoints.
    shortCsv.pop_back();
    std::vector<std::string> shortDat = datLines(header, "", 1, reflAt);
    // The tenth set loses its last value while the count line says 1, and the file must still be
    // refused.
    shortDat.pop_back();
    std::vector<std::string> badCount = datLines(header, "", 1, reflAt);
    // The count line holds a word instead of a number.
    badCount[2] = "many";
    std::vector<std::string> datBlankLine = datLines(header, "", 1, reflAt);
    // A blank line inside the first set's values.
    datBlankLine.insert(datBlankLine.begin() + 100, "");
    std::vector<std::string> csvShortRow = csvLines(header, true, reflAt);
    // Row 100 loses its last cell, from its final comma on.
    csvShortRow[100].erase(csvShortRow[100].rfind(','));
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        bool headerMessage;
    };
    const Case cases[] = {
        {"exactly 100 %", csvLines(header, true, with(200, 100)), false},
        {"a negative reflectance", datLines(header, "", 1, with(17, -0.5)), false},
        {"CSV one row short", shortCsv, false},
        {"DAT one value short", shortDat, false},
        {"DAT count that is no number", badCount, false},
        {"DAT blank line among the values", datBlankLine, false},
        {"CSV row short of a value", csvShortRow, false},
        {"additional-data file", {"MIRA-LX 380-780 Ver3.21 AddData File", "Source: 1,FOV:True", "L*,1,2"}, false},
        {"header of the other model", csvLines("MIRA-LX 440-840 Ver 3.21 Data File", true, reflAt), true},
        {"no data-file header", csvLines("MIRA-LX 380-780 Ver 3.21 Standard File", true, reflAt), true},
        {"empty file", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box.shown.clear();
        const std::string path = write("board.csv", c.lines);
        ReflSpectrum v = filled(-7);
        EXPECT_FALSE(LoadBoardIndexFile(p, path, v));
        EXPECT_EQ(v, filled(-7));
        DispersionRecord rec = DefaultDispersion(1.2);
        rec.Kind = KindBoard;
        rec.BoardDataPath = path;
        EXPECT_EQ(GetBunsanArray(p, false, rec, v), DispersionBoardNotLoaded);
        EXPECT_EQ(v, filled(-7));
        // Only a header that names another range or no data file shows a message, once for each of
        // the two reads.
        ASSERT_EQ(box.shown.size(), c.headerMessage ? 2u : 0u);
        if (c.headerMessage) {
            EXPECT_EQ(box.shown[0].text, "An error occurred while loading the data file");
            EXPECT_EQ(box.shown[0].title, "MIRA-LX");
            EXPECT_EQ(box.shown[0].dlgtype, 0);
        }
    }
    ReflSpectrum v = filled(-7);
    // A file that does not exist is refused without a message.
    EXPECT_FALSE(LoadBoardIndexFile(p, (dir.path / "missing.csv").string(), v));
    EXPECT_TRUE(box.shown.empty());
}

// Board data is a data file's first set read by the data files' own parser:
// what File > Open reads, board data reads as the same first slot, and what
// Open refuses is refused as board data too.
TEST_F(FileFixture, BoardDataReadsWhatOpenReads) {
    // Each case is opened as a data file in a separate session and read as board data in p, and
    // the two results are compared.
    const char* header = "MIRA-LX 380-780 Ver 3.21 Data File";
    std::vector<std::string> paddedCount = datLines(header, "", 3, reflAt);
    // The count cell padded with spaces and empty cells.
    paddedCount[2] = "  3,,";
    std::vector<std::string> emptyCell = csvLines(header, true, reflAt);
    // Row 123 keeps its wave cell and loses its slot 1 value; find(',', 5) skips the wave cell to
    // reach the comma after that value.
    emptyCell[2 + 123] = NumberText(380 + 123) + "," + emptyCell[2 + 123].substr(emptyCell[2 + 123].find(',', 5));
    std::vector<std::string> nonFinite = datLines(header, "", 3, reflAt);
    nonFinite[4 + 7] = "NaN";
    std::vector<std::string> firstSetDoubled = datLines(header, "", 3, reflAt);
    firstSetDoubled.insert(firstSetDoubled.begin() + 4 + 200, firstSetDoubled[4 + 200]);
    std::vector<std::string> lastSetDoubled = datLines(header, "", 7, reflAt);
    // The three lines before the first set plus six sets of 402 lines reach set 7, the last one
    // the count names; +9 is its value 8.
    lastSetDoubled.insert(lastSetDoubled.begin() + 3 + 6 * 402 + 9, lastSetDoubled[3 + 6 * 402 + 9]);
    std::vector<std::string> rowDoubled = csvLines(header, false, reflAt);
    // The row for value 200 is doubled.
    rowDoubled.insert(rowDoubled.begin() + 2 + 200, rowDoubled[2 + 200]);
    std::vector<std::string> decimalComma = csvLines(header, true, reflAt);
    // Row 50 (430 nm) with its slot 1 value written as a quoted "4,5".
    decimalComma[2 + 50] = " 430,\"4,5\"" + decimalComma[2 + 50].substr(decimalComma[2 + 50].find(',', 5));
    const struct {
        const char* what;
        const char* name;
        std::vector<std::string> lines;
        bool reads;
        bool opens; // as a data file: a file named for the other layout is not opened
    } cases[] = {
        {"DAT count padded by a spreadsheet", "b.dat", paddedCount, true, true},
        {"CSV with an empty cell", "b.csv", emptyCell, true, true},
        {"DAT holding the word for a value that is not finite", "b.dat", nonFinite, true, true},
        {"DAT named .csv", "b.csv", datLines(header, "", 3, reflAt), true, false},
        {"CSV named .dat", "b.dat", csvLines(header, true, reflAt), true, false},
        {"a line of the first set doubled", "b.dat", firstSetDoubled, false, false},
        {"a line of the last set the count names doubled", "b.dat", lastSetDoubled, false, false},
        {"a CSV row doubled", "b.csv", rowDoubled, false, false},
        {"a CSV value with a decimal comma", "b.csv", decimalComma, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = write(c.name, c.lines);
        // A second session with the same edition, so opening the file as data leaves p untouched.
        TempSession opener(p.ed);
        Program& open = opener.p;
        // The loader is picked by the file's name, which is why a file named for the other layout
        // does not open.
        const bool opened = std::string(c.name) == "b.dat" ? LoadDataDat(open, path) : LoadDataCsv(open, path);
        EXPECT_EQ(opened, c.opens);
        ReflSpectrum v = filled(-7);
        ASSERT_EQ(LoadBoardIndexFile(p, path, v), c.reads);
        if (!c.reads) {
            EXPECT_EQ(v, filled(-7));
            continue;
        }
        ReflSpectrum expected{};
        if (opened) {
            // When Open succeeded, the board curve must equal Open's slot 1 reflectance turned
            // into indices, point for point.
            ASSERT_TRUE(ReflectanceToIndex(open.m.SlotReflectance[1], expected));
            EXPECT_EQ(v, expected);
        }
        // Every read curve must match reflAt at 300 nm.
        EXPECT_NEAR(v[300], ReflectanceToIndexValue(reflAt(300)), 1e-12);
    }
    EXPECT_TRUE(box.shown.empty());
}

// 150 % is taken where 100 % is refused, and its index comes out negative.
TEST_F(FileFixture, BoardReflectanceAbove100GivesANegativeIndex) {
    const std::string path =
        write("high.csv", csvLines("MIRA-LX 380-780 Ver 3.21 Data File", true, [](int) { return 150.0; }));
    ReflSpectrum v{};
    ASSERT_TRUE(LoadBoardIndexFile(p, path, v));
    EXPECT_LT(v[0], 0);
}

TEST(DispersionFileEditions, TheOtherModelsCurveIsRefused) {
    TempDir dir;
    for (int start : {380, 440}) {
        Program p(editionFor(Language::English, start));
        test::ScriptedMsgBox box;
        p.msg.setBackend(&box);
        const auto value = [](int i) { return 4.0 + i / 100.0; };
        // Only the range text of the header is compared: the edition's own range against the other
        // one.
        const std::string own = p.ed.rangeText, other = start == 380 ? "440-840" : "380-780";
        const struct {
            std::string header;
            bool ok;
        } cases[] = {
            {"MIRA-LX " + own + " Ver 3.21 Reference File", true},
            {"MIRA-LX " + other + " Ver 3.21 Reference File", false},
            {"mira-lx " + other + " ver 3.21 index file", false},
            {"hand-made " + other + " curve", true}, // names no model: any header is taken
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.header);
            const fs::path path = dir.path / "curve.ref";
            std::ofstream(path, std::ios::binary) << crlf(dispersionLines(c.header.c_str(), 401, value));
            DispersionRecord rec = DefaultDispersion(1.2);
            rec.Kind = KindFile;
            rec.DispersionPath = path.string();
            ReflSpectrum curve = filled(-7);
            EXPECT_EQ(GetBunsanArray(p, true, rec, curve), c.ok ? DispersionOk : DispersionFileNotLoaded);
            // value(0) is 4.0, which the curve holds only when the file was taken.
            EXPECT_EQ(curve[0], c.ok ? 4.0 : -7);
        }
        EXPECT_TRUE(box.shown.empty());
    }
}

TEST(BoardDataEditions, EachModelReadsOnlyItsOwnFiles) {
    TempDir dir;
    for (Language lang : {Language::English, Language::Japanese}) {
        // Both languages use the edition starting at 440, whose own files name "440-840".
        Program p(editionFor(lang, 440));
        test::ScriptedMsgBox box;
        p.msg.setBackend(&box);
        const fs::path own = dir.path / "own.dat", other = dir.path / "other.dat";
        std::ofstream(own, std::ios::binary) << crlf(datLines("MIRA-LX 440-840 Ver 3.21 Data File", "", 1, reflAt));
        std::ofstream(other, std::ios::binary)
            << crlf(datLines("MIRA-LX 380-780 Ver 3.21 Data File", "", 1, reflAt));
        ReflSpectrum v{};
        EXPECT_TRUE(LoadBoardIndexFile(p, own.string(), v));
        EXPECT_FALSE(LoadBoardIndexFile(p, other.string(), v));
        // Only the refused file shows a box, in the edition's language.
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].text, lang == Language::Japanese ? "ﾃﾞｰﾀ･ﾌｧｲﾙの読み込みでエラーが発生しました。"
                                                                : "An error occurred while loading the data file");
    }
}
