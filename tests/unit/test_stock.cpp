// The chromaticity stock without a window: the format check of "Addition",
// dropping points, and the stock file with its reader's refusals.
#include <gtest/gtest.h>

#include <string>

#include "files/StockFile.h"
#include "measure/Stock.h"
#include "support/RecordingView.h"
#include "support/ReplaceQuestion.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestFiles.h"

using namespace mira;
using namespace mira::test;

namespace {

// The tests run under three editions: English and Japanese over 380 to 780, and English over 440
// to 840. Each edition's range text goes into the stock file header it writes and the only headers
// it accepts.
const Edition& en380() { return editionFor(Language::English, 380); }
const Edition& ja380() { return editionFor(Language::Japanese, 380); }
const Edition& en440() { return editionFor(Language::English, 440); }

// Holds a program with the default model and configuration, a scripted message box and a recording
// view, plus a temporary directory for files. Members are built in declaration order, so p exists
// before view takes it, and box exists before the constructor body gives its address to p.msg.
struct Fixture {
    explicit Fixture(const Edition& ed = en380()) : p(ed) {
        p.msg.setBackend(&box);
        InitDefaultsModel(p.m);
        SetConfigDefaults(p.m);
    }
    // n points (i/100, i/200, 40 + i) taken under `format`.
    void stock(int n, StockFormatRecord format) {
        p.m.StockCount = n;
        p.m.StockFormat = format;
        // Points are filled from index 1 up to the count. Element 0 of each point stays 0, and
        // point i holds 40 + i in element 3, so point 1 holds the 41 that the Addition test later
        // looks for.
        for (int i = 1; i <= n; ++i) p.m.StockPoints[size_t(i)] = {0, i / 100.0, i / 200.0, 40.0 + i};
    }
    Program p;
    ScriptedMsgBox box;
    RecordingView view{p};
    TempDir dir;
};

// The format of the default configuration: xy diagram, illuminant A, 2 degrees.
constexpr StockFormatRecord kXyA2{-1, IlluminantA, -1};

} // namespace

// The default configuration gives the xy/A/2-degree format. A question comes only when points are
// held and at least one of the three format fields differs from it. Yes sets the count to 0 and
// keeps the tick. No, and a box closed without an answer, untick the box and keep the count.
TEST(StockAddition, AsksOnlyWhenPointsOfAnotherFormatAreHeld) {
    struct Case {
        const char* what;
        int count;
        StockFormatRecord format;
        int answer;     // -1: no question expected
        bool staysTicked;
        int countAfter;
    };
    const Case cases[] = {
        {"empty stock", 0, {0, IlluminantC, 0}, -1, true, 0},
        {"same format", 4, kXyA2, -1, true, 4},
        {"other diagram, Yes", 4, {0, IlluminantA, -1}, AnswerYes, true, 0},
        {"other illuminant, No", 4, {-1, IlluminantD65, -1}, AnswerNo, false, 4},
        {"other observer, box closed", 4, {-1, IlluminantA, 0}, AnswerClosed, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.stock(c.count, c.format);
        // The answer is queued before the click, so the box returns it if a question is shown.
        if (c.answer >= 0) f.box.answer(c.answer);
        f.p.m.StockAddition = true; // the box was just ticked
        // The second argument is true for ticking and false for unticking here. The return says
        // whether the box stays ticked, and the model's flag must agree with it.
        EXPECT_EQ(stock_ck_Click(f.p, true), c.staysTicked);
        EXPECT_EQ(f.p.m.StockAddition, c.staysTicked);
        if (c.answer < 0) {
            EXPECT_TRUE(f.box.shown.empty());
        } else {
            ASSERT_EQ(f.box.shown.size(), 1u);
            EXPECT_EQ(f.box.shown[0].text,
                      "The format is different form current display data. Do you clear current data?");
            EXPECT_EQ(f.box.shown[0].dlgtype, MsgYesNo);
            EXPECT_EQ(f.box.shown[0].title, "MIRA-LX Message");
        }
        EXPECT_EQ(f.p.m.StockCount, c.countAfter);
        // Yes only stops counting the old points; they stay in the table.
        if (c.count > 0) {
            EXPECT_EQ(f.p.m.StockPoints[1][3], 41);
        }
        // The current format is recorded in every case, so that the next
        // ticking asks nothing.
        EXPECT_EQ(f.p.m.StockFormat.DiagramXY, -1);
        EXPECT_EQ(f.p.m.StockFormat.Illuminant, 1);
        EXPECT_EQ(f.p.m.StockFormat.Fov2Degree, -1);
        // The view's recorded count matches the model's count after the click, whatever the
        // answer.
        EXPECT_EQ(f.view.stockCount, c.countAfter);
        f.box.shown.clear();
        EXPECT_TRUE(stock_ck_Click(f.p, true));
        EXPECT_TRUE(f.box.shown.empty());
    }
}

// Unticking returns false and touches neither the recorded format (B, stored as 2) nor the count
// label.
TEST(StockAddition, UntickingAndARunningExposureChangeNothing) {
    Fixture f;
    f.stock(3, {0, IlluminantB, 0});
    f.p.m.StockAddition = false;
    EXPECT_FALSE(stock_ck_Click(f.p, false));
    EXPECT_EQ(f.p.m.StockFormat.Illuminant, 2);
    EXPECT_FALSE(f.view.called("ShowStockCount"));

    // An exposure could end under the question and add a point of the
    // current format: the box does not take the tick.
    f.p.workflow.exposureRunning = true;
    f.p.m.StockAddition = true;
    EXPECT_FALSE(stock_ck_Click(f.p, true));
    // The flag is reset to false without a question, and the count and format stay as they were.
    EXPECT_FALSE(f.p.m.StockAddition);
    EXPECT_TRUE(f.box.shown.empty());
    EXPECT_EQ(f.p.m.StockCount, 3);
    EXPECT_EQ(f.p.m.StockFormat.Illuminant, 2);
}

// Each click removes one point from the end. An empty stock is left alone, and a click while an
// exposure runs is ignored. ClearAllStock zeroes the count and every point, after which
// DropLastStockPoint reports false because nothing is left to drop.
TEST(StockClear, DropsTheLastPointOrNothing) {
    Fixture f;
    stockclear_bt_Click(f.p);
    EXPECT_EQ(f.p.m.StockCount, 0);
    EXPECT_FALSE(f.view.called("ShowStockCount")) << "an empty stock changes not even the label";

    f.stock(3, kXyA2);
    stockclear_bt_Click(f.p);
    EXPECT_EQ(f.p.m.StockCount, 2);
    EXPECT_EQ(f.view.stockCount, 2);
    // The dropped point's row is zeroed, not just uncounted, unlike the Yes answer to the Addition
    // question, which leaves the rows in place.
    EXPECT_EQ(f.p.m.StockPoints[3], (std::array<double, 4>{}));
    EXPECT_EQ(f.p.m.StockPoints[2][3], 42);

    f.p.workflow.exposureRunning = true;
    stockclear_bt_Click(f.p);
    EXPECT_EQ(f.p.m.StockCount, 2);

    ClearAllStock(f.p.m);
    EXPECT_EQ(f.p.m.StockCount, 0);
    EXPECT_EQ(f.p.m.StockPoints[1], (std::array<double, 4>{}));
    EXPECT_FALSE(DropLastStockPoint(f.p.m));
}

// The layout is the header line, then the diagram flag (-1 writes True), the illuminant number (C
// as 3), the 2-degree flag (0 writes False) and the count. Each number is padded with a blank on
// both sides. One line follows per point, holding elements 1 to 3 at six decimals; element 0 is
// not written. -0.0000004 becomes 0.000000 with no sign, and 0.0000005 becomes 0.000001.
TEST(StockFile, LayoutAndByteForByteRoundTrip) {
    Fixture f;
    f.p.m.StockFormat = {-1, IlluminantC, 0};
    f.p.m.StockCount = 3;
    f.p.m.StockPoints[1] = {0, 0.3123454, 0.3298706, 45.12};
    f.p.m.StockPoints[2] = {0, -3.25, 12.004, 61.5};
    f.p.m.StockPoints[3] = {0, -0.0000004, 1234567.8912345, 0.0000005};
    const std::string path = f.dir / "a.stc";
    ASSERT_TRUE(SaveStockFile(f.p, path));
    const std::string bytes = slurp(path);
    EXPECT_EQ(bytes, "MIRA-LX 380-780 Ver3.21 Stock File\r\n"
                     "True\r\n"
                     " 3 \r\n"
                     "False\r\n"
                     " 3 \r\n"
                     "0.312345,0.329871,45.120000\r\n"
                     "-3.250000,12.004000,61.500000\r\n"
                     "0.000000,1234567.891235,0.000001\r\n");

    // Loading over a stock of 7 D65 points replaces the format and count and zeroes the points
    // beyond the new count. Values come back at their six-decimal form, so saving them again gives
    // the same bytes.
    Fixture g;
    g.stock(7, {0, IlluminantD65, 0});
    ASSERT_TRUE(LoadStockFile(g.p, path));
    EXPECT_TRUE(g.box.shown.empty());
    EXPECT_EQ(g.p.m.StockCount, 3);
    EXPECT_EQ(g.p.m.StockFormat.DiagramXY, -1);
    EXPECT_EQ(g.p.m.StockFormat.Illuminant, 3);
    EXPECT_EQ(g.p.m.StockFormat.Fov2Degree, 0);
    EXPECT_EQ(g.p.m.StockPoints[1], (std::array<double, 4>{0, 0.312345, 0.329871, 45.12}));
    EXPECT_EQ(g.p.m.StockPoints[4], (std::array<double, 4>{})) << "no point of the old stock is left behind";
    const std::string again = g.dir / "b.stc";
    ASSERT_TRUE(SaveStockFile(g.p, again));
    EXPECT_EQ(slurp(again), bytes);
}

// An empty stock writes only the four format and count lines, with D65 as 4. Reading that file
// back empties a stock of five points and takes its illuminant.
TEST(StockFile, EmptyStockAndEveryEditionsHeader) {
    for (const Edition* ed : {&en380(), &ja380(), &en440()}) {
        SCOPED_TRACE(ed->rangeText);
        Fixture f(*ed);
        f.p.m.StockFormat = {0, IlluminantD65, 0};
        const std::string path = f.dir / "empty.stc";
        ASSERT_TRUE(SaveStockFile(f.p, path));
        EXPECT_EQ(slurp(path), "MIRA-LX " + ed->rangeText + " Ver3.21 Stock File\r\nFalse\r\n 4 \r\nFalse\r\n 0 \r\n");
        Fixture g(*ed);
        g.stock(5, kXyA2);
        ASSERT_TRUE(LoadStockFile(g.p, path));
        EXPECT_EQ(g.p.m.StockCount, 0);
        EXPECT_EQ(g.p.m.StockFormat.Illuminant, 4);
    }
}

// The header must equal the edition's range text with Ver3.21 or Ver3.00, exactly. A different
// case, a trailing blank, a blank inside the version, another range or another file kind is
// refused. Each refusal shows one error box and leaves the held two-point stock with illuminant B
// as it was.
TEST(StockFile, OnlyTheExactHeadersOfTheModelAreRead) {
    struct Case {
        const Edition* ed;
        const char* header;
        bool read;
    };
    const Case cases[] = {
        {&en380(), "MIRA-LX 380-780 Ver3.21 Stock File", true},
        {&en380(), "MIRA-LX 380-780 Ver3.00 Stock File", true},
        {&en380(), "MIRA-LX 380-780 Ver3.21 Stock file", false},
        {&en380(), "MIRA-LX 380-780 Ver3.21 Stock File ", false},
        {&en380(), "MIRA-LX 380-780 Ver 3.21 Stock File", false},
        {&en380(), "MIRA-LX 440-840 Ver3.21 Stock File", false},
        {&en380(), "MIRA-LX 380-780 Ver3.21 Data File", false},
        {&en440(), "MIRA-LX 440-840 Ver3.00 Stock File", true},
        {&en440(), "MIRA-LX 380-780 Ver3.21 Stock File", false},
        {&ja380(), "MIRA-LX 380-780 Ver3.21 Stock File", true},
        {&ja380(), "MIRA-LX 380-780 Ver3.21 Stock Filf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        Fixture f(*c.ed);
        f.stock(2, {0, IlluminantB, 0});
        const std::string path = f.dir / "x.stc";
        // Every body declares one point, 0.1,0.2,30, so a successful read ends with a count of 1
        // and 0.2 in element 2.
        spit(path, std::string(c.header) + "\r\nTrue\r\n 1 \r\nTrue\r\n 1 \r\n0.1,0.2,30\r\n");
        EXPECT_EQ(LoadStockFile(f.p, path), c.read);
        if (c.read) {
            EXPECT_TRUE(f.box.shown.empty());
            EXPECT_EQ(f.p.m.StockCount, 1);
            EXPECT_EQ(f.p.m.StockPoints[1][2], 0.2);
            continue;
        }
        ASSERT_EQ(f.box.shown.size(), 1u);
        // The message names the edition's own Ver3.21 header, not the header found in the file.
        // The Japanese text joins header and remainder without a blank, and the English text puts
        // one between them.
        const std::string header = "MIRA-LX " + c.ed->rangeText + " Ver3.21 Stock File";
        EXPECT_EQ(f.box.shown[0].text,
                  c.ed->japanese()
                      ? "ﾃﾞｰﾀ･ﾌｧｲﾙの読み込みでエラーが発生しました。\r\r" + header + "ﾌｧｲﾙではありません\r\rﾌｧｲﾙを確認してください。"
                      : "An error occurred while loading the data file\r\r" + header +
                            " is not the file\r\rPlease check the file");
        EXPECT_EQ(f.box.shown[0].dlgtype, 16);
        EXPECT_EQ(f.box.shown[0].title, c.ed->japanese() ? "MIRA-LX ｴﾗｰ" : "MIRA-LX Error");
        EXPECT_EQ(f.p.m.StockCount, 2);
        EXPECT_EQ(f.p.m.StockFormat.Illuminant, 2);
    }
}

// Every bad file gives one error box and returns false. The count, the format and every point are
// left exactly as before, so nothing from a file that fails partway through is kept.
TEST(StockFile, ABadFileChangesNothing) {
    // 101 points: the table holds 100.
    std::string hundredAndOne = "MIRA-LX 380-780 Ver3.21 Stock File\r\nTrue\r\n 1 \r\nTrue\r\n 101 \r\n";
    for (int i = 1; i <= 101; ++i) hundredAndOne += "0.3,0.3,50\r\n";
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    const std::string head = "MIRA-LX 380-780 Ver3.21 Stock File\r\n";
    // A count above 100 or below 0 gives the subscript message, and running out of lines or items
    // gives the end-of-file message. Text where a number or Boolean belongs gives the type
    // message, and an illuminant of 99999 gives the overflow message.
    const Case cases[] = {
        {"101 points", hundredAndOne, "Subscript out of range( 9)"},
        {"a negative count", head + "True\r\n 1 \r\nTrue\r\n-1 \r\n", "Subscript out of range( 9)"},
        {"fewer points than counted", head + "True\r\n 1 \r\nTrue\r\n 3 \r\n0.1,0.2,3\r\n0.1,0.2,3\r\n",
         "Input past end of file( 62)"},
        {"a point cut short", head + "True\r\n 1 \r\nTrue\r\n 1 \r\n0.1,0.2\r\n", "Input past end of file( 62)"},
        {"a number that is none", head + "True\r\n 1 \r\nTrue\r\n 1 \r\n0.1,abc,3\r\n", "Type mismatch( 13)"},
        // An empty item where a number belongs is none either: it would move every later point.
        {"a blank line", head + "True\r\n 1 \r\nTrue\r\n 2 \r\n0.1,0.2,3\r\n\r\n0.4,0.5,6\r\n0.7,0.8,9\r\n",
         "Type mismatch( 13)"},
        {"an empty item", head + "True\r\n 1 \r\nTrue\r\n 1 \r\n0.1,,3\r\n", "Type mismatch( 13)"},
        {"a Boolean that is none", head + "Yes\r\n 1 \r\nTrue\r\n 0 \r\n", "Type mismatch( 13)"},
        {"an illuminant beyond an Integer", head + "True\r\n 99999 \r\nTrue\r\n 0 \r\n", "Overflow( 6)"},
        {"the header alone", head, "Input past end of file( 62)"},
        {"an empty file", "", "Input past end of file( 62)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.stock(5, {0, IlluminantB, 0});
        const auto before = f.p.m.StockPoints;
        const std::string path = f.dir / "bad.stc";
        spit(path, c.text);
        EXPECT_FALSE(LoadStockFile(f.p, path));
        ASSERT_EQ(f.box.shown.size(), 1u);
        EXPECT_EQ(f.box.shown[0].text, c.message);
        EXPECT_EQ(f.box.shown[0].dlgtype, 16);
        EXPECT_EQ(f.box.shown[0].title, "MIRA-LX Error");
        EXPECT_EQ(f.p.m.StockCount, 5);
        EXPECT_EQ(f.p.m.StockFormat.Illuminant, 2);
        EXPECT_EQ(f.p.m.StockPoints, before);
    }

    // Exactly 100 points are a full stock.
    std::string hundred = hundredAndOne;
    // The count becomes 100. rfind finds the last point line and erase cuts from there to the end,
    // leaving exactly 100 point lines.
    hundred.replace(hundred.find(" 101 "), 5, " 100 ");
    hundred.erase(hundred.rfind("0.3,0.3,50\r\n"));
    Fixture f;
    const std::string path = f.dir / "full.stc";
    spit(path, hundred);
    ASSERT_TRUE(LoadStockFile(f.p, path));
    EXPECT_EQ(f.p.m.StockCount, 100);
    EXPECT_EQ(f.p.m.StockPoints[100][3], 50);

    // A file that is not there.
    Fixture g;
    // A missing file gives one box with the file-not-found message and a false return.
    EXPECT_FALSE(LoadStockFile(g.p, g.dir / "none.stc"));
    ASSERT_EQ(g.box.shown.size(), 1u);
    EXPECT_EQ(g.box.shown[0].text, "File not found( 53)");

    // The Japanese editions say it in Japanese.
    Fixture h(editionFor(Language::Japanese, 380));
    EXPECT_FALSE(LoadStockFile(h.p, h.dir / "none.stc"));
    ASSERT_EQ(h.box.shown.size(), 1u);
    EXPECT_EQ(h.box.shown[0].text, "ファイルが見つかりません。( 53)");
    EXPECT_EQ(h.box.shown[0].title, "MIRA-LX ｴﾗｰ");
}

// Each line holds its items: one format item or the count, or a point's
// three numbers. Items spread over other lines, a decimal comma and a number
// too many fail the read where they stand; the empty items a spreadsheet pads
// a line with are no items.
TEST(StockFile, EachLineHoldsItsItems) {
    // The Ver3.00 header is accepted, and #TRUE# and #FALSE# read as the same Booleans as True and
    // False.
    const std::string head = "MIRA-LX 380-780 Ver3.00 Stock File\r\n";
    // Reads as diagram 0, illuminant 2 and 2-degree -1, the values the successful cases check.
    const std::string format = "#FALSE#\r\n 2 \r\n#TRUE#\r\n";
    const struct {
        const char* what;
        std::string body;
        const char* message; // nullptr: read
    } cases[] = {
        {"padded", "#FALSE#,\r\n 2 ,,\r\n#TRUE#, ,\r\n 2 ,\r\n1,2,3,,\r\n-4,5.5,6\r\n", nullptr},
        {"quoted", "\"#FALSE#\"\r\n\" 2 \"\r\n#TRUE#\r\n 2 \r\n\"1\",2,3\r\n-4,5.5,\"6\"\r\n", nullptr},
        {"the format on one line", "#FALSE#, 2 ,#TRUE#\r\n 2 \r\n1,2,3\r\n-4,5.5,6\r\n", "Type mismatch( 13)"},
        {"a point over two lines", format + " 2 \r\n1,2\r\n3,-4,5.5\r\n6\r\n", "Input past end of file( 62)"},
        {"one number a line", format + " 1 \r\n1\r\n2\r\n3\r\n", "Input past end of file( 62)"},
        {"a decimal comma", format + " 1 \r\n0,312345,0,329871,45,12\r\n", "Type mismatch( 13)"},
        {"a fourth number", format + " 1 \r\n1,2,3,4\r\n", "Type mismatch( 13)"},
        {"a count with a decimal comma", format + " 1,0 \r\n1,2,3\r\n", "Type mismatch( 13)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.stock(5, {0, IlluminantB, 0});
        const auto before = f.p.m.StockPoints;
        const std::string path = f.dir / "items.stc";
        spit(path, head + c.body);
        // Only the two cases without a message may read successfully. Every other case must fail
        // with exactly that message.
        EXPECT_EQ(LoadStockFile(f.p, path), c.message == nullptr);
        if (!c.message) {
            EXPECT_TRUE(f.box.shown.empty());
            EXPECT_EQ(f.p.m.StockFormat.DiagramXY, 0);
            EXPECT_EQ(f.p.m.StockFormat.Illuminant, 2);
            EXPECT_EQ(f.p.m.StockFormat.Fov2Degree, -1);
            EXPECT_EQ(f.p.m.StockCount, 2);
            EXPECT_EQ(f.p.m.StockPoints[1], (std::array<double, 4>{0, 1, 2, 3}));
            EXPECT_EQ(f.p.m.StockPoints[2], (std::array<double, 4>{0, -4, 5.5, 6}));
            continue;
        }
        ASSERT_EQ(f.box.shown.size(), 1u);
        EXPECT_EQ(f.box.shown[0].text, c.message);
        EXPECT_EQ(f.p.m.StockCount, 5);
        EXPECT_EQ(f.p.m.StockPoints, before);
    }
}

// A seam stands in for the file dialog and records each request. It reports a cancel while chosen
// is empty, and otherwise returns chosen with filter index 1. Save asks in save mode and Load in
// open mode, both with the stock filter, and each returns false on a cancel without showing a box.
TEST(StockFile, TheWindowsCommandsUseTheirDialog) {
    Fixture f;
    std::vector<FileDialogRequest> asked;
    std::string chosen;
    f.p.seams.fileDialog = [&](const FileDialogRequest& r) {
        asked.push_back(r);
        return FileDialogResult{chosen.empty(), chosen, 1};
    };
    f.stock(2, kXyA2);
    EXPECT_FALSE(StockSaveCommand(f.p));
    EXPECT_FALSE(StockLoadCommand(f.p));
    EXPECT_TRUE(f.box.shown.empty()) << "a cancelled dialog shows nothing";
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_TRUE(asked[0].save);
    EXPECT_FALSE(asked[1].save);
    EXPECT_EQ(asked[0].filter, "Stock file(*.stc)|*.stc|");
    EXPECT_EQ(asked[1].filterIndex, 1);

    // A file that is there is replaced only after the replace question.
    chosen = f.dir / "s.stc";
    spit(chosen, "previous");
    f.box.answer(AnswerCancel);
    EXPECT_FALSE(StockSaveCommand(f.p));
    EXPECT_EQ(slurp(chosen), "previous");
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_TRUE(IsReplaceQuestion(f.box.shown[0]));
    f.box.answer(AnswerOk);
    EXPECT_TRUE(StockSaveCommand(f.p));
    EXPECT_EQ(f.box.shown.size(), 2u);
    // Zeroing the count and loading the chosen file brings both points back, which shows that the
    // Ok save wrote them.
    f.p.m.StockCount = 0;
    EXPECT_TRUE(StockLoadCommand(f.p));
    EXPECT_EQ(f.p.m.StockCount, 2);

    // The Japanese edition's dialog asks with its own filter text. The seam returns a default
    // result here, and the return value is not checked.
    Fixture j(ja380());
    j.p.seams.fileDialog = [&](const FileDialogRequest& r) {
        asked.push_back(r);
        return FileDialogResult{};
    };
    StockLoadCommand(j.p);
    EXPECT_EQ(asked.back().filter, "累積ﾃﾞｰﾀ･ﾌｧｲﾙ(*.stc)|*.stc|");
}
