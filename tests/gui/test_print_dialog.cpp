// The print dialog: captions, which choices are open, the date, the buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <cmath>
#include <utility>

#include "display/MainWindow.h"
#include "display/dialogs/AddinpFrm.h"
#include "display/dialogs/PrintDialog.h"
#include "display/print/PrintMenu.h"
#include "display/print/PageWindows.h"
#include "measure/Slots.h"
#include "support/ScriptedMsgBox.h"
#include "support/display/PdfFiles.h"
#include "support/display/Typing.h"
#include "support/display/Waiting.h"
#include "textrules/DateForms.h"

using namespace mira;
using mira::test::PrintPdfsInto;
using mira::test::ScriptedMsgBox;

namespace {

// Fixture for the dialog tests: one Program with a scripted message box, a temporary directory for
// printed files, and a printer and page windows built on that program. printer and pages are
// initialised from p, so p must stay declared before them. owner only serves as the parent for
// dialogs shown through ShowPrintDialog.
struct DialogFixture {
    Program p;
    ScriptedMsgBox box;
    QTemporaryDir dir;
    ProgramPrinter printer{p};
    PageWindows pages{p};
    QWidget owner;

    // Builds the program at start 380 in the given language and routes messages to the scripted
    // box so none of them block. It loads the model and configuration defaults and pins the clock
    // so that every showing writes the same date. PDFs are then sent into the temporary directory
    // instead of to a real printer.
    explicit DialogFixture(Language lang = Language::English) : p(editionFor(lang, 380)) {
        p.msg.setBackend(&box);
        InitDefaultsModel(p.m);
        SetConfigDefaults(p.m);
        p.seams.now = [] { return 45413.5; }; // 2024-05-01 at noon
        PrintPdfsInto(printer, dir.path());
    }
};

// Turns a UTF-8 literal into a QString, so that the Japanese captions in the case table compare
// equal with the widget texts.
QString u(const char* s) { return QString::fromUtf8(s); }

} // namespace

// Checks each caption in both languages, then the state a new dialog opens with: Print is the
// default button, with selected data, graph and text, the 1 nm step, and the three text box
// limits.
TEST(PrintDialog, CaptionsFollowTheLanguage) {
    struct Case {
        Language lang;
        std::vector<const char*> texts; // window, frames and options in table order, then Setting
    };
    const Case cases[] = {
        {Language::English,
         {"Print", "TITLE", "TITLE", "PERSON", "DATE", "Select print data", "Selected data", "All data",
          "Print select", "Graph", "Text", "Graph and text", "Text step", "1nm step", "10nm step", "Setting"}},
        {Language::Japanese,
         {"印刷", "ﾀｲﾄﾙ", "ﾀｲﾄﾙ", "測定者", "日付", "印刷データ選択", "選択データ", "全てのデータ", "印刷選択",
          "ｸﾞﾗﾌのみ印刷", "ﾃｷｽﾄのみ印刷", "ｸﾞﾗﾌ+ﾃｷｽﾄ", "印刷ﾃｷｽﾄｽﾃｯﾌﾟ", "1nmｽﾃｯﾌﾟ", "10nmｽﾃｯﾌﾟ", "設定"}},
    };
    for (const Case& c : cases) {
        DialogFixture f(c.lang);
        miraprint d(f.p, f.printer, f.pages);
        // The order of got must match the order of texts in each Case row, so a widget added here
        // needs its caption at the same place in both rows.
        const QStringList got{d.windowTitle(),      d.Frame1->title(),   d.Label1->text(),    d.Label2->text(),
                              d.Label3->text(),     d.Frame3->title(),   d.OnePr_OP->text(),  d.AllPr_OP->text(),
                              d.Frame2->title(),    d.Option1->text(),   d.Option2->text(),   d.Option3->text(),
                              d.step_Frame->title(), d.step1_op->text(), d.step10_op->text(), d.Command3->text()};
        QStringList want;
        for (const char* t : c.texts) want << u(t);
        EXPECT_EQ(got, want);
        // These two button captions are checked unchanged for both languages, so they do not
        // follow the language.
        EXPECT_EQ(d.Command1->text(), "Print");
        EXPECT_EQ(d.Command2->text(), "Cancel");
        EXPECT_TRUE(d.Command1->isDefault());
        EXPECT_TRUE(d.OnePr_OP->isChecked());
        EXPECT_TRUE(d.Option3->isChecked());
        EXPECT_TRUE(d.step1_op->isChecked());
        // Title and person take 26 characters and the date 20;
        // TheLimitsHoldForTypingAndADateFilledInIsPrintedWhole checks these limits again by
        // typing.
        EXPECT_EQ(d.Text1->limit(), 26);
        EXPECT_EQ(d.Text2->limit(), 26);
        EXPECT_EQ(d.Text3->limit(), 20);
    }
}

// Each showing reads the display mode again. In the light graph view the data, print and step
// choices are all closed. In the reflectance graph view they open, and the graph alone closes the
// step again.
TEST(PrintDialog, ShowingOpensTheChoicesTheViewAllowsAndRenewsTheDate) {
    DialogFixture f;
    miraprint d(f.p, f.printer, f.pages);
    const QString today = "2024/05/01";

    // The mode is set before show(), because showing is the point at which the dialog reads it.
    f.p.m.DisplayMode = ModeLightGraph;
    d.show();
    EXPECT_EQ(d.Text3->text(), today);
    for (QWidget* w : std::initializer_list<QWidget*>{d.Frame3, d.OnePr_OP, d.AllPr_OP, d.Frame2, d.Option1,
                                                      d.Option2, d.Option3, d.step_Frame, d.step1_op, d.step10_op})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    d.hide();

    f.p.m.DisplayMode = ModeReflGraph;
    // The date is overwritten while the dialog is hidden, to prove that the next showing writes
    // today's date again rather than keeping it.
    d.Text3->setText("typed");
    d.show();
    EXPECT_EQ(d.Text3->text(), today) << "a typed date is replaced at every showing";
    EXPECT_TRUE(d.Option1->isEnabled());
    EXPECT_TRUE(d.step10_op->isEnabled());

    // Choosing the graph alone closes the step frame and both step options; choosing the text
    // alone or graph and text opens them again.
    d.Option1->click(); // graph alone: no text step
    EXPECT_FALSE(d.step_Frame->isEnabled());
    EXPECT_FALSE(d.step1_op->isEnabled());
    EXPECT_FALSE(d.step10_op->isEnabled());
    d.Option2->click();
    EXPECT_TRUE(d.step10_op->isEnabled());
    // Graph alone is chosen before the hide, so the next showing must work the step state out from
    // the checked option rather than opening it unconditionally.
    d.Option1->click();
    d.hide();
    d.show();
    EXPECT_FALSE(d.step10_op->isEnabled()) << "the step stays closed while the graph alone is chosen";
    d.Option3->click();
    EXPECT_TRUE(d.step1_op->isEnabled());
}

// Every date the program shows or prints has one form, whatever the system's
// regional settings: the print dialog's date is written as the test
// information shows the date of a slot measured today, and reads back.
TEST(PrintDialog, TheDateHasTheProgramsOneForm) {
    // Both languages are run to show that the date form does not follow the language.
    for (Language lang : {Language::English, Language::Japanese}) {
        SCOPED_TRACE(lang == Language::Japanese ? "Japanese" : "English");
        DialogFixture f(lang);
        // floor drops the noon half-day from the pinned clock, leaving the whole day 45413 that a
        // slot stores.
        f.p.m.SlotInfo[3].Date = std::floor(f.p.seams.now()); // what a measurement today stores
        // The test information window is shown so that its date fields are filled; comparing its
        // field for slot 3 with the dialog pins both to the one form.
        AddinpFrm info(f.p);
        info.show();
        miraprint d(f.p, f.printer, f.pages);
        d.show();
        EXPECT_EQ(d.Text3->text(), "2024/05/01");
        EXPECT_EQ(info.MesDate_txt[3]->text(), d.Text3->text());
        // DateFromText parses the text back into a day number; getting 45413 shows that the round
        // trip loses only the time of day.
        double back = 0;
        ASSERT_TRUE(DateFromText(d.Text3->text().toStdString(), back));
        EXPECT_EQ(back, 45413);
        EXPECT_EQ(d.Choice().date, "2024/05/01") << "the printed pages and report take the same text";
    }
}

// Choice() gathers the dialog's widgets into a PrintChoice.
TEST(PrintDialog, ChoiceCarriesWhatTheDialogHolds) {
    DialogFixture f;
    miraprint d(f.p, f.printer, f.pages);
    d.show();
    d.Text1->setText("Lens coating");
    d.Text2->setText("Sato");
    // Every choice is moved away from its default, so a field that Choice() left at the default
    // would fail.
    d.AllPr_OP->click();
    d.Option2->click();
    d.step10_op->click();
    const PrintChoice c = d.Choice();
    EXPECT_EQ(c.title, "Lens coating");
    EXPECT_EQ(c.person, "Sato");
    EXPECT_EQ(c.date, d.Text3->text().toStdString());
    EXPECT_TRUE(c.allData);
    EXPECT_EQ(c.what, PrintWhat::Text);
    EXPECT_TRUE(c.step10);
}

// setText fills the date box with a form longer than its limit, and the whole text reaches
// Choice(). Typing into each box stops at that box's limit.
TEST(PrintDialog, TheLimitsHoldForTypingAndADateFilledInIsPrintedWhole) {
    DialogFixture f;
    miraprint d(f.p, f.printer, f.pages);
    d.show();
    // A date form longer than the box's limit, as some platforms give it.
    const QString longDate = QStringLiteral("Wednesday, 1 May 2024 AD");
    // A programmatic setText keeps all 24 characters, past the limit of 20, and Choice() passes
    // them on unchanged.
    d.Text3->setText(longDate);
    EXPECT_EQ(d.Text3->text(), longDate);
    EXPECT_EQ(d.Choice().date, longDate.toStdString());

    // 30 characters, longer than every limit, so each box must truncate what is typed.
    const QString typed = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    // Title and person take 26 characters, the date 20.
    const std::pair<LimitedLineEdit*, int> limits[] = {{d.Text1, 26}, {d.Text2, 26}, {d.Text3, 20}};
    for (const auto& [box, limit] : limits) {
        // Cleared first, because typing adds to any text already in the box.
        box->clear();
        test::type(box, typed);
        EXPECT_EQ(box->text(), typed.left(limit)) << box->objectName().toStdString();
    }
}

// The dialog is shown twice through ShowPrintDialog and cancelled each time. Entries made during
// the first showing are still there at the second.
TEST(PrintDialog, CancelHidesAndTheEntriesStayForTheNextShowing) {
    DialogFixture f;
    int shown = 0;
    // Runs while the modal dialog is up. The first pass enters a title, picks all data and
    // cancels; the second checks that both survived, then cancels.
    auto answer = [&] {
        // The dialog is looked up by object name under owner, so ShowPrintDialog must parent it
        // there.
        auto* d = f.owner.findChild<miraprint*>("miraprint");
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(d->isVisible());
        if (++shown == 1) {
            d->Text1->setText("Kept");
            d->AllPr_OP->click();
        } else {
            EXPECT_EQ(d->Text1->text(), "Kept");
            EXPECT_TRUE(d->AllPr_OP->isChecked());
        }
        d->Command2->click();
    };
    for (int i = 0; i < 2; ++i) {
        test::WhileModal whileShown(answer);
        // ShowPrintDialog blocks until Cancel is clicked; WhileModal runs answer in the meantime.
        ShowPrintDialog(f.p, f.printer, f.pages, &f.owner);
    }
    EXPECT_EQ(shown, 2);
    // Only one dialog child is left after two showings, so the same dialog is reused. That reuse
    // is why the entries last.
    EXPECT_EQ(f.owner.findChildren<miraprint*>().size(), 1);
}

// The setup seam stands in for the platform's printer set-up; returning false acts as the user
// cancelling it.
TEST(PrintDialog, SettingShowsThePrinterSetUpOfTheProgramsPrinter) {
    DialogFixture f;
    std::vector<QPrinter*> asked;
    f.p.seams.printerSetup = [&](QPrinter& pr) {
        asked.push_back(&pr);
        return false; // cancelled
    };
    miraprint d(f.p, f.printer, f.pages);
    d.show();
    d.Command3->click();
    ASSERT_EQ(asked.size(), 1u);
    // The seam receives the program printer's own QPrinter, so settings made in the set-up apply
    // to later prints.
    EXPECT_EQ(asked[0], &f.printer.printer());
    EXPECT_TRUE(f.box.shown.empty()) << "a cancelled set-up says nothing";
    EXPECT_TRUE(d.isVisible());
}

// The set-up may send the output to a file of the user's choice; the print
// then goes there and needs no word about it.
TEST(PrintDialog, PrintGoesWhereTheSetUpSent) {
    // The seam switches the printer to PDF into a chosen file and accepts by returning true.
    DialogFixture f;
    const QString chosen = f.dir.filePath("chosen.pdf");
    f.p.seams.printerSetup = [&](QPrinter& pr) {
        pr.setOutputFormat(QPrinter::PdfFormat);
        pr.setOutputFileName(chosen);
        return true;
    };
    // A measured, selected slot gives the print some data. Without one the dialog only warns, as
    // PrintWithoutASlotWarns shows.
    f.p.m.SlotMeasured[4] = true;
    SelectSlot(f.p, 4);
    miraprint d(f.p, f.printer, f.pages);
    d.show();
    d.Command3->click();
    // Text alone is printed.
    d.Option2->click();
    d.Command1->click();
    EXPECT_TRUE(d.isVisible()) << "the dialog stays open after printing";
    EXPECT_TRUE(f.box.shown.empty());
    EXPECT_TRUE(QFileInfo(chosen).size() > 0);
    // chosen.pdf is the only file in the directory, so nothing was written to the location that
    // PrintPdfsInto set in the fixture.
    EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files), QStringList{"chosen.pdf"});
}

// A fresh fixture has no measured slot selected, so Print shows one message and writes no file.
TEST(PrintDialog, PrintWithoutASlotWarns) {
    DialogFixture f;
    miraprint d(f.p, f.printer, f.pages);
    d.show();
    d.Command1->click();
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].text, "There are no valid data");
    EXPECT_TRUE(QDir(f.dir.path()).entryList(QDir::Files).isEmpty());
}

// The File menu's Print shows the dialog modally over the main window; it
// prints on the window's printer with the window's page windows.
TEST(PrintMenu, PrintShowsTheDialogOnTheWindowsPrinterAndPages) {
    DialogFixture f;
    f.p.m.SlotMeasured[3] = true;
    SelectSlot(f.p, 3);
    MainWindow w(f.p);
    // WirePrinting connects the menu item. PrintPdfsInto is applied to the window's own printer,
    // so the print lands in the temporary directory even though the fixture's printer is not used.
    WirePrinting(w);
    PrintPdfsInto(*w.Printer, f.dir.path());
    ASSERT_TRUE(w.item("PRINT_OUT")->isEnabled());

    bool shown = false;
    // Runs while the dialog is modal. It checks that the dialog is the active modal widget with
    // the main window as parent, then prints the graph with a title and cancels so that trigger()
    // returns.
    test::WhileModal whileShown([&] {
        auto* d = qobject_cast<miraprint*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        shown = true;
        EXPECT_EQ(d->parentWidget(), &w);
        d->Text1->setText("From the menu");
        d->Option1->click(); // the graph alone
        d->Command1->click();
        d->Command2->click();
    });
    w.item("PRINT_OUT")->trigger();
    EXPECT_TRUE(shown);
    // Exactly one message, the one telling where the PDF went. A set-up that chose its own file
    // gives no such message.
    ASSERT_EQ(f.box.shown.size(), 1u) << "where the PDF went";
    EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files).size(), 1);
    // The window's page windows are reached as PageWindows; the landscape page holds the dialog's
    // title, so the print went through the window's pages and not the fixture's.
    PrintPageWindow& page = static_cast<PageWindows&>(*w.Pages).page(PageWindow::PrintFmLs);
    EXPECT_EQ(page.Label4->text(), "From the menu");
    // Shape1 is indexed by slot number; the marker of slot 3 being shown means that slot's page
    // was composed.
    EXPECT_FALSE(page.Shape1[3]->isHidden()) << "the page of slot 3 was composed";
}
