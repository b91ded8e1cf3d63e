#pragma once
// The printer the program prints on for the whole run: chosen by the
// printer set-up, kept by the main window, and asked for one job per print
// command. Without any printer on the system the output goes to a PDF file
// in the start directory, and the program says where.
#include <QPrinter>
#include <functional>
#include <memory>
#include <string>

#include "display/print/QtPrintJob.h"
#include "measure/Program.h"

namespace mira {

class ProgramPrinter {
public:
    explicit ProgramPrinter(Program& p);

    QPrinter& printer() { return *printer_; }

    // Whether the system has a printer; the real one asks Qt's printer list.
    std::function<bool()> systemHasPrinter;
    // Where the PDF files go when there is no printer; empty: the start
    // directory (the current directory when that is not known either).
    std::string pdfFolder;

    // The printer set-up: the printer follows the system's default printer,
    // then the set-up dialog (the program's printerSetup seam) may change
    // it. A cancel there changes nothing more.
    void Setup();

    // The job for one print command: on the chosen printer, on the file the
    // set-up chose, or, with no printer at all, on a new PDF file.
    std::unique_ptr<QtPrintJob> StartPrint();

    // After the command: a job that wrote a PDF file of its own because
    // there is no printer tells the user where it is.
    void ReportPdf(const QtPrintJob& job);

private:
    std::string newPdfPath() const;

    Program& p_;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace mira
