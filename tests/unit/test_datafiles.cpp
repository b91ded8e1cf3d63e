/*
 * Checks reading and writing of the spectrum data files, a CSV of one row per wavelength and a DAT
 * of one set of lines per slot, and of the additional-data CSV that holds each slot's colour
 * values, names, notes and dates. Each test builds a Fixture whose Program reports through a
 * scripted message box, which records every box and gives scripted answers. The test then saves,
 * edits the saved bytes with the line helpers below and reads them back. Failed reads are compared
 * with a SlotState snapshot taken before them, and the file-menu commands run through a scripted
 * file dialog seam.
 */
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <sstream>
#include <sys/resource.h>

#include "measure/DataModel.h"
#include "measure/Program.h"
#include "measure/Slots.h"
#include "settings/DataFiles.h"
#include "textrules/CodePage.h"
#include "textrules/DateForms.h"
#include "textrules/FileError.h"
#include "textrules/NumberForms.h"
#include "textrules/TextReader.h"
#include "support/RecordingView.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestFiles.h"
#include "support/TextLines.h"

using namespace mira;
using mira::test::CrLfLines;
using mira::test::JoinCrLf;
using mira::test::ScriptedMsgBox;
using mira::test::slurp;
using mira::test::spit;

namespace {

// Sample files from the test-data folder given at build time. The second carries the name
// AddDataPath derives from the first, so the sample pair opens together.
const std::string kFixture = std::string(MIRA_TEST_DATA) + "/datafile_sample.csv";
const std::string kFixtureAdd = std::string(MIRA_TEST_DATA) + "/datafile_sampleAdd.csv";

// The bytes with line `line` (0-based) replaced by `text`.
std::string replaceLine(const std::string& bytes, int line, const std::string& text) {
    size_t b = 0;
    for (int i = 0; i < line; ++i) b = bytes.find("\r\n", b) + 2;
    const size_t e = bytes.find("\r\n", b);
    return bytes.substr(0, b) + text + bytes.substr(e);
}

// The bytes with their lines (CR LF each) edited by `edit`.
std::string editLines(const std::string& bytes, const std::function<void(std::vector<std::string>&)>& edit) {
    std::vector<std::string> lines = CrLfLines(bytes);
    edit(lines);
    return JoinCrLf(lines);
}

// The bytes of the first `lines` lines.
std::string cutAfterLines(const std::string& bytes, int lines) {
    // Stops just after the `lines`-th CR LF, so the kept part ends in a whole line. Cutting an
    // additional-data file after 13 lines keeps its header, source line, nine value rows, names
    // and first notes.
    size_t pos = 0;
    for (int i = 0; i < lines; ++i) pos = bytes.find("\r\n", pos) + 2;
    return bytes.substr(0, pos);
}

// Every line from `from` on (0-based) edited by `edit`.
std::string editEachLine(const std::string& bytes, size_t from, const std::function<void(std::string&)>& edit) {
    // `from` is 0-based, so a start of 1 leaves the first line, the header, untouched.
    return editLines(bytes, [&](auto& l) {
        for (size_t i = from; i < l.size(); ++i) edit(l[i]);
    });
}

// A CSV saved again by a spreadsheet of a country that writes decimal
// commas: ";" between the cells and "," in the numbers.
std::string semicolonsAndDecimalCommas(const std::string& csv) {
    return editEachLine(csv, 1, [](std::string& l) {
        for (char& c : l) c = c == ',' ? ';' : c == '.' ? ',' : c;
    });
}

// The same with "," between the cells: every value with a decimal comma is
// quoted ("37,25"); the wavelength has none.
std::string quotedDecimalCommas(const std::string& csv) {
    return editEachLine(csv, 2, [](std::string& l) {
        std::string out;
        std::stringstream cells(l);
        std::string cell;
        for (int i = 0; std::getline(cells, cell, ','); ++i) {
            if (i > 0) {
                for (char& c : cell) c = c == '.' ? ',' : c;
                cell = "\"" + cell + "\"";
            }
            out += (i > 0 ? "," : "") + cell;
        }
        l = out;
    });
}

// A program with its defaults, a scripted message box and a scratch folder.
struct Fixture {
    // Sets the model's defaults and attaches the message box backend, so every box a test triggers
    // lands in `box.shown`. Members are built in declaration order, so `view` is built from an
    // already constructed Program.
    explicit Fixture(Language lang = Language::English, int start = 380) : p(editionFor(lang, start)) {
        InitDefaultsModel(p.m);
        p.msg.setBackend(&box);
    }
    // Joins the scratch folder and `name` with the path operator and returns the result as text.
    std::string path(const std::string& name) const { return dir / name; }

    // Slot s holds a curve that identifies it at every wavelength (binary
    // fractions, so a value written with 15 digits reads back exactly).
    void measure(int s, double base) {
        // Value i is base + i × 0.125 + s × 0.0625, so measure(1, 20) puts 20.0625 at the first
        // wavelength, written as 20.062500000000000. The flag is what makes the writers keep the
        // curve; slots without it are written as zeros.
        for (int i = 0; i < kReflPoints; ++i) p.m.SlotReflectance[s][i] = base + i * 0.125 + s * 0.0625;
        p.m.SlotMeasured[s] = true;
    }

    Program p;
    ScriptedMsgBox box;
    mira::test::TempDir dir;
    mira::test::RecordingView view{p};
};

// Everything a failed read must leave as it was.
struct SlotState {
    // Holds the spectra, the measured flags and the slot information. The defaulted == compares
    // all three, so a snapshot taken before a read reveals any change that read made.
    SlotArray<ReflSpectrum> refl;
    SlotArray<bool> measured;
    SlotArray<SlotInfoRecord> info;
    bool operator==(const SlotState&) const = default;
};
// Copies the three arrays out of the model, so a later read cannot alter the snapshot.
SlotState stateOf(const DataModel& m) { return {m.SlotReflectance, m.SlotMeasured, m.SlotInfo}; }

} // namespace

// ---------------------------------------------------------------------------
// CSV data file.

TEST(DataFileCsv, FixtureOpensWithMeasuredRuleAndSavesBackWithEmptySlotsAsZeros) {
    // Reads the sample and its additional data, checks the measured rule, a few values, names and
    // notes with commas and quotes, and the dates, then saves the slots and compares the result
    // with the sample's bytes.
    Fixture f;
    ASSERT_TRUE(LoadDataCsv(f.p, kFixture));
    ASSERT_TRUE(LoadAddData(f.p, AddDataPath(kFixture)));
    EXPECT_TRUE(f.box.shown.empty());

    const DataModel& m = f.p.m;
    // Measured when 380, 390 or 780 nm is not zero; slot 3 holds values elsewhere only.
    const std::array<bool, 11> measured{false, true, true, false, false, true, true, false, false, false, false};
    for (int s = 1; s <= kSlots; ++s) EXPECT_EQ(m.SlotMeasured[s], measured[s]) << "slot " << s;
    EXPECT_EQ(m.SlotReflectance[1][0], 40.0);
    // The sample's slot 1 values follow this pattern, so index 400, the last wavelength, checks a
    // value at the far end of the file.
    EXPECT_EQ(m.SlotReflectance[1][400], 40 + (400 % 37) * 0.125);
    EXPECT_EQ(m.SlotReflectance[3][120], 5.5); // stored although the slot stays unmeasured
    EXPECT_EQ(m.SlotReflectance[5][1], -0.5);
    EXPECT_EQ(m.SlotReflectance[6][10], 99.9999999999999);

    EXPECT_EQ(m.SlotInfo[1].TestNo, "Film A");
    EXPECT_EQ(m.SlotInfo[2].TestNo, "Glass, coated");
    EXPECT_EQ(m.SlotInfo[5].TestNo, "Lens \"B\"");
    EXPECT_EQ(m.SlotInfo[2].Notes1, "edge, left");
    EXPECT_EQ(m.SlotInfo[1].Notes2, "batch 7");
    double d = 0;
    ASSERT_TRUE(DateFromText("2024/03/08 14:05:09", d));
    EXPECT_EQ(m.SlotInfo[2].Date, d);
    EXPECT_EQ(m.SlotInfo[3].Date, 0.0);

    // Saved back: the same bytes, except that the values slot 3 holds
    // without counting as measured are written as zeros like every empty slot.
    const std::string out = f.path("again.csv");
    ASSERT_TRUE(SaveDataFile(f.p, out, FilterCsv));
    // Builds the expected lines from the sample. From row 2 on, each row is split into the
    // wavelength and ten values, and the value of every slot not measured is replaced by the
    // data-value form of 0. The header and the column line stay as they were.
    std::vector<std::string> expected = CrLfLines(slurp(kFixture));
    for (size_t row = 2; row < expected.size(); ++row) {
        std::vector<std::string> items;
        std::stringstream cells(expected[row]);
        for (std::string cell; std::getline(cells, cell, ',');) items.push_back(cell);
        ASSERT_EQ(items.size(), 11u) << row;
        std::string line = items[0];
        for (int s = 1; s <= kSlots; ++s) line += "," + (measured[s] ? items[s] : DataValueForm(0));
        expected[row] = line;
    }
    EXPECT_EQ(CrLfLines(slurp(out)), expected);
    // Confirms the sample really holds slot 3's value, so the zeros expected for that slot show a
    // change made by the writer.
    EXPECT_NE(slurp(kFixture).find(",5.500000000000000,"), std::string::npos); // slot 3's value was there
}

TEST(DataFileCsv, AFailedRemeasureIsSavedEmptyAndDoesNotComeBack) {
    // Slot 2 held a measurement; its re-measure failed, so it is shown empty
    // while its old curve is still in memory.
    Fixture w;
    // Both files are written from the same model, so the CSV and DAT readers are checked against
    // one state.
    w.measure(1, 10);
    w.measure(2, 20);
    w.p.m.SlotMeasured[2] = false;
    const std::string csv = w.path("after-failure.csv");
    const std::string dat = w.path("after-failure.dat");
    ASSERT_TRUE(SaveDataFile(w.p, csv, FilterCsv));
    ASSERT_TRUE(SaveDataFile(w.p, dat, FilterDat10));
    // Row 2 is the first wavelength: " 380", then slot 1's 10.0625 in the 15-decimal form, then
    // slot 2 as zeros although its curve is still held.
    EXPECT_EQ(CrLfLines(slurp(csv))[2].substr(0, 43), " 380,10.062500000000000,0.000000000000000,0");

    for (const std::string& file : {csv, dat}) {
        SCOPED_TRACE(file);
        Fixture r;
        // Only the DAT reader asks its replace question; the CSV pass leaves this answer unused.
        r.box.answers.push_back(AnswerOk); // the DAT reader's question
        ASSERT_TRUE(file == csv ? LoadDataCsv(r.p, file) : LoadDataDat(r.p, file));
        EXPECT_TRUE(r.p.m.SlotMeasured[1]);
        EXPECT_FALSE(r.p.m.SlotMeasured[2]);
        EXPECT_EQ(r.p.m.SlotReflectance[1], w.p.m.SlotReflectance[1]);
        // Every value of slot 2 reads as zero, so its old curve is gone from the file and not
        // merely flagged.
        for (double v : r.p.m.SlotReflectance[2]) ASSERT_EQ(v, 0.0);
        // After the read, slot 1, the only measured slot, is the selected option.
        EXPECT_EQ(GetOption(r.p), 1);
    }
}

TEST(DataFileCsv, ReadsRowsWithoutWavelengthColumn) {
    // Written by another program: ten names and ten values per row, no "wave".
    Fixture f;
    // The column line holds ten names and no wavelength word, so each row's first cell is slot 1's
    // value. Row i gives slot 1 the value i and slot 10 the value 2.5.
    std::string text = "MIRA-LX 380-780 Ver 3.21 Data File\r\nA,B,C,D,E,F,G,H,I,J\r\n";
    for (int i = 0; i < kReflPoints; ++i) text += std::to_string(i) + ",0,0,0,0,0,0,0,0,2.5\r\n";
    spit(f.path("other.csv"), text);
    ASSERT_TRUE(LoadDataCsv(f.p, f.path("other.csv")));
    EXPECT_EQ(f.p.m.SlotReflectance[1][7], 7.0);
    EXPECT_EQ(f.p.m.SlotReflectance[10][7], 2.5);
    EXPECT_TRUE(f.p.m.SlotMeasured[10]);
}

// A spreadsheet that saves the file again pads every line with empty cells
// once a cell beside the data was used; an operator types a note beside a
// row. Neither moves a value.
TEST(DataFileCsv, RowsPaddedOrAnnotatedBesideTheDataKeepEveryValue) {
    // Each slot s holds a curve based on 10 × s, so every slot differs; slot 4 then loses its
    // flag.
    Fixture w;
    for (int s = 1; s <= kSlots; ++s) w.measure(s, 10 * s);
    w.p.m.SlotMeasured[4] = false; // written as zeros
    ASSERT_TRUE(SaveDataFile(w.p, w.path("good.csv"), FilterCsv));
    const std::string good = slurp(w.path("good.csv"));
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"every line padded", editLines(good, [](auto& l) { for (auto& x : l) x += ",,,"; })},
        {"a note column", editLines(good, [](auto& l) {
             l[1] += ",Remarks";
             // Every seventh row from the first data row gets a note whose comma spreads it over
             // two cells beside the data.
             for (size_t i = 2; i < l.size(); i += 7) l[i] += ",checked, twice";
         })},
        {"the last CR LF cut in two", good.substr(0, good.size() - 1)},
    };
    // The last case drops the file's final byte, so it ends in a CR without its LF. Each edited
    // file must read with every value in its place.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        spit(f.path("edited.csv"), c.file);
        ASSERT_TRUE(LoadDataCsv(f.p, f.path("edited.csv")));
        // No box at all: padding, notes and a cut line end raise neither an error nor a question.
        EXPECT_TRUE(f.box.shown.empty());
        for (int s = 1; s <= kSlots; ++s) {
            EXPECT_EQ(f.p.m.SlotMeasured[s], s != 4) << "slot " << s;
            if (s != 4) {
                EXPECT_EQ(f.p.m.SlotReflectance[s], w.p.m.SlotReflectance[s]) << "slot " << s;
            }
        }
    }
}

TEST(DataFileCsv, NamesWithCommasAndQuotesRoundTrip) {
    // Names that test quoting: commas, quotes, blanks at either end, a lone quote and a lone
    // comma. Slots 1, 9 and 10 get empty names, and index 0 is unused.
    const std::array<std::string, 11> names{"", "a,b", "say \"hi\"", " leading", "trailing ", "x\",\"y",
                                            "\"", ",", "plain", "", ""};
    Fixture w;
    for (int s = 1; s <= kSlots; ++s) {
        w.measure(s, 10 * s);
        w.p.m.SlotInfo[s].TestNo = names[s];
        w.p.m.SlotInfo[s].Notes1 = "n1 " + names[s];
        // Notes2 takes the list backwards, so slot s gets names[11 - s]. Slot 1 gets the empty
        // last entry, and each name also shows up in a second field.
        w.p.m.SlotInfo[s].Notes2 = names[kSlots + 1 - s];
    }
    const std::string csv = w.path("names.csv");
    ASSERT_TRUE(SaveDataFile(w.p, csv, FilterCsv));
    ASSERT_TRUE(SaveAddData(w.p, AddDataPath(csv)));

    // A fresh fixture reads both files, so nothing the writer held can leak into the comparison.
    Fixture r;
    ASSERT_TRUE(LoadDataCsv(r.p, csv));
    ASSERT_TRUE(LoadAddData(r.p, AddDataPath(csv)));
    EXPECT_TRUE(r.box.shown.empty());
    for (int s = 1; s <= kSlots; ++s) {
        EXPECT_EQ(r.p.m.SlotReflectance[s], w.p.m.SlotReflectance[s]) << "slot " << s;
        EXPECT_EQ(r.p.m.SlotInfo[s].TestNo, w.p.m.SlotInfo[s].TestNo);
        EXPECT_EQ(r.p.m.SlotInfo[s].Notes1, w.p.m.SlotInfo[s].Notes1);
        EXPECT_EQ(r.p.m.SlotInfo[s].Notes2, w.p.m.SlotInfo[s].Notes2);
    }
}

// TextItem quotes a text only when it holds a comma or a quote, or starts or ends with a blank,
// and it doubles each inner quote. SplitRow undoes that. Each item is read between the neighbours
// "L" and "z", so a misplaced end of a quoted item would also shift them.
TEST(DataFileItems, QuotesOnlyWhatWouldNotReadBack) {
    struct Case {
        std::string text, item;
    } cases[] = {
        {"Data 1", "Data 1"}, {"", ""}, {"a,b", "\"a,b\""}, {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {" x", "\" x\""},     {"x ", "\"x \""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextItem(c.text), c.item);
        EXPECT_EQ(SplitRow("L," + c.item + ",z"), (std::vector<std::string>{"L", c.text, "z"})) << c.item;
    }
    // Two commas in a row give an empty item, and a trailing comma gives one more empty item at
    // the end.
    EXPECT_EQ(SplitRow("a,,b,"), (std::vector<std::string>{"a", "", "b", ""}));
}

// A slot counts as measured only when one of its values shows in the data-value
// form (15 decimals): a value below the last digit is written as zero, and the
// slot would vanish on the next open.
namespace {
// Each value is written alone into slot 1, and the table gives the measured flag it must produce.
// The cut lies at a magnitude of 5e-16, half the unit of the 15th decimal, for both signs.
const struct {
    double v;
    bool measured;
} kTinyValues[] = {
    {1e-17, false}, {-3e-16, false}, {4.9e-16, false}, {5e-16, true}, {-5e-16, true}, {1e-15, true},
    // Rounded to 15 significant digits first, this one reads 5E-16 and shows.
    {4.999999999999995e-16, true},
};
// The shortest text that reads back as v (the data-value form would hide it).
std::string exactText(double v) {
    // std::to_chars without a precision writes the shortest text that reads back as the same
    // double, which fits well within 40 characters.
    char buf[40];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}
} // namespace

// Each value is placed in turn at the three wavelengths the measured rule looks at, in a CSV where
// every other cell is zero.
TEST(DataFileCsv, ValuesBelowTheLastDigitDoNotMakeASlotMeasured) {
    for (const auto& c : kTinyValues) {
        SCOPED_TRACE(exactText(c.v));
        for (int at : {0, 10, kReflPoints - 1}) { // 380, 390 and 780 nm
            std::string text = "MIRA-LX 380-780 Ver 3.21 Data File\r\nwave,A,B,C,D,E,F,G,H,I,J\r\n";
            for (int i = 0; i < kReflPoints; ++i) {
                // Slot 1's cell takes the exact text at index `at` and 0 everywhere else, and the
                // nine other slots are all zeros.
                text += NumberText(380 + i) + "," + (i == at ? exactText(c.v) : "0");
                for (int s = 2; s <= kSlots; ++s) text += ",0";
                text += "\r\n";
            }
            Fixture f;
            spit(f.path("tiny.csv"), text);
            ASSERT_TRUE(LoadDataCsv(f.p, f.path("tiny.csv")));
            EXPECT_EQ(f.p.m.SlotMeasured[1], c.measured) << "at index " << at;
            // Saved and opened again, the slot is what it was.
            ASSERT_TRUE(SaveDataFile(f.p, f.path("again.csv"), FilterCsv));
            Fixture r;
            ASSERT_TRUE(LoadDataCsv(r.p, f.path("again.csv")));
            EXPECT_EQ(r.p.m.SlotMeasured[1], c.measured) << "at index " << at;
        }
    }
}

// The DAT form of the same rule: a header, an empty comment line, the count " 2", then each set as
// a name line followed by kReflPoints value lines.
TEST(DataFileDatCount, ValuesBelowTheLastDigitDoNotMakeASlotMeasured) {
    for (const auto& c : kTinyValues) {
        SCOPED_TRACE(exactText(c.v));
        std::string text = "MIRA-LX 380-780 Ver 3.21 Data File\r\n\r\n 2\r\nData 1\r\n";
        for (int i = 0; i < kReflPoints; ++i) text += "1.5\r\n";
        text += "Data 2\r\n";
        // Set 2 holds a value at index 200 only, so whether it counts as measured rests on that
        // one value.
        for (int i = 0; i < kReflPoints; ++i) text += (i == 200 ? exactText(c.v) : "0") + "\r\n";
        // Three all-zero sets make five sets in all, under a count of 2.
        for (int s = 3; s <= 5; ++s) { // the program's files hold five or ten sets
            text += "Data" + NumberText(s) + "\r\n";
            for (int i = 0; i < kReflPoints; ++i) text += "0\r\n";
        }
        Fixture f;
        spit(f.path("tiny.dat"), text);
        ASSERT_TRUE(LoadDataDat(f.p, f.path("tiny.dat")));
        EXPECT_TRUE(f.p.m.SlotMeasured[1]);
        EXPECT_EQ(f.p.m.SlotMeasured[2], c.measured);
        // The count written is the highest measured slot; the file reads back the same.
        ASSERT_TRUE(SaveDataFile(f.p, f.path("again.dat"), FilterDat10));
        EXPECT_EQ(CrLfLines(slurp(f.path("again.dat")))[2], c.measured ? " 2" : " 1");
        Fixture r;
        ASSERT_TRUE(LoadDataDat(r.p, f.path("again.dat")));
        EXPECT_EQ(r.p.m.SlotMeasured[2], c.measured);
    }
}

// ---------------------------------------------------------------------------
// Additional-data file.

TEST(AddDataFile, PathDropsTheExtensionOfTheFileName) {
    // AddDataPath drops only the last extension of the file name, never a dot in a folder name. A
    // name without an extension just gets Add.csv appended.
    const std::pair<std::string, std::string> cases[] = {
        {"/data/film.csv", "/data/filmAdd.csv"},
        {"/my.data/film.csv", "/my.data/filmAdd.csv"},
        {"/my.data/film", "/my.data/filmAdd.csv"},
        {"/data/film.v2.csv", "/data/film.v2Add.csv"},
        {"/data/2026.05.01.csv", "/data/2026.05.01Add.csv"},
        {"/data/film_1.5um.csv", "/data/film_1.5umAdd.csv"},
        {"film.csv", "filmAdd.csv"},
    };
    for (const auto& [data, add] : cases) EXPECT_EQ(AddDataPath(data), add) << data;
}

TEST(AddDataFile, LayoutEnglish) {
    Fixture f;
    // The colour fields in order. The row labels show the sixth field as chroma and the seventh as
    // hue, although the file writes the hue row before the chroma row.
    f.p.m.SlotColor[1] = {51.5, -2.25, 3.5, 0.3101, 0.3162, 4.15, 122.5, 20.125, 19.75};
    // A SlotInfoRecord is TestNo, Notes1, Notes2 and Date, in that order; only slot 1's name holds
    // a comma.
    f.p.m.SlotInfo[1] = {"Film, A", "spot 1", "", 0};
    // Only slot 2 gets a date, so the Date row checks both a real date and the 0 that every other
    // slot holds.
    ASSERT_TRUE(DateFromText("2024/03/07", f.p.m.SlotInfo[2].Date));
    ASSERT_TRUE(SaveAddData(f.p, f.path("filmAdd.csv")));

    const std::string bytes = slurp(f.path("filmAdd.csv"));
    const std::vector<std::string> lines = CrLfLines(bytes);
    // Fifteen lines: the header, the source line, nine value rows, then TestNo, Notes1, Notes2 and
    // Date.
    ASSERT_EQ(lines.size(), 15u);
    ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    // Builds a value row whose first slot holds `first` and whose other nine slots are zero in the
    // data-value form.
    auto row = [](const std::string& label, const std::string& first) {
        std::string r = label + "," + first;
        for (int s = 2; s <= kSlots; ++s) r += ",0.000000000000000";
        return r;
    };
    EXPECT_EQ(lines[0], "MIRA-LX 380-780 Ver3.21 AddData File");
    // The full-width bracket has no place in the English code page.
    EXPECT_EQ(lines[1], "Source: 1(1:A,2:B,3:C,4:D65),FOV:True(True:2degFOV,False:10degFOV)");
    EXPECT_EQ(lines[2], row("L*", "51.500000000000000"));
    EXPECT_EQ(lines[3], row("a*", "-2.250000000000000"));
    EXPECT_EQ(lines[4], row("b*", "3.500000000000000"));
    EXPECT_EQ(lines[5], row("x", "0.310100000000000"));
    EXPECT_EQ(lines[6], row("y", "0.316200000000000"));
    EXPECT_EQ(lines[7], row("Hue", "122.500000000000000"));
    EXPECT_EQ(lines[8], row("Chroma", "4.150000000000000"));
    EXPECT_EQ(lines[9], row("Average reflectance", "20.125000000000000"));
    EXPECT_EQ(lines[10], row("Luminous reflectance", "19.750000000000000"));
    // Slot 1's name is quoted for its comma; the other slots keep the names the defaults give
    // them.
    EXPECT_EQ(lines[11], "TestNo,\"Film, A\",Data 2,Data 3,Data 4,Data 5,Data 6,Data 7,Data 8,Data 9,Data 10");
    EXPECT_EQ(lines[12], "Notes1,spot 1,,,,,,,,,");
    EXPECT_EQ(lines[13], "Notes2,,,,,,,,,,");
    // A date of 0 is written as a time alone, 0:00:00.
    EXPECT_EQ(lines[14], "Date,0:00:00,2024/03/07,0:00:00,0:00:00,0:00:00,0:00:00,0:00:00,0:00:00,0:00:00,0:00:00");
}

// The dates are read slot by slot in whatever regional form they were saved.
// The first one that no form reads ends the reading with one message: the
// slots before it have their dates, it and every later slot keep the dates
// they had, and the names and notes (read before the dates) are in.
TEST(AddDataFile, DatesInOtherRegionalFormsKeepNamesNotesAndDates) {
    // Every slot gets its own name and notes, so a date row that fails can be seen to leave them
    // alone.
    Fixture w;
    for (int s = 1; s <= kSlots; ++s) {
        w.p.m.SlotInfo[s].TestNo = "Film " + std::to_string(s);
        w.p.m.SlotInfo[s].Notes1 = "first " + std::to_string(s);
        w.p.m.SlotInfo[s].Notes2 = "second " + std::to_string(s);
    }
    const std::string good = w.path("goodAdd.csv");
    ASSERT_TRUE(SaveAddData(w.p, good));
    const std::string bytes = slurp(good);
    const double noon = 45000.5; // 2023/03/15 12:00:00
    const double day = 45000;    // 2023/03/15
    const struct {
        const char* what;
        std::string row;
        std::array<double, kSlots> dates; // slots 1..10 afterwards; from `firstBad` on they keep theirs
        int firstBad;                     // 0: every date read
    } cases[] = {
        {"month first, 12-hour clock",
         "Date,3/15/2023 12:00:00 PM,3/15/2023 12:00:00 PM,0:00:00,0:00:00,0:00:00,0:00:00,0:00:00,0:00:00,"
         "0:00:00,0:00:00",
         {noon, noon, 0, 0, 0, 0, 0, 0, 0, 0},
         0},
        {"day first with dots", "Date,15.03.2023 12:00:00,15.03.2023 12:00:00,0:00:00,0:00:00,0:00:00,0:00:00,"
                                "0:00:00,0:00:00,0:00:00,0:00:00",
         {noon, noon, 0, 0, 0, 0, 0, 0, 0, 0},
         0},
        {"year first with dashes, date alone",
         "Date,2023-03-15 12:00:00,2023/03/15 12:00:00,2023-03-15,0:00:00,0:00:00,0:00:00,0:00:00,0:00:00,"
         "0:00:00,0:00:00",
         {noon, noon, day, 0, 0, 0, 0, 0, 0, 0},
         0},
        {"a date that no form reads, and an empty one after it",
         "Date,3/15/2023 12:00:00 PM,yesterday,0:00:00,,0:00:00,0:00:00,0:00:00,0:00:00,0:00:00,0:00:00",
         {noon},
         2},
        {"an empty date between readable ones",
         "Date,3/15/2023 12:00:00 PM,2023/03/15,0:00:00,,2023/03/15,2023/03/15,2023/03/15,2023/03/15,2023/03/15,"
         "2023/03/15 12:00:00",
         {noon, day, 0},
         4},
        {"the first date", "Date,13/13/2023,2023/03/15,2023/03/15,2023/03/15,2023/03/15,2023/03/15,2023/03/15,"
                           "2023/03/15,2023/03/15,2023/03/15",
         {},
         1},
        {"the last date", "Date,2023/03/15,2023/03/15,2023/03/15,2023/03/15,2023/03/15,2023/03/15,2023/03/15,"
                          "2023/03/15,2023/03/15,noon",
         {day, day, day, day, day, day, day, day, day},
         10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        // Values that no case writes, so a slot whose date was not read can be told apart from one
        // that read as 0.
        for (int s = 1; s <= kSlots; ++s) f.p.m.SlotInfo[s].Date = 40000 + s; // what was there before
        const std::string file = f.path("regionalAdd.csv");
        spit(file, replaceLine(bytes, 14, c.row));
        // LoadAddData returns true only when every date was read.
        EXPECT_EQ(LoadAddData(f.p, file), c.firstBad == 0);
        for (int s = 1; s <= kSlots; ++s) {
            SCOPED_TRACE(s);
            EXPECT_EQ(f.p.m.SlotInfo[s].TestNo, "Film " + std::to_string(s));
            EXPECT_EQ(f.p.m.SlotInfo[s].Notes1, "first " + std::to_string(s));
            EXPECT_EQ(f.p.m.SlotInfo[s].Notes2, "second " + std::to_string(s));
            // From the first unreadable date on, each slot keeps its earlier date. In the
            // "yesterday" case, slot 1 takes noon and slots 2 to 10 keep 40002 to 40010. An empty
            // cell stops the reading just like an unreadable one, even when readable dates follow
            // it, and entries the table leaves out are 0.
            const bool kept = c.firstBad != 0 && s >= c.firstBad;
            EXPECT_EQ(f.p.m.SlotInfo[s].Date, kept ? 40000 + s : c.dates[size_t(s - 1)]);
        }
        if (c.firstBad == 0) {
            EXPECT_TRUE(f.box.shown.empty());
        } else {
            ASSERT_EQ(f.box.shown.size(), 1u); // one message for the row
            // Same message form as the other read errors: the error number in brackets, two CRs,
            // then the file's path.
            EXPECT_EQ(f.box.shown[0].text,
                      "An error occurred while loading the data file( 13)\r\rData filename:" + file);
            EXPECT_EQ(f.box.shown[0].dlgtype, 16);
        }
    }
}

// A row shorter than its eleven items keeps the items before its end, never
// one of the next row, and then reports the item past its end. The slots'
// spectra are never the additional-data file's business.
TEST(AddDataFile, AShortRowKeepsTheItemsBeforeItsEnd) {
    // Each slot gets a name, notes and a date that the file carries, so every item taken from it
    // can be told from the old values set later.
    Fixture w;
    for (int s = 1; s <= kSlots; ++s) {
        w.p.m.SlotInfo[s] = {"Film " + std::to_string(s), "first " + std::to_string(s), "second " + std::to_string(s),
                             45000.0 + s};
    }
    const std::string good = w.path("goodAdd.csv");
    ASSERT_TRUE(SaveAddData(w.p, good));
    const std::string bytes = slurp(good);
    // Five dates for slots 1 to 5, matching the dates saved for those slots.
    const std::string dates5 = "Date,2023/03/16,2023/03/17,2023/03/18,2023/03/19,2023/03/20";
    const struct {
        const char* what;
        std::string file;
        std::array<int, 4> kept; // TestNo, Notes1, Notes2, Date: how many slots take the file's item
        int err;                 // 0: read whole
        std::vector<std::string> notes1 = {}; // the first notes taken, when not the saved ones
    } cases[] = {
        {"a whole file", bytes, {10, 10, 10, 10}, 0},
        {"five dates", replaceLine(bytes, 14, dates5), {10, 10, 10, 5}, ErrInputPastEnd},
        {"five dates, the third unreadable", replaceLine(bytes, 14, "Date,2023/03/16,2023/03/17,noon,2023/03/19,x"),
         {10, 10, 10, 2}, ErrTypeMismatch},
        {"the label alone", replaceLine(bytes, 14, "Date"), {10, 10, 10, 0}, ErrInputPastEnd},
        {"nine dates and an empty line after", replaceLine(bytes, 14, dates5 + ",2023/03/21,2023/03/22,2023/03/23,2023/03/24") + "\r\n",
         {10, 10, 10, 9}, ErrInputPastEnd},
        {"three names", replaceLine(bytes, 11, "TestNo,Film 1,Film 2,Film 3"), {3, 0, 0, 0}, ErrInputPastEnd},
        {"nine first notes", replaceLine(bytes, 12, "Notes1,first 1,first 2,first 3,first 4,first 5,first 6,first 7,"
                                                    "first 8,first 9"),
         {10, 9, 0, 0}, ErrInputPastEnd},
        {"two first notes", replaceLine(bytes, 12, "Notes1,a,b"), {10, 2, 0, 0}, ErrInputPastEnd, {"a", "b"}},
        {"an empty second-notes line", replaceLine(bytes, 13, ""), {10, 10, 0, 0}, ErrInputPastEnd},
        {"cut after the first-notes line", cutAfterLines(bytes, 13), {10, 10, 0, 0}, ErrInputPastEnd},
        {"no date line", bytes.substr(0, bytes.rfind("Date,")), {10, 10, 10, 0}, ErrInputPastEnd},
    };
    // Reading stops at the first row that ends early. The items of that row before its end are
    // taken, and every later row is left alone. "three names" takes slots 1 to 3's names and keeps
    // the old notes and dates of every slot. "nine dates and an empty line after" takes nine dates
    // and does not read the empty line as the tenth.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        // Slot 2 holds a measured curve and every slot holds old information. The spectra pair is
        // copied so the read can be shown not to touch them.
        f.measure(2, 22);
        for (int s = 1; s <= kSlots; ++s) f.p.m.SlotInfo[s] = {"old", "old 1", "old 2", 40000.0 + s};
        const auto spectra = std::pair(f.p.m.SlotReflectance, f.p.m.SlotMeasured);
        const std::string file = f.path("shortAdd.csv");
        spit(file, c.file);
        EXPECT_EQ(LoadAddData(f.p, file), c.err == 0);
        EXPECT_TRUE(std::pair(f.p.m.SlotReflectance, f.p.m.SlotMeasured) == spectra);
        for (int s = 1; s <= kSlots; ++s) {
            SCOPED_TRACE(s);
            const SlotInfoRecord& got = f.p.m.SlotInfo[s];
            // Notes1 expected: the old text past the kept count, otherwise the saved text, or, in
            // the "two first notes" case, the short row's own items.
            const std::string notes1 = s > c.kept[1]      ? "old 1"
                                       : c.notes1.empty() ? "first " + std::to_string(s)
                                                          : c.notes1[size_t(s - 1)];
            EXPECT_EQ(got.TestNo, s <= c.kept[0] ? "Film " + std::to_string(s) : "old");
            EXPECT_EQ(got.Notes1, notes1);
            EXPECT_EQ(got.Notes2, s <= c.kept[2] ? "second " + std::to_string(s) : "old 2");
            EXPECT_EQ(got.Date, s <= c.kept[3] ? 45000.0 + s : 40000.0 + s);
        }
        if (c.err == 0) {
            EXPECT_TRUE(f.box.shown.empty());
        } else {
            ASSERT_EQ(f.box.shown.size(), 1u);
            EXPECT_EQ(f.box.shown[0].text, "An error occurred while loading the data file(" + NumberText(c.err) +
                                               ")\r\rData filename:" + file);
            EXPECT_EQ(f.box.shown[0].dlgtype, 16);
        }
    }
}

// Names and notes the program holds with a line end in them (the boxes keep
// none) never split a row: every file reads back whole, the line end as a blank.
TEST(DataFileItems, ALineEndInANameOrNoteNeverSplitsARow) {
    // Saves three measured slots whose names and notes hold CR, LF and CR LF in all three files,
    // then counts the lines and reads each file back.
    Fixture w;
    for (int s = 1; s <= 3; ++s) w.measure(s, 10 * s);
    w.p.m.SlotInfo[1] = {"S-01\n", "spot\r\nleft", "a\rb", 0};
    w.p.m.SlotInfo[2] = {"two\n\nlines", "\"quoted\nnote\"", "", 0};
    const std::string csv = w.path("ends.csv"), dat = w.path("ends.dat");
    ASSERT_TRUE(SaveDataFile(w.p, csv, FilterCsv));
    ASSERT_TRUE(SaveAddData(w.p, AddDataPath(csv)));
    ASSERT_TRUE(SaveDataFile(w.p, dat, FilterDat10));
    // 403 lines is the header, the column line and one row per wavelength. 15 is the
    // additional-data layout, and 4023 is 3 + 10 × 402 for ten DAT sets. A line end written inside
    // an item would add lines.
    EXPECT_EQ(CrLfLines(slurp(csv)).size(), 403u);
    EXPECT_EQ(CrLfLines(slurp(AddDataPath(csv))).size(), 15u);
    EXPECT_EQ(CrLfLines(slurp(dat)).size(), 4023u);

    Fixture r;
    ASSERT_TRUE(LoadDataCsv(r.p, csv));
    ASSERT_TRUE(LoadAddData(r.p, AddDataPath(csv)));
    Fixture d;
    ASSERT_TRUE(LoadDataDat(d.p, dat));
    EXPECT_EQ(r.box.shown.size(), 0u);
    for (int s = 1; s <= kSlots; ++s) {
        EXPECT_EQ(r.p.m.SlotReflectance[s], w.p.m.SlotReflectance[s]) << "slot " << s;
        // The DAT reader gets the same curves, although slot 1's Notes1, written as the comment
        // line, and the names, written as set name lines, held line ends.
        EXPECT_EQ(d.p.m.SlotReflectance[s], w.p.m.SlotReflectance[s]) << "slot " << s;
    }
    // Each CR, LF or CR LF pair becomes one blank, so "spot", CR LF, "left" reads "spot left",
    // while two LFs in a row give two blanks.
    EXPECT_EQ(r.p.m.SlotInfo[1], (SlotInfoRecord{"S-01 ", "spot left", "a b", 0}));
    EXPECT_EQ(r.p.m.SlotInfo[2], (SlotInfoRecord{"two  lines", "\"quoted note\"", "", 0}));
    // Slot 3 was never named, so it keeps its default name.
    EXPECT_EQ(r.p.m.SlotInfo[3].TestNo, "Data 3");
}

// The Japanese edition writes the additional data in code page 932. The D65 illuminant and the
// 10-degree field are set so the source line shows 4 and False.
TEST(AddDataFile, JapaneseEditionRoundTripsInCodePage932) {
    Fixture w(Language::Japanese);
    w.p.m.Config.Illuminant = IlluminantD65;
    w.p.m.Config.Fov2Degree = false;
    for (int s = 1; s <= kSlots; ++s) w.measure(s, s);
    w.p.m.SlotInfo[1] = {"試料Ａ", "中央部、ｴｯｼﾞ", "ﾛｯﾄ 7", 0};
    w.p.m.SlotInfo[2] = {"膜厚,測定", "\"引用\"", "", 45000.5};
    const std::string csv = w.path("膜.csv");
    ASSERT_TRUE(SaveDataFile(w.p, csv, FilterCsv));
    ASSERT_TRUE(SaveAddData(w.p, AddDataPath(csv)));

    const std::string bytes = slurp(AddDataPath(csv));
    EXPECT_EQ(bytes, FromUtf8(ToUtf8(bytes, "CP932"), "CP932")); // nothing lost to '?'
    // The lines are compared as UTF-8 text after conversion from CP932.
    const std::vector<std::string> lines = CrLfLines(ToUtf8(bytes, "CP932"));
    ASSERT_EQ(lines.size(), 15u);
    // Unlike the English edition, the source line here keeps its full-width closing bracket.
    EXPECT_EQ(lines[1], "光源: 4(1:A,2:B,3:C,4:D65）,視野:False(True:2度視野,False:10度視野)");
    EXPECT_EQ(lines[7].substr(0, lines[7].find(',')), "色相角");
    EXPECT_EQ(lines[10].substr(0, lines[10].find(',')), "視感反射率");
    EXPECT_EQ(lines[11].substr(0, lines[11].find(',')), "試料No");
    EXPECT_EQ(lines[14].substr(0, lines[14].find(',')), "測定日");
    // The name is found in the file as CP932 bytes, not as UTF-8.
    EXPECT_NE(bytes.find(FromUtf8("試料Ａ", "CP932")), std::string::npos);

    Fixture r(Language::Japanese);
    ASSERT_TRUE(LoadDataCsv(r.p, csv));
    ASSERT_TRUE(LoadAddData(r.p, AddDataPath(csv)));
    EXPECT_TRUE(r.box.shown.empty());
    for (int s = 1; s <= kSlots; ++s) {
        // Names, notes and dates all come back as written, the comma and the quotes included.
        EXPECT_EQ(r.p.m.SlotInfo[s], w.p.m.SlotInfo[s]) << "slot " << s;
        EXPECT_EQ(r.p.m.SlotReflectance[s], w.p.m.SlotReflectance[s]);
    }
}

// The Japanese code page's single bytes that have no character of their own
// in the toolkit's table come back as they were, as the Japanese platform
// reads and writes them: an additional-data file holding them is saved again
// byte for byte.
TEST(AddDataFile, JapaneseSingleBytesWithoutAGlyphRoundTrip) {
    // Saves first so the file has the Japanese layout, then replaces slot 1's three texts with the
    // same run of single bytes and reads the file back.
    Fixture w(Language::Japanese);
    for (int s = 1; s <= kSlots; ++s) w.measure(s, s);
    w.p.m.SlotInfo[1] = {"name1", "note1", "other1", 45000.5};
    const std::string add = w.path("singlesAdd.csv");
    ASSERT_TRUE(SaveAddData(w.p, add));
    const std::string singles = "A\x80" "B\xA0" "C\xFD" "D\xFE" "E\xFF";
    std::string bytes = slurp(add);
    for (const char* name : {"name1", "note1", "other1"}) bytes.replace(bytes.find(name), std::strlen(name), singles);
    spit(add, bytes);

    ASSERT_TRUE(LoadAddData(w.p, add));
    EXPECT_TRUE(w.box.shown.empty());
    // The bytes are held as these characters after the read, and the writer turns them back into
    // the same bytes.
    EXPECT_EQ(w.p.m.SlotInfo[1].TestNo, "A\u0080B\uF8F0C\uF8F1D\uF8F2E\uF8F3");
    const std::string again = w.path("againAdd.csv");
    ASSERT_TRUE(SaveAddData(w.p, again));
    // The file saved from what was read matches the edited bytes exactly.
    EXPECT_EQ(slurp(again), bytes);
}

// ---------------------------------------------------------------------------
// DAT data file.

class DataFileDat : public ::testing::TestWithParam<int> {};

TEST_P(DataFileDat, RoundTripsIncludingAnEmptyComment) {
    // The parameter is the filter: FilterDat10 writes ten sets and FilterDat5 five.
    const int filter = GetParam();
    const int sets = filter == FilterDat10 ? 10 : 5;
    Fixture w;
    w.measure(1, 20);
    w.measure(3, 30);
    w.p.m.SlotReflectance[2].fill(7); // held but not measured: written as zeros
    // The highest slot the file can hold is measured, so the count line shows the full number of
    // sets.
    w.measure(sets, 40);
    w.measure(sets == 10 ? 4 : 7, 50); // slot 7 lies outside five sets
    w.p.m.SlotInfo[3].TestNo = "Film, 3";
    const std::string dat = w.path("film.dat");
    ASSERT_TRUE(SaveDataFile(w.p, dat, filter));

    const std::vector<std::string> lines = CrLfLines(slurp(dat));
    // Three lines come before the sets; each set is a name line and kReflPoints value lines, 402
    // lines in all.
    ASSERT_EQ(lines.size(), 3u + sets * 402u);
    EXPECT_EQ(lines[0], "MIRA-LX 380-780 Ver 3.21 Data File");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], sets == 10 ? " 10" : " 5");
    EXPECT_EQ(lines[3], "Data 1");
    EXPECT_EQ(lines[4], "20.062500000000000");
    EXPECT_EQ(lines[3 + 402], "Data 2");
    // Slot 2's curve of 7s is not written, because the slot is not measured.
    EXPECT_EQ(lines[3 + 402 + 1], "0.000000000000000");
    // Set 3's name line holds slot 3's TestNo, quoted for its comma.
    EXPECT_EQ(lines[3 + 2 * 402], "\"Film, 3\"");

    Fixture r;
    r.measure(8, 80); // above five sets it must stay
    r.p.m.SlotInfo[1].TestNo = "kept";
    ASSERT_TRUE(LoadDataDat(r.p, dat));
    // The only box is the replace question, with the count taken from the file.
    ASSERT_EQ(r.box.shown.size(), 1u);
    EXPECT_EQ(r.box.shown[0].text, sets == 10 ? " 10 datas are opened. The data1-data 10 are going to be replaced."
                                              : " 5 datas are opened. The data1-data 5 are going to be replaced.");
    EXPECT_EQ(r.box.shown[0].dlgtype, 49);
    EXPECT_EQ(r.box.shown[0].title, "MIRA-LX");
    // Measured slots read back their curves, and unmeasured ones come back as all zeros, not as
    // the 7s slot 2 held when saved.
    for (int s = 1; s <= sets; ++s) {
        EXPECT_EQ(r.p.m.SlotMeasured[s], w.p.m.SlotMeasured[s]) << "slot " << s;
        if (w.p.m.SlotMeasured[s])
            EXPECT_EQ(r.p.m.SlotReflectance[s], w.p.m.SlotReflectance[s]) << "slot " << s;
        else
            EXPECT_EQ(r.p.m.SlotReflectance[s], ReflSpectrum{}) << "slot " << s;
    }
    // Slots beyond the five sets are left alone, so slot 8 keeps the curve set before the read.
    if (sets == 5) {
        EXPECT_TRUE(r.p.m.SlotMeasured[8]);
        EXPECT_EQ(r.p.m.SlotReflectance[8][0], 80.5);
    }
    EXPECT_EQ(r.p.m.SlotInfo[1].TestNo, "kept"); // DAT files leave names alone
}

INSTANTIATE_TEST_SUITE_P(Sets, DataFileDat, ::testing::Values(int(FilterDat10), int(FilterDat5)));

// Only slot 7 is measured, but five sets hold slots 1 to 5, so the count written is 0.
TEST(DataFileDatCount, HighestMeasuredSlotAndCommentWithComma) {
    Fixture w;
    w.measure(7, 10);
    w.p.m.SlotInfo[1].Notes1 = "sample 1, \"edge\"";
    ASSERT_TRUE(SaveDataFile(w.p, w.path("five.dat"), FilterDat5));
    const std::vector<std::string> lines = CrLfLines(slurp(w.path("five.dat")));
    // 2013 lines is 3 + 5 × 402.
    ASSERT_EQ(lines.size(), 2013u);
    // The comment line is slot 1's Notes1, quoted with its inner quotes doubled because it holds a
    // comma and quotes.
    EXPECT_EQ(lines[1], "\"sample 1, \"\"edge\"\"\"");
    EXPECT_EQ(lines[2], " 0");

    Fixture r;
    r.measure(2, 5);
    ASSERT_TRUE(LoadDataDat(r.p, w.path("five.dat")));
    EXPECT_EQ(r.box.shown.at(0).text, " 0 datas are opened. The data1-data 0 are going to be replaced.");
    EXPECT_TRUE(r.p.m.SlotMeasured[2]); // count 0 changes nothing
}

// The answer to the replace question is Cancel, so the read returns false and the slots match the
// snapshot.
TEST(DataFileDatCount, CancelChangesNothing) {
    Fixture w;
    w.measure(1, 10);
    ASSERT_TRUE(SaveDataFile(w.p, w.path("a.dat"), FilterDat10));
    Fixture r;
    r.measure(1, 99);
    const SlotState before = stateOf(r.p.m);
    r.box.answer(AnswerCancel);
    EXPECT_FALSE(LoadDataDat(r.p, w.path("a.dat")));
    EXPECT_EQ(stateOf(r.p.m), before);
}

// ---------------------------------------------------------------------------
// Version gates of the three readers.

namespace {

// What a header must cause: a normal read, the refusal as not this data file, or the refusal as an
// old data file. Each refusal has its own message.
enum class Gate { Read, NotDataFile, OldDataFile };

struct GateCase {
    const char* reader; // "csv", "add", "dat"
    const char* header;
    Gate gate;
};

// Replaces the first line with `header` and keeps everything from its CR LF on.
std::string withHeader(const std::string& bytes, const std::string& header) {
    return header + bytes.substr(bytes.find("\r\n"));
}

} // namespace

class VersionGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(VersionGate, AcceptsOrRefusesByHeader) {
    const GateCase& c = GetParam();
    const std::string reader = c.reader;
    // Each reader gets a good file of its own kind: the sample CSV, the sample additional data, or
    // a five-set DAT saved here.
    Fixture f;
    std::string body;
    if (reader == "csv") body = slurp(kFixture);
    if (reader == "add") body = slurp(kFixtureAdd);
    if (reader == "dat") {
        Fixture w;
        w.measure(1, 10);
        ASSERT_TRUE(SaveDataFile(w.p, w.path("x.dat"), FilterDat5));
        body = slurp(w.path("x.dat"));
    }
    const std::string file = f.path("gate." + reader);
    spit(file, withHeader(body, c.header));
    // Slot 4 holds data before the read, so a refusal can be seen to change nothing.
    f.measure(4, 44);
    const SlotState before = stateOf(f.p.m);

    bool ok = false;
    if (reader == "csv") ok = LoadDataCsv(f.p, file);
    if (reader == "add") ok = LoadAddData(f.p, file);
    if (reader == "dat") ok = LoadDataDat(f.p, file);

    EXPECT_EQ(ok, c.gate == Gate::Read);
    // A read that passed has nothing more to check. For a refusal, the slots are unchanged and
    // exactly one error box shows.
    if (c.gate == Gate::Read) return;
    EXPECT_EQ(stateOf(f.p.m), before);
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].dlgtype, 16);
    EXPECT_EQ(f.box.shown[0].title, "MIRA-LX Error");
    // The not-a-data-file message names the header the edition expects; the old-data-file message
    // names none.
    EXPECT_EQ(f.box.shown[0].text,
              c.gate == Gate::NotDataFile
                  ? "An error occurred while loading the data file\r\rMIRA-LX 380-780 Ver 3.21 Data File is not the "
                    "file\r\rPlease check the file"
                  : "An error occurred while loading the data file\r\rThis is not MIRA-LX data file\r\rPlease check "
                    "the file");
}

// The CSV reader ignores letter case, takes versions from 2.99 up, and refuses 2.98 and below, the
// other range and another file kind. The additional-data reader takes its own header form, without
// a blank before the version, from 2.99 up. The DAT reader reads any first line except the other
// range, which it refuses, and versions 3.00 and 3.20, which it refuses as old.
INSTANTIATE_TEST_SUITE_P(
    Headers, VersionGate,
    ::testing::Values(GateCase{"csv", "MIRA-LX 380-780 Ver 3.21 Data File", Gate::Read},
                      GateCase{"csv", "mira-lx 380-780 ver 3.21 data file", Gate::Read},
                      GateCase{"csv", "MIRA-LX 380-780 Ver 3.00 Data File", Gate::Read},
                      GateCase{"csv", "MIRA-LX 380-780 Ver 2.99 Data File", Gate::Read},
                      GateCase{"csv", "MIRA-LX 380-780 Ver 2.98 Data File", Gate::NotDataFile},
                      GateCase{"csv", "MIRA-LX 380-780 Ver 2.00 Data File", Gate::NotDataFile},
                      GateCase{"csv", "MIRA-LX 440-840 Ver 3.21 Data File", Gate::NotDataFile},
                      GateCase{"csv", "MIRA-LX 380-780 Ver 3.21 Standard File", Gate::NotDataFile},
                      GateCase{"add", "MIRA-LX 380-780 Ver3.21 AddData File", Gate::Read},
                      GateCase{"add", "MIRA-LX 380-780 Ver3.00 AddData File", Gate::Read},
                      GateCase{"add", "MIRA-LX 380-780 Ver2.99 AddData File", Gate::Read},
                      GateCase{"add", "MIRA-LX 380-780 Ver2.50 AddData File", Gate::NotDataFile},
                      GateCase{"add", "MIRA-LX 380-780 Ver 3.21 Data File", Gate::NotDataFile},
                      GateCase{"dat", "MIRA-LX 380-780 Ver 3.21 Data File", Gate::Read},
                      GateCase{"dat", "MIRA-LX 380-780 Ver 2.00 Data File", Gate::Read},
                      GateCase{"dat", "MIRA for Windows ver 1.10 Data File", Gate::Read},
                      GateCase{"dat", "something else entirely", Gate::Read},
                      GateCase{"dat", "MIRA-LX 380-780 Ver 2.99 Data File", Gate::Read},
                      GateCase{"dat", "MIRA-LX 380-780 Ver 3.22 Data File", Gate::Read},
                      GateCase{"dat", "MIRA-LX 380-780 Ver 3.00 Data File", Gate::OldDataFile},
                      GateCase{"dat", "MIRA-LX 440-840 Ver 3.21 Data File", Gate::NotDataFile},
                      GateCase{"dat", "mira-lx 440-840 ver 2.00 data file", Gate::NotDataFile},
                      GateCase{"dat", "MIRA-LX 380-780 Ver 3.20 Data File", Gate::OldDataFile}));

// A 440 edition writes rows starting at 440 nm. Each edition's CSV reader refuses the other's file
// with a message naming its own range.
TEST(VersionGate440, EachModelRefusesTheOthersFiles) {
    Fixture w440(Language::English, 440);
    w440.measure(1, 10);
    ASSERT_TRUE(SaveDataFile(w440.p, w440.path("m440.csv"), FilterCsv));
    EXPECT_EQ(CrLfLines(slurp(w440.path("m440.csv")))[2].substr(0, 5), " 440,");

    Fixture r380;
    EXPECT_FALSE(LoadDataCsv(r380.p, w440.path("m440.csv")));
    Fixture r440(Language::English, 440);
    EXPECT_FALSE(LoadDataCsv(r440.p, kFixture));
    ASSERT_EQ(r440.box.shown.size(), 1u);
    EXPECT_NE(r440.box.shown[0].text.find("MIRA-LX 440-840 Ver 3.21 Data File is not the file"), std::string::npos);
    // After the refusal, the same reader still opens a file of its own edition.
    EXPECT_TRUE(LoadDataCsv(r440.p, w440.path("m440.csv")));
    EXPECT_TRUE(r440.p.m.SlotMeasured[1]);

    // A DAT file of the other model is refused before its question, in both
    // directions; its own model's opens after it.
    Fixture w380;
    w380.measure(1, 10);
    ASSERT_TRUE(SaveDataFile(w380.p, w380.path("m380.dat"), FilterDat5));
    ASSERT_TRUE(SaveDataFile(w440.p, w440.path("m440.dat"), FilterDat5));
    // For one edition: clears the recorded boxes, checks that the other edition's DAT is refused
    // with no change and one message, then that its own DAT opens.
    auto refusesTheOtherAndReadsItsOwn = [](Fixture& f, const std::string& other, const std::string& own) {
        SCOPED_TRACE(f.p.ed.rangeText);
        f.box.shown.clear();
        const SlotState before = stateOf(f.p.m);
        EXPECT_FALSE(LoadDataDat(f.p, other));
        EXPECT_EQ(stateOf(f.p.m), before);
        ASSERT_EQ(f.box.shown.size(), 1u);
        EXPECT_EQ(f.box.shown[0].text, "An error occurred while loading the data file\r\rMIRA-LX " + f.p.ed.rangeText +
                                           " Ver 3.21 Data File is not the file\r\rPlease check the file");
        EXPECT_TRUE(LoadDataDat(f.p, own));
        // The second box is the replace question, which comes only once the range check has
        // passed.
        EXPECT_EQ(f.box.shown.size(), 2u); // then the question
        EXPECT_TRUE(f.p.m.SlotMeasured[1]);
    };
    refusesTheOtherAndReadsItsOwn(r380, w440.path("m440.dat"), w380.path("m380.dat"));
    refusesTheOtherAndReadsItsOwn(r440, w380.path("m380.dat"), w440.path("m440.dat"));
}

// ---------------------------------------------------------------------------
// A read that fails leaves the slots as they were.

namespace {
// A way to spoil a good file, and the error number the read must then report.
struct BrokenCase {
    const char* what;
    const char* reader;
    std::function<std::string(const std::string&)> damage; // from a good file's bytes
    int err;
    const char* source = nullptr; // the good file to start from, when not the reader's own
};
} // namespace

// Each case damages a good file, and the read must fail with the given number, leave the slots as
// they were and show only the error box. A doubled CSV row with a wavelength column fails on the
// mismatched wavelength, while without that column the extra row fails only past the last index.
// The same appended set gives different numbers for a five-set and a ten-set file.
TEST(FailedRead, KeepsTheSlots) {
    const BrokenCase cases[] = {
        {"csv cut short", "csv", [](const std::string& b) { return cutAfterLines(b, 300); }, ErrInputPastEnd},
        {"csv missing", "csv", nullptr, ErrFileNotFound},
        // Its header passes as a data-file header; its first row's label is no value.
        {"additional data opened as csv", "csv", [](const std::string& b) { return b; }, ErrTypeMismatch, "add"},
        {"dat cut short", "dat", [](const std::string& b) { return cutAfterLines(b, 1000); }, ErrInputPastEnd},
        {"dat count 11", "dat", [](const std::string& b) { return replaceLine(b, 2, " 11"); }, ErrBadValue},
        {"dat count -1", "dat", [](const std::string& b) { return replaceLine(b, 2, "-1"); }, ErrBadValue},
        {"dat count text", "dat", [](const std::string& b) { return replaceLine(b, 2, "three"); }, ErrTypeMismatch},
        // Each line holds what its place holds: a row short of a value, a line
        // too many or too few, a value that is not one number.
        {"csv row short of a value", "csv",
         [](const std::string& b) { return editLines(b, [](auto& l) { l[100].erase(l[100].rfind(',')); }); },
         ErrInputPastEnd},
        {"csv blank line", "csv",
         [](const std::string& b) { return editLines(b, [](auto& l) { l.insert(l.begin() + 50, ""); }); },
         ErrInputPastEnd},
        {"dat blank line", "dat",
         [](const std::string& b) { return editLines(b, [](auto& l) { l.insert(l.begin() + 100, ""); }); },
         ErrTypeMismatch},
        {"dat value line missing", "dat",
         [](const std::string& b) { return editLines(b, [](auto& l) { l.erase(l.begin() + 100); }); },
         ErrTypeMismatch},
        {"dat decimal comma", "dat", [](const std::string& b) { return replaceLine(b, 100, "4,5"); }, ErrTypeMismatch},
        {"dat value with text after it", "dat", [](const std::string& b) { return replaceLine(b, 100, "12abc"); },
         ErrTypeMismatch},
        {"dat two values on a line", "dat",
         [](const std::string& b) { return replaceLine(b, 100, "1.000000000000000,2.000000000000000"); },
         ErrTypeMismatch},
        // Saved again by a spreadsheet that writes decimal commas: every cell
        // is read whole, and each row must carry its own wavelength.
        {"csv with ';' between cells and decimal commas", "csv", semicolonsAndDecimalCommas, ErrTypeMismatch},
        {"csv with every value quoted with a decimal comma", "csv", quotedDecimalCommas, ErrTypeMismatch},
        {"csv with ';' and the wavelength written 380,0", "csv",
         [](const std::string& b) {
             // Turns the first row's wavelength into " 380,0" in the semicolon form, keeping the
             // rest of the row from its fifth character on.
             return replaceLine(semicolonsAndDecimalCommas(b), 2,
                                " 380,0" + CrLfLines(semicolonsAndDecimalCommas(b))[2].substr(4));
         },
         ErrTypeMismatch},
        {"csv with the wavelength quoted as \"380,0\"", "csv",
         [](const std::string& b) { return replaceLine(b, 2, "\"380,0\"" + CrLfLines(b)[2].substr(4)); },
         ErrTypeMismatch},
        {"csv value with text after it", "csv",
         [](const std::string& b) { return editLines(b, [](auto& l) { l[100].erase(l[100].rfind(',') + 1).append("12abc"); }); },
         ErrTypeMismatch},
        {"csv row with the next row's wavelength", "csv",
         [](const std::string& b) { return editLines(b, [](auto& l) { l[100].replace(0, 4, NumberText(380 + 99)); }); },
         ErrTypeMismatch},
        // One line too many: the program's own files hold exactly the lines it writes.
        {"csv row doubled", "csv",
         [](const std::string& b) { return editLines(b, [](auto& l) { l.insert(l.begin() + 200, l[200]); }); },
         ErrTypeMismatch},
        {"csv row doubled, without a wavelength column", "csv",
         [](const std::string& b) {
             // Removes the wavelength column from the column line and from every row, then doubles
             // one row, leaving the file one row too long.
             return editLines(b, [](auto& l) {
                 l[1].erase(0, 5); // "wave,"
                 for (size_t i = 2; i < l.size(); ++i) l[i].erase(0, l[i].find(',') + 1);
                 l.insert(l.begin() + 200, l[200]);
             });
         },
         ErrSubscriptRange},
        {"csv line after the last row", "csv", [](const std::string& b) { return b + "end\r\n"; }, ErrSubscriptRange},
        {"csv padded by a spreadsheet, a row after the last", "csv",
         [](const std::string& b) {
             return editLines(b, [](auto& l) {
                 // Adds a row for 781 nm that copies the last row's values, then pads every line
                 // with two empty cells.
                 l.push_back(" 781" + l.back().substr(4));
                 for (auto& x : l) x += ",,";
             });
         },
         ErrSubscriptRange},
        {"dat line of the last counted set doubled", "dat",
         [](const std::string& b) { return editLines(b, [](auto& l) { l.insert(l.begin() + 3 + 6 * 402 + 50, l[3 + 6 * 402 + 50]); }); },
         ErrTypeMismatch, "dat7"},
        {"dat line of a set after the count doubled", "dat",
         [](const std::string& b) { return editLines(b, [](auto& l) { l.insert(l.begin() + 3 + 8 * 402 + 50, l[3 + 8 * 402 + 50]); }); },
         ErrTypeMismatch, "dat7"},
        {"dat without its last set", "dat", [](const std::string& b) { return cutAfterLines(b, 3 + 9 * 402); },
         ErrInputPastEnd, "dat7"},
        {"dat of five sets with a sixth", "dat",
         [](const std::string& b) { return b + cutAfterLines(b, 3 + 402).substr(cutAfterLines(b, 3).size()); },
         ErrInputPastEnd, "dat5"},
        {"dat with an eleventh set", "dat",
         [](const std::string& b) { return b + cutAfterLines(b, 3 + 402).substr(cutAfterLines(b, 3).size()); },
         ErrSubscriptRange, "dat7"},
        {"dat line after the last set", "dat", [](const std::string& b) { return b + "0\r\n"; }, ErrSubscriptRange,
         "dat7"},
    };
    // Good files of each kind from ten measured slots. The later DAT copies keep all their sets
    // but write smaller counts, because fewer slots stay measured.
    Fixture w;
    for (int s = 1; s <= kSlots; ++s) w.measure(s, s);
    ASSERT_TRUE(SaveDataFile(w.p, w.path("good.csv"), FilterCsv));
    ASSERT_TRUE(SaveAddData(w.p, w.path("good.add")));
    ASSERT_TRUE(SaveDataFile(w.p, w.path("good.dat"), FilterDat10));
    // Ten sets with the count 7, and five sets with the count 3.
    for (int s = 8; s <= kSlots; ++s) w.p.m.SlotMeasured[s] = false;
    ASSERT_TRUE(SaveDataFile(w.p, w.path("good.dat7"), FilterDat10));
    for (int s = 4; s <= kSlots; ++s) w.p.m.SlotMeasured[s] = false;
    ASSERT_TRUE(SaveDataFile(w.p, w.path("good.dat5"), FilterDat5));
    // Confirms the counts that the damaged DAT cases rely on.
    ASSERT_EQ(CrLfLines(slurp(w.path("good.dat7")))[2], " 7");
    ASSERT_EQ(CrLfLines(slurp(w.path("good.dat5")))[2], " 3");

    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string reader = c.reader;
        Fixture f;
        // The reading fixture holds slot 2's curve and information, so any partial read would show
        // in the snapshot.
        f.measure(2, 22);
        f.p.m.SlotInfo[2] = {"mine", "note", "", 45000};
        const SlotState before = stateOf(f.p.m);
        const std::string file = f.path("broken." + reader);
        const std::string source = c.source ? c.source : reader;
        // A case without damage writes no file, so the read finds nothing at the path.
        if (c.damage) spit(file, c.damage(slurp(w.path("good." + source))));

        bool ok = true;
        if (reader == "csv") ok = LoadDataCsv(f.p, file);
        if (reader == "dat") ok = LoadDataDat(f.p, file);
        EXPECT_FALSE(ok);
        EXPECT_EQ(stateOf(f.p.m), before);
        ASSERT_EQ(f.box.shown.size(), 1u); // the error only: nothing was asked
        EXPECT_EQ(f.box.shown[0].text, "An error occurred while loading the data file(" + NumberText(c.err) +
                                           ")\r\rData filename:" + file);
        EXPECT_EQ(f.box.shown[0].dlgtype, 16);
    }
}

// What the reading by the layout still takes: the wavelength column's word in
// any letter case, an empty cell as 0, the words the program writes for a
// value that is not finite, blank lines after the last line, and the looser
// reading of files under another first line than the program's own.
TEST(DataFileLayout, WhatStillReads) {
    // Good files to edit: a CSV of ten measured slots, and a DAT whose count is 7.
    Fixture w;
    for (int s = 1; s <= kSlots; ++s) w.measure(s, s);
    ASSERT_TRUE(SaveDataFile(w.p, w.path("good.csv"), FilterCsv));
    for (int s = 8; s <= kSlots; ++s) w.p.m.SlotMeasured[s] = false;
    ASSERT_TRUE(SaveDataFile(w.p, w.path("good.dat"), FilterDat10));
    const std::string csv = slurp(w.path("good.csv")), dat = slurp(w.path("good.dat"));
    // Row i of the CSV (0-based from 380 nm) with slot s's cell replaced.
    auto cell = [](int i, int s, const std::string& text) {
        return [=](std::vector<std::string>& l) {
            std::vector<std::string> items = SplitRow(l[size_t(i + 2)]);
            items[size_t(s)] = text;
            std::string row = items[0];
            for (size_t k = 1; k < items.size(); ++k) row += "," + items[k];
            l[size_t(i + 2)] = row;
        };
    };
    const struct {
        const char* what;
        bool isCsv;
        std::string file;
        std::function<void(SlotArray<ReflSpectrum>&)> change = nullptr; // from what was saved
    } cases[] = {
        {"csv, \"Wave\" with a capital", true, replaceLine(csv, 1, "Wave" + CrLfLines(csv)[1].substr(4))},
        {"csv, \"WAVE\"", true, replaceLine(csv, 1, "WAVE" + CrLfLines(csv)[1].substr(4))},
        {"csv, an empty cell", true, editLines(csv, cell(98, 3, "")), [](auto& c) { c[3][98] = 0; }},
        {"csv, a cell of blanks", true, editLines(csv, cell(98, 3, "   ")), [](auto& c) { c[3][98] = 0; }},
        // Slot 4 holds 4 + 6 x 0.125 + 4 x 0.0625 = 5 at 386 nm.
        {"csv, blanks around a value and a wavelength written 385.0", true,
         editLines(csv, [&](auto& l) { cell(5, 0, "  385.0 ")(l), cell(6, 4, "  5.0\t")(l); })},
        {"csv, the words for values that are not finite", true,
         editLines(csv, [&](auto& l) { cell(7, 2, "NaN")(l), cell(8, 2, " -Inf")(l), cell(9, 2, "Inf")(l); }),
         [](auto& c) { c[2][7] = 0, c[2][8] = 0, c[2][9] = 0; }},
        {"csv, blank lines after the last row", true, csv + "\r\n  \r\n,,,,,,,,,,\r\n"},
        {"csv under an older header, a row after the last", true,
         editLines(csv, [](auto& l) {
             // Under an older header the reader accepts a row after the last one, which fails
             // under the current header.
             l[0] = "MIRA-LX 380-780 Ver 3.00 Data File";
             l.push_back(" 781" + l.back().substr(4));
         })},
        {"dat, blank lines after the last set", false, dat + "\r\n\r\n"},
        {"dat, the count padded by a spreadsheet", false, replaceLine(dat, 2, "  7,,")},
        {"dat, the words for values that are not finite", false, replaceLine(replaceLine(dat, 5, "NaN"), 6, " Inf "),
         [](auto& c) { c[1][1] = 0, c[1][2] = 0; }},
        {"dat under an older header, without the sets after the count", false,
         replaceLine(cutAfterLines(dat, 3 + 7 * 402), 0, "MIRA-LX 380-780 Ver 2.00 Data File")},
        {"dat without a header, a line doubled after the counted sets", false,
         editLines(dat, [](auto& l) {
             // A first line that is no header at all, with one line of set 9, past the seven
             // counted sets, doubled.
             l[0] = "coating run 12";
             l.insert(l.begin() + 3 + 8 * 402 + 9, l[3 + 8 * 402 + 9]);
         })},
    };
    // Each edited file must read without an error. Every checked slot is measured and holds the
    // saved curve, changed only where a case blanked a cell or wrote a non-finite word, both of
    // which read as 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The DAT holds seven measured slots, so only those are checked.
        const int slots = c.isCsv ? kSlots : 7;
        SlotArray<ReflSpectrum> expected = w.p.m.SlotReflectance;
        if (c.change) c.change(expected);
        Fixture f;
        const std::string path = f.path(c.isCsv ? "edited.csv" : "edited.dat");
        spit(path, c.file);
        ASSERT_TRUE(c.isCsv ? LoadDataCsv(f.p, path) : LoadDataDat(f.p, path));
        EXPECT_EQ(f.box.shown.size(), c.isCsv ? 0u : 1u); // the DAT reader's question
        for (int s = 1; s <= slots; ++s) {
            EXPECT_TRUE(f.p.m.SlotMeasured[s]) << "slot " << s;
            EXPECT_EQ(f.p.m.SlotReflectance[s], expected[s]) << "slot " << s;
        }
    }
}

// ---------------------------------------------------------------------------
// Saving.

TEST(DataFileSave, FailedSaveShowsItsMessage) {
    Fixture f;
    f.measure(1, 10);
    // The folder does not exist, so the save fails and reports ErrPathNotFound.
    const std::string path = f.path("no such folder/film.csv");
    EXPECT_FALSE(SaveDataFile(f.p, path, FilterCsv));
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].text, "An error occurred while writeing the data file(" + NumberText(ErrPathNotFound) +
                                       ")\r\rData filename:" + path);
    EXPECT_EQ(f.box.shown[0].title, "MIRA-LX Error");
}

TEST(DataFileSave, FailedWriteKeepsThePreviousFile) {
    // A filter of 0 makes the row save the additional-data file instead of a data file.
    const struct {
        const char* name;
        int filter; // 0: the additional-data file
    } cases[] = {{"film.csv", FilterCsv}, {"film.dat", FilterDat10}, {"five.dat", FilterDat5}, {"filmAdd.csv", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        for (int s = 1; s <= kSlots; ++s) f.measure(s, s);
        const std::string path = f.path(c.name);
        // An existing file that the failed save must leave untouched.
        spit(path, "previous");
        bool ok = true;
        {
            // While `limit` exists the save is expected to fail; the block ends before the checks
            // read the file.
            mira::test::FileSizeLimit limit(512);
            ok = c.filter ? SaveDataFile(f.p, path, c.filter) : SaveAddData(f.p, path);
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(slurp(path), "previous");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.dir.path),
                                std::filesystem::directory_iterator()),
                  1); // no temporary file left behind
        ASSERT_EQ(f.box.shown.size(), 1u);
        EXPECT_EQ(f.box.shown[0].text.rfind("An error occurred while writeing the data file(", 0), 0u);
        EXPECT_NE(f.box.shown[0].text.find(")\r\rData filename:" + path), std::string::npos);
    }
}

// ---------------------------------------------------------------------------
// File menu commands.

namespace {
// A file dialog that answers with one path and filter and records the request.
struct ScriptedDialog {
    // Replaces the program's file dialog seam with a lambda that records each request and answers
    // with the current path, filter and cancel flag. It captures `this`, so the dialog must
    // outlive every command that opens it.
    void install(Program& p) {
        p.seams.fileDialog = [this](const FileDialogRequest& r) {
            requests.push_back(r);
            FileDialogResult res;
            res.cancelled = cancel;
            res.path = path;
            res.filterIndex = filter;
            return res;
        };
    }
    std::string path;
    // The filter index returned: FilterCsv unless a test sets another.
    int filter = FilterCsv;
    bool cancel = false;
    std::vector<FileDialogRequest> requests;
};
} // namespace

TEST(FileOpenCommand, CsvReadsItsAdditionalDataAndSelectsTheLastMeasuredSlot) {
    Fixture f;
    ScriptedDialog dlg;
    dlg.install(f.p);
    dlg.path = kFixture;
    // An earlier data path, which the open dialog must offer as its starting file name.
    f.p.m.DataPath = "/earlier/film.csv";
    FILE_OPEN_Click(f.p);
    ASSERT_EQ(dlg.requests.size(), 1u);
    EXPECT_FALSE(dlg.requests[0].save);
    EXPECT_EQ(dlg.requests[0].filter, "Data file(*.csv,*.dat)|*.csv;*.dat|");
    EXPECT_EQ(dlg.requests[0].fileName, "/earlier/film.csv");
    EXPECT_TRUE(f.box.shown.empty());
    EXPECT_EQ(f.p.m.DataPath, kFixture);
    EXPECT_EQ(f.p.m.SlotInfo[1].TestNo, "Film A");
    // Slot 6 is the sample's highest measured slot, and the read selects it.
    EXPECT_EQ(GetOption(f.p), 6);
    // The window shows the new slots: options, selection, the redraw and the names.
    EXPECT_EQ(f.view.selectedOption, 6);
    EXPECT_TRUE(f.view.called("EnableSlotOptions"));
    EXPECT_TRUE(f.view.called("Diverge"));
    // The slot names are shown last, after the options, the selection and the redraw.
    EXPECT_EQ(f.view.calls.back(), "ShowSlotNames");
}

TEST(FileOpenCommand, AFailedCsvReadsNoAdditionalData) {
    Fixture f;
    ScriptedDialog dlg;
    dlg.install(f.p);
    // The earlier data file's additional data lies beside it; it must not be read.
    ASSERT_TRUE(std::filesystem::copy_file(kFixtureAdd, f.path("earlierAdd.csv")));
    f.p.m.DataPath = f.path("earlier.csv");
    // A sample cut after 50 lines, which the CSV reader fails to read.
    spit(f.path("short.csv"), cutAfterLines(slurp(kFixture), 50));
    dlg.path = f.path("short.csv");
    f.p.m.SlotInfo[1].TestNo = "mine";
    FILE_OPEN_Click(f.p);
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_NE(f.box.shown[0].text.find("Data filename:" + dlg.path), std::string::npos);
    EXPECT_EQ(f.p.m.DataPath, f.path("earlier.csv"));
    EXPECT_EQ(f.p.m.SlotInfo[1].TestNo, "mine");
}

TEST(FileOpenCommand, ChoosesTheReaderByTheEnding) {
    Fixture w;
    w.measure(2, 10);
    // An upper-case .DAT name still picks the DAT reader.
    ASSERT_TRUE(SaveDataFile(w.p, w.path("FILM.DAT"), FilterDat5));
    Fixture f;
    ScriptedDialog dlg;
    dlg.install(f.p);
    dlg.path = w.path("FILM.DAT");
    FILE_OPEN_Click(f.p);
    ASSERT_EQ(f.box.shown.size(), 1u); // the replace question, no missing additional data
    EXPECT_EQ(f.box.shown[0].title, "MIRA-LX");
    EXPECT_TRUE(f.p.m.SlotMeasured[2]);
    EXPECT_EQ(f.p.m.DataPath, dlg.path);

    dlg.cancel = true; // a cancelled dialog changes nothing and says nothing
    FILE_OPEN_Click(f.p);
    EXPECT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.p.m.DataPath, w.path("FILM.DAT"));
}

TEST(FileOpenCommand, CsvWithoutItsAdditionalDataSaysSoAndKeepsDefaultNames) {
    // Runs for both editions. The 380 edition looks for the additional data beside the CSV and
    // reports it missing; the 440 edition does not look.
    for (int start : {380, 440}) {
        SCOPED_TRACE(start);
        Fixture w(Language::English, start);
        w.measure(1, 10);
        ASSERT_TRUE(SaveDataFile(w.p, w.path("alone.csv"), FilterCsv));
        Fixture f(Language::English, start);
        f.p.m.SlotInfo[1].TestNo = "old name";
        ScriptedDialog dlg;
        dlg.install(f.p);
        dlg.path = w.path("alone.csv");
        FILE_OPEN_Click(f.p);
        // The old name gives way to the default although no additional data was read.
        EXPECT_EQ(f.p.m.SlotInfo[1].TestNo, "Data 1");
        if (start == 380) {
            ASSERT_EQ(f.box.shown.size(), 1u);
            EXPECT_EQ(f.box.shown[0].text, "An error occurred while loading the data file(" +
                                               NumberText(ErrFileNotFound) + ")\r\rData filename:" +
                                               w.path("aloneAdd.csv"));
        } else {
            EXPECT_TRUE(f.box.shown.empty()); // that model keeps no additional data
        }
    }
}

TEST(FileNameCommand, NeedsASelectedSlot) {
    Fixture f;
    ScriptedDialog dlg;
    dlg.install(f.p);
    // With no slot selected, the command shows the information box and opens no dialog.
    FILE_NAME_Click(f.p);
    EXPECT_TRUE(dlg.requests.empty());
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].text, "There are no valid data");
    EXPECT_EQ(f.box.shown[0].dlgtype, 64);
    EXPECT_EQ(f.box.shown[0].title, "MIRA-LX Infomation");
}

TEST(FileNameCommand, FilterGivesTheExtensionAndTheAdditionalData) {
    // Each row gives the typed name, the filter chosen in the dialog and what must be written. The
    // extension comes from the filter unless one was typed, additional data is written only for
    // CSV in the 380 edition, and the line count matches the layout.
    const struct {
        int start;
        int filter;
        const char* typed;
        const char* written;
        bool addData;
        size_t lines;
    } cases[] = {
        {380, FilterCsv, "film", "film.csv", true, 403},
        {380, 7, "film", "film.csv", true, 403}, // an unknown filter is the first
        {380, FilterDat10, "film", "film.dat", false, 4023},
        {380, FilterDat5, "film", "film.dat", false, 2013},
        {380, FilterDat5, "film.txt", "film.txt", false, 2013},
        {440, FilterCsv, "film", "film.csv", false, 403},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " filter " + std::to_string(c.filter) + " model " + std::to_string(c.start));
        Fixture f(Language::English, c.start);
        f.measure(1, 10);
        // Saving needs a selected slot, as NeedsASelectedSlot shows.
        SelectSlot(f.p, 1);
        ScriptedDialog dlg;
        dlg.install(f.p);
        dlg.path = f.path(c.typed);
        dlg.filter = c.filter;
        FILE_NAME_Click(f.p);
        ASSERT_EQ(dlg.requests.size(), 1u);
        EXPECT_TRUE(dlg.requests[0].save);
        EXPECT_EQ(dlg.requests[0].filter, "Data File(*.csv)|*.csv|Data File(*.dat)|*.dat|Data File(5)(*.dat)|*.dat");
        // The dialog always opens on its first filter.
        EXPECT_EQ(dlg.requests[0].filterIndex, 1);
        EXPECT_TRUE(f.box.shown.empty());
        EXPECT_EQ(f.p.m.DataPath, f.path(c.written));
        EXPECT_EQ(CrLfLines(slurp(f.path(c.written))).size(), c.lines);
        EXPECT_EQ(std::filesystem::exists(f.path("filmAdd.csv")), c.addData);
    }
}

// Names dated with dots are ordinary: each data file keeps its own
// additional data, and one saved before under the name cut at the first dot
// still opens with its data file.
TEST(FileCommands, DataFilesNamedWithDotsKeepTheirOwnAdditionalData) {
    Fixture f;
    ScriptedDialog dlg;
    dlg.install(f.p);
    f.measure(1, 10);
    SelectSlot(f.p, 1);
    // Saves under two names that differ only after the first dot. Each gets its own
    // additional-data file, so none named by the cut at the first dot appears.
    for (const char* name : {"2026.05.01.csv", "2026.05.02.csv"}) {
        f.p.m.SlotInfo[1].TestNo = std::string("film of ") + name;
        dlg.path = f.path(name);
        FILE_NAME_Click(f.p);
    }
    ASSERT_TRUE(f.box.shown.empty());
    EXPECT_FALSE(std::filesystem::exists(f.path("2026Add.csv")));
    f.p.m.SlotInfo[1].TestNo = "saved before";
    ASSERT_TRUE(SaveDataFile(f.p, f.path("2026.05.03.csv"), FilterCsv));
    // Writes a third data file whose only additional-data file carries the name cut at the first
    // dot.
    ASSERT_TRUE(SaveAddData(f.p, f.path("2026Add.csv")));

    // The earlier name serves only a data file without an additional-data file of today's name.
    for (const char* name : {"2026.05.01.csv", "2026.05.02.csv", "2026.05.03.csv"}) {
        SCOPED_TRACE(name);
        Fixture g;
        ScriptedDialog open;
        open.install(g.p);
        open.path = f.path(name);
        FILE_OPEN_Click(g.p);
        EXPECT_TRUE(g.box.shown.empty());
        // The first two open with their own additional data. The third has none under its full
        // name, so it opens with the one under the cut name.
        EXPECT_EQ(g.p.m.SlotInfo[1].TestNo, name == std::string("2026.05.03.csv") ? "saved before"
                                                                                 : std::string("film of ") + name);
    }
}

// Only OK replaces. After Cancel or a closed box, the earlier file stays, no additional data
// appears and DataPath stays empty.
TEST(FileNameCommand, ReplacesAnExistingFileOnlyOnOk) {
    const struct {
        int answer;
        bool replaced;
    } cases[] = {{AnswerOk, true}, {AnswerCancel, false}, {AnswerClosed, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Fixture f;
        f.measure(1, 10);
        SelectSlot(f.p, 1);
        spit(f.path("film.csv"), "previous");
        ScriptedDialog dlg;
        dlg.install(f.p);
        dlg.path = f.path("film");
        // The scripted answer goes to the replace question that the existing film.csv brings.
        f.box.answer(c.answer);
        FILE_NAME_Click(f.p);
        ASSERT_GE(f.box.shown.size(), 1u);
        EXPECT_EQ(f.box.shown[0].text, "The file already exists. Do you replace it?");
        EXPECT_EQ(f.box.shown[0].dlgtype, 49);
        EXPECT_EQ(f.box.shown[0].title, "MIRA-LX Warning");
        EXPECT_EQ(slurp(f.path("film.csv")) == "previous", !c.replaced);
        EXPECT_EQ(std::filesystem::exists(f.path("filmAdd.csv")), c.replaced);
        EXPECT_EQ(f.p.m.DataPath.empty(), !c.replaced);
    }
}

// "film.v2.csv" was saved with "filmAdd.csv" (the name cut at the first dot,
// as files were saved before). Save as "film" would replace that file with
// the new set's names, notes and dates, which "film.v2.csv" then opens with:
// the replace question comes for it too, when no "film.csv" is there. A DAT
// and the 440 editions write no additional data and do not ask.
TEST(FileNameCommand, AsksAlsoWhenOnlyTheAdditionalDataFileIsThere) {
    const struct {
        const char* what;
        int start;
        int filter;
        int answer; // to the replace question, when it comes
        bool asks;
        bool saved;
    } cases[] = {
        {"CSV, OK", 380, FilterCsv, AnswerOk, true, true},
        {"CSV, Cancel", 380, FilterCsv, AnswerCancel, true, false},
        {"CSV, box closed", 380, FilterCsv, AnswerClosed, true, false},
        {"DAT", 380, FilterDat10, AnswerCancel, false, true},
        {"CSV of the 440 edition", 440, FilterCsv, AnswerCancel, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f(Language::English, c.start);
        f.measure(1, 10);
        SelectSlot(f.p, 1);
        spit(f.path("filmAdd.csv"), "names of film.v2");
        ScriptedDialog dlg;
        dlg.install(f.p);
        dlg.path = f.path("film");
        dlg.filter = c.filter;
        f.box.answer(c.answer);
        FILE_NAME_Click(f.p);
        // The question counts as asked only when the first box shows its text.
        const bool asked = !f.box.shown.empty() && f.box.shown[0].text == "The file already exists. Do you replace it?";
        EXPECT_EQ(asked, c.asks);
        EXPECT_EQ(f.box.shown.size(), c.asks ? 1u : 0u);
        // Only a CSV saved in the 380 edition writes the additional-data file, so only then is the
        // earlier one replaced.
        const bool csvSaved = c.saved && c.filter == FilterCsv && c.start == 380;
        EXPECT_EQ(slurp(f.path("filmAdd.csv")) == "names of film.v2", !csvSaved);
        EXPECT_EQ(std::filesystem::exists(f.path(c.filter == FilterCsv ? "film.csv" : "film.dat")), c.saved);
    }
}

TEST(FileNameCommand, FailedDataWriteWritesNoAdditionalData) {
    // The existing film.csv brings the replace question first, and the write then fails under the
    // size limit. The earlier bytes stay, no additional data is written and DataPath keeps its
    // earlier value.
    Fixture f;
    f.measure(1, 10);
    SelectSlot(f.p, 1);
    f.p.m.DataPath = "/earlier/film.csv";
    spit(f.path("film.csv"), "previous");
    ScriptedDialog dlg;
    dlg.install(f.p);
    dlg.path = f.path("film.csv");
    {
        mira::test::FileSizeLimit limit(512);
        FILE_NAME_Click(f.p);
    }
    ASSERT_EQ(f.box.shown.size(), 2u); // the replace question and one write failure
    EXPECT_EQ(f.box.shown[1].text.rfind("An error occurred while writeing the data file(", 0), 0u);
    EXPECT_NE(f.box.shown[1].text.find("Data filename:" + f.path("film.csv")), std::string::npos);
    EXPECT_EQ(slurp(f.path("film.csv")), "previous");
    EXPECT_FALSE(std::filesystem::exists(f.path("filmAdd.csv")));
    EXPECT_EQ(f.p.m.DataPath, "/earlier/film.csv");
}

// ---------------------------------------------------------------------------
// Messages of both languages.

TEST(DataFileMessages, EachLanguageShowsItsOwnTexts) {
    // Each case triggers one box in a fixture of each language and compares the first box's text,
    // type and title with that language's expected ones.
    struct Shown {
        std::string text;
        long dlgtype;
        std::string title;
    };
    struct Case {
        const char* what;
        std::function<void(Fixture&)> run; // shows exactly one box first
        Shown en, ja;
    };
    // Message parts are separated by two CRs, not by CR LF.
    const std::string cr2 = "\r\r";
    const std::string loadEn = "An error occurred while loading the data file";
    const std::string loadJa = "ﾃﾞｰﾀ･ﾌｧｲﾙの読み込みでエラーが発生しました。";
    const Case cases[] = {
        {"not a data file",
         [](Fixture& f) {
             // A CSV with a version 2.00 header, which the CSV reader refuses.
             spit(f.path("old.csv"), "MIRA-LX 380-780 Ver 2.00 Data File\r\n");
             LoadDataCsv(f.p, f.path("old.csv"));
         },
         {loadEn + cr2 + "MIRA-LX 380-780 Ver 3.21 Data File is not the file" + cr2 + "Please check the file", 16,
          "MIRA-LX Error"},
         {loadJa + cr2 + "MIRA-LX 380-780 Ver 3.21 Data Fileﾌｧｲﾙではありません。" + cr2 + "ﾌｧｲﾙを確認してください。", 16,
          "MIRA-LX ｴﾗｰ"}},
        {"old data file",
         [](Fixture& f) {
             // A DAT with an old header and a count of 0, refused before any question.
             spit(f.path("old.dat"), "MIRA-LX 380-780 Ver 3.00 Data File\r\n\r\n 0\r\n");
             LoadDataDat(f.p, f.path("old.dat"));
         },
         {loadEn + cr2 + "This is not MIRA-LX data file" + cr2 + "Please check the file", 16, "MIRA-LX Error"},
         {loadJa + cr2 + "MIRA-LX 旧Verのデータﾌｧｲﾙではありません。" + cr2 + "ﾌｧｲﾙを確認してください。", 16,
          "MIRA-LX ｴﾗｰ"}},
        {"replace question",
         [](Fixture& f) {
             // With slot 2 measured, the saved DAT has a count of 2, which the question names;
             // Cancel then ends the read.
             f.measure(2, 5);
             SaveDataFile(f.p, f.path("two.dat"), FilterDat5);
             f.box.answer(AnswerCancel);
             LoadDataDat(f.p, f.path("two.dat"));
         },
         {" 2 datas are opened. The data1-data 2 are going to be replaced.", 49, "MIRA-LX"},
         {" 2ﾃﾞｰﾀをひらくためﾃﾞｰﾀ１～ﾃﾞｰﾀ 2までのﾃﾞｰﾀが消去されます。", 49, "MIRA-LX"}},
        {"read failure", [](Fixture& f) { LoadDataCsv(f.p, "/nonexistent/a.csv"); },
         {loadEn + "( 53)" + cr2 + "Data filename:/nonexistent/a.csv", 16, "MIRA-LX Error"},
         {loadJa + "( 53)" + cr2 + "ﾃﾞｰﾀ･ﾌｧｲﾙ名:/nonexistent/a.csv", 16, "MIRA-LX ｴﾗｰ"}},
        {"write failure", [](Fixture& f) { SaveDataFile(f.p, "/nonexistent/a.csv", FilterCsv); },
         {"An error occurred while writeing the data file( 76)" + cr2 + "Data filename:/nonexistent/a.csv", 16,
          "MIRA-LX Error"},
         {"ﾃﾞｰﾀ･ﾌｧｲﾙの書き込みにエラーが発生しました。( 76)" + cr2 + "ﾃﾞｰﾀ･ﾌｧｲﾙ名:/nonexistent/a.csv", 16,
          "MIRA-LX ｴﾗｰ"}},
        {"no valid data", [](Fixture& f) { FILE_NAME_Click(f.p); },
         {"There are no valid data", 64, "MIRA-LX Infomation"},
         {"有効ﾃﾞｰﾀがありません。", 64, "MIRA-LX 情報"}},
        {"file exists",
         [](Fixture& f) {
             f.measure(1, 10);
             SelectSlot(f.p, 1);
             spit(f.path("film.csv"), "previous");
             // Sets the dialog seam by hand to return the existing file. It captures the fixture
             // by reference and is used only while the fixture lives.
             f.p.seams.fileDialog = [&f](const FileDialogRequest&) {
                 FileDialogResult r;
                 r.cancelled = false;
                 r.path = f.path("film.csv");
                 return r;
             };
             f.box.answer(AnswerCancel);
             FILE_NAME_Click(f.p);
         },
         {"The file already exists. Do you replace it?", 49, "MIRA-LX Warning"},
         {"同ﾌｧｲﾙ名が存在します。上書き保存しますか？", 49, "MIRA-LX ﾜｰﾆﾝｸﾞ"}},
    };
    for (const Case& c : cases) {
        for (Language lang : {Language::English, Language::Japanese}) {
            SCOPED_TRACE(std::string(c.what) + (lang == Language::Japanese ? " (ja)" : " (en)"));
            Fixture f(lang);
            c.run(f);
            const Shown& want = lang == Language::Japanese ? c.ja : c.en;
            ASSERT_FALSE(f.box.shown.empty());
            EXPECT_EQ(f.box.shown[0].text, want.text);
            EXPECT_EQ(f.box.shown[0].dlgtype, want.dlgtype);
            EXPECT_EQ(f.box.shown[0].title, want.title);
        }
    }
}

// The dialog is cancelled, so only the filter of the request it received is checked.
TEST(FileOpenCommand, JapaneseOpenFilter) {
    Fixture f(Language::Japanese);
    ScriptedDialog dlg;
    dlg.install(f.p);
    dlg.cancel = true;
    FILE_OPEN_Click(f.p);
    ASSERT_EQ(dlg.requests.size(), 1u);
    EXPECT_EQ(dlg.requests[0].filter, "ﾃﾞｰﾀ･ﾌｧｲﾙ(*.csv,*.dat)|*.csv;*.dat|");
    EXPECT_TRUE(f.box.shown.empty());
}
