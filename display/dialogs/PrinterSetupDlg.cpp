/*
 * Provides a printer set-up dialog that edits a QPrinter: the printer combo lists the system
 * printers and, always last, a PDF-file entry, followed by a file box, a paper size list and the
 * orientation. The constructor copies the printer's current state into the widgets. fillSizes
 * rebuilds the paper list whenever the printer choice changes and keeps the chosen size when the
 * new list offers it. The QPrinter is written only in accept, after any overwrite question has
 * been answered. RunPrinterSetup builds a fresh dialog on the stack for every call and reports
 * whether OK was accepted.
 */
#include "display/dialogs/PrinterSetupDlg.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QVBoxLayout>
#include <algorithm>

#include "display/QtHelpers.h"
#include "editions/MainWindowTexts.h"
#include "editions/PrintTexts.h"
#include "measure/SaveAs.h"

namespace mira {

namespace {
// The paper offered for a PDF file, and for a printer that names none.
std::vector<QPageSize> commonSizes() {
    // Seven common ISO, JIS and US sizes.
    std::vector<QPageSize> out;
    for (QPageSize::PageSizeId id : {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::JisB4, QPageSize::JisB5,
                                     QPageSize::Letter, QPageSize::Legal})
        out.emplace_back(id);
    return out;
}
} // namespace

PrinterSetupDlg::PrinterSetupDlg(Program& p, QPrinter& printer, const QStringList& printers, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), prog_(p), printer_(printer) {
    setObjectName("PrinterSetupDlg");
    setModal(true);
    const PrinterSetupTexts& t = printerSetupTexts(p.ed);
    setWindowTitle(qs(menuCaption(p.ed, "PRINT_SET")));

    PrinterFrame = new QGroupBox(qs(t.printer), this);
    NameLabel = new QLabel(qs(t.name), PrinterFrame);
    PrinterCombo = new QComboBox(PrinterFrame);
    PrinterCombo->addItems(printers);
    // The PDF entry is always the last item, and pdfChosen and choiceComplete depend on that.
    PrinterCombo->addItem(qs(t.pdfFile));
    FileLabel = new QLabel(qs(t.file), PrinterFrame);
    FileText = new LimitedLineEdit(PrinterFrame);
    // With no system printers the PDF file is the only choice, and an empty name is then allowed
    // (see choiceComplete), so the hint explains what an empty box means.
    if (printers.isEmpty()) FileText->setPlaceholderText(qs(t.newFileEach));
    FileButton = new QPushButton(QStringLiteral("..."), PrinterFrame);
    FileButton->setAutoDefault(false);
    // Just wide enough for "..." plus 16 pixels of padding.
    FileButton->setFixedWidth(FileButton->fontMetrics().horizontalAdvance(FileButton->text()) + 16);
    // Room for a path and for the hint of the empty box.
    FileText->setMinimumWidth(
        std::max(280, FileText->fontMetrics().horizontalAdvance(FileText->placeholderText()) + 16));
    auto* pg = new QGridLayout(PrinterFrame);
    pg->addWidget(NameLabel, 0, 0);
    pg->addWidget(PrinterCombo, 0, 1, 1, 2);
    pg->addWidget(FileLabel, 1, 0);
    pg->addWidget(FileText, 1, 1);
    pg->addWidget(FileButton, 1, 2);
    // The file box takes the spare width, leaving the button narrow.
    pg->setColumnStretch(1, 1);

    PaperFrame = new QGroupBox(qs(t.paper), this);
    SizeLabel = new QLabel(qs(t.size), PaperFrame);
    SizeCombo = new QComboBox(PaperFrame);
    auto* sg = new QHBoxLayout(PaperFrame);
    sg->addWidget(SizeLabel);
    sg->addWidget(SizeCombo, 1);

    OrientationFrame = new QGroupBox(qs(t.orientation), this);
    Portrait = new QRadioButton(qs(t.portrait), OrientationFrame);
    Landscape = new QRadioButton(qs(t.landscape), OrientationFrame);
    auto* og = new QVBoxLayout(OrientationFrame);
    og->addWidget(Portrait);
    og->addWidget(Landscape);

    // The set-up stands in for the platform's own, so its buttons read as the
    // platform's do, in the language the toolkit's dialogs speak.
    auto* buttons = new QDialogButtonBox(this);
    // Standard buttons take their text from the toolkit's own translations.
    OK_b = buttons->addButton(QDialogButtonBox::Ok);
    Cancel_b = buttons->addButton(QDialogButtonBox::Cancel);
    OK_b->setDefault(true);
    OK_b->setAutoDefault(true);
    Cancel_b->setAutoDefault(false);

    auto* paperRow = new QHBoxLayout;
    paperRow->addWidget(PaperFrame, 1);
    paperRow->addWidget(OrientationFrame);
    auto* all = new QVBoxLayout(this);
    all->addWidget(PrinterFrame);
    all->addLayout(paperRow);
    all->addWidget(buttons);

    // What the printer holds now.
    const QString file = printer_.outputFileName();
    const qsizetype at = printers.indexOf(printer_.printerName());
    // The PDF entry is chosen when the printer already writes to a file or when there are no
    // printers. Otherwise the printer's own name is chosen if listed, else the first printer. For
    // example, with printers {"A","B"} and name "B" the index is 1; with name "C" it is 0.
    PrinterCombo->setCurrentIndex(!file.isEmpty() || printers.isEmpty() ? PrinterCombo->count() - 1
                                  : at >= 0                              ? int(at)
                                                                         : 0);
    FileText->setText(QDir::toNativeSeparators(file));
    const QPageLayout layout = printer_.pageLayout();
    (layout.orientation() == QPageLayout::Landscape ? Landscape : Portrait)->setChecked(true);
    // The sizes are filled for the entry chosen above, keeping the printer's current paper. The
    // explicit calls are needed because the reactions below are not connected yet.
    fillSizes(layout.pageSize());
    printerChanged();

    // A new printer or the PDF entry rebuilds the paper list. The size chosen so far is kept when
    // the new list has an equivalent.
    connect(PrinterCombo, &QComboBox::currentIndexChanged, this, [this] {
        fillSizes(chosenSize());
        printerChanged();
    });
    connect(FileButton, &QPushButton::clicked, this, [this] { browse(); });
    // OK is re-checked as the file name is typed, since a blank name can make the choice
    // incomplete.
    connect(FileText, &QLineEdit::textChanged, this, &PrinterSetupDlg::updateOk);
    // OK goes to the accept override below, which may refuse and keep the dialog open.
    connect(OK_b, &QPushButton::clicked, this, &PrinterSetupDlg::accept);
    connect(Cancel_b, &QPushButton::clicked, this, &PrinterSetupDlg::reject);
}

// The PDF entry is the last item in the combo.
bool PrinterSetupDlg::pdfChosen() const { return PrinterCombo->currentIndex() == PrinterCombo->count() - 1; }

QPageSize PrinterSetupDlg::chosenSize() const {
    const int i = SizeCombo->currentIndex();
    // An invalid QPageSize when the list is empty or nothing is selected. Callers test isValid
    // before using it.
    return i >= 0 && size_t(i) < sizes_.size() ? sizes_[size_t(i)] : QPageSize();
}

void PrinterSetupDlg::printerChanged() {
    const bool pdf = pdfChosen();
    FileLabel->setEnabled(pdf);
    FileText->setEnabled(pdf);
    FileButton->setEnabled(pdf);
    updateOk();
}

bool PrinterSetupDlg::choiceComplete() const {
    const bool systemPrinters = PrinterCombo->count() > 1; // they come before the PDF file
    // The only incomplete case is the PDF entry with at least one system printer and a blank file
    // box. Spaces alone count as blank.
    return !(pdfChosen() && systemPrinters && FileText->text().trimmed().isEmpty());
}

void PrinterSetupDlg::updateOk() { OK_b->setEnabled(choiceComplete()); }

// The fallback is A4 unless a chosen system printer names a valid default size.
void PrinterSetupDlg::fillSizes(const QPageSize& keep) {
    QPageSize fallback(QPageSize::A4);
    sizes_.clear();
    if (!pdfChosen()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(PrinterCombo->currentText());
        for (const QPageSize& s : info.supportedPageSizes())
            if (s.isValid()) sizes_.push_back(s);
        if (info.defaultPageSize().isValid()) fallback = info.defaultPageSize();
    }
    // The PDF entry, or a printer that reports no valid size, gets the common list.
    if (sizes_.empty()) sizes_ = commonSizes();
    auto find = [this](const QPageSize& s) {
        for (size_t i = 0; i < sizes_.size(); ++i)
            if (sizes_[i].isEquivalentTo(s)) return int(i);
        return -1;
    };
    // Sizes are matched by isEquivalentTo, not by name.
    int chosen = keep.isValid() ? find(keep) : -1;
    // Example: the PDF entry with JisB6 in use. JisB6 is not among the seven common sizes, so it
    // is appended as an eighth entry and selected at index 7.
    if (chosen < 0 && keep.isValid() && pdfChosen()) {
        // A PDF file takes any paper: the one in use stays offered.
        sizes_.push_back(keep);
        chosen = int(sizes_.size()) - 1;
    }
    // For a printer that lacks the kept size, its default or A4 is selected instead.
    if (chosen < 0) chosen = find(fallback);
    // Signals from the size combo are held back while it is cleared and refilled.
    const QSignalBlocker block(SizeCombo);
    SizeCombo->clear();
    for (const QPageSize& s : sizes_) SizeCombo->addItem(s.name());
    // When even the fallback is not offered, the first size is selected.
    SizeCombo->setCurrentIndex(chosen >= 0 ? chosen : 0);
}

FileDialogRequest PrinterSetupDlg::pdfFileRequest() const {
    const PrinterSetupTexts& t = printerSetupTexts(prog_.ed);
    FileDialogRequest r = SaveDialogRequest(t.pdfFilter, 1, DefaultExtension(".pdf"));
    r.title = t.pdfFile;
    const QString current = FileText->text().trimmed();
    // A blank box starts in the program's StartDir. Otherwise the save dialog starts in the folder
    // of the typed path, resolved to an absolute one.
    r.initialDir = current.isEmpty() ? prog_.m.StartDir : QFileInfo(current).absolutePath().toStdString();
    r.fileName = current.toStdString();
    return r;
}

void PrinterSetupDlg::browse() {
    // Cancelling the file dialog leaves the box as it was.
    const std::optional<ChosenName> name = AskFileName(prog_, pdfFileRequest());
    if (!name) return;
    // The next print writes over the file: the operator says so now, as for every other save.
    SaveSteps s;
    s.question = printerSetupTexts(prog_.ed).fileExists;
    s.adopt = [this](const std::string& path) {
        // The confirmed path is remembered so that accept does not ask about it a second time.
        agreed_ = QString::fromStdString(path);
        FileText->setText(QDir::toNativeSeparators(agreed_));
    };
    SaveUnderChosenName(prog_, *name, s);
}

void PrinterSetupDlg::accept() {
    // Returning without QDialog::accept keeps the dialog open.
    if (!choiceComplete()) return; // OK is disabled then
    if (pdfChosen()) {
        // The typed name is trimmed and converted from native separators before the checks.
        const std::string typed = QDir::fromNativeSeparators(FileText->text().trimmed()).toStdString();
        std::string file;
        // An empty name is possible only when the PDF file is the only entry. The file then stays
        // empty.
        if (!typed.empty()) {
            // The next print writes over the file: a typed name asks as "..." does,
            // once, and not again for the file the printer already writes.
            SaveSteps s;
            s.question = printerSetupTexts(prog_.ed).fileExists;
            // No question is asked for the path confirmed through "..." or for the file the
            // printer already writes to.
            s.agreed = {agreed_.toStdString(), printer_.outputFileName().toStdString()};
            s.adopt = [&file](const std::string& path) { file = path; };
            // If the save step ends in anything other than Saved, such as a declined overwrite,
            // the dialog stays open and the printer is left unchanged. On Saved, adopt has filled
            // `file`.
            if (SaveUnderChosenName(prog_, ChosenName(pdfFileRequest(), typed), s) != SaveOutcome::Saved) return;
        }
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(QString::fromStdString(file));
    } else {
        // An empty output file name turns off printing to a file, so the named printer is used.
        printer_.setOutputFileName(QString());
        printer_.setPrinterName(PrinterCombo->currentText());
    }
    // An invalid size, from an empty list, leaves the printer's paper as it was.
    if (const QPageSize size = chosenSize(); size.isValid()) printer_.setPageSize(size);
    printer_.setPageOrientation(Landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    QDialog::accept();
}

bool RunPrinterSetup(Program& p, QPrinter& printer, QWidget* owner) {
    // The printer list is read at each call, so printers added since the last call appear. The
    // QPrinter changes only when accept runs, which matches a true result.
    PrinterSetupDlg dlg(p, printer, QPrinterInfo::availablePrinterNames(), owner);
    return dlg.exec() == QDialog::Accepted;
}

} // namespace mira
