#include "display/print/QtPrintJob.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "disk/Disk.h"
#include "display/Twips.h"

namespace mira {

namespace {
constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerWidgetPixel = kTwipsPerPixel; // the windows' layout
constexpr double kSmallestPoint = 4.0;    // however wide a line is
constexpr double kSmallestFitPoint = 6.0; // to keep a text on its page
constexpr int kPdfDpi = 1200;             // as a printer that writes PDF files draws

QStringList splitLines(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

// Width of a line in device units, tabs advancing to the next multiple of
// `tab` counted from `x0`.
double lineWidth(const QString& line, const QFontMetricsF& fm, double x0, double tab) {
    double x = x0;
    const QStringList parts = line.split(QLatin1Char('\t'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) x = (std::floor(x / tab + 1e-9) + 1) * tab;
        x += fm.horizontalAdvance(parts.at(i));
    }
    return x - x0;
}

double tabDistance(const QFontMetricsF& fm) { return 8 * fm.averageCharWidth(); }
} // namespace

QFont QtPrintJob::textFont() {
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans"),
                   QStringLiteral("Noto Sans CJK JP")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(9);
    return f;
}

namespace {
PageOrientation orientationOf(const QPageLayout& layout) {
    return layout.orientation() == QPageLayout::Landscape ? PageOrientation::Landscape : PageOrientation::Portrait;
}
} // namespace

// A job prints in the orientation the printer set-up chose until it is told
// otherwise, and leaves the printer with that orientation for the next one.
QtPrintJob::QtPrintJob(QPrinter& printer, bool toFile)
    : orientation_(orientationOf(printer.pageLayout())), found_(orientation_) {
    if (toFile) {
        makePdf(printer.outputFileName(), printer.pageLayout(), printer.resolution());
        pdf_->setTitle(printer.docName());
        pdf_->setCreator(printer.creator());
    } else {
        printer_ = &printer;
        device_ = printer_;
        resolution_ = printer.resolution();
    }
}

QtPrintJob::QtPrintJob(const QString& pdfPath, const QPageLayout& layout) : ownPath_(pdfPath) {
    makePdf(pdfPath, layout, kPdfDpi);
    orientation_ = found_ = orientationOf(layout);
}

void QtPrintJob::makePdf(const QString& path, const QPageLayout& layout, int resolution) {
    pdfPath_ = path;
    pdfBuffer_.open(QIODevice::WriteOnly);
    pdf_ = std::make_unique<QPdfWriter>(&pdfBuffer_);
    pdf_->setResolution(resolution);
    pdf_->setPageLayout(layout);
    device_ = pdf_.get();
    resolution_ = resolution;
}

QtPrintJob::~QtPrintJob() {
    if (painter_.isActive()) painter_.end();
    if (printer_)
        printer_->setPageOrientation(found_ == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

double QtPrintJob::twipsToDevice() const { return resolution_ / kTwipsPerInch; }

void QtPrintJob::applyOrientation() {
    // A printer that cannot turn the page in the middle of a job keeps the
    // orientation it began with.
    device_->setPageOrientation(orientation_ == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait);
}

void QtPrintJob::beginOutput() {
    if (!painterOpen_) {
        applyOrientation();
        if (!painter_.begin(device_)) throw PrintError("the printer could not begin a job");
        painterOpen_ = true;
        breaks_ = 0;
        ++pages_;
    } else if (!jobOpen_) {
        breaks_ = 1; // a later job of a file output goes on a page of its own
    }
    for (; breaks_ > 0; --breaks_) {
        applyOrientation();
        if (!device_->newPage()) throw PrintError("the printer could not begin a page");
        ++pages_;
    }
    if (printer_ && printer_->printerState() == QPrinter::Error) throw PrintError("the printer reported an error");
    jobOpen_ = true;
}

void QtPrintJob::SetOrientation(PageOrientation o) { orientation_ = o; }

void QtPrintJob::SetPosition(int xTwips, int yTwips) {
    x_ = xTwips;
    y_ = yTwips;
}

void QtPrintJob::PrintText(const std::string& text) {
    QFont font = textFont();
    if (text.empty()) {
        y_ += QFontMetricsF(font, device_).lineSpacing() / twipsToDevice();
        x_ = 0;
        return;
    }
    beginOutput();
    const QStringList lines = splitLines(QString::fromUtf8(text.data(), qsizetype(text.size())));
    const double dev = twipsToDevice();
    const double pageW = device_->width(), pageH = device_->height(); // device units of the printable area

    // Lines as wide as the 1 nm table must fit the paper: the whole text
    // takes the size at which its widest line fits. A block printed under a
    // page image keeps to that page as long as it stays legible; a longer
    // text goes on to the next page.
    {
        const QFontMetricsF fm(font, device_);
        double widest = 0;
        for (const QString& l : lines) widest = std::max(widest, lineWidth(l, fm, 0, tabDistance(fm)));
        const double room = pageW - x_ * dev;
        if (widest > room && widest > 0)
            font.setPointSizeF(std::max(kSmallestPoint, font.pointSizeF() * room / widest * 0.99));
        const double height = QFontMetricsF(font, device_).lineSpacing() * double(lines.size());
        const double below = pageH - y_ * dev;
        if (height > below && below > 0) {
            const double size = font.pointSizeF() * below / height * 0.99;
            if (size >= kSmallestFitPoint) font.setPointSizeF(size);
        }
    }
    const QFontMetricsF fm(font, device_);
    const double lineH = fm.lineSpacing();
    const double tab = tabDistance(fm);
    painter_.setFont(font);
    painter_.setPen(Qt::black);

    double y = y_ * dev;
    const double x0 = x_ * dev;
    for (const QString& line : lines) {
        // A line that would run off the bottom goes on to the next page.
        if (y + lineH > pageH && y > 0) {
            breaks_ = 1;
            beginOutput();
            y = 0;
        }
        double x = x0;
        const QStringList parts = line.split(QLatin1Char('\t'));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0) x = (std::floor(x / tab + 1e-9) + 1) * tab;
            const QString& part = parts.at(i);
            if (!part.isEmpty()) painter_.drawText(QPointF(x, y + fm.ascent()), part);
            x += fm.horizontalAdvance(part);
        }
        y += lineH;
    }
    x_ = 0;
    y_ = y / dev;
    if (printer_ && printer_->printerState() == QPrinter::Error) throw PrintError("the printer reported an error");
}

void QtPrintJob::NewPage() {
    x_ = y_ = 0;
    if (jobOpen_) ++breaks_;
}

void QtPrintJob::EndDoc() {
    x_ = y_ = 0;
    if (!jobOpen_) return;
    jobOpen_ = false;
    breaks_ = 0;
    if (pdf_) return; // the document stays open for the command's next job
    painterOpen_ = false;
    if (!painter_.end()) throw PrintError("the printer could not end the job");
}

void QtPrintJob::PrintForm(QWidget& window) {
    beginOutput();
    const double dev = twipsToDevice();
    const double wTw = window.width() * kTwipsPerWidgetPixel, hTw = window.height() * kTwipsPerWidgetPixel;
    if (wTw > 0 && hTw > 0) {
        // 1 twip of the window is 1 twip of paper; a window larger than the
        // printable area is made smaller to fit it whole.
        const double fit = std::min({1.0, device_->width() / (wTw * dev), device_->height() / (hTw * dev)});
        // The window is drawn into an image at the paper's resolution (at
        // most kImageDpi) and kept lossless, so that thin lines and small
        // labels stay sharp.
        const double dpi = std::min<double>(QtPrintJob::kImageDpi, resolution_);
        const double ratio = dpi / (kTwipsPerInch / kTwipsPerWidgetPixel);
        QImage image(QSize(int(std::ceil(window.width() * ratio)), int(std::ceil(window.height() * ratio))),
                     QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        window.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        painter_.save();
        painter_.setRenderHint(QPainter::LosslessImageRendering, true);
        painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter_.drawImage(QRectF(0, 0, wTw * dev * fit, hTw * dev * fit), image);
        painter_.restore();
    }
    EndDoc();
}

void QtPrintJob::KillDoc() {
    x_ = y_ = 0;
    jobOpen_ = false;
    breaks_ = 0;
    if (!painterOpen_) return;
    painterOpen_ = false;
    // A printer drops the job; a PDF document is not saved at all, so the
    // file that was there stays as it was.
    if (printer_) printer_->abort();
    if (painter_.isActive()) painter_.end();
}

void QtPrintJob::Finish() {
    jobOpen_ = false;
    breaks_ = 0;
    if (!painterOpen_) return;
    painterOpen_ = false;
    if (!painter_.end()) throw PrintError("the printer could not end the job");
    if (!pdf_) return;
    const QByteArray& bytes = pdfBuffer_.data();
    if (SaveBytesSafely(QFile::encodeName(pdfPath_).toStdString(), std::string(bytes.constData(), size_t(bytes.size()))) !=
        FileOk)
        throw PrintError("the PDF file could not be saved");
    pdfSaved_ = true;
}

} // namespace mira
