// The File menu's data-file commands, and the data files' messages in both languages.
#include <gtest/gtest.h>

#include <functional>

#include "textrules/FileError.h"
#include "textrules/NumberForms.h"
#include "support/ReplaceQuestion.h"
#include "unit/DataFileTests.h"

using namespace mira;
using namespace mira::test;
using namespace mira::test::datafiles;

// ---------------------------------------------------------------------------
// File menu commands.

namespace {
// A file dialog that answers with one path and filter and records the request.
struct ScriptedDialog {
    // The seam lambda reads path, filter and cancel only when it is called, so a test may set them
    // after construction. It captures this, so the dialog must outlive every call made through the
    // seam. Each request is recorded before the answer is built.
    explicit ScriptedDialog(Program& p) {
        p.seams.fileDialog = [this](const FileDialogRequest& r) {
            requests.push_back(r);
            FileDialogResult res;
            res.cancelled = cancel;
            res.path = path;
            res.filterIndex = filter;
            return res;
        };
    }
    // Empty unless a test sets it, in which case the dialog answers with an empty path.
    std::string path;
    int filter = FilterCsv;
    bool cancel = false;
    // Kept in call order; an empty list shows that the command returned before it asked for a
    // file.
    std::vector<FileDialogRequest> requests;

    // Copying is deleted because the installed lambda holds this object's address; a copy would
    // not be the one that answers.
    ScriptedDialog(const ScriptedDialog&) = delete;
    ScriptedDialog& operator=(const ScriptedDialog&) = delete;
};

// Slot 1 measured and selected, and a file dialog that answers with `typed`
// in the start folder: what a save of the data files starts from.
struct MeasuredSlot1 : Fixture {
    // The Fixture base is built before the dlg member, so the dialog installs its seam into an
    // existing program. Slot 1 is measured with 10 and then selected. The typed name is resolved
    // inside the fixture's folder. The start of 380 is the model that writes additional data.
    explicit MeasuredSlot1(const std::string& typed, int start = 380) : Fixture(Language::English, start), dlg(p) {
        measure(1, 10);
        SelectSlot(p, 1);
        dlg.path = path(typed);
    }
    ScriptedDialog dlg;
};
} // namespace

// Slots 1, 2, 5 and 6 of the fixture count as measured, so the last measured slot, 6, becomes the
// option and the view's selection.
TEST(FileOpenCommand, CsvReadsItsAdditionalDataAndSelectsTheLastMeasuredSlot) {
    Fixture f;
    ScriptedDialog dlg(f.p);
    dlg.path = kFixture;
    // Preset so the test can see that the open dialog offers the current data path as its file
    // name.
    f.p.m.DataPath = "/earlier/film.csv";
    FILE_OPEN_Click(f.p);
    ASSERT_EQ(dlg.requests.size(), 1u);
    EXPECT_FALSE(dlg.requests[0].save);
    EXPECT_EQ(dlg.requests[0].filter, "Data file(*.csv,*.dat)|*.csv;*.dat|");
    EXPECT_EQ(dlg.requests[0].fileName, "/earlier/film.csv");
    // No box is shown because the fixture's additional data lies beside it and is found.
    EXPECT_TRUE(f.box.shown.empty());
    EXPECT_EQ(f.p.m.DataPath, kFixture);
    EXPECT_EQ(f.p.m.SlotInfo[1].TestNo, "Film A");
    EXPECT_EQ(GetOption(f.p), 6);
    // The window shows the new slots: options, selection, the redraw and the names.
    EXPECT_EQ(f.view.selectedOption, 6);
    EXPECT_TRUE(f.view.called("EnableSlotOptions"));
    EXPECT_TRUE(f.view.called("Diverge"));
    // The names are shown last, after the options are enabled and the redraw has run.
    EXPECT_EQ(f.view.calls.back(), "ShowSlotNames");
}

TEST(FileOpenCommand, AFailedCsvReadsNoAdditionalData) {
    Fixture f;
    ScriptedDialog dlg(f.p);
    // The earlier data file's additional data lies beside it; it must not be read.
    ASSERT_TRUE(std::filesystem::copy_file(kFixtureAdd, f.path("earlierAdd.csv")));
    f.p.m.DataPath = f.path("earlier.csv");
    // A heading of two lines plus 48 rows is far fewer than the 401 rows from 380 to 780 nm, so
    // the read fails.
    spit(f.path("short.csv"), cutAfterLines(slurp(kFixture), 50));
    dlg.path = f.path("short.csv");
    f.p.m.SlotInfo[1].TestNo = "mine";
    FILE_OPEN_Click(f.p);
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_NE(f.box.shown[0].text.find("Data filename:" + dlg.path), std::string::npos);
    // After the failure the path and the slot name stay as they were, so nothing from either file
    // was taken.
    EXPECT_EQ(f.p.m.DataPath, f.path("earlier.csv"));
    EXPECT_EQ(f.p.m.SlotInfo[1].TestNo, "mine");
}

// The ending is upper case and still selects the DAT reader. That reader asks the replace question
// and reads no additional data, so exactly one box appears.
TEST(FileOpenCommand, ChoosesTheReaderByTheEnding) {
    Fixture w;
    w.measure(2, 10);
    ASSERT_TRUE(SaveDataFile(w.p, w.path("FILM.DAT"), FilterDat5));
    Fixture f;
    ScriptedDialog dlg(f.p);
    dlg.path = w.path("FILM.DAT");
    FILE_OPEN_Click(f.p);
    ASSERT_EQ(f.box.shown.size(), 1u); // the replace question, no missing additional data
    EXPECT_EQ(f.box.shown[0].title, "MIRA-LX");
    EXPECT_TRUE(f.p.m.SlotMeasured[2]);
    EXPECT_EQ(f.p.m.DataPath, dlg.path);

    dlg.cancel = true; // a cancelled dialog changes nothing and says nothing
    FILE_OPEN_Click(f.p);
    // The count stays at 1 and the path stays at the earlier file after the cancel.
    EXPECT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.p.m.DataPath, w.path("FILM.DAT"));
}

TEST(FileOpenCommand, CsvWithoutItsAdditionalDataSaysSoAndKeepsDefaultNames) {
    for (int start : {380, 440}) {
        SCOPED_TRACE(start);
        Fixture w(Language::English, start);
        w.measure(1, 10);
        ASSERT_TRUE(SaveDataFile(w.p, w.path("alone.csv"), FilterCsv));
        Fixture f(Language::English, start);
        f.p.m.SlotInfo[1].TestNo = "old name";
        ScriptedDialog dlg(f.p);
        dlg.path = w.path("alone.csv");
        FILE_OPEN_Click(f.p);
        // In both models the opened slot takes the default name and drops the name it had before.
        EXPECT_EQ(f.p.m.SlotInfo[1].TestNo, "Data 1");
        if (start == 380) {
            ASSERT_EQ(f.box.shown.size(), 1u);
            // The error gives the path of the missing additional-data file, not the data file that
            // opened.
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
    ScriptedDialog dlg(f.p);
    // With no slot selected the command shows its box and never opens the dialog.
    FILE_NAME_Click(f.p);
    EXPECT_TRUE(dlg.requests.empty());
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].text, "There are no valid data");
    EXPECT_EQ(f.box.shown[0].dlgtype, 64);
    EXPECT_EQ(f.box.shown[0].title, "MIRA-LX Infomation");
}

// Line counts: a CSV has 2 heading lines plus 401 rows, 403 in all. DAT10 has 3 heading lines plus
// 10 sets of a name and 401 values, 3 + 4020 = 4023. DAT5 has 3 + 5 × 402 = 2013.
TEST(FileNameCommand, FilterGivesTheExtensionAndTheAdditionalData) {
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
        MeasuredSlot1 f(c.typed, c.start);
        // The filter chosen in the dialog sets the format. Filter 7 matches none of the three, so
        // it falls back to CSV. A typed ending such as .txt is kept, while the content follows the
        // filter.
        f.dlg.filter = c.filter;
        FILE_NAME_Click(f.p);
        ASSERT_EQ(f.dlg.requests.size(), 1u);
        EXPECT_TRUE(f.dlg.requests[0].save);
        EXPECT_EQ(f.dlg.requests[0].filter, "Data File(*.csv)|*.csv|Data File(*.dat)|*.dat|Data File(5)(*.dat)|*.dat");
        // Whatever the case, the save dialog preselects the first filter.
        EXPECT_EQ(f.dlg.requests[0].filterIndex, 1);
        EXPECT_TRUE(f.box.shown.empty());
        EXPECT_EQ(f.p.m.DataPath, f.path(c.written));
        EXPECT_EQ(CrLfLines(slurp(f.path(c.written))).size(), c.lines);
        // Only a CSV saved on the 380 model writes filmAdd.csv.
        EXPECT_EQ(std::filesystem::exists(f.path("filmAdd.csv")), c.addData);
    }
}

// Names dated with dots are ordinary: each data file keeps its own
// additional data, and one under the name cut at the first dot (as the
// Windows program and this program's first builds named it) still opens
// with its data file.
TEST(FileCommands, DataFilesNamedWithDotsKeepTheirOwnAdditionalData) {
    Fixture f;
    ScriptedDialog dlg(f.p);
    f.measure(1, 10);
    SelectSlot(f.p, 1);
    // Each save of a dotted name writes additional data under its own full stem, so no file under
    // the name cut at the first dot appears.
    for (const char* name : {"2026.05.01.csv", "2026.05.02.csv"}) {
        f.p.m.SlotInfo[1].TestNo = std::string("film of ") + name;
        dlg.path = f.path(name);
        FILE_NAME_Click(f.p);
    }
    ASSERT_TRUE(f.box.shown.empty());
    EXPECT_FALSE(std::filesystem::exists(f.path("2026Add.csv")));
    f.p.m.SlotInfo[1].TestNo = "saved before";
    // The third data file gets no additional data under its own name. The only additional data for
    // it is under the cut name, written while the slot was named "saved before".
    ASSERT_TRUE(SaveDataFile(f.p, f.path("2026.05.03.csv"), FilterCsv));
    ASSERT_TRUE(SaveAddData(f.p, f.path("2026Add.csv")));

    // The earlier name serves only a data file without an additional-data file of today's name.
    for (const char* name : {"2026.05.01.csv", "2026.05.02.csv", "2026.05.03.csv"}) {
        SCOPED_TRACE(name);
        // Each open uses a fresh fixture. The first two files find their own additional data; the
        // third falls back to the cut name.
        Fixture g;
        ScriptedDialog open(g.p);
        open.path = f.path(name);
        FILE_OPEN_Click(g.p);
        EXPECT_TRUE(g.box.shown.empty());
        EXPECT_EQ(g.p.m.SlotInfo[1].TestNo, name == std::string("2026.05.03.csv") ? "saved before"
                                                                                 : std::string("film of ") + name);
    }
}

TEST(FileNameCommand, ReplacesAnExistingFileOnlyOnOk) {
    const struct {
        int answer;
        bool replaced;
    } cases[] = {{AnswerOk, true}, {AnswerCancel, false}, {AnswerClosed, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        MeasuredSlot1 f("film");
        spit(f.path("film.csv"), "previous");
        f.box.answer(c.answer);
        FILE_NAME_Click(f.p);
        // The replace question always comes first. After OK, further boxes are allowed.
        ASSERT_GE(f.box.shown.size(), 1u);
        EXPECT_TRUE(IsReplaceQuestion(f.box.shown[0]));
        EXPECT_EQ(slurp(f.path("film.csv")) == "previous", !c.replaced);
        EXPECT_EQ(std::filesystem::exists(f.path("filmAdd.csv")), c.replaced);
        EXPECT_EQ(f.p.m.DataPath.empty(), !c.replaced);
    }
}

// "film.v2.csv" was saved with "filmAdd.csv" (the name cut at the first dot,
// as the Windows program named it). Save as "film" would replace that file with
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
        MeasuredSlot1 f("film", c.start);
        // This additional-data file belongs to another data file, and no film.csv exists.
        spit(f.path("filmAdd.csv"), "names of film.v2");
        f.dlg.filter = c.filter;
        f.box.answer(c.answer);
        FILE_NAME_Click(f.p);
        EXPECT_EQ(ReplaceQuestions(f.box.shown), c.asks ? 1u : 0u);
        EXPECT_EQ(f.box.shown.size(), c.asks ? 1u : 0u);
        // The additional data is rewritten only by a completed CSV save on 380. The DAT case
        // saves, yet its old content must stay.
        const bool csvSaved = c.saved && c.filter == FilterCsv && c.start == 380;
        EXPECT_EQ(slurp(f.path("filmAdd.csv")) == "names of film.v2", !csvSaved);
        // The data file, named by the filter's ending, exists only when the save went ahead.
        EXPECT_EQ(std::filesystem::exists(f.path(c.filter == FilterCsv ? "film.csv" : "film.dat")), c.saved);
    }
}

TEST(FileNameCommand, FailedDataWriteWritesNoAdditionalData) {
    MeasuredSlot1 f("film.csv");
    f.p.m.DataPath = "/earlier/film.csv";
    spit(f.path("film.csv"), "previous");
    {
        // A 512-byte cap is far below a 403-line CSV, so the write fails part way. The scope ends
        // the cap before the file is read back.
        mira::test::FileSizeLimit limit(512);
        FILE_NAME_Click(f.p);
    }
    ASSERT_EQ(f.box.shown.size(), 2u); // the replace question and one write failure
    // rfind at position 0 checks that the text starts with this prefix.
    EXPECT_EQ(f.box.shown[1].text.rfind("An error occurred while writeing the data file(", 0), 0u);
    EXPECT_NE(f.box.shown[1].text.find("Data filename:" + f.path("film.csv")), std::string::npos);
    // The test requires the earlier content to survive the failed write, with no additional data
    // and the data path unchanged.
    EXPECT_EQ(slurp(f.path("film.csv")), "previous");
    EXPECT_FALSE(std::filesystem::exists(f.path("filmAdd.csv")));
    EXPECT_EQ(f.p.m.DataPath, "/earlier/film.csv");
}

// ---------------------------------------------------------------------------
// Messages of both languages.

TEST(DataFileMessages, EachLanguageShowsItsOwnTexts) {
    struct Shown {
        std::string text;
        long dlgtype;
        std::string title;
    };
    // Only the first box is compared, so run must make the wanted box appear before any other.
    struct Case {
        const char* what;
        std::function<void(Fixture&)> run; // shows exactly one box first
        Shown en, ja;
    };
    // Parts of a message are joined by two carriage returns, with no line feed.
    const std::string cr2 = "\r\r";
    const std::string loadEn = "An error occurred while loading the data file";
    const std::string loadJa = "ﾃﾞｰﾀ･ﾌｧｲﾙの読み込みでエラーが発生しました。";
    const Case cases[] = {
        {"not a data file",
         [](Fixture& f) {
             // The version in this heading differs from the one the reader wants, so the message
             // names the expected heading.
             spit(f.path("old.csv"), "MIRA-LX 380-780 Ver 2.00 Data File\r\n");
             LoadDataCsv(f.p, f.path("old.csv"));
         },
         {loadEn + cr2 + "MIRA-LX 380-780 Ver 3.21 Data File is not the file" + cr2 + "Please check the file", 16,
          "MIRA-LX Error"},
         {loadJa + cr2 + "MIRA-LX 380-780 Ver 3.21 Data Fileﾌｧｲﾙではありません。" + cr2 + "ﾌｧｲﾙを確認してください。", 16,
          "MIRA-LX ｴﾗｰ"}},
        {"old data file",
         [](Fixture& f) {
             spit(f.path("old.dat"), "MIRA-LX 380-780 Ver 3.00 Data File\r\n\r\n 0\r\n");
             LoadDataDat(f.p, f.path("old.dat"));
         },
         {loadEn + cr2 + "This is not MIRA-LX data file" + cr2 + "Please check the file", 16, "MIRA-LX Error"},
         {loadJa + cr2 + "MIRA-LX 旧Verのデータﾌｧｲﾙではありません。" + cr2 + "ﾌｧｲﾙを確認してください。", 16,
          "MIRA-LX ｴﾗｰ"}},
        {"replace question",
         [](Fixture& f) {
             // The slot-2 measurement saved as DAT5 gives a count of 2, so the question names data
             // 1 to data 2. Cancel ends the load after the question.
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
             // This case sets its own seam without ScriptedDialog. It captures the fixture by
             // reference, and the fixture outlives the click.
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
            // A fresh fixture per language keeps boxes and files from one run out of the next.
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

TEST(FileOpenCommand, JapaneseOpenFilter) {
    Fixture f(Language::Japanese);
    ScriptedDialog dlg(f.p);
    // Cancelling limits the test to the request's filter text; nothing is read and no box appears.
    dlg.cancel = true;
    FILE_OPEN_Click(f.p);
    ASSERT_EQ(dlg.requests.size(), 1u);
    EXPECT_EQ(dlg.requests[0].filter, "ﾃﾞｰﾀ･ﾌｧｲﾙ(*.csv,*.dat)|*.csv;*.dat|");
    EXPECT_TRUE(f.box.shown.empty());
}
