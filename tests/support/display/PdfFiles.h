#pragma once
// Reading back a printed PDF file with the poppler tools.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace mira::test {

// What a command-line tool writes; it must end well.
inline std::string runTool(const QString& program, const QStringList& args) {
    QProcess proc;
    proc.start(program, args);
    EXPECT_TRUE(proc.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(proc.exitCode(), 0) << program.toStdString() << ": " << proc.readAllStandardError().toStdString();
    return proc.readAllStandardOutput().toStdString();
}

// The size of every page of a PDF file in points, as pdfinfo reports them.
inline std::vector<QSizeF> pdfPageSizes(const QString& path) {
    const QString info = QString::fromStdString(runTool("pdfinfo", {"-f", "1", "-l", "1000", path}));
    static const QRegularExpression size(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+)"));
    std::vector<QSizeF> out;
    for (auto it = size.globalMatch(info); it.hasNext();) {
        const auto m = it.next();
        out.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return out;
}

} // namespace mira::test
