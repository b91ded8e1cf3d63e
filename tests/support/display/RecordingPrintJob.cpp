/*
 * Turns each print call into one entry of a shared log, in the order the print code makes the
 * calls, so a test can compare the whole sequence. RecordingPrintJob also keeps every text and can
 * throw PrintError at a chosen text. RecordingPrintPages logs the header, prepare and compose
 * calls, and it hands out two windows whose names appear in the job's "form" entries.
 */
#include "support/display/RecordingPrintJob.h"

namespace mira::test {

// Any page other than PrintFm is named PrintFmLs.
const char* pageName(PageWindow page) { return page == PageWindow::PrintFm ? "PrintFm" : "PrintFmLs"; }

void RecordingPrintJob::SetOrientation(PageOrientation o) {
    log_.push_back(o == PageOrientation::Landscape ? "orientation landscape" : "orientation portrait");
}

void RecordingPrintJob::SetPosition(int x, int y) {
    log_.push_back("position " + std::to_string(x) + " " + std::to_string(y));
}

void RecordingPrintJob::PrintText(const std::string& text) {
    texts.push_back(text);
    // The text is stored before this check, so `texts` includes the failing one. With failAtText
    // 2, the second call logs "text failed" instead of its first line and throws.
    if (failAtText > 0 && int(texts.size()) == failAtText) {
        log_.push_back("text failed");
        throw PrintError("scripted printer failure");
    }
    // The first line that says something: a block's "Data n" or the header.
    std::string first;
    size_t pos = 0;
    // Leading tabs are dropped and blank lines skipped, so "\r\n\tData 3\r\n..." logs "text Data
    // 3". An all-blank text logs "text " with nothing after it.
    while (pos < text.size()) {
        size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        while (!line.empty() && line.front() == '\t') line.erase(line.begin());
        if (!line.empty()) {
            first = line;
            break;
        }
        // This skips two characters, so only CR LF ends a line here.
        pos = end + 2;
    }
    log_.push_back("text " + first);
}

void RecordingPrintJob::NewPage() { log_.push_back("new page"); }
void RecordingPrintJob::EndDoc() { log_.push_back("end doc"); }
void RecordingPrintJob::PrintForm(QWidget& window) { log_.push_back("form " + window.objectName().toStdString()); }
void RecordingPrintJob::KillDoc() { log_.push_back("kill doc"); }
void RecordingPrintJob::Finish() { log_.push_back("finish"); }

RecordingPrintPages::RecordingPrintPages(std::vector<std::string>& log) : log_(log) {
    // These names are what PrintForm logs, as in "form PrintFm", when handed these windows.
    printFm_.setObjectName("PrintFm");
    printFmLs_.setObjectName("PrintFmLs");
}

void RecordingPrintPages::CopyPrintHeader(const std::string& title, const std::string& person,
                                          const std::string& date) {
    log_.push_back("header " + title + "|" + person + "|" + date);
}

void RecordingPrintPages::PreparePrintPage(PageWindow page, bool) {
    log_.push_back(std::string("prepare ") + pageName(page));
}

void RecordingPrintPages::ComposeSlotPage(int slot, PageWindow page) {
    log_.push_back("compose slot " + std::to_string(slot) + " " + pageName(page));
}

void RecordingPrintPages::ComposeAllSlotsPage(PageWindow page) {
    log_.push_back(std::string("compose all ") + pageName(page));
}

QWidget& RecordingPrintPages::Window(PageWindow page) { return page == PageWindow::PrintFm ? printFm_ : printFmLs_; }

} // namespace mira::test
