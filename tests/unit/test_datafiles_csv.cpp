// CSV data files: reading, saving back, names, quoting, and values below the last digit.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <sstream>

#include "textrules/DateForms.h"
#include "textrules/NumberForms.h"
#include "unit/DataFileTests.h"

using namespace mira;
using namespace mira::test;
using namespace mira::test::datafiles;

// ---------------------------------------------------------------------------
// CSV data file.

TEST(DataFileCsv, FixtureOpensWithMeasuredRuleAndSavesBackWithEmptySlotsAsZeros) {
    Fixture f;
    ASSERT_TRUE(LoadDataCsv(f.p, kFixture));
    ASSERT_TRUE(LoadAddData(f.p, AddDataPath(kFixture)));
    EXPECT_TRUE(f.box.shown.empty());

    const DataModel& m = f.p.m;
    // Measured when 380, 390 or 780 nm is not zero; slot 3 holds values elsewhere only.
    const std::array<bool, 11> measured{false, true, true, false, false, true, true, false, false, false, false};
    for (int s = 1; s <= kSlots; ++s) EXPECT_EQ(m.SlotMeasured[s], measured[s]) << "slot " << s;
    EXPECT_EQ(m.SlotReflectance[1][0], 40.0);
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
    EXPECT_NE(slurp(kFixture).find(",5.500000000000000,"), std::string::npos); // slot 3's value was there
}

TEST(DataFileCsv, AFailedRemeasureIsSavedEmptyAndDoesNotComeBack) {
    // Slot 2 held a measurement; its re-measure failed, so it is shown empty
    // while its old curve is still in memory.
    Fixture w;
    w.measure(1, 10);
    w.measure(2, 20);
    w.p.m.SlotMeasured[2] = false;
    const std::string csv = w.path("after-failure.csv");
    const std::string dat = w.path("after-failure.dat");
    ASSERT_TRUE(SaveDataFile(w.p, csv, FilterCsv));
    ASSERT_TRUE(SaveDataFile(w.p, dat, FilterDat10));
    EXPECT_EQ(CrLfLines(slurp(csv))[2].substr(0, 43), " 380,10.062500000000000,0.000000000000000,0");

    for (const std::string& file : {csv, dat}) {
        SCOPED_TRACE(file);
        Fixture r;
        r.box.answers.push_back(AnswerOk); // the DAT reader's question
        ASSERT_TRUE(file == csv ? LoadDataCsv(r.p, file) : LoadDataDat(r.p, file));
        EXPECT_TRUE(r.p.m.SlotMeasured[1]);
        EXPECT_FALSE(r.p.m.SlotMeasured[2]);
        EXPECT_EQ(r.p.m.SlotReflectance[1], w.p.m.SlotReflectance[1]);
        for (double v : r.p.m.SlotReflectance[2]) ASSERT_EQ(v, 0.0);
        EXPECT_EQ(GetOption(r.p), 1);
    }
}

TEST(DataFileCsv, ReadsRowsWithoutWavelengthColumn) {
    // Written by another program: ten names and ten values per row, no "wave".
    Fixture f;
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
             for (size_t i = 2; i < l.size(); i += 7) l[i] += ",checked, twice";
         })},
        {"the last CR LF cut in two", good.substr(0, good.size() - 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        spit(f.path("edited.csv"), c.file);
        ASSERT_TRUE(LoadDataCsv(f.p, f.path("edited.csv")));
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
    const std::array<std::string, 11> names{"", "a,b", "say \"hi\"", " leading", "trailing ", "x\",\"y",
                                            "\"", ",", "plain", "", ""};
    Fixture w;
    for (int s = 1; s <= kSlots; ++s) {
        w.measure(s, 10 * s);
        w.p.m.SlotInfo[s].TestNo = names[s];
        w.p.m.SlotInfo[s].Notes1 = "n1 " + names[s];
        w.p.m.SlotInfo[s].Notes2 = names[kSlots + 1 - s];
    }
    const std::string csv = w.path("names.csv");
    ASSERT_TRUE(SaveDataFile(w.p, csv, FilterCsv));
    ASSERT_TRUE(SaveAddData(w.p, AddDataPath(csv)));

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
    EXPECT_EQ(SplitRow("a,,b,"), (std::vector<std::string>{"a", "", "b", ""}));
}

// A slot counts as measured only when one of its values shows in the data-value
// form (15 decimals): a value below the last digit is written as zero, and the
// slot would vanish on the next open.
namespace {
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
    char buf[40];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}
} // namespace

TEST(DataFileCsv, ValuesBelowTheLastDigitDoNotMakeASlotMeasured) {
    for (const auto& c : kTinyValues) {
        SCOPED_TRACE(exactText(c.v));
        for (int at : {0, 10, kReflPoints - 1}) { // 380, 390 and 780 nm
            std::string text = "MIRA-LX 380-780 Ver 3.21 Data File\r\nwave,A,B,C,D,E,F,G,H,I,J\r\n";
            for (int i = 0; i < kReflPoints; ++i) {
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

TEST(DataFileDatCount, ValuesBelowTheLastDigitDoNotMakeASlotMeasured) {
    for (const auto& c : kTinyValues) {
        SCOPED_TRACE(exactText(c.v));
        std::string text = "MIRA-LX 380-780 Ver 3.21 Data File\r\n\r\n 2\r\nData 1\r\n";
        for (int i = 0; i < kReflPoints; ++i) text += "1.5\r\n";
        text += "Data 2\r\n";
        for (int i = 0; i < kReflPoints; ++i) text += (i == 200 ? exactText(c.v) : "0") + "\r\n";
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
