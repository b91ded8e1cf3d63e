// The printed report as it comes out: printed to a PDF file (the output
// when the system has no printer) and read back with pdftotext and pdfinfo.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "display/dialogs/PrintDialog.h"
#include "display/print/PageWindows.h"
#include "display/print/ProgramPrinter.h"
#include "measure/Slots.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestFiles.h"
#include "support/display/PdfFiles.h"

using namespace mira;
using mira::test::pdfImagePages;
using mira::test::pdfPageSizes;
using mira::test::pdfPageTexts;
using mira::test::PrintPdfsInto;
using mira::test::runTool;
using mira::test::squeezeBlanks;
using mira::test::ScriptedMsgBox;

namespace {

struct PdfPage {
    std::string text; // squeezed
    bool landscape = false;
    int images = 0;   // a page window's image
};

std::vector<PdfPage> readPdf(const std::string& path) {
    const QString file = QString::fromStdString(path);
    std::vector<PdfPage> pages;
    for (std::string& text : pdfPageTexts(file)) pages.push_back({std::move(text), false});
    const std::vector<QSizeF> sizes = pdfPageSizes(file);
    for (size_t i = 0; i < sizes.size() && i < pages.size(); ++i)
        pages[i].landscape = sizes[i].width() > sizes[i].height();
    EXPECT_EQ(sizes.size(), pages.size()) << "pdftotext and pdfinfo count the same pages";
    for (int page : pdfImagePages(file))
        if (page >= 1 && size_t(page) <= pages.size()) ++pages[size_t(page) - 1].images;
    return pages;
}

// Compared in compatibility form: pdftotext may give a CJK character as its
// radical's code point (U+2FCA for U+8272), which is the same glyph.
std::string nfkc(const std::string& s) {
    return QString::fromStdString(s).normalized(QString::NormalizationForm_KC).toStdString();
}
bool has(const PdfPage& page, const std::string& s) {
    return nfkc(page.text).find(nfkc(squeezeBlanks(s))) != std::string::npos;
}

// The blocks on a page: the slot numbers of its "Data n" lines.
std::vector<int> blocksOn(const PdfPage& page) {
    std::vector<int> out;
    static const QRegularExpression data(QStringLiteral("^ ?Data (\\d+)$"), QRegularExpression::MultilineOption);
    for (auto it = data.globalMatch(QString::fromStdString(page.text)); it.hasNext();) out.push_back(it.next().captured(1).toInt());
    return out;
}

// A program whose slot s reads s + (w - 380) / 100 at w, printing through
// the program's printer into a temporary folder (no printer on the system).
struct PdfPrinting {
    Program p;
    ScriptedMsgBox box;
    QTemporaryDir dir;
    ProgramPrinter printer{p};
    PageWindows pages{p};

    explicit PdfPrinting(std::vector<int> measured, int selected, Language lang = Language::English)
        : p(editionFor(lang, 380)) {
        p.msg.setBackend(&box);
        InitDefaultsModel(p.m);
        SetConfigDefaults(p.m);
        p.m.DisplayMode = ModeReflGraph;
        for (int s : measured) {
            p.m.SlotMeasured[s] = true;
            for (int i = 0; i < kReflPoints; ++i) p.m.SlotReflectance[s][size_t(i)] = s + i / 100.0;
            p.m.SlotColor[s].AverageRefl = s + 0.5;
        }
        SelectSlot(p, selected);
        PrintPdfsInto(printer, dir.path());
    }

    // Prints and returns the file the program said it wrote.
    std::string print(PrintWhat what, bool all, bool step10) {
        box.shown.clear();
        PrintOnProgramPrinter(p, printer, pages, {"Film A", "Sato", "2024/05/01", all, what, step10});
        EXPECT_EQ(box.shown.size(), 1u);
        if (box.shown.empty()) return {};
        const std::string& text = box.shown.back().text;
        const std::string lead = "No printer is installed. The printout was saved as a PDF file.\r\r";
        EXPECT_EQ(text.rfind(lead, 0), 0u) << text;
        EXPECT_EQ(box.shown.back().dlgtype, 64);
        EXPECT_EQ(box.shown.back().title, "Print");
        return text.substr(lead.size());
    }
    std::vector<PdfPage> printAndRead(PrintWhat what, bool all, bool step10) { return readPdf(print(what, all, step10)); }
};

// One table row: the wavelengths and values the row must hold.
std::string row(int slot, std::vector<int> waves) {
    std::string s;
    for (int w : waves) {
        char v[32];
        std::snprintf(v, sizeof v, "%.3f", slot + (w - 380) / 100.0);
        s += " " + std::to_string(w) + ": " + v;
    }
    return s.substr(1);
}

} // namespace

TEST(PrintedReport, TextAloneTenNanometre) {
    PdfPrinting pr({2, 3}, 3);
    const auto pages = pr.printAndRead(PrintWhat::Text, false, true);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_FALSE(pages[0].landscape);
    EXPECT_TRUE(has(pages[0], "MIRA-LX TITLE:Film A PERSON:Sato 2024/05/01")) << pages[0].text;
    EXPECT_EQ(blocksOn(pages[0]), std::vector<int>{3});
    EXPECT_TRUE(has(pages[0], "Data 3: Average reflectance:3.500 Luminous reflectance:0.000 x:0.000 y:0.000"))
        << pages[0].text;
    for (int r = 0; r < 5; ++r) {
        std::vector<int> waves;
        for (int w = 380 + 10 * r; w <= 780; w += 50) waves.push_back(w);
        EXPECT_TRUE(has(pages[0], row(3, waves))) << row(3, waves) << "\n" << pages[0].text;
    }
}

TEST(PrintedReport, TextAloneOneNanometreEveryRowWhole) {
    PdfPrinting pr({3}, 3);
    const auto pages = pr.printAndRead(PrintWhat::Text, false, false);
    ASSERT_EQ(pages.size(), 1u);
    for (int r = 0; r < 41; ++r) {
        std::vector<int> waves;
        for (int w = 380 + r; w <= 780; w += 41) waves.push_back(w);
        EXPECT_TRUE(has(pages[0], row(3, waves))) << row(3, waves);
    }
}

TEST(PrintedReport, PagingAcrossJobs) {
    const int kSlotsOnPages[] = {2, 5, 9};
    {   // Ten nanometres under the graph: five blocks on the graph page, the rest on the next.
        PdfPrinting pr({1, 2, 3, 5, 6, 8, 9}, 1);
        const auto pages = pr.printAndRead(PrintWhat::GraphAndText, true, true);
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(pages[0].images, 1) << "the graph page";
        EXPECT_EQ(blocksOn(pages[0]), (std::vector<int>{1, 2, 3, 5, 6}));
        EXPECT_EQ(blocksOn(pages[1]), (std::vector<int>{8, 9}));
        EXPECT_EQ(pages[1].images, 0);
        EXPECT_TRUE(has(pages[1], row(9, {380, 430, 480, 530, 580, 630, 680, 730, 780})));
    }
    {   // Exactly five: no blank page after the graph page.
        PdfPrinting pr({1, 2, 3, 5, 6}, 1);
        const auto pages = pr.printAndRead(PrintWhat::GraphAndText, true, true);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(blocksOn(pages[0]), (std::vector<int>{1, 2, 3, 5, 6}));
    }
    {   // One nanometre under the graph: one block a page.
        PdfPrinting pr({2, 5, 9}, 5);
        const auto pages = pr.printAndRead(PrintWhat::GraphAndText, true, false);
        ASSERT_EQ(pages.size(), 3u);
        EXPECT_EQ(pages[0].images, 1);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(blocksOn(pages[i]), std::vector<int>(1, kSlotsOnPages[i]));
            EXPECT_FALSE(pages[i].landscape);
            if (i > 0) {
                EXPECT_EQ(pages[i].images, 0);
            }
        }
        EXPECT_TRUE(has(pages[2], row(9, {420, 461, 502, 543, 584, 625, 666, 707, 748})));
    }
    {   // Text alone, one nanometre: the header on the first page only.
        PdfPrinting pr({2, 5, 9}, 5);
        const auto pages = pr.printAndRead(PrintWhat::Text, true, false);
        ASSERT_EQ(pages.size(), 3u);
        EXPECT_TRUE(has(pages[0], "MIRA-LX TITLE:Film A"));
        EXPECT_FALSE(has(pages[1], "MIRA-LX"));
        EXPECT_FALSE(has(pages[2], "MIRA-LX"));
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(blocksOn(pages[i]), std::vector<int>(1, kSlotsOnPages[i]));
    }
}

// A text longer than the rest of the page goes on on the next page, and a
// line as wide as the 1 nm table is made to fit the paper's width.
TEST(PrintJobOnPdf, LongAndWideTextIsPrintedWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("long.pdf");
    QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(6.35, 6.35, 6.35, 6.35),
                   QPageLayout::Millimeter);
    {
        QtPrintJob job(path, a4);
        std::string text;
        for (int n = 1; n <= 200; ++n) text += "\tline " + std::to_string(n) + "\r\n";
        std::string wide = "\twide";
        for (int n = 0; n < 12; ++n) wide += "   entry" + std::to_string(n) + ": 100.000";
        job.SetPosition(0, 7500);
        job.PrintText(text + wide);
        job.EndDoc();
        job.Finish();
    }
    const auto pages = readPdf(path.toStdString());
    ASSERT_GE(pages.size(), 2u);
    std::string all;
    for (const auto& pg : pages) all += pg.text;
    size_t at = 0;
    for (int n = 1; n <= 200; ++n) {
        const size_t found = all.find("line " + std::to_string(n) + "\n", at);
        ASSERT_NE(found, std::string::npos) << n;
        at = found;
    }
    EXPECT_NE(pages.back().text.find("entry11: 100.000"), std::string::npos) << pages.back().text;
}

// The job's own rules for pages: nothing printed begins no page, a new page
// followed by the end adds no blank one, and text after a window's image
// starts a new page (the image ended its job).
TEST(PrintJobOnPdf, PagesBeginOnlyForWhatIsPrinted) {
    struct Case {
        const char* name;
        void (*run)(QtPrintJob&, QWidget&);
        int pages;
        bool saved = true;
    };
    const Case cases[] = {
        {"empty text", [](QtPrintJob& j, QWidget&) { j.PrintText(""); j.EndDoc(); }, 0},
        {"new page, end", [](QtPrintJob& j, QWidget&) { j.PrintText("a"); j.NewPage(); j.EndDoc(); }, 1},
        {"two texts, new page between",
         [](QtPrintJob& j, QWidget&) {
             j.PrintText("a");
             j.NewPage();
             j.PrintText("b");
             j.EndDoc();
         },
         2},
        {"image then empty text",
         [](QtPrintJob& j, QWidget& w) {
             j.PrintText("a");
             j.PrintForm(w);
             j.PrintText("");
             j.EndDoc();
         },
         1},
        {"image then text",
         [](QtPrintJob& j, QWidget& w) {
             j.PrintForm(w);
             j.SetPosition(0, 7500);
             j.PrintText("b");
             j.EndDoc();
         },
         2},
        // A file is saved whole or not at all.
        {"cancelled, no file written",
         [](QtPrintJob& j, QWidget&) {
             j.PrintText("a");
             j.NewPage();
             j.PrintText("b");
             j.KillDoc();
         },
         2, false},
    };
    QWidget window;
    window.resize(100, 50);
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("job.pdf");
        QtPrintJob job(path, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        c.run(job, window);
        job.Finish();
        EXPECT_EQ(job.pagesBegun(), c.pages) << c.name;
        const bool written = c.saved && c.pages > 0;
        EXPECT_EQ(job.pdfSaved(), written) << c.name;
        EXPECT_EQ(QFileInfo::exists(path), written) << c.name;
        if (written) {
            EXPECT_EQ(readPdf(path.toStdString()).size(), size_t(c.pages)) << c.name;
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), written ? 1 : 0) << "no temporary left";
    }
}

TEST(PrintedReport, OrientationFollowsWhatIsPrinted) {
    struct Case {
        const char* name;
        DisplayModeValue mode;
        PrintWhat what;
        bool landscape;
    };
    const Case cases[] = {
        {"graph", ModeReflGraph, PrintWhat::Graph, true},
        {"text", ModeReflGraph, PrintWhat::Text, false},
        {"graph and text", ModeReflGraph, PrintWhat::GraphAndText, false},
        {"light page", ModeLightGraph, PrintWhat::Graph, false},
    };
    for (const Case& c : cases) {
        PdfPrinting pr({4}, 4);
        pr.p.m.DisplayMode = c.mode;
        const auto pages = pr.printAndRead(c.what, false, false);
        ASSERT_EQ(pages.size(), 1u) << c.name;
        EXPECT_EQ(pages[0].landscape, c.landscape) << c.name;
        EXPECT_EQ(pages[0].images, c.what == PrintWhat::Text ? 0 : 1) << c.name;
    }
}

// The page image on paper is the composed page: the printed slots' curves
// in their colours, the maker's words in theirs.
TEST(PrintedReport, GraphPageCarriesTheComposedPage) {
    PdfPrinting pr({2, 5}, 5);
    const std::string pdf = pr.print(PrintWhat::Graph, true, false);
    QTemporaryDir out;
    runTool("pdftoppm", {"-r", "150", "-png", "-singlefile", QString::fromStdString(pdf), out.filePath("page")});
    const QImage img = QImage(out.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(img.isNull());
    EXPECT_GT(img.width(), img.height()) << "landscape";
    auto near = [&img](QColor c) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb q = img.pixel(x, y);
                if (std::abs(qRed(q) - c.red()) + std::abs(qGreen(q) - c.green()) + std::abs(qBlue(q) - c.blue()) < 40)
                    ++n;
            }
        return n;
    };
    for (int s : {2, 5}) {
        const Rgb& c = pr.p.m.LineColor[s];
        // A curve across the graph, far more than the legend's swatch (about 200).
        EXPECT_GT(near(QColor(c.r, c.g, c.b)), 600) << s;
    }
    EXPECT_GT(near(QColor(0, 192, 192)), 300) << "the maker and model words";
}

TEST(PrintedReport, LightPageCarriesTheLightTable) {
    PdfPrinting pr({}, 0);
    pr.p.m.DisplayMode = ModeLightText;
    for (int i = 0; i < kLightPoints; ++i) pr.p.m.Light.Sample[size_t(i)] = 1000 + i;
    const auto pages = pr.printAndRead(PrintWhat::GraphAndText, true, false);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(has(pages[0], "380 1004.00 431 1055.00 482 1106.00")) << pages[0].text;
    EXPECT_TRUE(has(pages[0], "430 1054.00 481 1105.00"));
    EXPECT_EQ(pages[0].images, 1);
}

TEST(PrintedReport, JapaneseWords) {
    PdfPrinting pr({3}, 3, Language::Japanese);
    pr.p.m.Config.ThickEnabled = true;
    PrintOnProgramPrinter(pr.p, pr.printer, pr.pages, {"膜A", "佐藤", "2024/05/01", false, PrintWhat::Text, true});
    ASSERT_EQ(pr.box.shown.size(), 1u);
    const std::string lead = "プリンタがありません。印刷内容をPDFファイルに保存しました。\r\r";
    ASSERT_EQ(pr.box.shown[0].text.rfind(lead, 0), 0u);
    EXPECT_EQ(pr.box.shown[0].title, "印刷");
    const auto pages = readPdf(pr.box.shown[0].text.substr(lead.size()));
    ASSERT_EQ(pages.size(), 1u);
    for (const char* w : {"ﾀｲﾄﾙ:膜A", "測定者:佐藤", "平均反射率:3.500", "視感反射率", "クロマ", "色相角", "膜厚:0.0"})
        EXPECT_TRUE(has(pages[0], w)) << w << "\n" << pages[0].text;
}

TEST(NoPrinter, TheOutputGoesToANewPdfFileInTheStartDirectory) {
    PdfPrinting pr({3}, 3);
    pr.printer.pdfFolder.clear();
    pr.p.m.StartDir = pr.dir.path().toStdString();
    const std::string first = pr.print(PrintWhat::Text, false, true);
    const std::string second = pr.print(PrintWhat::Text, false, true);
    EXPECT_EQ(QFileInfo(QString::fromStdString(first)).absolutePath(), QDir(pr.dir.path()).absolutePath());
    EXPECT_NE(first, second) << "a later print never overwrites an earlier one";
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(first)));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(second)));
    EXPECT_TRUE(QString::fromStdString(first).endsWith(".pdf"));
}

// The new file goes where nothing stands: a folder or a link to nowhere at
// the name would take the printout or fail it.
TEST(NoPrinter, TheNewPdfFileTakesANameWhereNothingStands) {
    PdfPrinting pr({3}, 3);
    const QDir dir(pr.dir.path());
    // The names of this second and the next ones, where the print may fall.
    const QDateTime now = QDateTime::currentDateTime();
    for (int s = 0; s < 10; ++s) {
        const QString stem = QStringLiteral("MIRA-LX_") + now.addSecs(s).toString(QStringLiteral("yyyyMMdd_HHmmss"));
        ASSERT_TRUE(dir.mkdir(stem + QStringLiteral(".pdf")));
        ASSERT_EQ(::symlink("nowhere", QFile::encodeName(dir.filePath(stem + QStringLiteral("_2.pdf"))).constData()), 0);
    }
    const QString path = QString::fromStdString(pr.print(PrintWhat::Text, false, false));
    EXPECT_TRUE(path.endsWith(QStringLiteral("_3.pdf"))) << path.toStdString();
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("nowhere"))));
}

TEST(NoPrinter, AFolderThatCannotBeWrittenIsAPrinterError) {
    PdfPrinting pr({3}, 3);
    pr.printer.pdfFolder = pr.dir.filePath("missing/folder").toStdString();
    PrintOnProgramPrinter(pr.p, pr.printer, pr.pages, {"A", "B", "C", false, PrintWhat::Text, false});
    ASSERT_EQ(pr.box.shown.size(), 1u);
    EXPECT_EQ(pr.box.shown[0].text, "Printer error occurred. Check the printer");
    EXPECT_EQ(pr.box.shown[0].dlgtype, 16);
}

TEST(NoPrinter, NothingPrintedWritesNoFile) {
    PdfPrinting pr({3}, 0); // no slot selected: only the warning
    PrintOnProgramPrinter(pr.p, pr.printer, pr.pages, {"A", "B", "C", false, PrintWhat::Text, false});
    ASSERT_EQ(pr.box.shown.size(), 1u);
    EXPECT_EQ(pr.box.shown[0].text, "There are no valid data");
    EXPECT_TRUE(QDir(pr.dir.path()).entryList(QDir::Files).isEmpty());
}

// A printout to a PDF file is saved whole, as every file of the program, or
// not at all. On a full disk or past the file-size limit the print fails with
// the printer error, never the "saved" message, and leaves no file: neither a
// new one cut short nor a temporary one.
TEST(NoPrinter, APdfThatCannotBeWrittenWholeIsAPrinterErrorAndLeavesNoFile) {
    for (PrintWhat what : {PrintWhat::Text, PrintWhat::Graph}) {
        SCOPED_TRACE(int(what));
        PdfPrinting pr({3}, 3);
        {
            mira::test::FileSizeLimit limit(1024);
            PrintOnProgramPrinter(pr.p, pr.printer, pr.pages, {"A", "B", "C", false, what, false});
        }
        ASSERT_EQ(pr.box.shown.size(), 1u);
        EXPECT_EQ(pr.box.shown[0].text, "Printer error occurred. Check the printer");
        EXPECT_EQ(pr.box.shown[0].dlgtype, 16);
        EXPECT_EQ(pr.box.shown[0].title, "Print");
        EXPECT_TRUE(QDir(pr.dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

// The PDF file chosen in the printer set-up is replaced only by a whole new
// printout, which keeps the old file's permissions; a print that fails
// leaves the old file as it was.
TEST(PdfFileOfTheSetUp, IsReplacedOnlyByAWholePrintout) {
    PdfPrinting pr({3}, 3);
    const QString path = pr.dir.filePath("report.pdf");
    const std::string old = "%PDF-1.4 the printout of yesterday\n%%EOF\n";
    mira::test::spit(path.toStdString(), old);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    pr.printer.printer().setOutputFormat(QPrinter::PdfFormat);
    pr.printer.printer().setOutputFileName(path);
    const PrintChoice choice{"A", "B", "C", false, PrintWhat::GraphAndText, false};
    {
        mira::test::FileSizeLimit limit(4096);
        PrintOnProgramPrinter(pr.p, pr.printer, pr.pages, choice);
    }
    ASSERT_EQ(pr.box.shown.size(), 1u);
    EXPECT_EQ(pr.box.shown[0].text, "Printer error occurred. Check the printer");
    EXPECT_EQ(mira::test::slurp(path.toStdString()), old);
    EXPECT_EQ(QDir(pr.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.pdf"});

    pr.box.shown.clear();
    PrintOnProgramPrinter(pr.p, pr.printer, pr.pages, choice);
    EXPECT_TRUE(pr.box.shown.empty()) << "a file of the set-up is not announced";
    const auto pages = readPdf(path.toStdString());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].images, 1);
    EXPECT_EQ(blocksOn(pages[0]), std::vector<int>{3});
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(QDir(pr.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.pdf"});
}
