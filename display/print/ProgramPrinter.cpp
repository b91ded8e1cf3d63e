/*
 * Keeps one high-resolution QPrinter for the whole run and hands out one QtPrintJob per print
 * command. Setup points the printer at the system default before the printerSetup seam may change
 * it. StartPrint then picks file output, the system printer, or a new PDF file, and ReportPdf
 * names that file once it is saved.
 */
#include "display/print/ProgramPrinter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinterInfo>

#include "disk/Disk.h"
#include "editions/PrintTexts.h"

namespace mira {

namespace {
// Margins of the PDF output: about what a printer cannot print on anyway.
constexpr double kPdfMarginMm = 6.35;
} // namespace

ProgramPrinter::ProgramPrinter(Program& p) : p_(p), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    printer_->setDocName(QStringLiteral("MIRA-LX"));
    printer_->setCreator(QStringLiteral("MIRA-LX"));
    // StartPrint treats an empty function the same as having no printer.
    systemHasPrinter = [] { return !QPrinterInfo::availablePrinterNames().isEmpty(); };
}

void ProgramPrinter::Setup() {
    const QString def = QPrinterInfo::defaultPrinterName();
    if (!def.isEmpty()) {
        // Clearing the file name turns file output back into printing on the named printer;
        // without a default printer, an earlier file choice stays.
        printer_->setOutputFileName(QString());
        printer_->setPrinterName(def);
    }
    if (p_.seams.printerSetup) p_.seams.printerSetup(*printer_);
}

std::string ProgramPrinter::newPdfPath() const {
    // The folder comes from pdfFolder, then StartDir, then the current directory.
    QString folder = QString::fromStdString(pdfFolder.empty() ? p_.m.StartDir : pdfFolder);
    if (folder.isEmpty()) folder = QDir::currentPath();
    const QDir dir(folder);
    const QString stem = QStringLiteral("MIRA-LX_") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString path = dir.filePath(stem + QStringLiteral(".pdf"));
    // A name nothing stands at: no file, no folder, not even a link to nowhere.
    auto taken = [](const QString& p) {
        return QFileInfo::exists(p) || NameTaken(QFile::encodeName(p).toStdString());
    };
    // A taken stem.pdf is followed by stem_2.pdf, then stem_3.pdf, until a name is free.
    for (int n = 2; taken(path); ++n) path = dir.filePath(stem + QStringLiteral("_%1.pdf").arg(n));
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdString();
}

std::unique_ptr<QtPrintJob> ProgramPrinter::StartPrint() {
    // A file chosen in the set-up comes before any system printer, and the job writes that file
    // itself.
    if (!printer_->outputFileName().isEmpty()) return std::make_unique<QtPrintJob>(*printer_, true);
    if (systemHasPrinter && systemHasPrinter()) return std::make_unique<QtPrintJob>(*printer_, false);
    QPageLayout layout = printer_->pageLayout();
    // If the layout has no valid page size, A4 is used; the minimum margins are cleared before the
    // fixed PDF margins are set.
    if (!layout.pageSize().isValid()) layout.setPageSize(QPageSize(QPageSize::A4));
    layout.setUnits(QPageLayout::Millimeter);
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm));
    return std::make_unique<QtPrintJob>(QString::fromStdString(newPdfPath()), layout);
}

void ProgramPrinter::ReportPdf(const QtPrintJob& job) {
    // File output chosen in the set-up never reports; only a job with a path of its own whose file
    // was saved does.
    if (job.ownPdfPath().isEmpty() || !job.pdfSaved()) return;
    const PrintTexts& t = printTexts(p_.ed);
    p_.msg.MsgCall(std::string(t.savedAsPdf) + "\r\r" + job.ownPdfPath().toStdString(), kStyleInfo, t.messageTitle);
}

} // namespace mira
