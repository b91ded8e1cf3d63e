// The settings overview, the wavelength-jump and version windows and the
// peak/valley list on the main window: what they show, how they close, and
// what they print (read back from the PDF the program writes when there is
// no printer).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "display/Application.h"
#include "display/MainWindow.h"
#include "display/WaveList.h"
#include "display/WindowPrinting.h"
#include "display/dialogs/JampWave.h"
#include "display/dialogs/SettingsTable.h"
#include "display/dialogs/Uversion2.h"
#include "display/dialogs/WaveListDlg.h"
#include "display/print/ProgramPrinter.h"
#include "support/ScriptedMsgBox.h"
#include "support/display/PdfFiles.h"
#include "support/display/RecordingPrintJob.h"
#include "support/display/Typing.h"
#include "support/display/Waiting.h"

using namespace mira;
using mira::test::pdfImagePages;
using mira::test::pdfPageTexts;
using mira::test::PrintPdfsInto;
using mira::test::RecordingPrintJob;
using mira::test::ScriptedMsgBox;
using mira::test::press;
using mira::test::type;

namespace {

// A wired main window whose printer writes PDF files into a temporary folder.
class InfoWindows {
public:
    // The temporary folder is declared first, so it exists before the window and outlives it; the
    // message backend is set before the window is made and wired.
    explicit InfoWindows(const Edition& ed = editionFor(Language::English, 380)) : p(ed) {
        InitDefaultsModel(p.m);
        SetConfigDefaults(p.m);
        p.msg.setBackend(&box);
        w = std::make_unique<MainWindow>(p);
        WireMainWindow(*w);
        // Printouts go to PDF files in that folder, and each print names its file in a message
        // box.
        PrintPdfsInto(*w->Printer, dir.path());
    }

    // Runs `act` on the modal dialog that `open` shows; a dialog left open,
    // also after a failed assertion, is a failure and is closed, so a test
    // never waits on it.
    template <typename D> void withDialog(const std::function<void()>& open, const std::function<void(D&)>& act) {
        // If the ASSERT below fails, it leaves only the callback, so `shown` stays false and the
        // EXPECT after open() reports it.
        bool shown = false;
        mira::test::WhileModal whileShown([&] {
            auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr) << "no dialog of the expected kind";
            shown = true;
            act(*d);
        });
        open();
        EXPECT_TRUE(shown);
    }
    // Opens the dialog through a named item of the main window.
    template <typename D> void withMenu(const char* item, const std::function<void(D&)>& act) {
        withDialog<D>([&] { w->item(item)->trigger(); }, act);
    }

    // The PDF file the last print message names.
    QString printedPdf() {
        // With no message shown, the test fails and the path is empty.
        EXPECT_FALSE(box.shown.empty());
        if (box.shown.empty()) return {};
        // The message is this fixed lead followed by the PDF path; rfind at position 0 checks that
        // it is a prefix, and the rest is returned.
        const std::string lead = "No printer is installed. The printout was saved as a PDF file.\r\r";
        const std::string& text = box.shown.back().text;
        EXPECT_EQ(text.rfind(lead, 0), 0u) << text;
        return QString::fromStdString(text.substr(lead.size()));
    }

    // A file in a folder that does not exist cannot be written, so the next print fails with the
    // printer error.
    void failPrinter() { w->Printer->printer().setOutputFileName(dir.filePath("no-such-folder/out.pdf")); }
    // `boxes` counts all the message boxes shown so far, the error being the last.
    void expectPrinterError(size_t boxes) {
        ASSERT_EQ(box.shown.size(), boxes);
        EXPECT_EQ(box.shown.back().text, "Printer error occurred. Check the printer");
        EXPECT_EQ(box.shown.back().dlgtype, 16);
        EXPECT_EQ(box.shown.back().title, "Print");
    }

    QTemporaryDir dir;
    Program p;
    ScriptedMsgBox box;
    std::unique_ptr<MainWindow> w;
};

// Looks up a value label of the settings window by its row name; a missing row fails the test and
// gives empty text.
QString text(const table& d, const char* row) {
    QLabel* l = d.value(QString::fromLatin1(row));
    EXPECT_NE(l, nullptr) << row;
    return l ? l->text() : QString();
}

// Finds a caption by object name, trying group boxes first, then buttons, then labels.
QString caption(const QWidget& d, const char* name) {
    if (auto* g = d.findChild<QGroupBox*>(name)) return g->title();
    if (auto* b = d.findChild<QAbstractButton*>(name)) return b->text();
    if (auto* l = d.findChild<QLabel*>(name)) return l->text();
    ADD_FAILURE() << "no control " << name;
    return {};
}

} // namespace

// ---------------------------------------------------------------------------
// Settings overview.

TEST(SettingsOverviewWindow, ShowsTheSettingsAndRefillsThemAtEveryShowing) {
    InfoWindows s;
    s.p.m.ConfigPath = "/home/operator/films/coat.env";
    s.p.m.Config.SampleTime = 250;
    s.p.m.Config.Illuminant = IlluminantD65;
    s.p.m.Config.StandardPath = "/home/measure/standard/films/lens.std";
    // Kept so that later showings can be checked to reuse the same window.
    table* first = nullptr;
    s.withMenu<table>("LOOK_DISP", [&](table& d) {
        first = &d;
        EXPECT_EQ(d.windowTitle(), "MIRA setting list");
        EXPECT_EQ(caption(d, "Frame3"), "Film thickness measurement setting");
        EXPECT_EQ(caption(d, "capRefSellA1"), "Sellmeier  A1");
        EXPECT_EQ(caption(d, "capFilmA5"), "A5");
        EXPECT_EQ(caption(d, "unitSampleTime"), "mSec");
        EXPECT_EQ(caption(d, "unitFilmFixed"), "[n]");
        EXPECT_EQ(caption(d, "capRefParameter"), "Dispersion parameter");
        EXPECT_EQ(text(d, "ConfigPath"), "/home/operator/films/coat.env");
        EXPECT_EQ(text(d, "SampleTime"), "250");
        EXPECT_EQ(text(d, "Illuminant"), "D65");
        // AverageMin is expected with a leading space, unlike MinWave.
        EXPECT_EQ(text(d, "AverageMin"), " 380");
        EXPECT_EQ(text(d, "MinWave"), "380");
        EXPECT_EQ(text(d, "StdFile"), "lens.std");
        // The long standard folder is shortened to its start and its end joined by ". .", while
        // the file name is shown whole.
        EXPECT_EQ(text(d, "StdFolder"), "/home/me. . d/films/");
        EXPECT_EQ(text(d, "FilmFixed"), "1.2000");
        EXPECT_TRUE(d.Command1->isDefault());
        d.Command1->click();
        EXPECT_FALSE(d.isVisible());
    });
    // Changed settings show at the next showing of the same window; a
    // choice the window has no word for keeps what it showed.
    s.p.m.Config.SampleTime = 500;
    s.p.m.Config.Illuminant = IlluminantValue(9);
    s.p.m.Config.StandardPath.clear();
    s.withMenu<table>("LOOK_DISP", [&](table& d) {
        // The same window object comes back, refilled from the model.
        EXPECT_EQ(&d, first);
        EXPECT_EQ(text(d, "SampleTime"), "500");
        EXPECT_EQ(text(d, "Illuminant"), "D65");
        EXPECT_EQ(text(d, "StdFile"), "");
        EXPECT_EQ(text(d, "StdFolder"), "");
        // Escape on the window and Return on Close each hide it too.
        press(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    s.withMenu<table>("LOOK_DISP", [&](table& d) {
        press(d.Command1, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(s.box.shown.empty());
}

TEST(SettingsOverviewWindow, JapaneseCaptions) {
    // The 440 edition shows MaxWave 840, and the Close and Print buttons keep English captions in
    // Japanese.
    InfoWindows s(editionFor(Language::Japanese, 440));
    s.withMenu<table>("LOOK_DISP", [&](table& d) {
        EXPECT_EQ(d.windowTitle(), "MIRA設定一覧");
        EXPECT_EQ(caption(d, "Frame8"), "ﾘﾌｧﾚﾝｽ設定");
        EXPECT_EQ(caption(d, "capFilmFolder"), "ﾌｧｲﾙﾃﾞｨﾚｸﾄﾘ");
        EXPECT_EQ(caption(d, "Command1"), "Close");
        EXPECT_EQ(caption(d, "Command2"), "Print");
        EXPECT_EQ(text(d, "RefKind"), "ｾﾙﾏｲﾔ分散式");
        EXPECT_EQ(text(d, "MaxWave"), "840");
        d.Command1->click();
    });
}

TEST(SettingsOverviewWindow, PrintsItsImageAndStaysOpen) {
    InfoWindows s;
    s.withMenu<table>("LOOK_DISP", [&](table& d) {
        // Print leaves the window open; the first message names the PDF, which holds one page
        // carrying an image.
        d.Command2->click();
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(s.box.shown.size(), 1u);
        const QString pdf = s.printedPdf();
        EXPECT_EQ(pdfPageTexts(pdf).size(), 1u);
        EXPECT_EQ(pdfImagePages(pdf).size(), 1u);

        // With the printer made to fail, the second message is the printer error, and the window
        // still stays open.
        s.failPrinter();
        d.Command2->click();
        s.expectPrinterError(2);
        EXPECT_TRUE(d.isVisible());
        d.Command1->click();
    });
}

// ---------------------------------------------------------------------------
// Wavelength jump.

TEST(JumpWindow, MovesTheCursorToATypedWavelengthInsideTheRange) {
    InfoWindows s;
    s.p.m.CursorWave = 500;
    // The main window's fifth SS button opens the jump window.
    QPushButton* jump = s.w->SSCommand[5];
    ASSERT_TRUE(jump->isEnabled());
    auto viaButton = [&](const std::function<void(JampWave&)>& act) { s.withDialog<JampWave>([&] { jump->click(); }, act); };

    viaButton([&](JampWave& d) {
        EXPECT_EQ(d.windowTitle(), "Move");
        EXPECT_EQ(d.Frame1->title(), "Move to");
        EXPECT_EQ(d.Label1->text(), "Enter wavelength");
        EXPECT_EQ(d.Label2->text(), "[nm]");
        EXPECT_FALSE(d.Label3->isVisible());
        EXPECT_EQ(d.focusWidget(), d.Text1);
        EXPECT_EQ(d.Text1->text(), "");
        // Letters and a minus sign enter nothing; a fourth digit is refused.
        type(d.Text1, "6a-0.5");
        EXPECT_EQ(d.Text1->text(), "605");
        type(d.Text1, "1");
        EXPECT_EQ(d.Text1->text(), "605");
        // Return accepts like OK: Tag becomes "OK" and the cursor moves once the dialog has
        // closed.
        press(d.Text1, Qt::Key_Return);
        EXPECT_EQ(d.Tag, "OK");
    });
    EXPECT_EQ(s.p.m.CursorWave, 605);

    // The box keeps the last entry; a wavelength outside the range moves nothing.
    viaButton([&](JampWave& d) {
        EXPECT_EQ(d.Text1->text(), "605");
        // 999 lies outside the 380 edition's range, so the cursor stays at 605.
        d.Text1->setText("999");
        d.Command1->click();
    });
    EXPECT_EQ(s.p.m.CursorWave, 605);
    // Esc cancels.
    viaButton([&](JampWave& d) {
        d.Text1->setText("450");
        press(d.Text1, Qt::Key_Escape);
        EXPECT_EQ(d.Tag, "CANCEL");
    });
    EXPECT_EQ(s.p.m.CursorWave, 605);
    // The close box unloads the window: nothing moves, and it comes back empty.
    viaButton([&](JampWave& d) {
        d.Text1->setText("450");
        d.close();
    });
    EXPECT_EQ(s.p.m.CursorWave, 605);
    // Command2 cancels, leaving the cursor where it was.
    viaButton([&](JampWave& d) {
        EXPECT_EQ(d.Text1->text(), "");
        d.Command2->click();
    });
    EXPECT_EQ(s.p.m.CursorWave, 605);
}

TEST(JumpWindow, ReciprocalViewShowsTheEntryAsOneOverTheWavelength) {
    InfoWindows s;
    // The mode is switched in the model and Diverge is called before the jump window opens, which
    // then labels the entry as 1/nm.
    s.p.m.DisplayMode = ModeReciprocal;
    s.w->Diverge();
    s.p.m.CursorWave = 500;
    s.withDialog<JampWave>([&] { s.w->SSCommand[5]->click(); }, [&](JampWave& d) {
        EXPECT_EQ(d.Label2->text(), "[1/nm]");
        EXPECT_TRUE(d.Label3->isVisible());
        EXPECT_EQ(d.Label3->text(), "1/");
        d.Text1->setText("700");
        d.Command1->click();
    });
    // The typed number is still taken as a wavelength: 700 moves the cursor to 700.
    EXPECT_EQ(s.p.m.CursorWave, 700);
}

TEST(JumpWindow, JapaneseCaptions) {
    InfoWindows s(editionFor(Language::Japanese, 380));
    s.withDialog<JampWave>([&] { s.w->SSCommand[5]->click(); }, [&](JampWave& d) {
        EXPECT_EQ(d.windowTitle(), "ｼﾞｬﾝﾌﾟ");
        EXPECT_EQ(d.Frame1->title(), "ｼﾞｬﾝﾌﾟ設定");
        EXPECT_EQ(d.Label1->text(), "移動先の波長を指定して下さい");
        EXPECT_EQ(d.Command2->text(), "Cancel");
        d.Command2->click();
    });
}

// ---------------------------------------------------------------------------
// Version.

TEST(VersionWindow, ShowsTheProgramAndControllerVersions) {
    const struct {
        Language lang;
        int start;
        std::string controller;
        const char *title, *version, *controllerLine;
    } cases[] = {
        {Language::English, 380, "VRMIRA-H8 Ver 2.10 2001/04/12", "Version", "MIRA-LX 380-780 Ver 3.21.005",
         "MIRA-H8 Ver 2.10 20"},
        {Language::Japanese, 440, "", "ﾊﾞｰｼﾞｮﾝ情報", "MIRA-LX 440-840 Ver 3.21.004", ""},
    };
    for (const auto& c : cases) {
        InfoWindows s(editionFor(c.lang, c.start));
        // The controller line drops the first two characters of the controller string and shows
        // the next 19; an empty string leaves the line empty.
        s.p.m.ControllerVersion = c.controller;
        // The Version item has to be enabled, or triggering it would open nothing.
        ASSERT_TRUE(s.w->item("VERSION")->isEnabled());
        s.withMenu<uversion2>("VERSION", [&](uversion2& d) {
            EXPECT_EQ(d.windowTitle(), c.title);
            EXPECT_EQ(d.Label1->text(), c.version);
            EXPECT_EQ(d.Label2->text(), "KESTREL CORPORATION");
            EXPECT_EQ(d.Label3->text(), "Controller:");
            EXPECT_EQ(d.lblCntrlVer->text(), c.controllerLine);
            EXPECT_TRUE(d.Command1->isDefault());
            press(d.Command1, Qt::Key_Return);
            EXPECT_FALSE(d.isVisible());
        });
    }
}

// ---------------------------------------------------------------------------
// Peak/valley list.

namespace {
// Row i (from 0) has wavelength 400 + 7i and value 1 + i/8, and is a peak when i is even; i = 3
// gets an extra half nanometre. For example, i = 26 gives 582 and 4.25, a peak, listed as "27 P
// 582 4.2500".
ExtremaTable fiftyExtrema() {
    ExtremaTable t;
    for (int i = 0; i < kMaxExtrema; ++i) t.push_back({400.0 + 7 * i + (i == 3 ? 0.5 : 0), 1.0 + i / 8.0, i % 2 == 0});
    return t;
}
} // namespace

TEST(PeakList, ListsTheLastEvaluationsExtremaAtEveryShowing) {
    InfoWindows s;
    // Rows are numbered from 1 and marked V or P by the flag; the wavelength is rounded to whole
    // nanometres (561.5 to 562) and the value to four decimals (3.12346 to 3.1235).
    s.p.m.Extrema = {{523, 3.12346, false}, {561.5, 7.5, true}};
    s.withMenu<WaveListDlg>("WAVE_LIST", [&](WaveListDlg& d) {
        EXPECT_EQ(d.windowTitle(), "Wavelength list");
        EXPECT_EQ(d.Command1->text(), "OK");
        EXPECT_EQ(d.PrintBn->text(), "Print");
        ASSERT_EQ(d.WaveList->count(), 2);
        EXPECT_EQ(d.WaveList->item(0)->text(), "1\tV\t523\t3.1235");
        EXPECT_EQ(d.WaveList->item(1)->text(), "2\tP\t562\t7.5000");
        d.Command1->click();
    });
    // A failed evaluation leaves the table empty: so is the list.
    s.p.m.Extrema.clear();
    s.withMenu<WaveListDlg>("WAVE_LIST", [&](WaveListDlg& d) {
        EXPECT_EQ(d.WaveList->count(), 0);
        d.Command1->click();
    });

    // A separate window in the Japanese edition, checked only for its title.
    InfoWindows ja(editionFor(Language::Japanese, 380));
    ja.withMenu<WaveListDlg>("WAVE_LIST", [&](WaveListDlg& d) {
        EXPECT_EQ(d.windowTitle(), "波長リスト");
        d.Command1->click();
    });
}

TEST(PeakList, PrintSendsOneTextAPageAndEndsTheDocument) {
    // RecordingPrintJob appends each call it receives to `log` and keeps the texts it was sent.
    std::vector<std::string> log;
    {   // An empty list: a document with one empty line.
        RecordingPrintJob job(log);
        // The last two arguments are the line height and the paper height in twips, the same ones
        // that WaveListPages takes.
        PrintWaveList(job, {}, 240, 16838);
        // An empty list sends a single space as its only text, logged as "text " plus that space,
        // and no page break.
        EXPECT_EQ(log, (std::vector<std::string>{"text  ", "end doc"}));
        EXPECT_EQ(job.texts, (std::vector<std::string>{" "}));
    }
    log.clear();
    {
        RecordingPrintJob job(log);
        const auto rows = WaveListRows(fiftyExtrema());
        PrintWaveList(job, rows, 240, 16838);
        // The fifty rows fill two pages: the first text starts at row 1 and, after one new page,
        // the second starts at row 27.
        EXPECT_EQ(log, (std::vector<std::string>{"text 1\tP\t400\t1.0000", "new page", "text 27\tP\t582\t4.2500",
                                                 "end doc"}));
        // The texts sent equal the page split that WaveListPages computes for the same sizes.
        EXPECT_EQ(job.texts, WaveListPages(rows, 240, 16838));
    }
    log.clear();
    {   // A failing printer stops the printout where it failed.
        RecordingPrintJob job(log);
        // The second text fails, so PrintError propagates, and no end of document is logged.
        job.failAtText = 2;
        EXPECT_THROW(PrintWaveList(job, WaveListRows(fiftyExtrema()), 240, 16838), PrintError);
        EXPECT_EQ(log, (std::vector<std::string>{"text 1\tP\t400\t1.0000", "new page", "text failed"}));
    }
}

TEST(PeakList, PrintedListReadBackFromPdf) {
    InfoWindows s;
    s.p.m.Extrema = fiftyExtrema();
    s.withMenu<WaveListDlg>("WAVE_LIST", [&](WaveListDlg& d) {
        d.PrintBn->click();
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(s.box.shown.size(), 1u);
        const auto pages = pdfPageTexts(s.printedPdf());
        // The expected pages are computed from the window's own rows and line height and from the
        // printer's paper height.
        const auto expected = WaveListPages(d.Rows(), d.LineTwips(), PaperHeightTwips(*s.w->Printer));
        ASSERT_GE(expected.size(), 2u);
        EXPECT_EQ(pages.size(), expected.size());
        // Each page holds the rows its text holds, each followed by an empty
        // line (the empty line a page begins with lies in its top margin).
        std::string all;
        for (size_t i = 0; i < pages.size() && i < expected.size(); ++i) {
            QString want = QString::fromStdString(expected[i]);
            // The PDF text has newlines and spaces, so CRLF and tabs in the expected page are
            // converted before the trimmed texts are compared.
            want.replace("\r\n", "\n").replace('\t', ' ');
            EXPECT_EQ(QString::fromStdString(pages[i]).trimmed(), want.trimmed()) << "page " << i + 1;
            all += pages[i];
        }
        // In the extracted text an empty line separates the rows.
        EXPECT_NE(all.find("1 P 400 1.0000\n\n2 V 407 1.1250\n"), std::string::npos) << all;
        EXPECT_NE(all.find("50 V 743 7.1250"), std::string::npos) << all;
        // Row 4, at 421.5, is printed as 422.
        EXPECT_NE(all.find("4 V 422 1.3750"), std::string::npos) << "the half nanometre rounded";

        s.failPrinter();
        d.PrintBn->click();
        s.expectPrinterError(2);
        EXPECT_TRUE(d.isVisible());
        d.Command1->click();
    });
}

TEST(PeakList, AnEmptyListPrintsOneEmptyPage) {
    InfoWindows s;
    s.withMenu<WaveListDlg>("WAVE_LIST", [&](WaveListDlg& d) {
        d.PrintBn->click();
        // A list with no rows still gives a PDF with exactly one page, whose text is empty.
        const auto pages = pdfPageTexts(s.printedPdf());
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(QString::fromStdString(pages[0]).trimmed(), "");
        d.Command1->click();
    });
}
