#pragma once
// The two hidden page windows a printed graph page is composed on, as the
// print sequence uses them: PrintFm (portrait, printed with the text report
// under it) and PrintFmLs (landscape, the graph alone).
#include <string>

class QWidget;

namespace mira {

enum class PageWindow { PrintFm, PrintFmLs };

class PrintPages {
public:
    virtual ~PrintPages() = default;
    // Title, person and date into the header of both page windows.
    virtual void CopyPrintHeader(const std::string& title, const std::string& person, const std::string& date) = 0;
    // Clears the page and composes it for the current display mode (the
    // light page for the light views): the curve of the selected slot, or
    // with allData ("All data") those of every measured slot.
    virtual void PreparePrintPage(PageWindow page, bool allData) = 0;
    // The page of one slot ("Selected data").
    virtual void ComposeSlotPage(int slot, PageWindow page) = 0;
    // The page of every measured slot ("All data").
    virtual void ComposeAllSlotsPage(PageWindow page) = 0;
    // The window whose image the print job prints.
    virtual QWidget& Window(PageWindow page) = 0;
};

} // namespace mira
