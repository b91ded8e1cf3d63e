// A printout whose PDF file is a named pipe is refused at once with the
// printer error: nothing waits for a reader that never comes. The print runs
// in a child process ended after a time limit, so that a print that waits
// fails the test instead of hanging it; the child makes its own application
// object, as this test program runs none.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>

#include <sys/stat.h>

#include "display/dialogs/PrintDialog.h"
#include "display/print/PageWindows.h"
#include "display/print/ProgramPrinter.h"
#include "measure/Slots.h"
#include "support/TempSession.h"
#include "support/TestFiles.h"

using namespace mira;
using namespace mira::test;

TEST(PrintToPipe, IsRefusedWithoutWaiting) {
    TempDir dir;
    const fs::path pipe = dir.path / "report.pdf";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    int result = -1;
    ASSERT_TRUE(RunWithin(60, [&] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        int argc = 1;
        char name[] = "print";
        char* argv[] = {name, nullptr};
        QApplication app(argc, argv);
        TempSession s(editionFor(Language::English, 380));
        Program& p = s.p;
        p.m.SlotMeasured[3] = true;
        SelectSlot(p, 3);
        ProgramPrinter printer(p);
        printer.systemHasPrinter = [] { return false; };
        printer.printer().setOutputFormat(QPrinter::PdfFormat);
        printer.printer().setOutputFileName(QString::fromStdString(pipe.string()));
        PageWindows pages(p);
        PrintOnProgramPrinter(p, printer, pages, {"A", "B", "C", false, PrintWhat::Text, false});
        return int(s.box.shown.size() == 1 && s.box.shown[0].text == "Printer error occurred. Check the printer");
    }, result)) << "the print waited on the pipe";
    EXPECT_EQ(result, 1) << "the printer error, and only it";
    struct stat st {};
    ASSERT_EQ(::lstat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe stays";
}
