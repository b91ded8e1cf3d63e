// DAT data files: round trips and how many sets they hold.
#include <gtest/gtest.h>

#include "unit/DataFileTests.h"

using namespace mira;
using namespace mira::test;
using namespace mira::test::datafiles;

// ---------------------------------------------------------------------------
// DAT data file.

class DataFileDat : public ::testing::TestWithParam<int> {};

TEST_P(DataFileDat, RoundTripsIncludingAnEmptyComment) {
    const int filter = GetParam();
    const int sets = filter == FilterDat10 ? 10 : 5;
    Fixture w;
    w.measure(1, 20);
    w.measure(3, 30);
    w.p.m.SlotReflectance[2].fill(7); // held but not measured: written as zeros
    // Measuring the last slot of the file makes the count line equal the set count. The count is
    // the highest measured slot among the sets written, as the five-set file with only slot 7
    // measured shows with " 0".
    w.measure(sets, 40);
    w.measure(sets == 10 ? 4 : 7, 50); // slot 7 lies outside five sets
    w.p.m.SlotInfo[3].TestNo = "Film, 3";
    const std::string dat = w.path("film.dat");
    ASSERT_TRUE(SaveDataFile(w.p, dat, filter));

    const std::vector<std::string> lines = CrLfLines(slurp(dat));
    // A header line, the comment line (slot 1's empty first note) and the count line come first,
    // then 402 lines per set: a name line and 401 value lines.
    ASSERT_EQ(lines.size(), 3u + sets * 402u);
    EXPECT_EQ(lines[0], "MIRA-LX 380-780 Ver 3.21 Data File");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], sets == 10 ? " 10" : " 5");
    EXPECT_EQ(lines[3], "Data 1");
    // measure(1, 20) yields 20.0625 at the first wavelength, just as measure(8, 80) yields 80.5
    // below.
    EXPECT_EQ(lines[4], "20.062500000000000");
    EXPECT_EQ(lines[3 + 402], "Data 2");
    EXPECT_EQ(lines[3 + 402 + 1], "0.000000000000000");
    // Slot 3 is not measured, yet its name is written, in quotes.
    EXPECT_EQ(lines[3 + 2 * 402], "\"Film, 3\"");

    Fixture r;
    r.measure(8, 80); // above five sets it must stay
    r.p.m.SlotInfo[1].TestNo = "kept";
    ASSERT_TRUE(LoadDataDat(r.p, dat));
    // One question comes before the slots are replaced, naming the count from the file. The box's
    // answer here lets the load go on, unlike in the Cancel test.
    ASSERT_EQ(r.box.shown.size(), 1u);
    EXPECT_EQ(r.box.shown[0].text, sets == 10 ? " 10 datas are opened. The data1-data 10 are going to be replaced."
                                              : " 5 datas are opened. The data1-data 5 are going to be replaced.");
    EXPECT_EQ(r.box.shown[0].dlgtype, 49);
    EXPECT_EQ(r.box.shown[0].title, "MIRA-LX");
    for (int s = 1; s <= sets; ++s) {
        EXPECT_EQ(r.p.m.SlotMeasured[s], w.p.m.SlotMeasured[s]) << "slot " << s;
        // Slot 2's held 7s were written as zeros, so it reads back unmeasured and all zero.
        if (w.p.m.SlotMeasured[s])
            EXPECT_EQ(r.p.m.SlotReflectance[s], w.p.m.SlotReflectance[s]) << "slot " << s;
        else
            EXPECT_EQ(r.p.m.SlotReflectance[s], ReflSpectrum{}) << "slot " << s;
    }
    // A five-set file replaces only slots 1 to 5, so slot 8 keeps what the reader had.
    if (sets == 5) {
        EXPECT_TRUE(r.p.m.SlotMeasured[8]);
        EXPECT_EQ(r.p.m.SlotReflectance[8][0], 80.5);
    }
    EXPECT_EQ(r.p.m.SlotInfo[1].TestNo, "kept"); // DAT files leave names alone
}

INSTANTIATE_TEST_SUITE_P(Sets, DataFileDat, ::testing::Values(int(FilterDat10), int(FilterDat5)));

TEST(DataFileDatCount, HighestMeasuredSlotAndCommentWithComma) {
    Fixture w;
    w.measure(7, 10);
    w.p.m.SlotInfo[1].Notes1 = "sample 1, \"edge\"";
    ASSERT_TRUE(SaveDataFile(w.p, w.path("five.dat"), FilterDat5));
    const std::vector<std::string> lines = CrLfLines(slurp(w.path("five.dat")));
    // All five sets are still written even though the count is 0: 3 + 5 × 402 = 2013 lines.
    ASSERT_EQ(lines.size(), 2013u);
    // Slot 1's first note becomes the comment line, quoted, with its inner quotes doubled.
    EXPECT_EQ(lines[1], "\"sample 1, \"\"edge\"\"\"");
    EXPECT_EQ(lines[2], " 0");

    Fixture r;
    r.measure(2, 5);
    ASSERT_TRUE(LoadDataDat(r.p, w.path("five.dat")));
    EXPECT_EQ(r.box.shown.at(0).text, " 0 datas are opened. The data1-data 0 are going to be replaced.");
    EXPECT_TRUE(r.p.m.SlotMeasured[2]); // count 0 changes nothing
}

TEST(DataFileDatCount, CancelChangesNothing) {
    Fixture w;
    w.measure(1, 10);
    ASSERT_TRUE(SaveDataFile(w.p, w.path("a.dat"), FilterDat10));
    Fixture r;
    r.measure(1, 99);
    const SlotState before = stateOf(r.p.m);
    // Cancelling the question makes the load fail with every slot as it was.
    r.box.answer(AnswerCancel);
    EXPECT_FALSE(LoadDataDat(r.p, w.path("a.dat")));
    EXPECT_EQ(stateOf(r.p.m), before);
}
