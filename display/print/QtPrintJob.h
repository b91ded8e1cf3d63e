#pragma once
// The print job over a QPrinter or a PDF file: text laid out line by line in
// twips with tab stops, pages begun only when something is printed on them,
// a window's image rendered at the top left of the page.
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QString>
#include <memory>

#include "display/print/PrintJob.h"

class QPageLayout;

namespace mira {

class QtPrintJob : public PrintJob {
public:
    // Prints on `printer`, or, when it writes a file (`toFile`), into that
    // PDF file with its paper and orientation.
    QtPrintJob(QPrinter& printer, bool toFile);
    // Prints into a PDF file of its own, with the page size of `layout`.
    //
    // A PDF file is made in memory: the jobs of one print command become
    // pages of one document, which Finish saves whole, as every file of the
    // program is saved (SaveBytesSafely). The file that was there stays as
    // it was until then, and also when the print or the save fails; KillDoc
    // writes nothing.
    QtPrintJob(const QString& pdfPath, const QPageLayout& layout);
    ~QtPrintJob() override;

    void SetOrientation(PageOrientation o) override;
    void SetPosition(int xTwips, int yTwips) override;
    void PrintText(const std::string& text) override;
    void NewPage() override;
    void EndDoc() override;
    void PrintForm(QWidget& window) override;
    void KillDoc() override;
    void Finish() override;

    // Pages begun so far.
    int pagesBegun() const { return pages_; }
    // The PDF file of a job made with its own file, else empty.
    const QString& ownPdfPath() const { return ownPath_; }
    // True once Finish has saved the PDF file.
    bool pdfSaved() const { return pdfSaved_; }
    // The resolution a window's image is printed at (at most; a coarser
    // printer takes its own).
    static constexpr int kImageDpi = 300;
    // The font the report text starts from (it is made smaller where a
    // line would not fit the page's width).
    static QFont textFont();

private:
    void makePdf(const QString& path, const QPageLayout& layout, int resolution);
    void beginOutput();
    void applyOrientation();
    double twipsToDevice() const;

    QPrinter* printer_ = nullptr; // the system's printer; none for a PDF file
    QBuffer pdfBuffer_;           // the PDF document as it is made
    std::unique_ptr<QPdfWriter> pdf_;
    QString pdfPath_;
    QPagedPaintDevice* device_ = nullptr; // what is painted on: the printer or the PDF document
    int resolution_ = 0;                  // of the device, dots per inch
    QPainter painter_;
    QString ownPath_;
    bool pdfSaved_ = false;
    bool painterOpen_ = false;
    bool jobOpen_ = false; // something printed since the job began
    int breaks_ = 0;       // page breaks to make before the next output
    int pages_ = 0;
    PageOrientation orientation_ = PageOrientation::Portrait;
    PageOrientation found_ = PageOrientation::Portrait; // the printer's when the job began
    double x_ = 0, y_ = 0; // twips
};

} // namespace mira
