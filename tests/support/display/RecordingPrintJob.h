#pragma once
// A print job and page windows for tests that record, in one log, every
// call in the order the print code makes them:
//   "orientation portrait|landscape", "position X Y", "text <first line>",
//   "new page", "end doc", "form PrintFm", "kill doc", "finish",
//   "header T|P|D", "prepare PrintFm", "compose slot 3 PrintFm", "compose all PrintFmLs".
// The texts themselves are kept in `texts`, in order.
#include <QWidget>
#include <string>
#include <vector>

#include "display/print/PrintJob.h"
#include "display/print/PrintPages.h"

namespace mira::test {

class RecordingPrintJob : public PrintJob {
public:
    explicit RecordingPrintJob(std::vector<std::string>& log) : log_(log) {}

    void SetOrientation(PageOrientation o) override;
    void SetPosition(int x, int y) override;
    void PrintText(const std::string& text) override;
    void NewPage() override;
    void EndDoc() override;
    void PrintForm(QWidget& window) override;
    void KillDoc() override;
    void Finish() override;

    std::vector<std::string> texts;
    // The printer fails (PrintError) at the n-th text printed, counted from 1; 0 never.
    int failAtText = 0;

private:
    std::vector<std::string>& log_;
};

class RecordingPrintPages : public PrintPages {
public:
    explicit RecordingPrintPages(std::vector<std::string>& log);

    void CopyPrintHeader(const std::string& title, const std::string& person, const std::string& date) override;
    void PreparePrintPage(PageWindow page, bool allData) override;
    void ComposeSlotPage(int slot, PageWindow page) override;
    void ComposeAllSlotsPage(PageWindow page) override;
    QWidget& Window(PageWindow page) override;

private:
    std::vector<std::string>& log_;
    QWidget printFm_, printFmLs_;
};

// "PrintFm" / "PrintFmLs".
const char* pageName(PageWindow page);

} // namespace mira::test
