// Files saved again as UTF-8 by a spreadsheet ("CSV UTF-8"): a file that
// begins with the UTF-8 byte-order mark is read as UTF-8 in either language,
// and the next save writes it in the edition's code page again. A file
// without the mark is read in the code page.
#include <gtest/gtest.h>

#include <string>

#include "files/DataFiles.h"
#include "measure/Program.h"
#include "textrules/CodePage.h"
#include "textrules/TextReader.h"
#include "support/TempSession.h"
#include "support/TestFiles.h"

using namespace mira;
using namespace mira::test;

namespace {

constexpr const char* kMark = "\xEF\xBB\xBF";

} // namespace

// The names, notes and dates of an additional-data file saved as UTF-8 with
// its mark come back as they were written, and Save as writes the same bytes
// as the program's own file, in the edition's code page.
TEST(Utf8Files, AnAdditionalDataFileSavedAsUtf8ReadsInBothLanguages) {
    const struct {
        Language lang;
        const char* names[3]; // test number, notes 1 and 2 of slot 1
    } cases[] = {
        {Language::English, {"Café Ø-1", "Größe, naïve", "€ 5 ‰"}},
        {Language::Japanese, {"試料-1", "ﾃﾞｰﾀ 膜厚", "測定点Ａ、端"}},
    };
    for (const auto& c : cases) {
        const Edition& ed = editionFor(c.lang, 380);
        SCOPED_TRACE(ed.codePage);
        // The program's own files, as a session that opened the data file saves them.
        TempSession writer(ed);
        writer.p.m.SlotMeasured[1] = true;
        writer.p.m.SlotReflectance[1].fill(12.5);
        ASSERT_TRUE(SaveDataFile(writer.p, writer.path("x.csv"), FilterCsv));
        ASSERT_TRUE(LoadDataCsv(writer.p, writer.path("x.csv")));
        writer.p.m.SlotInfo[1] = {c.names[0], c.names[1], c.names[2], 45000.5};
        ASSERT_TRUE(SaveAddData(writer.p, writer.path("xAdd.csv")));
        const std::string own = slurp(writer.path("xAdd.csv"));
        ASSERT_NE(own.find(FromUtf8(c.names[0], ed.codePage)), std::string::npos) << "written in the code page";

        TempSession reader(ed);
        spit(reader.path("x.csv"), slurp(writer.path("x.csv")));
        spit(reader.path("xAdd.csv"), kMark + ToUtf8(own, ed.codePage));
        ASSERT_TRUE(LoadDataCsv(reader.p, reader.path("x.csv")));
        ASSERT_TRUE(LoadAddData(reader.p, reader.path("xAdd.csv")));
        EXPECT_TRUE(reader.box.shown.empty());
        const SlotInfoRecord& r = reader.p.m.SlotInfo[1];
        EXPECT_EQ(r.TestNo, c.names[0]);
        EXPECT_EQ(r.Notes1, c.names[1]);
        EXPECT_EQ(r.Notes2, c.names[2]);
        EXPECT_EQ(r.Date, 45000.5);

        ASSERT_TRUE(SaveAddData(reader.p, reader.path("yAdd.csv")));
        EXPECT_EQ(slurp(reader.path("yAdd.csv")), own) << "saved again in the code page, without the mark";
    }
}

// The mark decides: text after it is UTF-8 whatever the code page, and a
// sequence in it that is not UTF-8 stands as U+FFFD; without the mark the
// same bytes are the code page's.
TEST(Utf8Files, TheMarkDecidesHowTheBytesAreRead) {
    const struct {
        const char* codePage;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"CP1252", std::string(kMark) + "Caf\xC3\xA9\r\n", "Café\r\n"},
        {"CP1252", "Caf\xC3\xA9\r\n", "CafÃ©\r\n"},
        {"CP932", std::string(kMark) + "\xE8\xA9\xA6\xE6\x96\x99", "試料"},
        {"CP932", "\x8E\x8E\x97\xBF", "試料"},
        {"CP932", std::string(kMark) + "a\xE8\xA9" + "b\xFF" + "c\xED\xA0\x80", "a\uFFFDb\uFFFDc\uFFFD"},
        {"CP1252", std::string(kMark), ""},
        {"CP1252", std::string(kMark) + kMark + "x", "\uFEFFx"}, // only the first is the mark
        {"CP1252", "\xEF\xBB" "x", "ï»x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage + (" " + c.text));
        TempDir dir;
        spit(dir / "f.txt", c.bytes);
        std::string text = "left over";
        ASSERT_EQ(ReadTextFile(dir / "f.txt", c.codePage, text), 0);
        EXPECT_EQ(text, c.text);
    }
}
