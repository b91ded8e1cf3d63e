// Data files that are refused or fail: the readers' version gates, reads that fail, and failed saves.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "textrules/FileError.h"
#include "textrules/NumberForms.h"
#include "unit/DataFileTests.h"

using namespace mira;
using namespace mira::test;
using namespace mira::test::datafiles;

// ---------------------------------------------------------------------------
// Version gates of the three readers.

namespace {

// What a reader does with a header: it reads the file, or refuses it with the not-this-file
// message or the old-data-file message.
enum class Gate { Read, NotDataFile, OldDataFile };

struct GateCase {
    const char* reader; // "csv", "add", "dat"
    // Put in place of the first line of an otherwise good file of that reader's kind.
    const char* header;
    Gate gate;
};

std::string withHeader(const std::string& bytes, const std::string& header) {
    // Keeps everything from the first CRLF on and puts header in front of it. Bytes without a CRLF
    // make find return npos, and then substr throws.
    return header + bytes.substr(bytes.find("\r\n"));
}

} // namespace

class VersionGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(VersionGate, AcceptsOrRefusesByHeader) {
    const GateCase& c = GetParam();
    const std::string reader = c.reader;
    Fixture f;
    std::string body;
    if (reader == "csv") body = slurp(kFixture);
    if (reader == "add") body = slurp(kFixtureAdd);
    // The DAT body is saved fresh, with one measured slot and five sets; the other two come from
    // kFixture and kFixtureAdd.
    if (reader == "dat") {
        Fixture w;
        w.measure(1, 10);
        ASSERT_TRUE(SaveDataFile(w.p, w.path("x.dat"), FilterDat5));
        body = slurp(w.path("x.dat"));
    }
    const std::string file = f.path("gate." + reader);
    spit(file, withHeader(body, c.header));
    // Slot 4 is measured so the snapshot holds data that a refused read could spoil.
    f.measure(4, 44);
    const SlotState before = stateOf(f.p.m);

    // ok starts false, so a reader name that matches no branch counts as refused.
    bool ok = false;
    if (reader == "csv") ok = LoadDataCsv(f.p, file);
    if (reader == "add") ok = LoadAddData(f.p, file);
    if (reader == "dat") ok = LoadDataDat(f.p, file);

    EXPECT_EQ(ok, c.gate == Gate::Read);
    // An accepted DAT read also shows its question, so the box is checked only for refusals.
    if (c.gate == Gate::Read) return;
    EXPECT_EQ(stateOf(f.p.m), before);
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].dlgtype, 16);
    EXPECT_EQ(f.box.shown[0].title, "MIRA-LX Error");
    // The not-this-file message names the header this edition writes; the old-file message names
    // no header.
    EXPECT_EQ(f.box.shown[0].text,
              c.gate == Gate::NotDataFile
                  ? "An error occurred while loading the data file\r\rMIRA-LX 380-780 Ver 3.21 Data File is not the "
                    "file\r\rPlease check the file"
                  : "An error occurred while loading the data file\r\rThis is not MIRA-LX data file\r\rPlease check "
                    "the file");
}

// Of the listed headers, the CSV reader takes its own range from 2.99 to 3.21 in any letter case,
// and the additional-data reader takes only its own Ver2.99 to Ver3.21 form. The DAT reader reads
// anything except the other range and the 3.00 and 3.20 headers of its own range, which get the
// old-file message.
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

TEST(VersionGate440, EachModelRefusesTheOthersFiles) {
    Fixture w440(Language::English, 440);
    w440.measure(1, 10);
    ASSERT_TRUE(SaveDataFile(w440.p, w440.path("m440.csv"), FilterCsv));
    // A 440 edition writes its first row at 440 nm, so its file carries the other model's rows and
    // header.
    EXPECT_EQ(CrLfLines(slurp(w440.path("m440.csv")))[2].substr(0, 5), " 440,");

    Fixture r380;
    EXPECT_FALSE(LoadDataCsv(r380.p, w440.path("m440.csv")));
    Fixture r440(Language::English, 440);
    // The refusal names the header of the reader's own edition, 440-840.
    EXPECT_FALSE(LoadDataCsv(r440.p, kFixture));
    ASSERT_EQ(r440.box.shown.size(), 1u);
    EXPECT_NE(r440.box.shown[0].text.find("MIRA-LX 440-840 Ver 3.21 Data File is not the file"), std::string::npos);
    // The same 440 reader then takes its own edition's CSV.
    EXPECT_TRUE(LoadDataCsv(r440.p, w440.path("m440.csv")));
    EXPECT_TRUE(r440.p.m.SlotMeasured[1]);

    // A DAT file of the other model is refused before its question, in both
    // directions; its own model's opens after it.
    Fixture w380;
    w380.measure(1, 10);
    // One measured slot and five sets for each model.
    ASSERT_TRUE(SaveDataFile(w380.p, w380.path("m380.dat"), FilterDat5));
    ASSERT_TRUE(SaveDataFile(w440.p, w440.path("m440.dat"), FilterDat5));
    auto refusesTheOtherAndReadsItsOwn = [](Fixture& f, const std::string& other, const std::string& own) {
        // The range text tells which of the two calls failed.
        SCOPED_TRACE(f.p.ed.rangeText);
        // r380 already holds the error box from its refused CSV, so the count must start from zero
        // here.
        f.box.shown.clear();
        const SlotState before = stateOf(f.p.m);
        EXPECT_FALSE(LoadDataDat(f.p, other));
        EXPECT_EQ(stateOf(f.p.m), before);
        ASSERT_EQ(f.box.shown.size(), 1u);
        EXPECT_EQ(f.box.shown[0].text, "An error occurred while loading the data file\r\rMIRA-LX " + f.p.ed.rangeText +
                                           " Ver 3.21 Data File is not the file\r\rPlease check the file");
        EXPECT_TRUE(LoadDataDat(f.p, own));
        EXPECT_EQ(f.box.shown.size(), 2u); // then the question
        EXPECT_TRUE(f.p.m.SlotMeasured[1]);
    };
    // Each model's reader is given the other model's file, then its own.
    refusesTheOtherAndReadsItsOwn(r380, w440.path("m440.dat"), w380.path("m380.dat"));
    refusesTheOtherAndReadsItsOwn(r440, w380.path("m380.dat"), w440.path("m440.dat"));
}

// ---------------------------------------------------------------------------
// A read that fails leaves the slots as they were.

namespace {
// One damaged file and the error number its failed read must report.
struct BrokenCase {
    const char* what;
    const char* reader;
    // A null damage writes no file at all, so the read meets a missing file.
    std::function<std::string(const std::string&)> damage; // from a good file's bytes
    // The number the error message must show in parentheses.
    int err;
    const char* source = nullptr; // the good file to start from, when not the reader's own
};
} // namespace

// Each case starts from a good file saved here and damages it, or writes none. Every failure must
// leave the reader's slots as they were and show only the error.
TEST(FailedRead, KeepsTheSlots) {
    // DAT offsets count 3 header lines and 402 lines per set, so 3 + 6 × 402 + 50 is a value line
    // of the seventh set, the last that count 7 covers, and 3 + 8 × 402 + 50 lies in the ninth
    // set, past the count.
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
             // With the wavelength column gone, a doubled row gives a subscript-range error
             // instead of the type mismatch the doubled row with wavelengths gives.
             return editLines(b, [](auto& l) {
                 l[1].erase(0, 5); // "wave,"
                 // Each row drops its first cell, the wavelength, up to and including the first
                 // comma.
                 for (size_t i = 2; i < l.size(); ++i) l[i].erase(0, l[i].find(',') + 1);
                 l.insert(l.begin() + 200, l[200]);
             });
         },
         ErrSubscriptRange},
        {"csv line after the last row", "csv", [](const std::string& b) { return b + "end\r\n"; }, ErrSubscriptRange},
        {"csv padded by a spreadsheet, a row after the last", "csv",
         [](const std::string& b) {
             // Adds a row after 780 nm and pads every line with two empty cells. A 781 nm row does
             // read under an older header in DataFileLayout.
             return editLines(b, [](auto& l) {
                 // A copy of the last row with its first four characters, the wavelength, set to
                 // 781.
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
    Fixture w;
    // Slot s is measured with base value s, so each good file holds every slot's data.
    for (int s = 1; s <= kSlots; ++s) w.measure(s, s);
    ASSERT_TRUE(SaveDataFile(w.p, w.path("good.csv"), FilterCsv));
    ASSERT_TRUE(SaveAddData(w.p, w.path("good.add")));
    ASSERT_TRUE(SaveDataFile(w.p, w.path("good.dat"), FilterDat10));
    // Ten sets with the count 7, and five sets with the count 3.
    for (int s = 8; s <= kSlots; ++s) w.p.m.SlotMeasured[s] = false;
    // Saved with ten sets while only slots 1 to 7 are measured. Cases with source dat7 use it to
    // tell the counted sets from the uncounted sets after them.
    ASSERT_TRUE(SaveDataFile(w.p, w.path("good.dat7"), FilterDat10));
    for (int s = 4; s <= kSlots; ++s) w.p.m.SlotMeasured[s] = false;
    // Only slots 1 to 3 remain measured, so this five-set file counts 3.
    ASSERT_TRUE(SaveDataFile(w.p, w.path("good.dat5"), FilterDat5));
    // These checks fix the counts that the case offsets rely on.
    ASSERT_EQ(CrLfLines(slurp(w.path("good.dat7")))[2], " 7");
    ASSERT_EQ(CrLfLines(slurp(w.path("good.dat5")))[2], " 3");

    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string reader = c.reader;
        Fixture f;
        f.measure(2, 22);
        // An info record with a date, besides the data, so any partial write by a failed read
        // shows in the snapshot.
        f.p.m.SlotInfo[2] = {"mine", "note", "", 45000};
        const SlotState before = stateOf(f.p.m);
        const std::string file = f.path("broken." + reader);
        // By default a case starts from the reader's own good file.
        const std::string source = c.source ? c.source : reader;
        if (c.damage) spit(file, c.damage(slurp(w.path("good." + source))));

        // ok starts true, so a reader name that matches no branch fails the test.
        bool ok = true;
        if (reader == "csv") ok = LoadDataCsv(f.p, file);
        if (reader == "dat") ok = LoadDataDat(f.p, file);
        EXPECT_FALSE(ok);
        EXPECT_EQ(stateOf(f.p.m), before);
        ASSERT_EQ(f.box.shown.size(), 1u); // the error only: nothing was asked
        // Unlike the version gate's message, a failed read names its error number and the full
        // path of the file.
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
    // A CSV of all slots, then a DAT of ten sets counting 7, both from the same spectra.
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
        // Edits the expected spectra where the edited file reads differently; with no change the
        // file must read back exactly.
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
             // Under this 3.00 header, an added 781 nm row still reads.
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
             // With a first line that is no known header, a line doubled in the ninth set, past
             // the count 7, still reads. Under the program's own header, FailedRead shows the same
             // kind of doubling failing.
             l[0] = "coating run 12";
             l.insert(l.begin() + 3 + 8 * 402 + 9, l[3 + 8 * 402 + 9]);
         })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The DAT file counts 7, so only slots 1 to 7 are checked.
        const int slots = c.isCsv ? kSlots : 7;
        // Copied from the writer's spectra. The slots the writer unmarked after the CSV save keep
        // their values, and any that a DAT case covers lie past 7.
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
    // The folder does not exist, so the save fails with the path-not-found number.
    const std::string path = f.path("no such folder/film.csv");
    EXPECT_FALSE(SaveDataFile(f.p, path, FilterCsv));
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].text, "An error occurred while writeing the data file(" + NumberText(ErrPathNotFound) +
                                       ")\r\rData filename:" + path);
    EXPECT_EQ(f.box.shown[0].title, "MIRA-LX Error");
}

TEST(DataFileSave, FailedWriteKeepsThePreviousFile) {
    const struct {
        const char* name;
        int filter; // 0: the additional-data file
    } cases[] = {{"film.csv", FilterCsv}, {"film.dat", FilterDat10}, {"five.dat", FilterDat5}, {"filmAdd.csv", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        for (int s = 1; s <= kSlots; ++s) f.measure(s, s);
        const std::string path = f.path(c.name);
        // The bytes already at the path must survive the failed save.
        spit(path, "previous");
        bool ok = true;
        {
            // The limit is held only across the save, so it is gone before the file and the folder
            // are checked.
            mira::test::FileSizeLimit limit(512);
            ok = c.filter ? SaveDataFile(f.p, path, c.filter) : SaveAddData(f.p, path);
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(slurp(path), "previous");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.dir.path),
                                std::filesystem::directory_iterator()),
                  1); // no temporary file left behind
        ASSERT_EQ(f.box.shown.size(), 1u);
        // rfind at position 0 tests that the text starts with the prefix. The error number is not
        // fixed here, only the message form and the path.
        EXPECT_EQ(f.box.shown[0].text.rfind("An error occurred while writeing the data file(", 0), 0u);
        EXPECT_NE(f.box.shown[0].text.find(")\r\rData filename:" + path), std::string::npos);
    }
}
