#pragma once
// The print job over a QPrinter: text laid out line by line in twips with
// tab stops, pages begun only when something is printed on them, a window's
// image rendered at the top left of the page.
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <memory>

#include "display/print/PrintJob.h"

class QPageLayout;

namespace mira {

class QtPrintJob : public PrintJob {
public:
    // Prints on `printer`. When the printer writes a file, the jobs of one
    // print command become pages of one document, closed by Finish, so a
    // later job does not overwrite the pages of an earlier one.
    QtPrintJob(QPrinter& printer, bool toFile);
    // Prints into a PDF file of its own, with the page size of `layout`.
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
    // The resolution a window's image is printed at (at most; a coarser
    // printer takes its own).
    static constexpr int kImageDpi = 300;
    // The font the report text starts from (it is made smaller where a
    // line would not fit the page's width).
    static QFont textFont();

private:
    void beginOutput();
    void applyOrientation();
    double twipsToDevice() const;

    std::unique_ptr<QPrinter> own_;
    QPrinter* printer_;
    QPainter painter_;
    QString ownPath_;
    bool toFile_;
    bool painterOpen_ = false;
    bool jobOpen_ = false; // something printed since the job began
    int breaks_ = 0;       // page breaks to make before the next output
    int pages_ = 0;
    PageOrientation orientation_ = PageOrientation::Portrait;
    PageOrientation found_ = PageOrientation::Portrait; // the printer's when the job began
    double x_ = 0, y_ = 0; // twips
};

} // namespace mira
