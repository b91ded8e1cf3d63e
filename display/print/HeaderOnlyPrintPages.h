#pragma once
// Page windows that carry only the header copied from the print dialog:
// white windows of the two page sizes whose graph and diagram are not drawn.
// They stand in until the composed graph pages take their place.
#include <QLabel>
#include <QWidget>
#include <array>
#include <memory>

#include "display/print/PrintPages.h"

namespace mira {

class HeaderOnlyPrintPages : public PrintPages {
public:
    HeaderOnlyPrintPages();
    ~HeaderOnlyPrintPages() override;

    void CopyPrintHeader(const std::string& title, const std::string& person, const std::string& date) override;
    void PreparePrintPage(PageWindow) override {}
    void ComposeSlotPage(int, PageWindow) override {}
    void ComposeAllSlotsPage(PageWindow) override {}
    QWidget& Window(PageWindow page) override;

    struct Page {
        std::unique_ptr<QWidget> window;
        QLabel* Label4 = nullptr; // title
        QLabel* Label7 = nullptr; // person
        QLabel* datelab = nullptr;
    };
    Page& page(PageWindow w) { return w == PageWindow::PrintFm ? pages_[0] : pages_[1]; }

private:
    std::array<Page, 2> pages_;
};

} // namespace mira
