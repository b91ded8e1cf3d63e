#include "display/print/PrintReport.h"

#include "display/print/ReportText.h"
#include "editions/CommonTexts.h"
#include "editions/PrintTexts.h"
#include "measure/Slots.h"

namespace mira {

namespace {
constexpr int kBelowGraphPage = 7500; // twips: the text under the portrait page's image
constexpr int kBelowHeader = 700;     // twips: a text-only report
constexpr int kLightTableTop = 7000;  // twips: the light table under the light page
constexpr int kBlocksOnGraphPage = 5; // 10 nm blocks that share the graph page
} // namespace

PrintDialogEnabling PrintDialogEnables(DisplayModeValue displayMode, bool graphOnly) {
    if (IsLightView(displayMode)) return {false, false};
    return {true, !graphOnly};
}

void PrintTextReport(Program& p, const PrintChoice& c, PrintJob& job, PrintPages& pages, bool graphAndText,
                     int slot) {
    std::string report;
    if (graphAndText) {
        job.SetPosition(0, kBelowGraphPage);
    } else {
        job.SetPosition(0, kBelowHeader);
        report = ReportHeaderText(p.ed, c.title, c.person, c.date);
    }
    // Nothing to print begins no page: an empty rest after the graph page
    // would otherwise come out as a blank sheet.
    auto printReport = [&] {
        if (!report.empty()) job.PrintText(report);
        report.clear();
    };
    auto printGraphPage = [&] { job.PrintForm(pages.Window(PageWindow::PrintFm)); };

    if (!c.allData) {
        AppendSlotText(report, p.m, slot, c.step10);
        printReport();
        return;
    }

    int n = 0;
    for (int s = 1; s <= kSlots; ++s) {
        if (!p.m.SlotMeasured[s]) continue;
        AppendSlotText(report, p.m, s, c.step10);
        ++n;
        if (graphAndText && !c.step10) {
            // The first block shares the graph page; every later one has a page of its own.
            printReport();
            if (n == 1)
                printGraphPage();
            else
                job.NewPage();
            job.SetPosition(0, kBelowGraphPage);
        } else if (graphAndText) {
            if (n == kBlocksOnGraphPage) {
                printReport();
                printGraphPage();
                job.SetPosition(0, kBelowGraphPage);
            } else {
                report += "\r\n\r\n";
            }
        } else if (!c.step10) {
            printReport();
            job.NewPage();
        } else {
            report += "\r\n";
        }
    }
    if (c.step10) {
        printReport();
        if (graphAndText && n < kBlocksOnGraphPage) printGraphPage();
    }
}

void PrintLightTable(const DataModel& m, PrintJob& job) { job.PrintText(PrintLightTableText(m)); }

PrintOutcome PrintSelection(Program& p, const PrintChoice& c, PrintJob& job, PrintPages& pages) {
    try {
        pages.CopyPrintHeader(c.title, c.person, c.date);
        job.SetOrientation(PageOrientation::Portrait);
        if (IsLightView(p.m.DisplayMode)) {
            pages.PreparePrintPage(PageWindow::PrintFm, c.allData);
            job.SetPosition(0, kLightTableTop);
            PrintLightTable(p.m, job);
            job.PrintForm(pages.Window(PageWindow::PrintFm));
        } else {
            const int slot = GetOption(p);
            if (!validSlot(slot)) return PrintOutcome::NoSlot;
            switch (c.what) {
            case PrintWhat::Graph:
                job.SetOrientation(PageOrientation::Landscape);
                if (c.allData)
                    pages.ComposeAllSlotsPage(PageWindow::PrintFmLs);
                else
                    pages.ComposeSlotPage(slot, PageWindow::PrintFmLs);
                job.PrintForm(pages.Window(PageWindow::PrintFmLs));
                break;
            case PrintWhat::Text:
                PrintTextReport(p, c, job, pages, false, slot);
                job.EndDoc();
                break;
            case PrintWhat::GraphAndText:
                if (c.allData) {
                    pages.ComposeAllSlotsPage(PageWindow::PrintFm);
                    PrintTextReport(p, c, job, pages, true, slot);
                    job.EndDoc();
                } else {
                    pages.ComposeSlotPage(slot, PageWindow::PrintFm);
                    PrintTextReport(p, c, job, pages, true, slot);
                    job.PrintForm(pages.Window(PageWindow::PrintFm));
                }
                break;
            }
        }
        job.Finish();
        return PrintOutcome::Printed;
    } catch (const std::exception&) {
        // Pages already sent to a printer stay sent (a PDF file keeps none of
        // them); the job begun is not left open.
        job.KillDoc();
        return PrintOutcome::PrinterFailed;
    }
}

void ShowPrintOutcome(Program& p, PrintOutcome o) {
    const PrintTexts& t = printTexts(p.ed);
    if (o == PrintOutcome::NoSlot)
        p.msg.MsgCall(t.noValidData, kStyleWarning, commonTexts(p.ed).warningTitle);
    else if (o == PrintOutcome::PrinterFailed)
        p.msg.MsgCall(t.printerError, kStyleError, t.messageTitle);
}

} // namespace mira
