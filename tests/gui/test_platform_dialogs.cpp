// The toolkit's dialogs in the edition's language, and the printer set-up.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTranslator>

#include "display/MainWindow.h"
#include "display/PlatformLanguage.h"
#include "display/QtSeams.h"
#include "display/WindowPrinting.h"
#include "display/Wiring.h"
#include "display/dialogs/PrinterSetupDlg.h"
#include "display/print/ProgramPrinter.h"
#include "support/Editions.h"
#include "support/ReplaceQuestion.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestFiles.h"
#include "support/display/PdfFiles.h"
#include "support/display/Waiting.h"

using namespace mira;
using mira::test::EditionName;
using mira::test::kEditions;
using mira::test::pdfPageSizes;
using mira::test::PrintPdfsInto;
using mira::test::ScriptedMsgBox;

namespace {

// Kana, kanji or full-width forms: a text the Japanese translation gave.
bool isJapanese(const QString& s) {
    // 0x3040 to 0x9FFF covers hiragana, katakana and the CJK ideographs, and 0xFF00 to 0xFFEF the
    // half- and full-width forms; one such character is enough.
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if ((u >= 0x3040 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF)) return true;
    }
    return false;
}

// Texts read from the file dialog; each stays empty when its label or button was not found.
struct FileDialogTexts {
    QString lookIn, fileName, fileType, accept, cancel;
};

// Shows the program's save dialog (the real one) and reads its texts.
FileDialogTexts saveDialogTexts(Program& p, const QString& dir) {
    FileDialogTexts got;
    bool shown = false;
    test::WhileModal whileShown([&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        shown = true;
        // Labels are found by the object names of the toolkit's own, non-native dialog; a native
        // dialog has none of them.
        auto label = [d](const char* name) {
            const QLabel* l = d->findChild<QLabel*>(QString::fromLatin1(name));
            return l ? l->text() : QString();
        };
        got.lookIn = label("lookInLabel");
        got.fileName = label("fileNameLabel");
        got.fileType = label("fileTypeLabel");
        if (const auto* box = d->findChild<QDialogButtonBox*>()) {
            for (QAbstractButton* b : box->buttons()) {
                // Buttons are told apart by role, not by position.
                if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) got.accept = b->text();
                if (box->buttonRole(b) == QDialogButtonBox::RejectRole) got.cancel = b->text();
            }
        }
        // Rejecting makes the seam report a cancel, which is checked below.
        d->reject();
    });
    FileDialogRequest r;
    r.save = true;
    r.title = "Save";
    // The filter is in the program's "description|pattern|" form.
    r.filter = "Data file(*.csv)|*.csv|";
    r.initialDir = dir.toStdString();
    // The seam that installQtSeams set opens the real dialog; WhileModal reads it and closes it.
    const FileDialogResult res = p.seams.fileDialog(r);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(res.cancelled);
    return got;
}

// Keeps the default locale of the process and gives it back.
struct LocaleGuard {
    // Copies the default locale when the guard is made; the destructor restores it, so one case's
    // locale does not carry into the next.
    QLocale before;
    ~LocaleGuard() { QLocale::setDefault(before); }
};

} // namespace

// The Japanese editions load the toolkit's Japanese translation, the English
// ones none, by the edition and not by the locale: each case runs under the
// other language's locale. Without the translation the program still runs,
// with the toolkit's dialogs in English. The printer set-up, which stands in
// for the platform's own and opens the file dialog, has that dialog's buttons.
TEST(PlatformLanguage, FileDialogAndPrinterSetUpSpeakTheEditionsLanguage) {
    // empty is an existing folder with no translation files, passed as the place to look so that
    // loading fails.
    QTemporaryDir dir, empty;
    struct Case {
        const Edition* ed;
        bool withTranslation;
    };
    std::vector<Case> cases;
    // Every edition with its translation, then a Japanese edition whose translation cannot be
    // found.
    for (const Edition* ed : kEditions) cases.push_back({ed, true});
    cases.push_back({&editionFor(Language::Japanese, 380), false});
    for (const Case& c : cases) {
        SCOPED_TRACE(EditionName(*c.ed) + (c.withTranslation ? "" : ", translation missing"));
        // Japanese texts are expected only when the edition is Japanese and its translation was
        // found.
        const bool japanese = c.withTranslation && c.ed->japanese();
        LocaleGuard guard;
        // The locale is set to the opposite language, so a Japanese text can come only from the
        // edition's choice.
        QLocale::setDefault(c.ed->japanese() ? QLocale(QLocale::English, QLocale::UnitedStates)
                                             : QLocale(QLocale::Japanese, QLocale::Japan));
        QTranslator* tr = c.withTranslation ? UsePlatformLanguage(*qApp, *c.ed) : UsePlatformLanguage(*qApp, *c.ed, empty.path());
        // A translator comes back only when one was loaded.
        EXPECT_EQ(tr != nullptr, japanese);
        EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs))
            << "the desktop's dialogs would speak the system's language";
        Program p(*c.ed);
        installQtSeams(p);
        const FileDialogTexts got = saveDialogTexts(p, dir.path());
        QPrinter printer;
        // Built with no printers, so the PDF file is the only choice; its texts are read while the
        // translator is still installed.
        const PrinterSetupDlg setup(p, printer, {});
        const QString setupOk = setup.OK_b->text(), setupCancel = setup.Cancel_b->text();
        // Deleting the translator removes it from the application, so the next case starts with
        // the toolkit's English texts.
        delete tr;
        // The set-up's Cancel matches the file dialog's Cancel in either language, while OK reads
        // "OK" in both.
        EXPECT_EQ(setupCancel, got.cancel);
        EXPECT_EQ(setupOk, "OK");
        if (japanese) {
            for (const QString& t : {got.lookIn, got.fileName, got.fileType, got.accept, got.cancel, setupCancel})
                EXPECT_TRUE(isJapanese(t)) << t.toStdString();
        } else {
            // Without a translation, the toolkit's English texts appear, mnemonics included.
            EXPECT_EQ(got.lookIn, "Look in:");
            EXPECT_EQ(got.fileName, "File &name:");
            EXPECT_EQ(got.fileType, "Files of type:");
            EXPECT_EQ(got.accept, "&Save");
            EXPECT_EQ(got.cancel, "Cancel");
        }
    }
}

namespace {

struct SetUpFixture {
    // p is declared first because printer is built on it.
    Program p;
    ScriptedMsgBox box;
    QTemporaryDir dir;
    ProgramPrinter printer{p};

    // Message boxes go to the script and the model gets its default configuration before any
    // set-up opens; the pages go into dir.
    explicit SetUpFixture(const Edition& ed) : p(ed) {
        installQtSeams(p);
        p.msg.setBackend(&box);
        InitDefaultsModel(p.m);
        SetConfigDefaults(p.m);
        PrintPdfsInto(printer, dir.path());
    }
    // Files written into dir; an empty list means nothing was printed there.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files); }
};

// Index of the paper size in the set-up's list, found by the toolkit's page-size name, or -1 when
// that size is not offered.
int indexOfSize(const QComboBox& sizes, QPageSize::PageSizeId id) { return sizes.findText(QPageSize(id).name()); }

} // namespace

// The File menu's printer set-up reads as a set-up: its own title, the
// printer, paper and orientation, OK; accepting it prints nothing.
TEST(PrinterSetup, TheMenuShowsASetUpThatPrintsNothing) {
    for (const Edition* ed : kEditions) {
        SCOPED_TRACE(EditionName(*ed));
        SetUpFixture f(*ed);
        MainWindow w(f.p);
        WireFileMenu(w);
        // The window's own printer writes into the same folder, so anything it printed would show
        // up in f.files().
        PrintPdfsInto(*w.Printer, f.dir.path());
        bool shown = false;
        test::WhileModal whileShown([&] {
            auto* d = qobject_cast<PrinterSetupDlg*>(QApplication::activeModalWidget());
            // An ASSERT inside the lambda leaves only the lambda, so shown also records that the
            // set-up was the modal dialog.
            ASSERT_NE(d, nullptr);
            shown = true;
            EXPECT_EQ(d->windowTitle().toStdString(), ed->japanese() ? "印刷設定" : "Printer setup");
            EXPECT_EQ(d->OK_b->text(), "OK");
            EXPECT_TRUE(d->OK_b->isDefault());
            EXPECT_EQ(d->Cancel_b->text(), "Cancel");
            EXPECT_EQ(d->PrinterFrame->title().toStdString(), ed->japanese() ? "ﾌﾟﾘﾝﾀ" : "Printer");
            EXPECT_EQ(d->PaperFrame->title().toStdString(), ed->japanese() ? "用紙" : "Paper");
            EXPECT_EQ(d->OrientationFrame->title().toStdString(), ed->japanese() ? "印刷の向き" : "Orientation");
            EXPECT_EQ(d->Landscape->text().toStdString(), ed->japanese() ? "横" : "Landscape");
            // No printer here: the pages go to a PDF file.
            ASSERT_EQ(d->PrinterCombo->count(), 1);
            EXPECT_EQ(d->PrinterCombo->currentText().toStdString(), ed->japanese() ? "PDFﾌｧｲﾙ" : "PDF file");
            EXPECT_TRUE(d->FileText->isEnabled());
            EXPECT_TRUE(d->Portrait->isChecked());
            // B5 has to be on the list before it is picked.
            const int b5 = indexOfSize(*d->SizeCombo, QPageSize::JisB5);
            ASSERT_GE(b5, 0);
            d->SizeCombo->setCurrentIndex(b5);
            d->Landscape->click();
            // With no printer listed, OK accepts the set-up while the file name is still empty.
            d->OK_b->click();
        });
        w.item("PRINT_SET")->trigger();
        EXPECT_TRUE(shown);
        // The chosen paper and orientation land on the window's printer, but no output file is set
        // and no page is written.
        const QPageLayout layout = w.Printer->printer().pageLayout();
        EXPECT_EQ(layout.pageSize().id(), QPageSize::JisB5);
        EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
        EXPECT_TRUE(w.Printer->printer().outputFileName().isEmpty());
        EXPECT_TRUE(f.files().isEmpty()) << "nothing printed";
        // No message was shown.
        EXPECT_TRUE(f.box.shown.empty());
    }
}

TEST(PrinterSetup, CancelLeavesThePrinterAsItWas) {
    SetUpFixture f(editionFor(Language::English, 380));
    // A known starting layout to compare against after Cancel.
    f.printer.printer().setPageSize(QPageSize(QPageSize::A4));
    f.printer.printer().setPageOrientation(QPageLayout::Portrait);
    bool shown = false;
    test::WhileModal whileShown([&] {
        auto* d = qobject_cast<PrinterSetupDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        shown = true;
        d->SizeCombo->setCurrentIndex(indexOfSize(*d->SizeCombo, QPageSize::A3));
        d->Landscape->click();
        // A file name typed before Cancel must not reach the printer either.
        d->FileText->setText(f.dir.filePath("out.pdf"));
        d->Cancel_b->click();
    });
    // The seam reports false for a cancelled set-up.
    EXPECT_FALSE(f.p.seams.printerSetup(f.printer.printer()));
    EXPECT_TRUE(shown);
    EXPECT_EQ(f.printer.printer().pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(f.printer.printer().pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_TRUE(f.printer.printer().outputFileName().isEmpty());
    EXPECT_TRUE(f.files().isEmpty());
}

// With printers on the system the set-up offers them before the PDF file,
// whose name it then needs: OK stays disabled until it has one.
TEST(PrinterSetup, OffersThePrintersAndAFileOfTheOperatorsChoice) {
    SetUpFixture f(editionFor(Language::Japanese, 380));
    int fileDialogs = 0;
    const QString chosen = f.dir.filePath("chosen.pdf");
    // The stub checks that it is asked for a save with the Japanese PDF filter, and hands back a
    // file that does not exist yet.
    f.p.seams.fileDialog = [&](const FileDialogRequest& r) {
        ++fileDialogs;
        EXPECT_TRUE(r.save);
        EXPECT_EQ(r.filter, "PDFﾌｧｲﾙ(*.pdf)|*.pdf|");
        return FileDialogResult{false, chosen.toStdString(), 1};
    };
    // Two named printers; the PDF file is added after them.
    PrinterSetupDlg d(f.p, f.printer.printer(), {"Office", "Lab"});
    d.show();
    ASSERT_EQ(d.PrinterCombo->count(), 3);
    EXPECT_EQ(d.PrinterCombo->itemText(0), "Office");
    EXPECT_EQ(d.PrinterCombo->itemText(1), "Lab");
    EXPECT_EQ(d.PrinterCombo->itemText(2).toStdString(), "PDFﾌｧｲﾙ");
    EXPECT_EQ(d.PrinterCombo->currentIndex(), 0) << "the printers come first";
    // While a printer is selected, the file box and its "..." button are disabled.
    EXPECT_FALSE(d.FileText->isEnabled());
    EXPECT_FALSE(d.FileButton->isEnabled());
    EXPECT_GT(d.SizeCombo->count(), 0);

    d.PrinterCombo->setCurrentIndex(2);
    EXPECT_TRUE(d.FileText->isEnabled());
    d.FileText->clear();
    // With the PDF file chosen and no name, OK is disabled; clicking a disabled button does
    // nothing, so the dialog stays open without accepting.
    EXPECT_FALSE(d.OK_b->isEnabled()) << "a PDF file needs its name while there are printers";
    d.OK_b->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.result(), QDialog::Accepted);
    // Switching to a printer re-enables OK; going back to the PDF file with the box still empty
    // disables it again.
    d.PrinterCombo->setCurrentIndex(1);
    EXPECT_TRUE(d.OK_b->isEnabled()) << "a printer needs no file";
    d.PrinterCombo->setCurrentIndex(2);
    EXPECT_FALSE(d.OK_b->isEnabled());

    // "..." runs the file dialog seam once and puts its answer in the box, which is compared after
    // fromNativeSeparators since the box may hold native separators.
    d.FileButton->click();
    EXPECT_EQ(fileDialogs, 1);
    EXPECT_EQ(QDir::fromNativeSeparators(d.FileText->text()), chosen);
    EXPECT_TRUE(d.OK_b->isEnabled());
    EXPECT_TRUE(f.box.shown.empty()) << "a new file is taken without a question";
    d.Portrait->click();
    d.OK_b->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Accepting sets the output file on the printer but creates no file.
    EXPECT_EQ(f.printer.printer().outputFileName(), chosen);
    EXPECT_FALSE(QFileInfo::exists(chosen)) << "nothing printed";
}

// A PDF file named without an extension, typed or chosen with "...", gets
// ".pdf", as every other save adds its own; the replace question asks about
// that file, once.
TEST(PrinterSetup, APdfNameWithoutAnExtensionGetsPdf) {
    SetUpFixture f(editionFor(Language::English, 380));
    test::spit(f.dir.filePath("kept.pdf").toStdString(), "kept");
    const struct {
        const char* what;
        bool chosen; // with "...", else typed
        const char* name;
        const char* taken;
        bool asks;
    } cases[] = {
        {"typed", false, "report", "report.pdf", false},
        {"chosen", true, "report", "report.pdf", false},
        {"typed with an extension", false, "report.prn", "report.prn", false},
        {"typed, a file there", false, "kept", "kept.pdf", true},
        {"chosen, a file there", true, "kept", "kept.pdf", true},
    };
    // Each case opens a fresh set-up on the shared printer, picks the PDF entry (index 1 after the
    // single printer), and either types the name or takes it from the stubbed dialog.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.box.shown.clear();
        // Only the cases whose completed name exists script an answer: "kept" becomes kept.pdf,
        // written beforehand, so the question comes and OK agrees.
        if (c.asks) f.box.answer(AnswerOk);
        const QString name = f.dir.filePath(c.name);
        f.p.seams.fileDialog = [&](const FileDialogRequest&) { return FileDialogResult{false, name.toStdString(), 1}; };
        PrinterSetupDlg d(f.p, f.printer.printer(), {"Office"});
        d.show();
        d.PrinterCombo->setCurrentIndex(1);
        if (c.chosen) d.FileButton->click();
        else d.FileText->setText(QDir::toNativeSeparators(name));
        d.OK_b->click();
        // One replace question when the completed name exists, none otherwise.
        EXPECT_EQ(f.box.shown.size(), c.asks ? 1u : 0u);
        EXPECT_FALSE(d.isVisible());
        // The extension is added only when the name has none: report becomes report.pdf, while
        // report.prn stays as typed.
        EXPECT_EQ(f.printer.printer().outputFileName(), f.dir.filePath(c.taken));
        // The printer is shared between cases, so its output name is cleared before the next one.
        f.printer.printer().setOutputFileName(QString());
    }
}

// The orientation chosen holds for what prints without choosing its own (a
// window's printout) and comes back after a print that chose its own.
TEST(PrinterSetup, OrientationHoldsForPrintsThatDoNotChooseTheirOwn) {
    SetUpFixture f(editionFor(Language::English, 380));
    const QString out = f.dir.filePath("setup.pdf");
    {
        test::WhileModal whileShown([&] {
            auto* d = qobject_cast<PrinterSetupDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            // The set-up picks A5, landscape and the file out before OK.
            d->SizeCombo->setCurrentIndex(indexOfSize(*d->SizeCombo, QPageSize::A5));
            d->Landscape->click();
            d->FileText->setText(out);
            d->OK_b->click();
        });
        // The seam returns true for an accepted set-up.
        ASSERT_TRUE(f.p.seams.printerSetup(f.printer.printer()));
    }
    // A point is 20 twips; in landscape the paper's height is A5's portrait width, about 420 pt or
    // some 8390 twips.
    EXPECT_NEAR(PaperHeightTwips(f.printer), 20.0 * QPageSize(QPageSize::A5).size(QPageSize::Point).width(), 1);

    // A print that sets no orientation follows the set-up and writes one page to out.
    ASSERT_TRUE(RunPrintCommand(f.p, f.printer, [](PrintJob& job) { job.PrintText("window"); }));
    std::vector<QSizeF> pages = pdfPageSizes(out);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_GT(pages[0].width(), pages[0].height()) << "landscape";
    // The landscape page is as wide as A5 is tall in portrait, within 2 points.
    EXPECT_NEAR(pages[0].width(), QPageSize(QPageSize::A5).size(QPageSize::Point).height(), 2);

    // This print chooses portrait itself; its single page replaces out.
    ASSERT_TRUE(RunPrintCommand(f.p, f.printer, [](PrintJob& job) {
        job.SetOrientation(PageOrientation::Portrait);
        job.PrintText("report");
    }));
    pages = pdfPageSizes(out);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_LT(pages[0].width(), pages[0].height()) << "the print chose portrait";
    EXPECT_EQ(f.printer.printer().pageLayout().orientation(), QPageLayout::Landscape) << "the set-up's choice stays";
}

// A PDF file that is there already is taken only when the operator agrees to
// replace it: the next print writes over it.
TEST(PrinterSetup, AnExistingPdfFileIsTakenOnlyAfterTheReplaceQuestion) {
    SetUpFixture f(editionFor(Language::English, 380));
    const QString existing = f.dir.filePath("report.pdf");
    test::spit(existing.toStdString(), "kept");
    // The "..." dialog returns report.pdf, which exists.
    f.p.seams.fileDialog = [&](const FileDialogRequest&) { return FileDialogResult{false, existing.toStdString(), 1}; };
    // One dialog serves every case; the box is cleared before each one.
    PrinterSetupDlg d(f.p, f.printer.printer(), {"Office"});
    d.PrinterCombo->setCurrentIndex(1);
    const struct {
        int answer;
        bool taken;
    } cases[] = {{AnswerCancel, false}, {AnswerClosed, false}, {AnswerOk, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        d.FileText->clear();
        f.box.shown.clear();
        f.box.answer(c.answer);
        d.FileButton->click();
        // Choosing asks the replace question straight away, before OK is pressed.
        ASSERT_EQ(f.box.shown.size(), 1u);
        EXPECT_TRUE(IsReplaceQuestion(f.box.shown[0]));
        EXPECT_EQ(QDir::fromNativeSeparators(d.FileText->text()), c.taken ? existing : QString());
        // OK is enabled exactly when a name was taken.
        EXPECT_EQ(d.OK_b->isEnabled(), c.taken);
    }
    EXPECT_EQ(test::slurp(existing.toStdString()), "kept") << "choosing prints nothing";
}

// A PDF file typed into the box is no different from one chosen with "...":
// a file that is there is replaced only after the question, asked once.
TEST(PrinterSetup, ATypedPdfFileThatIsThereIsTakenOnlyAfterTheReplaceQuestion) {
    SetUpFixture f(editionFor(Language::English, 380));
    const QString existing = f.dir.filePath("typed.pdf"), fresh = f.dir.filePath("fresh.pdf");
    test::spit(existing.toStdString(), "kept");
    const struct {
        const char* what;
        QString typed;
        int answer; // -1: no question
        bool taken;
    } cases[] = {
        {"a new file", fresh, -1, true},
        {"an existing file, Cancel", existing, AnswerCancel, false},
        {"an existing file, box closed", existing, AnswerClosed, false},
        {"an existing file, OK", existing, AnswerOk, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.box.shown.clear();
        // For a new file no answer is scripted, and no question may be asked.
        if (c.answer >= 0) f.box.answer(c.answer);
        PrinterSetupDlg d(f.p, f.printer.printer(), {"Office"});
        d.show();
        d.PrinterCombo->setCurrentIndex(1);
        // The typed name is given with native separators, the way an operator would type it.
        d.FileText->setText(QDir::toNativeSeparators(c.typed));
        d.OK_b->click();
        ASSERT_EQ(f.box.shown.size(), c.answer >= 0 ? 1u : 0u);
        if (c.answer >= 0) {
            EXPECT_TRUE(IsReplaceQuestion(f.box.shown[0]));
        }
        EXPECT_EQ(d.isVisible(), !c.taken) << "refused: the dialog stays open on the name";
        // The printer gets the typed name only when it was taken; otherwise its output name stays
        // empty.
        EXPECT_EQ(f.printer.printer().outputFileName(), c.taken ? c.typed : QString());
        f.printer.printer().setOutputFileName(QString());
    }
    // Chosen with "..." and agreed to there, it is not asked about again on OK.
    f.box.shown.clear();
    f.box.answer(AnswerOk);
    f.p.seams.fileDialog = [&](const FileDialogRequest&) { return FileDialogResult{false, existing.toStdString(), 1}; };
    PrinterSetupDlg d(f.p, f.printer.printer(), {"Office"});
    d.show();
    d.PrinterCombo->setCurrentIndex(1);
    // The question comes here, when the file is chosen; OK then takes the file without a second
    // question, so only one box appears in all.
    d.FileButton->click();
    d.OK_b->click();
    EXPECT_EQ(f.box.shown.size(), 1u);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(f.printer.printer().outputFileName(), existing);
    EXPECT_EQ(test::slurp(existing.toStdString()), "kept") << "choosing prints nothing";
}
