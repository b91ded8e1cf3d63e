// What the print command sends to the printer, in which order, for every
// display mode and choice of the print dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/print/PrintReport.h"
#include "measure/Slots.h"
#include "support/display/RecordingPrintJob.h"
#include "support/ScriptedMsgBox.h"

using namespace mira;
using mira::test::RecordingPrintJob;
using mira::test::RecordingPrintPages;
using mira::test::ScriptedMsgBox;

namespace {

using Log = std::vector<std::string>;

struct Printing {
    Program p{editionFor(Language::English, 380)};
    ScriptedMsgBox box;
    Log log;
    RecordingPrintJob job{log};
    RecordingPrintPages pages{log};

    explicit Printing(std::vector<int> measured = {}, int selected = 0) {
        p.msg.setBackend(&box);
        InitDefaultsModel(p.m);
        SetConfigDefaults(p.m);
        for (int s : measured) p.m.SlotMeasured[s] = true;
        SelectSlot(p, selected);
    }
    PrintOutcome print(PrintWhat what, bool all, bool step10) {
        PrintChoice c{"T", "P", "D", all, what, step10};
        return PrintSelection(p, c, job, pages);
    }
};

const std::string kHeaderLog = "header T|P|D";
const std::string kPortrait = "orientation portrait";

// The log's entries from the first "position" on, the header and the first
// orientation being the same for every print.
Log afterStart(const Log& log) {
    EXPECT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], kHeaderLog);
    EXPECT_EQ(log[1], kPortrait);
    return Log(log.begin() + 2, log.end());
}

} // namespace

TEST(PrintSequence, LightViewsPrintTheLightPageAndTableWithoutASlot) {
    for (DisplayModeValue mode : {ModeLightGraph, ModeLightText}) {
        for (PrintWhat what : {PrintWhat::Graph, PrintWhat::Text, PrintWhat::GraphAndText}) {
            Printing pr;
            pr.p.m.DisplayMode = mode;
            EXPECT_EQ(pr.print(what, true, true), PrintOutcome::Printed);
            Log want{"prepare PrintFm", "position 0 7000", "", "form PrintFm", "finish"};
            Log got = afterStart(pr.log);
            ASSERT_EQ(got.size(), want.size());
            EXPECT_EQ(got[2].substr(0, 9), "text  380");
            got[2].clear();
            EXPECT_EQ(got, want) << mode;
            EXPECT_TRUE(pr.box.shown.empty());
        }
    }
}

TEST(PrintSequence, OtherViewsWarnWithoutASelectedSlot) {
    for (bool all : {false, true}) {
        Printing pr({1, 2});
        pr.p.m.DisplayMode = ModeReflGraph;
        const PrintOutcome o = pr.print(PrintWhat::GraphAndText, all, false);
        EXPECT_EQ(o, PrintOutcome::NoSlot);
        for (const std::string& e : pr.log) {
            EXPECT_EQ(e.rfind("text", 0), std::string::npos) << e;
            EXPECT_EQ(e.rfind("form", 0), std::string::npos) << e;
        }
        ShowPrintOutcome(pr.p, o);
        ASSERT_EQ(pr.box.shown.size(), 1u);
        EXPECT_EQ(pr.box.shown[0].text, "There are no valid data");
        EXPECT_EQ(pr.box.shown[0].dlgtype, 48);
        EXPECT_EQ(pr.box.shown[0].title, "MIRA-LX Warning");
    }
}

TEST(PrintSequence, EachChoiceInOrder) {
    struct Case {
        const char* name;
        PrintWhat what;
        bool all, step10;
        std::vector<int> measured;
        Log want; // after the header and the first orientation
    };
    const Case cases[] = {
        {"graph, selected", PrintWhat::Graph, false, false, {2, 5, 9},
         {"orientation landscape", "compose slot 5 PrintFmLs", "form PrintFmLs", "finish"}},
        {"graph, all", PrintWhat::Graph, true, true, {2, 5, 9},
         {"orientation landscape", "compose all PrintFmLs", "form PrintFmLs", "finish"}},
        {"text, selected", PrintWhat::Text, false, false, {2, 5, 9},
         {"position 0 700", "text MIRA-LX\tTITLE:T\tPERSON:P \tD", "end doc", "finish"}},
        {"graph and text, selected", PrintWhat::GraphAndText, false, true, {2, 5, 9},
         {"compose slot 5 PrintFm", "position 0 7500", "text Data 5", "form PrintFm", "finish"}},
        // One block a page at y 7500, the first on the graph page.
        {"graph and text, all, 1 nm", PrintWhat::GraphAndText, true, false, {2, 5, 9},
         {"compose all PrintFm", "position 0 7500", "text Data 2", "form PrintFm", "position 0 7500", "text Data 5",
          "new page", "position 0 7500", "text Data 9", "new page", "position 0 7500", "end doc", "finish"}},
        // All blocks under the graph.
        {"graph and text, all, 10 nm, three slots", PrintWhat::GraphAndText, true, true, {2, 5, 9},
         {"compose all PrintFm", "position 0 7500", "text Data 2", "form PrintFm", "end doc", "finish"}},
        // Five blocks under the graph, the rest on a page of their own.
        {"graph and text, all, 10 nm, seven slots", PrintWhat::GraphAndText, true, true, {1, 2, 3, 5, 6, 8, 9},
         {"compose all PrintFm", "position 0 7500", "text Data 1", "form PrintFm", "position 0 7500", "text Data 8",
          "end doc", "finish"}},
        // Exactly five: nothing is left to print after the graph page, and no blank page comes out.
        {"graph and text, all, 10 nm, five slots", PrintWhat::GraphAndText, true, true, {1, 2, 5, 6, 9},
         {"compose all PrintFm", "position 0 7500", "text Data 1", "form PrintFm", "position 0 7500", "end doc",
          "finish"}},
        // The header on the first page only; one slot a page.
        {"text, all, 1 nm", PrintWhat::Text, true, false, {2, 5, 9},
         {"position 0 700", "text MIRA-LX\tTITLE:T\tPERSON:P \tD", "new page", "text Data 5", "new page",
          "text Data 9", "new page", "end doc", "finish"}},
        {"text, all, 10 nm", PrintWhat::Text, true, true, {2, 5, 9},
         {"position 0 700", "text MIRA-LX\tTITLE:T\tPERSON:P \tD", "end doc", "finish"}},
    };
    for (const Case& c : cases) {
        Printing pr(c.measured, 5);
        pr.p.m.DisplayMode = ModeReflText;
        EXPECT_EQ(pr.print(c.what, c.all, c.step10), PrintOutcome::Printed) << c.name;
        EXPECT_EQ(afterStart(pr.log), c.want) << c.name;
    }
}

TEST(PrintSequence, BlocksAreSeparatedAsTheStepAsks) {
    // The slot numbers of the blocks in a text (each block begins with TAB "Data n" CR LF).
    auto blocks = [](const std::string& text) {
        std::vector<int> out;
        for (int n = 1; n <= kSlots; ++n)
            if (text.find("\tData " + std::to_string(n) + "\r\n") != std::string::npos) out.push_back(n);
        return out;
    };
    {   // 10 nm under the graph: two empty lines between blocks.
        Printing pr({1, 2, 3, 5, 6, 8, 9}, 1);
        pr.print(PrintWhat::GraphAndText, true, true);
        ASSERT_EQ(pr.job.texts.size(), 2u);
        EXPECT_EQ(blocks(pr.job.texts[0]), (std::vector<int>{1, 2, 3, 5, 6}));
        EXPECT_NE(pr.job.texts[0].find("\r\n\r\n\r\n\tData 2"), std::string::npos);
        EXPECT_EQ(blocks(pr.job.texts[1]), (std::vector<int>{8, 9}));
    }
    {   // 10 nm text alone: one empty line between blocks, the header first.
        Printing pr({2, 5}, 2);
        pr.print(PrintWhat::Text, true, true);
        ASSERT_EQ(pr.job.texts.size(), 1u);
        const std::string& t = pr.job.texts[0];
        EXPECT_EQ(t.rfind("\tMIRA-LX", 0), 0u);
        EXPECT_NE(t.find("\r\n\r\n\tData 2\r\n"), std::string::npos);
        EXPECT_NE(t.find("\r\n\r\n\tData 5\r\n"), std::string::npos);
        EXPECT_EQ(t.find("\r\n\r\n\r\n\tData 5"), std::string::npos);
    }
}

TEST(PrintSequence, AFailingPrinterCancelsTheJobAndSaysSo) {
    Printing pr({2, 5, 9}, 2);
    pr.job.failAtText = 2;
    const PrintOutcome o = pr.print(PrintWhat::GraphAndText, true, false);
    EXPECT_EQ(o, PrintOutcome::PrinterFailed);
    EXPECT_EQ(afterStart(pr.log), (Log{"compose all PrintFm", "position 0 7500", "text Data 2", "form PrintFm",
                                       "position 0 7500", "text failed", "kill doc"}));
    ShowPrintOutcome(pr.p, o);
    ASSERT_EQ(pr.box.shown.size(), 1u);
    EXPECT_EQ(pr.box.shown[0].text, "Printer error occurred. Check the printer");
    EXPECT_EQ(pr.box.shown[0].dlgtype, 16);
    EXPECT_EQ(pr.box.shown[0].title, "Print");
}
