#include "display/QtSeams.h"

#include <QDateTime>
#include <QFileDialog>
#include <QMessageBox>
#include <QThread>
#include <memory>

#include "display/OriginalMsgFrm.h"
#include "display/WindowPlacement.h"
#include "display/dialogs/PrinterSetupDlg.h"

namespace mira {

namespace {
// Days since 1899-12-30 with the time of day as fraction.
double nowAsDate() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate epoch(1899, 12, 30);
    const double days = epoch.daysTo(now.date());
    const double secs = now.time().msecsSinceStartOfDay() / 1000.0;
    return days + secs / 86400.0;
}

FileDialogResult runFileDialog(const FileDialogRequest& r) {
    FileDialogResult res;
    const QStringList filters = qtNameFilters(r.filter);
    QFileDialog dlg(DialogOwner(), QString::fromStdString(r.title), QString::fromStdString(r.initialDir));
    dlg.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Where a replace needs confirming, the program asks its own question.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    setNameFilters(dlg, filters, r.filterIndex);
    if (!r.fileName.empty()) dlg.selectFile(QString::fromStdString(r.fileName));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return res;
    res.cancelled = false;
    res.path = dlg.selectedFiles().constFirst().toStdString();
    res.filterIndex = chosenNameFilter(dlg, filters);
    return res;
}
} // namespace

QStringList qtNameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString desc = parts.at(i).trimmed();
        QString pattern = parts.at(i + 1).trimmed();
        if (desc.isEmpty() && pattern.isEmpty()) continue;
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        pattern = pattern.simplified();
        if (pattern.isEmpty()) {
            out << desc;
            continue;
        }
        // Qt reads the pattern from the last brackets; the dialog shows only
        // what stands before them, so the description appears once, as
        // written, even where it names its own pattern ("Data file(*.csv,*.dat)").
        out << (desc.isEmpty() ? pattern : desc) + QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
    return out;
}

void setNameFilters(QFileDialog& dlg, const QStringList& filters, int filterIndex) {
    dlg.setOption(QFileDialog::HideNameFilterDetails, true);
    if (filters.isEmpty()) return;
    dlg.setNameFilters(filters);
    const int idx = filterIndex >= 1 && filterIndex <= filters.size() ? filterIndex : 1;
    dlg.selectNameFilter(filters.at(idx - 1));
}

int chosenNameFilter(const QFileDialog& dlg, const QStringList& filters) {
    // Some dialogs answer with the whole filter, Qt's own with what it shows.
    const QString chosen = dlg.selectedNameFilter();
    for (qsizetype i = 0; i < filters.size(); ++i) {
        const QString& f = filters.at(i);
        const qsizetype open = f.lastIndexOf(QLatin1Char('('));
        const QString shown = open > 0 && f.endsWith(QLatin1Char(')')) ? f.left(open).simplified() : f;
        if (chosen == f || chosen == shown) return int(i) + 1;
    }
    return 1;
}

void installQtSeams(Program& p) {
    p.msg.adoptBackend(std::make_unique<QtMsgBoxBackend>());
    p.seams.platformError = [](const std::string& text, const std::string& title) {
        QMessageBox::critical(DialogOwner(), QString::fromStdString(title), QString::fromStdString(text));
    };
    p.seams.fileDialog = runFileDialog;
    // The printer itself belongs to the main window, which prints on it.
    p.seams.printerSetup = [&p](QPrinter& printer) { return RunPrinterSetup(p, printer, DialogOwner()); };
    p.seams.sleep = [](int ms) { QThread::msleep(ms > 0 ? ms : 0); };
    p.seams.now = nowAsDate;
}

} // namespace mira
