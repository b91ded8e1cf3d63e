/*
 * Exercises StandardFrm, the standard-settings dialog, and the menu commands that open it and
 * RefSetDlg. Fixture gives the program a recording message box and a file dialog that hands out
 * queued paths. Its fake() swaps the dialog's files.save and files.load for recorders whose
 * results come from saveAnswer, loadAnswer and fileContent, so OK, Save and Load can be followed
 * without the real reader and writer. The tests fill the dialog's boxes and press OK, Save, Load
 * or Cancel, then compare Standard, ChromaStandard, HueStandard and StandardPath with what that
 * outcome must leave. MenuFixture triggers REF_DISP, THICK_SET and STD_SET on a wired MainWindow
 * and answers each dialog while it is modal.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "display/MainWindow.h"
#include "display/RefStdMenu.h"
#include "display/dialogs/RefSetDlg.h"
#include "display/dialogs/StandardFrm.h"
#include "editions/StandardTexts.h"
#include "support/CodePagePaths.h"
#include "support/ReplaceQuestion.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestFiles.h"
#include "support/display/Typing.h"
#include "support/display/Waiting.h"

using namespace mira;
using namespace mira::test;

namespace {

// A program with a scripted message box, a file dialog that answers the
// queued paths ("" cancels), and a standard file reader and writer that
// record their calls.
struct Fixture {
    // Messages go to the recording box; every file dialog request is kept in asked and answered
    // from the front of paths.
    explicit Fixture(Language lang = Language::English, int start = 380) : p(editionFor(lang, start)) {
        p.msg.setBackend(&box);
        p.seams.fileDialog = [this](const FileDialogRequest& r) {
            asked.push_back(r);
            FileDialogResult res;
            if (!paths.empty()) {
                // Paths are used once each, front first, so a test queues one per expected file
                // dialog; with none queued, the default FileDialogResult is returned.
                res.path = paths.front();
                paths.erase(paths.begin());
                res.cancelled = res.path.empty();
            }
            return res;
        };
    }
    // Puts the fake reader and writer into a dialog.
    void fake(StandardFrm& d) {
        // The writer records the path and the three records it was given, and reports saveAnswer
        // as its success.
        d.files.save = [this](Program&, const std::string& path, const StandardRecord& s, const StandardLine& c,
                              const StandardLine& h) {
            saved.push_back({path, {s, c, h}});
            return saveAnswer;
        };
        d.files.load = [this](Program&, const std::string& path, StandardRecord& s, StandardLine& c, StandardLine& h) {
            loadedFrom.push_back(path);
            // A reader that stores what it has read before it fails, as the real one does.
            s.RefUse = fileContent.std.RefUse;
            s.Wave[1] = fileContent.std.Wave[1];
            // On failure the records passed in still hold RefUse and Wave[1] from fileContent, so
            // a failed load shows whether the dialog keeps partly read data.
            if (!loadAnswer) return false;
            // On success all three records are replaced, including any left at their defaults in
            // fileContent.
            s = fileContent.std;
            c = fileContent.chroma;
            h = fileContent.hue;
            return true;
        };
    }
    Program p;
    ScriptedMsgBox box;
    std::vector<std::string> paths;
    std::vector<FileDialogRequest> asked;
    std::vector<std::pair<std::string, StandardCandidate>> saved;
    std::vector<std::string> loadedFrom;
    // The success results the fake writer and reader report; tests set them false to make the call
    // fail.
    bool saveAnswer = true;
    bool loadAnswer = true;
    // What the fake reader hands back: the standard record and the chroma and hue lines.
    StandardCandidate fileContent;
};

void clickMouse(QWidget* w) {
    // On the indicator: a check box reacts only over its indicator and text.
    const QPointF at(6, w->height() / 2.0);
    const QPointF global = w->mapToGlobal(at);
    // A press and a release at the same point make one click; sendEvent delivers both at once, so
    // the effect is visible on return.
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

// Conditions 1 and 3 enabled at 600 and 500 nm, condition 2 disabled at 450.
void enterThreeConditions(StandardFrm& d) {
    // ref_ck turns the reflectance criteria on, and IsUse[2] is left unticked so the 450 condition
    // stays disabled.
    d.ref_ck->setChecked(true);
    d.IsUse[1]->setChecked(true);
    d.refwave_txt[1]->setText("600");
    d.Max_txt[1]->setText("11");
    d.refwave_txt[2]->setText("450");
    d.Max_txt[2]->setText("12");
    d.IsUse[3]->setChecked(true);
    d.refwave_txt[3]->setText("500");
    d.Max_txt[3]->setText("13");
}

} // namespace

TEST(StandardDialog, CaptionsStatusAndTheColourCriteriaByEdition) {
    struct Case {
        Language lang;
        int start;
        const char *title, *status, *cond10, *hueValue;
        bool colour;
    };
    // The Japanese edition has its own captions, and the 440 edition hides the colour criteria
    // frame.
    const Case cases[] = {
        {Language::English, 380, "Standard setting", "Standard filename:/s/a.std", "Condition10", "Hue", true},
        {Language::Japanese, 380, "規格設定", "規格ﾌｧｲﾙ名:/s/a.std", "条件１０", "基準値h°", true},
        {Language::English, 440, "Standard setting", "Standard filename:/s/a.std", "Condition10", "Hue", false},
    };
    for (const Case& c : cases) {
        Fixture f(c.lang, c.start);
        f.p.m.Config.StandardPath = "/s/a.std";
        StandardFrm d(f.p);
        // Shown so that isVisible on SikidoFrame reflects the frame's own state.
        d.show();
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.title));
        // Panel 1 joins the caption and the configured path with nothing between them.
        EXPECT_EQ(d.StatusBar1->panelText(1), QString::fromUtf8(c.status));
        EXPECT_EQ(d.CondFrame[10]->title(), QString::fromUtf8(c.cond10));
        EXPECT_EQ(d.Label28->text(), QString::fromUtf8(c.hueValue));
        EXPECT_EQ(d.SikidoFrame->isVisible(), c.colour);
        // Wavelength boxes take at most three characters.
        EXPECT_EQ(d.refwave_txt[1]->limit(), 3);
        EXPECT_EQ(d.WaveMax_txt->limit(), 3);
        EXPECT_TRUE(d.ok_bt->isDefault());
    }
}

TEST(StandardDialog, ClearedStandardShowsZeroesAndPassesOkUnchanged) {
    Fixture f;
    // Only the chroma line is set; the standard record stays at its empty default.
    f.p.m.ChromaStandard = {true, 5};
    StandardFrm d(f.p);
    d.show();
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{d.refwave_txt[1], d.Max_txt[10], d.aveMin_txt, d.WaveMax_txt,
                                                          d.RvMin_txt, d.hStand_txt})
        EXPECT_EQ(e->text(), "0") << e->objectName().toStdString();
    EXPECT_EQ(d.CStand_txt->text(), "5");
    EXPECT_TRUE(d.CDisp_ck->isChecked());
    EXPECT_TRUE(d.bottom_op->isChecked());
    // OK with every value at zero raises no message and writes back equal records.
    d.ok_bt->click();
    EXPECT_TRUE(f.box.shown.empty());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(f.p.m.Standard, StandardRecord{});
    EXPECT_EQ(f.p.m.ChromaStandard, (StandardLine{true, 5}));
}

TEST(StandardDialog, OkSortsTheConditionsAndReplacesTheRecords) {
    Fixture f;
    f.p.m.Config.StandardPath = "kept.std";
    StandardFrm d(f.p);
    d.show();
    // OK sorts the enabled conditions by wavelength and puts the disabled one after them, so 600,
    // 450 (off), 500 becomes 500, 600, 450, with each Max moving along with its wavelength.
    enterThreeConditions(d);
    d.peak_op->setChecked(true);
    d.h_ck->setChecked(true);
    d.hMin_txt->setText("350");
    // A hue range from 350 to 10 crosses zero; it is stored as entered, max 10 and min 350, not
    // swapped.
    d.hMax_txt->setText("10");
    d.ok_bt->click();
    EXPECT_TRUE(f.box.shown.empty());
    const StandardRecord& s = f.p.m.Standard;
    EXPECT_EQ(s.Wave[1], 500);
    EXPECT_EQ(s.Cond[1].Max, 13);
    EXPECT_EQ(s.Wave[2], 600);
    EXPECT_EQ(s.Cond[2].Max, 11);
    EXPECT_EQ(s.Wave[3], 450);
    EXPECT_FALSE(s.Cond[3].Use);
    EXPECT_EQ(s.Wavelength.IsPeak, 1);
    EXPECT_EQ(s.Hue, (JudgeRange{true, 10, 350}));
    // OK leaves the standard file path alone.
    EXPECT_EQ(f.p.m.Config.StandardPath, "kept.std");
}

TEST(StandardDialog, RefusedOkShowsOneMessageAndChangesNothing) {
    struct Case {
        std::function<void(StandardFrm&)> edit;
        const char* message;
    };
    // Each case makes one entry unreadable or breaks one rule; every case must end with one
    // message, the dialog still open and Standard still empty.
    const Case cases[] = {
        {[](StandardFrm& d) { d.refwave_txt[4]->setText("1e9"); }, "Please enter a number"},
        {[](StandardFrm& d) { d.aveMax_txt->clear(); }, "Please enter a number"},
        {[](StandardFrm& d) {
             // An enabled condition at 300 together with an average range whose minimum 5 exceeds
             // its maximum 4: only the reversed range is reported.
             d.ref_ck->setChecked(true);
             d.IsUse[2]->setChecked(true);
             d.refwave_txt[2]->setText("300");
             d.averef_ck->setChecked(true);
             d.aveMin_txt->setText("5");
             d.aveMax_txt->setText("4");
         },
         "Standard of average reflectanceTurn over maximum and minimum error"},
        {[](StandardFrm& d) { d.RvMin_txt->setText("-1"); }, "Standard of luminous reflectanceNegative number error"},
    };
    for (const Case& c : cases) {
        Fixture f;
        StandardFrm d(f.p);
        d.show();
        c.edit(d);
        d.ok_bt->click();
        // A second message would mean the checks went on after the first failure.
        ASSERT_EQ(f.box.shown.size(), 1u) << c.message;
        EXPECT_EQ(f.box.shown[0].text, c.message);
        EXPECT_EQ(f.box.shown[0].dlgtype, 48);
        EXPECT_EQ(f.box.shown[0].title, "MIRA-LX Error");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(f.p.m.Standard, StandardRecord{});
    }
}

// After "Please enter a number" the box whose text could not be read has the
// focus with its whole text selected, whichever of the 42 it is, after OK and
// after Save alike; of several such boxes the first in the dialog's order.
TEST(StandardDialog, ABoxWithoutANumberTakesTheFocusWithItsTextSelected) {
    Fixture f;
    StandardFrm d(f.p);
    f.fake(d);
    d.show();
    // Made active so that its boxes can really take the focus.
    QApplication::setActiveWindow(&d);
    // Every LimitedLineEdit in the dialog, 42 of them, is tried in turn.
    const QList<LimitedLineEdit*> boxes = d.findChildren<LimitedLineEdit*>();
    ASSERT_EQ(boxes.size(), 42);
    for (LimitedLineEdit* box : boxes) {
        for (const bool save : {false, true}) {
            SCOPED_TRACE(box->objectName().toStdString() + " " + box->property("index").toString().toStdString() +
                         (save ? " by Save" : " by OK"));
            // A comma is not read as a decimal point, so 12,5 is not a number.
            box->setText(QStringLiteral("12,5"));
            // The focus is moved away first, so finding it back on the box proves the refusal
            // moved it.
            d.ok_bt->setFocus();
            f.box.shown.clear();
            if (save) {
                // A path is queued in case Save reaches the file dialog, but nothing may be
                // written.
                f.paths = {"new.std"};
                d.save_bt->click();
            } else {
                d.ok_bt->click();
            }
            ASSERT_EQ(f.box.shown.size(), 1u);
            EXPECT_EQ(f.box.shown[0].text, "Please enter a number");
            EXPECT_TRUE(box->hasFocus());
            EXPECT_EQ(box->selectedText(), "12,5");
            EXPECT_TRUE(d.isVisible());
        }
        // Reset to a readable 0 so that only the next box is unreadable.
        box->setText(QStringLiteral("0"));
    }
    EXPECT_TRUE(f.saved.empty());
    EXPECT_EQ(f.p.m.Standard, StandardRecord{});

    // Three unreadable boxes at once: the focus goes to Min_txt[3], the first of them in the
    // dialog's order.
    d.hMax_txt->setText(QStringLiteral("x"));
    d.Max_txt[8]->setText(QStringLiteral("x"));
    d.Min_txt[3]->clear();
    d.ok_bt->click();
    EXPECT_TRUE(d.Min_txt[3]->hasFocus());
}

// A spreadsheet cell copied into a limit brings a line end along; the box
// keeps the value without it, and OK takes the value.
TEST(StandardDialog, ASpreadsheetCellPastedIntoALimitIsTakenByOk) {
    Fixture f;
    StandardFrm d(f.p);
    d.show();
    d.Max_txt[1]->selectAll();
    // The carriage return and line feed after 12.5 are dropped, so the box holds 12.5 and OK reads
    // it.
    bringIn(d.Max_txt[1], QStringLiteral("12.5\r\n"), Way::KeyboardPaste);
    d.CStand_txt->selectAll();
    bringIn(d.CStand_txt, QStringLiteral("3\n"), Way::MenuPaste);
    EXPECT_EQ(d.Max_txt[1]->text(), "12.5");
    d.ok_bt->click();
    EXPECT_TRUE(f.box.shown.empty());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(f.p.m.Standard.Cond[1].Max, 12.5);
    // The 3 pasted by menu with a line feed reaches ChromaStandard as 3.
    EXPECT_EQ(f.p.m.ChromaStandard.Value, 3);
}

TEST(StandardDialog, WavelengthsFromAFileSurviveOkUntouchedAndTypingIsLimited) {
    Fixture f;
    StandardRecord& s = f.p.m.Standard;
    s.RefUse = true;
    s.Cond[1] = {true, 5, 1};
    s.Wave[1] = 550;
    s.Wave[4] = 1000; // a disabled condition outside the spectrum, as a file may hold it
    // Fractional limits, as a file may hold them, are shown as 450.5 and 650.25, and OK must not
    // round them.
    s.Wavelength = {true, 650.25, 450.5, 0};
    const StandardRecord before = s;
    {
        StandardFrm d(f.p);
        d.show();
        EXPECT_EQ(d.refwave_txt[4]->text(), "1000");
        EXPECT_EQ(d.WaveMin_txt->text(), "450.5");
        EXPECT_EQ(d.WaveMax_txt->text(), "650.25");
        // OK with nothing edited writes back a record equal to the one read, 1000 and the
        // fractions included.
        d.ok_bt->click();
        EXPECT_TRUE(f.box.shown.empty());
        EXPECT_EQ(f.p.m.Standard, before);
    }
    // A second dialog, built after the first was destroyed at the end of its block.
    StandardFrm d(f.p);
    d.show();
    for (LimitedLineEdit* box : {d.refwave_txt[2], d.WaveMin_txt, d.WaveMax_txt}) {
        box->clear();
        // Typing stops at three characters: 4505 gives 450.
        type(box, "4505");
        EXPECT_EQ(box->text(), "450") << box->objectName().toStdString();
    }
}

TEST(StandardDialog, CancelAndEscape) {
    Fixture f;
    StandardFrm d(f.p);
    d.show();
    enterThreeConditions(d);
    // Escape in a box neither closes nor rejects the dialog.
    press(d.refwave_txt[1], Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible()); // Escape does not press Cancel
    d.cansel_bk->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    // Cancel after edits leaves the records empty.
    EXPECT_EQ(f.p.m.Standard, StandardRecord{});
}

TEST(StandardDialog, TickingWithTheMouseLeadsToTheGroupsFirstBox) {
    Fixture f;
    StandardFrm d(f.p);
    d.show();
    QApplication::setActiveWindow(&d);
    // A value is put in first, so the selection after the tick can be checked.
    d.aveMin_txt->setText("12.5");
    // A mouse tick moves the focus to the group's first box and selects its text.
    clickMouse(d.averef_ck);
    EXPECT_TRUE(d.averef_ck->isChecked());
    EXPECT_TRUE(d.aveMin_txt->hasFocus());
    EXPECT_EQ(d.aveMin_txt->selectedText(), "12.5");

    clickMouse(d.IsUse[7]);
    // Ticking condition 7 leads to its wavelength box.
    EXPECT_TRUE(d.refwave_txt[7]->hasFocus());
    // Unticked with the mouse, or ticked with the keyboard: the focus stays.
    clickMouse(d.IsUse[7]);
    EXPECT_FALSE(d.IsUse[7]->isChecked());
    EXPECT_TRUE(d.refwave_txt[7]->hasFocus());
    d.hDisp_ck->setFocus();
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QKeyEvent spaceUp(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // Space on a focused check box ticks it without moving the focus.
    QApplication::sendEvent(d.hDisp_ck, &space);
    QApplication::sendEvent(d.hDisp_ck, &spaceUp);
    EXPECT_TRUE(d.hDisp_ck->isChecked());
    EXPECT_TRUE(d.hDisp_ck->hasFocus());
    // The reflectance box has no reaction.
    clickMouse(d.ref_ck);
    EXPECT_TRUE(d.ref_ck->isChecked());
    EXPECT_TRUE(d.hDisp_ck->hasFocus());
}

TEST(StandardDialog, SaveActsAtOnceAndStaysAfterCancel) {
    TempDir dir;
    Fixture f;
    f.p.m.Config.StandardPath = "old.std";
    StandardFrm d(f.p);
    f.fake(d);
    d.show();
    enterThreeConditions(d);
    // Queued for the one file dialog Save opens; Save acts without OK.
    const std::string path = dir / "new.std";
    f.paths = {path};
    d.save_bt->click();
    // Save asks for a file to write, with the standard-file filter.
    ASSERT_EQ(f.asked.size(), 1u);
    EXPECT_TRUE(f.asked[0].save);
    EXPECT_EQ(f.asked[0].filter, "Standard File (*.std)|*.std");
    ASSERT_EQ(f.saved.size(), 1u);
    EXPECT_EQ(f.saved[0].first, path);
    EXPECT_EQ(f.saved[0].second.std.Wave[1], 500); // the sorted criteria are written
    // The records in force become exactly what was written.
    EXPECT_EQ(f.p.m.Standard, f.saved[0].second.std);
    EXPECT_EQ(f.p.m.Config.StandardPath, path);
    // The fields show the sorted conditions and the status bar the new name.
    EXPECT_EQ(d.refwave_txt[1]->text(), "500");
    // Sorted: the disabled 450 condition has moved to third place.
    EXPECT_EQ(d.refwave_txt[3]->text(), "450");
    EXPECT_EQ(d.StatusBar1->panelText(1).toStdString(), "Standard filename:" + path);
    EXPECT_TRUE(d.isVisible());

    d.cansel_bk->click();
    // Cancel after Save keeps what Save applied, including condition 2 at 600.
    EXPECT_EQ(f.p.m.Standard.Wave[2], 600);
    EXPECT_EQ(f.p.m.Config.StandardPath, path);
}

TEST(StandardDialog, SaveAsksBeforeReplacingAndKeepsThePathWhenTheWriteFails) {
    TempDir dir;
    Fixture f;
    f.p.m.Config.StandardPath = "old.std";
    const std::string existing = dir / "there.std";
    // A file that already exists, so Save must ask before replacing it.
    spit(existing, "previous");
    StandardFrm d(f.p);
    f.fake(d);
    d.show();
    enterThreeConditions(d);

    // Cancel, or a box closed without a button: nothing is written or taken over.
    for (int answer : {int(AnswerCancel), int(AnswerClosed)}) {
        // Each round queues the path and one answer to the replace question.
        f.paths = {existing};
        f.box.answer(answer);
        d.save_bt->click();
    }
    ASSERT_EQ(f.box.shown.size(), 2u);
    // Both rounds asked; only the first message is checked for its form.
    EXPECT_TRUE(IsReplaceQuestion(f.box.shown[0]));
    EXPECT_TRUE(f.saved.empty());
    EXPECT_EQ(f.p.m.Standard, StandardRecord{});
    EXPECT_EQ(f.p.m.Config.StandardPath, "old.std");

    // A refused check asks nothing and writes nothing.
    d.refwave_txt[3]->setText("x");
    f.paths = {existing};
    d.save_bt->click();
    // The third message is the number refusal, with no replace question before it.
    ASSERT_EQ(f.box.shown.size(), 3u);
    EXPECT_EQ(f.box.shown[2].text, "Please enter a number");
    EXPECT_TRUE(f.saved.empty());
    d.refwave_txt[3]->setText("500");

    // A failed write: the new criteria are in force, the path is the old one.
    f.saveAnswer = false;
    f.paths = {existing};
    // OK answers the replace question, so the write is attempted and fails.
    f.box.answer(AnswerOk);
    d.save_bt->click();
    EXPECT_EQ(f.saved.size(), 1u);
    EXPECT_EQ(f.p.m.Standard.Wave[1], 500);
    EXPECT_EQ(f.p.m.Config.StandardPath, "old.std");
    // The status bar keeps the old name too.
    EXPECT_EQ(d.StatusBar1->panelText(1), "Standard filename:old.std");

    // A cancelled file dialog ends it.
    f.paths = {""};
    d.save_bt->click();
    // A cancelled file dialog leads to no further call of the writer.
    EXPECT_EQ(f.saved.size(), 1u);
}

TEST(StandardDialog, LoadReplacesTheRecordsOnlyWhenTheWholeFileWasRead) {
    Fixture f;
    f.p.m.Config.StandardPath = "old.std";
    f.p.m.Standard.Wave[1] = 550;
    // A hue line set before loading, to see whether Load replaces it.
    f.p.m.HueStandard = {true, 20};
    const StandardRecord before = f.p.m.Standard;
    f.fileContent.std.RefUse = true;
    f.fileContent.std.Wave[1] = 620;
    f.fileContent.std.Cond[1] = {true, 9, 2};
    f.fileContent.chroma = {true, 7};
    StandardFrm d(f.p);
    f.fake(d);
    d.show();

    // Before failing, the fake reader changes RefUse and Wave[1] in the records it is given.
    f.loadAnswer = false;
    f.paths = {"/x/broken.std"};
    d.load_bt->click();
    EXPECT_EQ(f.loadedFrom, std::vector<std::string>{"/x/broken.std"});
    // None of that reaches the records in force or the boxes: Wave[1] is still 550 and the box
    // shows it.
    EXPECT_EQ(f.p.m.Standard, before);
    EXPECT_EQ(f.p.m.HueStandard, (StandardLine{true, 20}));
    EXPECT_EQ(f.p.m.Config.StandardPath, "old.std");
    EXPECT_EQ(d.refwave_txt[1]->text(), "550");
    // Load's filter says Standard Files, while Save's says Standard File.
    EXPECT_EQ(f.asked[0].filter, "Standard Files (*.std)|*.std");
    EXPECT_FALSE(f.asked[0].save);

    f.loadAnswer = true;
    f.paths = {"/x/good.std"};
    d.load_bt->click();
    EXPECT_EQ(f.p.m.Standard, f.fileContent.std);
    EXPECT_EQ(f.p.m.ChromaStandard, (StandardLine{true, 7}));
    // The hue line becomes the file's default one, because a load replaces all three records.
    EXPECT_EQ(f.p.m.HueStandard, StandardLine{});
    EXPECT_EQ(f.p.m.Config.StandardPath, "/x/good.std");
    EXPECT_EQ(d.refwave_txt[1]->text(), "620");
    // The boxes and ref_ck are refilled from the loaded record.
    EXPECT_TRUE(d.ref_ck->isChecked());
    EXPECT_EQ(d.StatusBar1->panelText(1), "Standard filename:/x/good.std");

    // Loaded criteria stay after Cancel.
    d.cansel_bk->click();
    EXPECT_EQ(f.p.m.Standard, f.fileContent.std);
    EXPECT_TRUE(f.box.shown.empty());
}

TEST(StandardDialog, SaveAndLoadRefuseAPathTheConfigurationCannotRecord) {
    // Each case pairs an edition with a file stem and says whether the resulting path can be
    // recorded in the configuration, and why not.
    for (const CodePagePathCase& c : kCodePagePathCases) {
        SCOPED_TRACE(CaseName(c));
        const std::string path = std::string("/x/") + c.stem + ".std";
        Fixture f(c.ed->lang, c.ed->startWave);
        f.p.m.Config.StandardPath = "old.std";
        StandardFrm d(f.p);
        f.fake(d);
        d.show();
        enterThreeConditions(d);
        f.paths = {path};
        d.save_bt->click();
        // For an accepted path, Save reaches the writer and the configuration.
        if (!c.refused) {
            // The path reaches the writer and the configuration.
            ASSERT_EQ(f.saved.size(), 1u);
            EXPECT_EQ(f.saved[0].first, path);
            EXPECT_EQ(f.p.m.Standard, f.saved[0].second.std);
            EXPECT_EQ(f.p.m.Config.StandardPath, path);
        }
        f.paths = {path};
        d.load_bt->click();
        if (!c.refused) {
            EXPECT_EQ(f.loadedFrom, std::vector<std::string>{path});
            EXPECT_TRUE(f.box.shown.empty());
            // An accepted path loads without a message, and nothing more is checked for it.
            continue;
        }
        // A refused path reaches neither the writer nor the reader.
        EXPECT_TRUE(f.saved.empty());
        EXPECT_TRUE(f.loadedFrom.empty());
        // One refusal per button, built from the edition's save or load error text, the file-name
        // label, the path and the case's reason.
        ASSERT_EQ(f.box.shown.size(), 2u);
        const StandardTexts& t = standardTexts(*c.ed);
        ExpectPathRefused(f.box.shown[0], *c.ed, t.saveError, t.standardFilename, path, c.reason);
        ExpectPathRefused(f.box.shown[1], *c.ed, t.loadError, t.standardFilename, path, c.reason);
        EXPECT_EQ(f.p.m.Standard, StandardRecord{});
        EXPECT_EQ(f.p.m.Config.StandardPath, "old.std");
        // The boxes keep what the operator entered.
        EXPECT_EQ(d.refwave_txt[1]->text(), "600");
    }
}

// The three menu commands, with the dialog answered while it is shown.
struct MenuFixture : ::testing::Test {
    // Members are built in declaration order, so the window exists before the body sets the
    // message backend and the config defaults.
    Program p{editionFor(Language::English, 380)};
    ScriptedMsgBox box;
    MainWindow w{p};
    MenuFixture() {
        p.msg.setBackend(&box);
        SetConfigDefaults(p.m);
        // Connects the REF_DISP, THICK_SET and STD_SET items used below.
        WireReferenceAndStandard(w);
    }
    template <typename D> void whileShown(const char* item, std::function<void(D&)> act) {
        bool shown = false;
        // The callback acts while the dialog is modal, and shown stays false if trigger() opens no
        // dialog of type D.
        test::WhileModal whileOpen([&] {
            auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            shown = true;
            act(*d);
        });
        w.item(item)->trigger();
        EXPECT_TRUE(shown);
    }
};

TEST_F(MenuFixture, ReferenceSettingTakesTheCurveOnlyOnOk) {
    // Every point starts at 4, so a change made through Cancel would show at point 0.
    p.m.ReferenceReflectance.fill(4);
    whileShown<RefSetDlg>("REF_DISP", [](RefSetDlg& d) {
        EXPECT_TRUE(d.IsRefOrThick);
        d.BunsanChk[KindFixed]->click();
        d.FixedTxt->setText("30");
        d.CancelBn->click();
    });
    EXPECT_EQ(p.m.ReferenceReflectance[0], 4);
    whileShown<RefSetDlg>("REF_DISP", [](RefSetDlg& d) {
        // A fresh dialog from the configuration: the cancelled entry is gone.
        EXPECT_TRUE(d.BunsanChk[KindSellmeier]->isChecked());
        d.BunsanChk[KindFixed]->click();
        d.FixedTxt->setText("30");
        d.OkBn->click();
    });
    // A fixed value fills every point, so points 0 and 400 are both 30.
    EXPECT_EQ(p.m.ReferenceReflectance[0], 30);
    EXPECT_EQ(p.m.ReferenceReflectance[400], 30);
    EXPECT_EQ(p.m.Config.RefDispersion.FixedValue, 30);
    // No RefSetDlg is left under the window after OK.
    EXPECT_TRUE(w.findChildren<RefSetDlg*>().isEmpty());
}

TEST_F(MenuFixture, ThicknessSettingTakesTheCurveAndShowsTheControls) {
    p.m.FilmIndex.fill(1.5);
    // A thickness value is present beforehand, so its reset to 0 shows after OK.
    p.m.ThicknessData = 88;
    // Hidden first, so OK can be seen to show them.
    w.ShowThicknessControls(false);
    whileShown<RefSetDlg>("THICK_SET", [](RefSetDlg& d) {
        EXPECT_FALSE(d.IsRefOrThick);
        d.ThickMesChk->setChecked(true);
        d.BunsanChk[KindFixed]->click();
        d.FixedTxt->setText("2.1");
        d.OkBn->click();
    });
    EXPECT_EQ(p.m.FilmIndex[0], 2.1);
    EXPECT_EQ(p.m.ThicknessData, 0);
    EXPECT_FALSE(w.ThickPanel->isHidden());
    EXPECT_FALSE(w.ThickBn->isHidden());
}

TEST_F(MenuFixture, StandardSettingAppliesTheDialogsCriteria) {
    whileShown<StandardFrm>("STD_SET", [](StandardFrm& d) {
        d.averef_ck->setChecked(true);
        d.aveMax_txt->setText("9");
        d.ok_bt->click();
    });
    // A ticked average with max 9 and the untouched min 0 becomes JudgeRange true, 9, 0.
    EXPECT_EQ(p.m.Standard.Average, (JudgeRange{true, 9, 0}));
    EXPECT_TRUE(w.findChildren<StandardFrm*>().isEmpty());
}
