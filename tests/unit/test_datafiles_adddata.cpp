// Additional-data files: their path, layout, dates, short rows, line ends and code pages.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "textrules/CodePage.h"
#include "textrules/DateForms.h"
#include "textrules/FileError.h"
#include "textrules/NumberForms.h"
#include "unit/DataFileTests.h"

using namespace mira;
using namespace mira::test;
using namespace mira::test::datafiles;

// ---------------------------------------------------------------------------
// Additional-data file.

TEST(AddDataFile, PathDropsTheExtensionOfTheFileName) {
    // Only the text after the last dot of the file name, and not of a directory, is dropped before
    // "Add.csv" is added. So "/data/film.v2.csv" keeps "film.v2", "/my.data/film" keeps its dotted
    // directory, and a name with no extension still gets the suffix.
    const std::pair<std::string, std::string> cases[] = {
        {"/data/film.csv", "/data/filmAdd.csv"},
        {"/my.data/film.csv", "/my.data/filmAdd.csv"},
        {"/my.data/film", "/my.data/filmAdd.csv"},
        {"/data/film.v2.csv", "/data/film.v2Add.csv"},
        {"/data/2026.05.01.csv", "/data/2026.05.01Add.csv"},
        {"/data/film_1.5um.csv", "/data/film_1.5umAdd.csv"},
        {"film.csv", "filmAdd.csv"},
    };
    // Streaming the input path names the failing case, because the loop has no SCOPED_TRACE.
    for (const auto& [data, add] : cases) EXPECT_EQ(AddDataPath(data), add) << data;
}

TEST(AddDataFile, LayoutEnglish) {
    Fixture f;
    // The record's sixth value, 4.15, appears on the Chroma row and its seventh, 122.5, on the Hue
    // row. The file's row order is therefore not the record's member order.
    f.p.m.SlotColor[1] = {51.5, -2.25, 3.5, 0.3101, 0.3162, 4.15, 122.5, 20.125, 19.75};
    // The name holds a comma, so the TestNo row must quote it. The empty second note and the zero
    // date show how empty items are written.
    f.p.m.SlotInfo[1] = {"Film, A", "spot 1", "", 0};
    // Only slot 2's date is set and its name stays empty. The file then writes the default "Data
    // 2" beside a real date.
    ASSERT_TRUE(DateFromText("2024/03/07", f.p.m.SlotInfo[2].Date));
    ASSERT_TRUE(SaveAddData(f.p, f.path("filmAdd.csv")));

    const std::string bytes = slurp(f.path("filmAdd.csv"));
    const std::vector<std::string> lines = CrLfLines(bytes);
    // The fifteen lines are the title, the source line, nine colour rows, TestNo, Notes1, Notes2
    // and Date. The next check shows the last line also ends in CR LF.
    ASSERT_EQ(lines.size(), 15u);
    ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    // Each colour row carries slot 1's value and a fixed fifteen-decimal zero for every other slot
    // up to kSlots.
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
    // Empty names are written as "Data n" for slot n. A name with a comma is wrapped in double
    // quotes so it stays one item.
    EXPECT_EQ(lines[11], "TestNo,\"Film, A\",Data 2,Data 3,Data 4,Data 5,Data 6,Data 7,Data 8,Data 9,Data 10");
    EXPECT_EQ(lines[12], "Notes1,spot 1,,,,,,,,,");
    EXPECT_EQ(lines[13], "Notes2,,,,,,,,,,");
    // A zero date is written as the time alone, and a date with no time part as the date alone.
    EXPECT_EQ(lines[14], "Date,0:00:00,2024/03/07,0:00:00,0:00:00,0:00:00,0:00:00,0:00:00,0:00:00,0:00:00,0:00:00");
}

// The dates are read slot by slot in whatever regional form they were saved.
// The first one that no form reads ends the reading with one message: the
// slots before it have their dates, it and every later slot keep the dates
// they had, and the names and notes (read before the dates) are in.
TEST(AddDataFile, DatesInOtherRegionalFormsKeepNamesNotesAndDates) {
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
        // The slots start with distinct dates, so a date the load left alone can be told from one
        // it read or set to zero.
        for (int s = 1; s <= kSlots; ++s) f.p.m.SlotInfo[s].Date = 40000 + s; // what was there before
        const std::string file = f.path("regionalAdd.csv");
        // Only the Date line is swapped, so every case reads the same saved names and notes.
        spit(file, replaceLine(bytes, 14, c.row));
        // The load reports success only when every date on the row was read.
        EXPECT_EQ(LoadAddData(f.p, file), c.firstBad == 0);
        for (int s = 1; s <= kSlots; ++s) {
            SCOPED_TRACE(s);
            EXPECT_EQ(f.p.m.SlotInfo[s].TestNo, "Film " + std::to_string(s));
            EXPECT_EQ(f.p.m.SlotInfo[s].Notes1, "first " + std::to_string(s));
            EXPECT_EQ(f.p.m.SlotInfo[s].Notes2, "second " + std::to_string(s));
            // With firstBad 2, slot 1 takes noon and slots 2 to 10 keep 40002 to 40010. In the
            // fourth case an empty date stops the reading while "0:00:00" reads as zero. Entries
            // that the case's dates list leaves out are zero.
            const bool kept = c.firstBad != 0 && s >= c.firstBad;
            EXPECT_EQ(f.p.m.SlotInfo[s].Date, kept ? 40000 + s : c.dates[size_t(s - 1)]);
        }
        if (c.firstBad == 0) {
            EXPECT_TRUE(f.box.shown.empty());
        } else {
            ASSERT_EQ(f.box.shown.size(), 1u); // one message for the row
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
    Fixture w;
    for (int s = 1; s <= kSlots; ++s) {
        w.p.m.SlotInfo[s] = {"Film " + std::to_string(s), "first " + std::to_string(s), "second " + std::to_string(s),
                             45000.0 + s};
    }
    const std::string good = w.path("goodAdd.csv");
    ASSERT_TRUE(SaveAddData(w.p, good));
    const std::string bytes = slurp(good);
    // Five dates leave slots 6 to 10 with no date on the row, so those slots keep the dates they
    // had.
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        // Slot 2 gets a measured spectrum here, so the snapshot below can show the load leaves
        // spectra alone.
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
            // A slot past the kept count keeps "old 1". Otherwise it takes the saved note, or the
            // case's own notes list when one is given, as in "two first notes".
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
            // The error number in the text comes from each case, so both the past-end and the
            // type-mismatch codes are checked.
            EXPECT_EQ(f.box.shown[0].text, "An error occurred while loading the data file(" + NumberText(c.err) +
                                               ")\r\rData filename:" + file);
            EXPECT_EQ(f.box.shown[0].dlgtype, 16);
        }
    }
}

// Names and notes the program holds with a line end in them (the boxes keep
// none) never split a row: every file reads back whole, the line end as a blank.
TEST(DataFileItems, ALineEndInANameOrNoteNeverSplitsARow) {
    Fixture w;
    // Only slots 1 to 3 are measured, while all kSlots are compared after the load.
    for (int s = 1; s <= 3; ++s) w.measure(s, 10 * s);
    // The three line ends differ: LF, CR LF and CR alone. Each must still end up inside its own
    // item.
    w.p.m.SlotInfo[1] = {"S-01\n", "spot\r\nleft", "a\rb", 0};
    w.p.m.SlotInfo[2] = {"two\n\nlines", "\"quoted\nnote\"", "", 0};
    const std::string csv = w.path("ends.csv"), dat = w.path("ends.dat");
    ASSERT_TRUE(SaveDataFile(w.p, csv, FilterCsv));
    ASSERT_TRUE(SaveAddData(w.p, AddDataPath(csv)));
    ASSERT_TRUE(SaveDataFile(w.p, dat, FilterDat10));
    // The line counts are what the saves produce here. They show that no embedded line end added a
    // row to either file.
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
        EXPECT_EQ(d.p.m.SlotReflectance[s], w.p.m.SlotReflectance[s]) << "slot " << s;
    }
    // Each line end becomes one blank, and CR LF counts as one line end. So "spot\r\nleft" reads
    // as "spot left", while the two LFs in "two\n\nlines" give two blanks.
    EXPECT_EQ(r.p.m.SlotInfo[1], (SlotInfoRecord{"S-01 ", "spot left", "a b", 0}));
    EXPECT_EQ(r.p.m.SlotInfo[2], (SlotInfoRecord{"two  lines", "\"quoted note\"", "", 0}));
    // Slot 3 was saved with no name, so it reads back the default name the save wrote.
    EXPECT_EQ(r.p.m.SlotInfo[3].TestNo, "Data 3");
}

TEST(AddDataFile, JapaneseEditionRoundTripsInCodePage932) {
    Fixture w(Language::Japanese);
    // Illuminant D65 and the 10-degree field make the source line read 4 and False, unlike the
    // English test's defaults.
    w.p.m.Config.Illuminant = IlluminantD65;
    w.p.m.Config.Fov2Degree = false;
    for (int s = 1; s <= kSlots; ++s) w.measure(s, s);
    // The name uses full-width letters and the first note uses half-width katakana. Both must
    // survive the code page.
    w.p.m.SlotInfo[1] = {"試料Ａ", "中央部、ｴｯｼﾞ", "ﾛｯﾄ 7", 0};
    // A comma in the name, quotes in the note and a date with a time part are each checked through
    // the round trip.
    w.p.m.SlotInfo[2] = {"膜厚,測定", "\"引用\"", "", 45000.5};
    // The data file's own name is Japanese, so AddDataPath and the load must handle a non-ASCII
    // path.
    const std::string csv = w.path("膜.csv");
    ASSERT_TRUE(SaveDataFile(w.p, csv, FilterCsv));
    ASSERT_TRUE(SaveAddData(w.p, AddDataPath(csv)));

    const std::string bytes = slurp(AddDataPath(csv));
    // If any character had been lost on save, converting out and back would not give the same
    // bytes.
    EXPECT_EQ(bytes, FromUtf8(ToUtf8(bytes, "CP932"), "CP932")); // nothing lost to '?'
    const std::vector<std::string> lines = CrLfLines(ToUtf8(bytes, "CP932"));
    ASSERT_EQ(lines.size(), 15u);
    // Unlike the English source line, this one keeps the full-width closing bracket.
    EXPECT_EQ(lines[1], "光源: 4(1:A,2:B,3:C,4:D65）,視野:False(True:2度視野,False:10度視野)");
    EXPECT_EQ(lines[7].substr(0, lines[7].find(',')), "色相角");
    EXPECT_EQ(lines[10].substr(0, lines[10].find(',')), "視感反射率");
    EXPECT_EQ(lines[11].substr(0, lines[11].find(',')), "試料No");
    EXPECT_EQ(lines[14].substr(0, lines[14].find(',')), "測定日");
    // The name is looked for in its code-page bytes, which shows the file is not written as UTF-8.
    EXPECT_NE(bytes.find(FromUtf8("試料Ａ", "CP932")), std::string::npos);

    Fixture r(Language::Japanese);
    ASSERT_TRUE(LoadDataCsv(r.p, csv));
    ASSERT_TRUE(LoadAddData(r.p, AddDataPath(csv)));
    EXPECT_TRUE(r.box.shown.empty());
    for (int s = 1; s <= kSlots; ++s) {
        // The whole record must match, date included, and not just the names.
        EXPECT_EQ(r.p.m.SlotInfo[s], w.p.m.SlotInfo[s]) << "slot " << s;
        EXPECT_EQ(r.p.m.SlotReflectance[s], w.p.m.SlotReflectance[s]);
    }
}

// The Japanese code page's single bytes that have no character of their own
// in the toolkit's table come back as they were, as the Japanese platform
// reads and writes them: an additional-data file holding them is saved again
// byte for byte.
TEST(AddDataFile, JapaneseSingleBytesWithoutAGlyphRoundTrip) {
    Fixture w(Language::Japanese);
    for (int s = 1; s <= kSlots; ++s) w.measure(s, s);
    w.p.m.SlotInfo[1] = {"name1", "note1", "other1", 45000.5};
    const std::string add = w.path("singlesAdd.csv");
    ASSERT_TRUE(SaveAddData(w.p, add));
    // The five odd bytes are kept apart by letters, so a misread one shifts what the test sees.
    const std::string singles = "A\x80" "B\xA0" "C\xFD" "D\xFE" "E\xFF";
    std::string bytes = slurp(add);
    // Each replace swaps the first place the saved text appears, which here is slot 1's name and
    // notes.
    for (const char* name : {"name1", "note1", "other1"}) bytes.replace(bytes.find(name), std::strlen(name), singles);
    spit(add, bytes);

    ASSERT_TRUE(LoadAddData(w.p, add));
    EXPECT_TRUE(w.box.shown.empty());
    // The expected text is what the load must hold for these bytes. The save below must turn it
    // back into the same bytes.
    EXPECT_EQ(w.p.m.SlotInfo[1].TestNo, "A\u0080B\uF8F0C\uF8F1D\uF8F2E\uF8F3");
    const std::string again = w.path("againAdd.csv");
    ASSERT_TRUE(SaveAddData(w.p, again));
    // A byte-for-byte match shows that the load and save together lose nothing, including the line
    // ends and the untouched rows.
    EXPECT_EQ(slurp(again), bytes);
}
