#include "display/QtSeams.h"

#include <QDateTime>
#include <QMessageBox>
#include <QThread>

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
} // namespace

void installQtSeams(Program& p) {
    p.seams.platformError = [](const std::string& text, const std::string& title) {
        QMessageBox::critical(nullptr, QString::fromStdString(title), QString::fromStdString(text));
    };
    p.seams.sleep = [](int ms) { QThread::msleep(ms > 0 ? ms : 0); };
    p.seams.now = nowAsDate;
}

} // namespace mira
