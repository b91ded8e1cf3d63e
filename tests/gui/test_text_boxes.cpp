// Text boxes with a typing limit, a key filter or a code page: what the
// operator types, pastes or drops, and what the program puts in them.
#include <gtest/gtest.h>

#include <string_view>

#include "display/MainWindow.h"
#include "display/dialogs/AddinpFrm.h"
#include "display/dialogs/DialogEdits.h"
#include "display/dialogs/DispSet.h"
#include "display/dialogs/JampWave.h"
#include "display/dialogs/PrintDialog.h"
#include "display/dialogs/PrinterSetupDlg.h"
#include "display/dialogs/RefSetDlg.h"
#include "display/dialogs/SampleSet.h"
#include "display/dialogs/StandardFrm.h"
#include "display/dialogs/ThickGSetDlg.h"
#include "display/dialogs/WaveCalDisp.h"
#include "display/print/PageWindows.h"
#include "display/print/ProgramPrinter.h"
#include "support/ScriptedMsgBox.h"
#include "support/Visible.h"
#include "support/display/Typing.h"

using namespace mira;
using mira::test::bringIn;
using mira::test::kWays;
using mira::test::press;
using mira::test::type;
using mira::test::Way;
using mira::test::wayName;

namespace {

struct CountedBox {
    LimitedLineEdit box;
    int beeps = 0;
    CountedBox(int limit, const QString& allowed = {}) : box(nullptr, limit, allowed) {
        box.beep = [this] { ++beeps; };
    }
};

} // namespace

// The toolkit's own length would cut a text the program sets at 32767
// characters; no box cuts what the program put in, whatever its length, and
// typing still keeps to the box's limit.
TEST(LimitedBox, WhatTheProgramSetsIsShownWholeAndTypingStaysLimited) {
    const QString longNote(40000, QLatin1Char('n'));
    const QString typed = QStringLiteral("ABCDEFGHIJKLMN");
    const struct {
        int limit; // 0: none
        QString set;
        QString kept; // what an emptied box keeps of `typed`
        int beeps;    // all the beeps heard
    } cases[] = {
        {6, QStringLiteral("Sample-2024-03-07-A"), QStringLiteral("ABCDEF"), 1 + 8},
        {0, longNote, typed, 0},
        {12, longNote, QStringLiteral("ABCDEFGHIJKL"), 1 + 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("limit " + std::to_string(c.limit) + ", " + std::to_string(c.set.size()) + " characters set");
        CountedBox b(c.limit);
        b.box.setText(c.set);
        EXPECT_EQ(b.box.text(), c.set);
        EXPECT_TRUE(b.box.hasAcceptableInput());
        b.box.end(false);
        if (c.limit > 0) {
            // The long text takes nothing more, but may be shortened.
            type(&b.box, "X");
            EXPECT_EQ(b.box.text(), c.set);
            EXPECT_EQ(b.beeps, 1) << "a refused key is heard";
        }
        press(&b.box, Qt::Key_Backspace);
        EXPECT_EQ(b.box.text(), c.set.chopped(1)) << "it may be shortened";
        b.box.clear();
        type(&b.box, typed);
        EXPECT_EQ(b.box.text(), c.kept);
        EXPECT_EQ(b.beeps, c.beeps) << "one beep for each key beyond the limit";
    }
}

TEST(LimitedBox, AKeyOutsideTheFilterIsDroppedWithABeep) {
    CountedBox b(3, kDigits);
    type(&b.box, "4a5");
    EXPECT_EQ(b.box.text(), "45");
    EXPECT_EQ(b.beeps, 1);
    press(&b.box, Qt::Key_Backspace);
    EXPECT_EQ(b.box.text(), "4");
    EXPECT_EQ(b.beeps, 1) << "control keys always pass";
}

TEST(LimitedBox, PastesAndDropsAreTakenWholeOrRefusedWholeWithABeep) {
    const struct {
        int limit;
        QString allowed;
        QString before; // set by the program, the caret at its end
        QString brought;
        QString after; // the box's text afterwards; the refused ones keep `before`
    } cases[] = {
        {6, {}, "AB", "CDEF", "ABCDEF"},
        {6, {}, "AB", "CDEFG", "AB"},                     // would grow beyond the limit
        {6, {}, "Sample-2024", "X", "Sample-2024"},       // a long text takes nothing more
        {3, kDigits, "4", "50", "450"},
        {3, kDigits, "4", "5x", "4"},                     // a character the filter refuses
        {3, kDigits, "", " 38", " 38"},                   // blanks as the program shows around numbers
        {0, {}, "Notes", " and more notes", "Notes and more notes"},
    };
    for (const auto& c : cases) {
        for (Way way : kWays) {
            SCOPED_TRACE(c.before.toStdString() + " + " + c.brought.toStdString() + " by " + wayName(way));
            CountedBox b(c.limit, c.allowed);
            b.box.setText(c.before);
            b.box.end(false);
            bringIn(&b.box, c.brought, way);
            EXPECT_EQ(b.box.text(), c.after);
            EXPECT_EQ(b.beeps, c.after == c.before ? 1 : 0);
            EXPECT_TRUE(b.box.hasAcceptableInput());
        }
    }
}

// A single-line box never holds a line end or a tab: of what comes in it
// keeps the part before the first one, as the platform's own box keeps the
// part before a line end. Any other control character, the C1 controls
// (U+0080..U+009F) and the line-separator and paragraph-separator characters
// are refused whole, with one beep, whether or not the box is bound to a
// code page.
TEST(LimitedBox, KeepsWhatComesBeforeALineEndAndRefusesOtherControlCharacters) {
    using namespace std::string_view_literals;
    const struct {
        int limit;
        std::string_view brought;
        const char* after; // the box's text afterwards, "No" before
        bool beep;
    } cases[] = {
        {0, "S-01\n"sv, "NoS-01", false}, // a spreadsheet cell
        {0, "S-01\r\n"sv, "NoS-01", false},
        {0, "S-01\rrest"sv, "NoS-01", false},
        {0, "S-01\nS-02\nS-03"sv, "NoS-01", false},
        {0, "\r\nS-01"sv, "No", false}, // nothing before the line end: nothing comes in
        // A row copied from a spreadsheet: its first cell.
        {0, "T1\tT2\r\n"sv, "NoT1", false},
        {0, "A\tB"sv, "NoA", false},
        {0, "\tB"sv, "No", false},
        {6, "ABCD\tEFGHIJ"sv, "NoABCD", false},
        {0, "A\x01" "B"sv, "No", true},
        {0, "A\x1b" "B\n"sv, "No", true}, // what the line end leaves still holds one
        {0, "A\x7f"sv, "No", true},
        {0, "\0"sv, "No", true},
        {6, "ABCD\nEFGHIJ"sv, "NoABCD", false}, // the limit counts what is kept
        {6, "ABCDE\n"sv, "No", true},
        {0, "2024/03/07\u2028"sv, "No", true}, // line separator
        {0, "A\u2029" "B"sv, "No", true},       // paragraph separator
        {0, "A\u0085" "B\r\n"sv, "No", true},   // next line
        // The C1 controls.
        {0, "A\u0080" "B"sv, "No", true},
        {0, "\u0081"sv, "No", true},
        {0, "S-01\u009F\tS-02"sv, "No", true},
    };
    for (const auto& c : cases) {
        const QString brought = QString::fromUtf8(c.brought.data(), qsizetype(c.brought.size()));
        for (const char* codePage : {"CP1252", ""}) {
            for (Way way : kWays) {
                SCOPED_TRACE(test::Visible(c.brought) + " by " + wayName(way) + ", code page '" + codePage + "'");
                CountedBox b(c.limit);
                b.box.setCodePage(codePage);
                b.box.setText(QStringLiteral("No"));
                b.box.end(false);
                bringIn(&b.box, brought, way);
                EXPECT_EQ(b.box.text(), QString::fromUtf8(c.after));
                EXPECT_EQ(b.beeps, c.beep ? 1 : 0);
                EXPECT_TRUE(b.box.hasAcceptableInput());
                // What comes in next is judged as before.
                const QString now = b.box.text();
                bringIn(&b.box, QStringLiteral("\x02"), way);
                EXPECT_EQ(b.box.text(), now);
                EXPECT_EQ(b.beeps, c.beep ? 2 : 1);
            }
        }
    }
}

// The boxes whose text goes into a data file: the main window's name boxes,
// and the test number and notes of the test-information dialog.
TEST(CodePageBoxes, TakeOnlyWhatTheEditionsFilesCanHold) {
    const struct {
        Language lang;
        const char* text;
        const char* typed; // what typing it leaves in an empty box
        int typedBeeps;    // one per refused character
    } cases[] = {
        {Language::English, "Café-1", "Café-1", 0},   {Language::Japanese, "Café-1", "Caf-1", 1},
        {Language::English, "試料-1", "-1", 2},        {Language::Japanese, "試料-1", "試料-1", 0},
        {Language::Japanese, "ﾃﾞｰﾀ-1", "ﾃﾞｰﾀ-1", 0},   {Language::English, "€ 5", "€ 5", 0},
        {Language::English, "😀-1", "-1", 1},          {Language::Japanese, "😀-1", "-1", 1},
        {Language::Japanese, "Film A", "Film A", 0},
    };
    for (const auto& c : cases) {
        const Edition& ed = editionFor(c.lang, 380);
        Program p(ed);
        InitDefaultsModel(p.m);
        MainWindow w(p);
        AddinpFrm d(p);
        for (LimitedLineEdit* box : {w.SampNo_text[1], d.SampNo_txt[1], d.MesPoint_txt[1], d.DevNo_txt[1]}) {
            SCOPED_TRACE(std::string(c.text) + " in " + box->objectName().toStdString() +
                         (ed.japanese() ? " (Japanese)" : " (English)"));
            EXPECT_EQ(box->codePage(), ed.codePage);
            int beeps = 0;
            box->beep = [&beeps] { ++beeps; };
            const QString text = QString::fromUtf8(c.text);
            const bool fits = c.typedBeeps == 0;

            box->clear();
            type(box, text);
            EXPECT_EQ(box->text(), QString::fromUtf8(c.typed));
            EXPECT_EQ(beeps, c.typedBeeps);

            // Anything else is taken whole or refused whole with one beep.
            for (Way way : kWays) {
                SCOPED_TRACE(wayName(way));
                box->setText(QStringLiteral("No"));
                box->end(false);
                beeps = 0;
                bringIn(box, text, way);
                EXPECT_EQ(box->text(), fits ? QStringLiteral("No") + text : QStringLiteral("No"));
                EXPECT_EQ(beeps, fits ? 0 : 1);
            }
        }
        // A text the program sets is shown as it is, and the operator may go
        // on typing after it: one the code page could not read, or one
        // holding CP932's single byte 0x80 (U+0080), which a paste could
        // not bring.
        LimitedLineEdit* box = d.MesPoint_txt[1];
        for (const QChar c : {QChar(0xFFFD), QChar(0x0080)}) {
            const QString fromFile = QStringLiteral("Caf") + c;
            box->setText(fromFile);
            box->end(false);
            type(box, QStringLiteral("-2"));
            EXPECT_EQ(box->text(), fromFile + QStringLiteral("-2"));
            EXPECT_TRUE(box->hasAcceptableInput());
        }
        // The date box is read as a date, not kept as text.
        EXPECT_TRUE(d.MesDate_txt[1]->codePage().empty());
    }
}

// Every box the operator types a line into, in every window, is such a
// single-line box: a spreadsheet cell pasted into it brings its value without
// the line end or the tab after it, and a text holding a control character
// (a C1 control among them) or a line or paragraph separator is refused whole
// with one beep.
TEST(SingleLineBoxes, EveryWindowKeepsLineEndsAndSeparatorsOutOfItsBoxes) {
    Program p(editionFor(Language::English, 380));
    InitDefaultsModel(p.m);
    SetConfigDefaults(p.m);
    test::ScriptedMsgBox answers;
    p.msg.setBackend(&answers);
    ProgramPrinter printer(p);
    PageWindows pages(p);
    MainWindow main(p);
    AddinpFrm testInfo(p);
    dispset graphSettings(p);
    JampWave jump(p);
    miraprint print(p, printer, pages);
    PrinterSetupDlg printerSetup(p, printer.printer(), {QStringLiteral("Office")});
    RefSetDlg reference(p, true);
    RefSetDlg coating(p, false);
    sampleset sampling(p);
    StandardFrm standard(p);
    ThickGSetDlg trendScale(p);
    WaveCalDisp calibration(p);
    const QWidget* windows[] = {&main,     &testInfo, &graphSettings, &jump,       &print,      &printerSetup,
                                &reference, &coating, &sampling,      &standard,   &trendScale, &calibration};
    using namespace std::string_view_literals;
    const struct {
        std::string_view brought;
        const char* after; // the emptied box's text afterwards
    } cases[] = {
        {"1\r\n"sv, "1"},
        {"2\n"sv, "2"},
        {"3\x1b"sv, ""},
        {"4\u2028"sv, ""},
        {"5\u2029"sv, ""},
        {"6\u0085"sv, ""},
        {"7\t8\r\n"sv, "7"},
        {"8\u0090"sv, ""},
        {"9\u0080"sv, ""},
    };
    int boxes = 0;
    for (const QWidget* window : windows) {
        for (QLineEdit* plain : window->findChildren<QLineEdit*>()) {
            SCOPED_TRACE(window->objectName().toStdString() + "." + plain->objectName().toStdString() + " " +
                         plain->property("index").toString().toStdString());
            auto* box = dynamic_cast<LimitedLineEdit*>(plain);
            ASSERT_NE(box, nullptr) << "a box of the toolkit's own";
            ++boxes;
            int beeps = 0;
            box->beep = [&beeps] { ++beeps; };
            box->setEnabled(true);
            for (const auto& c : cases) {
                SCOPED_TRACE(test::Visible(c.brought));
                box->clear();
                beeps = 0;
                bringIn(box, QString::fromUtf8(c.brought.data(), qsizetype(c.brought.size())), Way::KeyboardPaste);
                EXPECT_EQ(box->text(), QString::fromUtf8(c.after));
                EXPECT_EQ(beeps, *c.after ? 0 : 1);
            }
        }
    }
    // Among them the ten name boxes, the test-information dialog's 40, the
    // standard dialog's 42, the 13 of each index dialog and the PDF file's.
    EXPECT_GE(boxes, 10 + 40 + 42 + 2 * 13 + 1);
}
