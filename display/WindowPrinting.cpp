/*
 * Runs a window's print routine on a job of the program's printer and finishes the job. When the
 * routine or the finishing throws, it kills the job and shows the edition's printer error. It also
 * gives the paper height in twips, which the list printouts use to break pages.
 */
#include "display/WindowPrinting.h"

#include <QPageLayout>

#include "editions/PrintTexts.h"

namespace mira {

bool RunPrintCommand(Program& p, ProgramPrinter& printer, const std::function<void(PrintJob&)>& print) {
    std::unique_ptr<QtPrintJob> job = printer.StartPrint();
    bool printed = true;
    try {
        print(*job);
        job->Finish();
    } catch (const std::exception&) {
        job->KillDoc();
        printed = false;
        const PrintTexts& t = printTexts(p.ed);
        p.msg.MsgCall(t.printerError, kStyleError, t.messageTitle);
    }
    // Reached after both a finished and a killed job.
    printer.ReportPdf(*job);
    return printed;
}

double PaperHeightTwips(ProgramPrinter& printer) {
    QPageSize size = printer.printer().pageLayout().pageSize();
    if (!size.isValid()) size = QPageSize(QPageSize::A4);
    // The jobs print in the set-up's orientation unless told otherwise.
    const QSizeF points = size.size(QPageSize::Point);
    const bool landscape = printer.printer().pageLayout().orientation() == QPageLayout::Landscape;
    // There are 20 twips to a point: an A4 portrait page of about 841.9 points is about 16838
    // twips high.
    return 20.0 * (landscape ? points.width() : points.height());
}

} // namespace mira
