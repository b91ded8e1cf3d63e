#pragma once
// Printing into PDF files, and reading them back with the poppler tools.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "display/print/ProgramPrinter.h"

namespace mira::test {

// Makes `printer` that of a system without a printer, which saves every
// printout as a PDF file in `folder`.
inline void PrintPdfsInto(ProgramPrinter& printer, const QString& folder) {
    printer.systemHasPrinter = [] { return false; };
    printer.pdfFolder = folder.toStdString();
}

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

// Runs of blanks as one blank, so that a line reads the same whatever the
// spacing pdftotext guesses.
inline std::string squeezeBlanks(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    return out;
}

// The text of every page of a PDF file as pdftotext lays it out, blanks squeezed.
inline std::vector<std::string> pdfPageTexts(const QString& path) {
    const std::string text = runTool("pdftotext", {"-layout", path, "-"});
    std::vector<std::string> pages;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\f', at);
        if (end == std::string::npos) end = text.size();
        pages.push_back(squeezeBlanks(text.substr(at, end - at)));
        at = end + 1;
    }
    return pages;
}

// The page, counted from 1, of every image of a PDF file as pdfimages lists
// them; a mask is not an image of its own.
inline std::vector<int> pdfImagePages(const QString& path) {
    const QStringList lines = QString::fromStdString(runTool("pdfimages", {"-list", path})).split('\n');
    std::vector<int> pages;
    // "page num type ..." after two heading lines.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList f = lines.at(i).simplified().split(' ');
        if (f.size() > 2 && f.at(2) == "image") pages.push_back(f.at(0).toInt());
    }
    return pages;
}

} // namespace mira::test
