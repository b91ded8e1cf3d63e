/*
 * Tests for the reference and film-thickness setting dialog, RefSetDlg, opened in reference mode
 * (isRef true) or film mode. They check its captions and tabs by edition and mode, how it is
 * filled from the configuration, and the checks made when a page is left or OK is pressed. They
 * also cover the key filter, what OK and Cancel store, and saving and loading curve files with
 * their questions and error messages. Every test runs on a Fixture whose scripted message box
 * records each message, and whose file dialog answers from a queue of paths.
 */
#include <gtest/gtest.h>

#include "display/dialogs/RefSetDlg.h"
#include "editions/RefSetDlgTexts.h"
#include "measure/Bunsan.h"
#include "textrules/FileError.h"
#include "textrules/NumberForms.h"
#include "support/CodePagePaths.h"
#include "support/ReplaceQuestion.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestFiles.h"
#include "support/display/Typing.h"

using namespace mira;
using namespace mira::test;

namespace {

// A spectrum with every point set to v. filled(-1) is put in RefSetCurve beforehand, so that a
// later comparison with it shows the dialog left the curve alone.
ReflSpectrum filled(double v) {
    ReflSpectrum c;
    c.fill(v);
    return c;
}

// A program with a scripted message box and a file dialog that answers the
// queued paths ("" cancels) and records what it was asked.
struct Fixture {
    // The file-dialog seam captures this, so a Fixture must stay where it was built; a copy or
    // move would leave the lambda pointing at the old object. The request is recorded before the
    // answer, so asked counts every opening, cancelled ones included. Each opening takes the front
    // of paths.
    explicit Fixture(Language lang = Language::English, int start = 380) : p(editionFor(lang, start)) {
        p.msg.setBackend(&box);
        SetConfigDefaults(p.m);
        p.seams.fileDialog = [this](const FileDialogRequest& r) {
            asked.push_back(r);
            FileDialogResult res;
            if (!paths.empty()) {
                res.path = paths.front();
                paths.erase(paths.begin());
                // An empty queued path is the cancel answer: f.paths = {""} makes the dialog
                // report cancelled with no path.
                res.cancelled = res.path.empty();
            }
            return res;
        };
    }
    Program p;
    ScriptedMsgBox box;
    std::vector<std::string> paths;
    std::vector<FileDialogRequest> asked;
};

// The tab captions in index order; comparing the whole list checks both the order and the count
// (five in reference mode, seven in film mode).
QStringList tabs(const RefSetDlg& d) {
    QStringList t;
    for (int i = 0; i < d.TabStrip1->count(); ++i) t << d.TabStrip1->tabText(i);
    return t;
}

// Selects the tab that shows the given frame (film numbering).
void goToFrame(RefSetDlg& d, int frame) { d.TabStrip1->setCurrentIndex(d.IsRefOrThick ? frame - 1 : frame); }

} // namespace

TEST(RefSetDialog, CaptionsAndTabsByModeAndLanguage) {
    struct Case {
        Language lang;
        bool isRef;
        const char* title;
        QStringList tabs;
        const char* kindFrame;
        const char* percent;
    };
    const Case cases[] = {
        {Language::English, true, "Reference setting", {"Dispersion", "Fix value", "Schott", "Sellmeier", "File"},
         "Setting reference reflectance", "[%]"},
        {Language::Japanese, true, "ﾘﾌｧﾚﾝｽ設定", {"分散設定", "固定値", "Schott", "Selmeier", "ﾌｧｲﾙ"}, "ﾘﾌｧﾚﾝｽ設定", "[%]"},
        {Language::English, false, "Film thickness setting",
         {"Measurement", "Dispersion", "Fix value", "Formula1", "Formula2", "File", "Board"},
         "Setting coating refractive index", "[n]"},
        {Language::Japanese, false, "膜厚設定", {"膜厚測定", "分散設定", "固定値", "分散式1", "分散式2", "ﾌｧｲﾙ", "基板屈折率"},
         "ｺｰﾄ屈折率設定", "[n]"},
    };
    // Reference mode has no measurement tab, so its first tab shows TabFrame[1], while film mode's
    // shows TabFrame[0]; goToFrame applies the same offset.
    for (const Case& c : cases) {
        Fixture f(c.lang);
        RefSetDlg d(f.p, c.isRef);
        d.show();
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(tabs(d), c.tabs);
        EXPECT_EQ(d.Frame5->title(), QString::fromUtf8(c.kindFrame));
        EXPECT_EQ(d.PercentLab->text(), c.percent);
        // The board option belongs to the coating only.
        EXPECT_EQ(d.BunsanChk[4]->isHidden(), c.isRef);
        // The first tab's page is the one shown.
        EXPECT_TRUE(d.TabFrame[c.isRef ? 1 : 0]->isVisible());
        EXPECT_TRUE(d.OkBn->isDefault());
    }
}

TEST(RefSetDialog, FilledFromTheConfigurationWithTheKindsBoxesEnabled) {
    Fixture f;
    f.p.m.Config.FilmDispersion.Kind = KindSchott;
    f.p.m.Config.FilmDispersion.BoardDataPath = "board.csv";
    f.p.m.Config.ThickEnabled = true;
    f.p.m.Config.ThickType = ThickTypeC;
    f.p.m.Config.ThickUnit = ThickUnitOptical;
    RefSetDlg d(f.p, false);
    // The radio buttons are indexed by the kind constants, so the configuration's KindSchott
    // checks BunsanChk[KindSchott]. With that kind, the fixed box is disabled while showing its
    // value in the six-decimal pattern, IndTxt is enabled and SellmeierBTxt is not.
    EXPECT_TRUE(d.BunsanChk[KindSchott]->isChecked());
    EXPECT_TRUE(d.ThickMesChk->isChecked());
    EXPECT_TRUE(d.ThickTypeRad[2]->isChecked());
    EXPECT_TRUE(d.ThickTani[1]->isChecked());
    EXPECT_EQ(d.FixedTxt->text(), "1.200000");
    EXPECT_EQ(d.IndexFileLab->text(), "board.csv");
    EXPECT_FALSE(d.FixedTxt->isEnabled());
    for (QLineEdit* e : d.IndTxt) EXPECT_TRUE(e->isEnabled());
    for (QLineEdit* e : d.SellmeierBTxt) EXPECT_FALSE(e->isEnabled());
    EXPECT_FALSE(d.OpenBn->isEnabled());
    EXPECT_TRUE(d.SaveAsBn->isEnabled());

    // Save is offered for every curve but the board's.
    d.BunsanChk[KindBoard]->click();
    // Choosing the board kind swaps the enabled controls: Save and IndTxt[0] go off and the
    // board's own open button comes on.
    EXPECT_FALSE(d.SaveAsBn->isEnabled());
    EXPECT_TRUE(d.OpenId->isEnabled());
    EXPECT_FALSE(d.IndTxt[0]->isEnabled());
    d.BunsanChk[KindFile]->click();
    EXPECT_TRUE(d.SaveAsBn->isEnabled());
    EXPECT_TRUE(d.OpenBn->isEnabled());

    // A kind the options do not know selects none; OK keeps it.
    f.p.m.Config.RefDispersion.Kind = 9;
    // Kind 9 matches no option, so no radio button is checked, and form() still carries 9 rather
    // than falling back to a known kind.
    RefSetDlg r(f.p, true);
    for (QRadioButton* b : r.BunsanChk) EXPECT_FALSE(b->isChecked());
    EXPECT_EQ(r.form().kind, 9);
}

TEST(RefSetDialog, LeavingTheFixedPageChecksTheRangeAndStillMovesOn) {
    Fixture f;
    f.p.m.Config.RefDispersion.Kind = KindFixed;
    RefSetDlg d(f.p, true);
    d.show();
    goToFrame(d, 2);
    d.FixedTxt->setText("200");
    goToFrame(d, 3);
    // Leaving the fixed page with 200 shows one range message (dlgtype 0), yet the tab change
    // still happens: in reference mode frame 3 is TabFrame[3] and it is now the visible page.
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].text, "Please enter fixed reflection rate between 0.1 and 110");
    EXPECT_EQ(f.box.shown[0].dlgtype, 0);
    EXPECT_EQ(f.box.shown[0].title, "Enter setting");
    EXPECT_TRUE(d.TabFrame[3]->isVisible());
    EXPECT_FALSE(d.TabFrame[2]->isVisible());
    EXPECT_EQ(d.FixedTxt->text(), "200"); // kept for the operator to correct

    // A value in range is shown in its pattern.
    goToFrame(d, 2);
    d.FixedTxt->setText("55.5");
    goToFrame(d, 1);
    EXPECT_EQ(f.box.shown.size(), 1u);
    // A value in range is rewritten on leaving: 55.5 becomes "55.500000", with no further message.
    EXPECT_EQ(d.FixedTxt->text(), "55.500000");
}

TEST(RefSetDialog, FormulaPagesReformatTheirBoxesWhenLeft) {
    Fixture f;
    f.p.m.Config.FilmDispersion.Kind = KindSellmeier;
    RefSetDlg d(f.p, false);
    d.show();
    goToFrame(d, 4);
    d.SellmeierATxt[0]->setText("1.5");
    d.SellmeierBTxt[2]->setText("-2e-3");
    d.IndTxt[0]->setText("abc"); // not a number: stays as it is
    goToFrame(d, 3);
    // Leaving the formula page rewrites numbers in eight-decimal exponent form, 1.5 becoming
    // "1.50000000E+00" and -2e-3 becoming "-2.00000000E-03". The text "abc", which is not a
    // number, stays as it is and raises no message.
    EXPECT_EQ(d.SellmeierATxt[0]->text(), "1.50000000E+00");
    EXPECT_EQ(d.SellmeierBTxt[2]->text(), "-2.00000000E-03");
    goToFrame(d, 5);
    EXPECT_EQ(d.IndTxt[0]->text(), "abc");
    EXPECT_TRUE(f.box.shown.empty());
}

TEST(RefSetDialog, KeyFilterOnTheFixedSchottAndSellmeierABoxesOnly) {
    Fixture f;
    f.p.m.Config.FilmDispersion.Kind = KindSchott;
    RefSetDlg d(f.p, false);
    d.show();
    for (QLineEdit* e : {d.FixedTxt, d.IndTxt[1], d.SellmeierATxt[0], d.SellmeierBTxt[0]}) {
        // All four boxes are enabled by hand so that each takes typed keys whatever kind is
        // selected. The filtered boxes drop 'x' and 'Z' and keep the digits, '.', 'e' and '-'.
        e->setEnabled(true);
        e->clear();
        type(e, "1x.5e-2Z");
    }
    EXPECT_EQ(d.FixedTxt->text(), "1.5e-2");
    EXPECT_EQ(d.IndTxt[1]->text(), "1.5e-2");
    EXPECT_EQ(d.SellmeierATxt[0]->text(), "1.5e-2");
    EXPECT_EQ(d.SellmeierBTxt[0]->text(), "1x.5e-2Z"); // takes every key
    // Backspace edits.
    press(d.IndTxt[1], Qt::Key_Backspace);
    // Backspace passes the filter and removes the last character, "1.5e-2" becoming "1.5e-".
    EXPECT_EQ(d.IndTxt[1]->text(), "1.5e-");
}

TEST(RefSetDialog, OkRefusesAFixedValueOutOfRangeEvenIfThePageWasNeverLeft) {
    Fixture f;
    f.p.m.Config.RefDispersion.Kind = KindFixed;
    const ConfigRecord before = f.p.m.Config;
    f.p.m.RefSetCurve = filled(-1);
    RefSetDlg d(f.p, true);
    d.show();
    goToFrame(d, 2);
    d.FixedTxt->setText("500");
    // OK checks the fixed value even though the page was never left. On refusal the dialog stays
    // open, tag stays empty, and neither Config nor RefSetCurve changes.
    d.OkBn->click();
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].text, "Please enter fixed reflection rate between 0.1 and 110");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.tag, "");
    EXPECT_EQ(f.p.m.Config, before);
    EXPECT_EQ(f.p.m.RefSetCurve, filled(-1));

    d.FixedTxt->setText("50");
    d.OkBn->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.tag, "OK");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Accepted, the value goes into the reference dispersion, and every point of RefSetCurve is
    // rebuilt from it.
    EXPECT_EQ(f.p.m.Config.RefDispersion.FixedValue, 50);
    EXPECT_EQ(f.p.m.RefSetCurve, filled(50));
}

TEST(RefSetDialog, OkStoresTheFilmSettingsAndCancelNothing) {
    Fixture f;
    f.p.m.RefSetCurve = filled(-1);
    {
        RefSetDlg d(f.p, false);
        d.show();
        d.ThickMesChk->setChecked(true);
        d.ThickTypeRad[1]->click();
        d.ThickTani[1]->click();
        d.BunsanChk[KindFixed]->click();
        d.FixedTxt->setText("2.5");
        // Cancel stores nothing. OK pressed afterwards on the same dialog still stores what the
        // controls hold. The checks below the block run after the dialog is destroyed, so what OK
        // stored outlives it.
        d.CancelBn->click();
        EXPECT_EQ(d.tag, "CANCEL");
        EXPECT_EQ(f.p.m.Config, DefaultConfig(f.p.ed));
        EXPECT_EQ(f.p.m.RefSetCurve, filled(-1));
        d.OkBn->click();
    }
    EXPECT_TRUE(f.p.m.Config.ThickEnabled);
    // The radio button index is what gets stored: ThickTypeRad[1] gives ThickType 1 and
    // ThickTani[1] gives ThickUnit 1.
    EXPECT_EQ(f.p.m.Config.ThickType, 1);
    EXPECT_EQ(f.p.m.Config.ThickUnit, 1);
    EXPECT_EQ(f.p.m.Config.FilmDispersion.Kind, KindFixed);
    EXPECT_EQ(f.p.m.Config.FilmDispersion.FixedValue, 2.5);
    EXPECT_EQ(f.p.m.RefSetCurve, filled(2.5));
    EXPECT_TRUE(f.box.shown.empty());
}

TEST(RefSetDialog, TypeCWithTheBoardIsRefusedByOkAndSave) {
    Fixture f;
    RefSetDlg d(f.p, false);
    d.show();
    d.ThickTypeRad[2]->click();
    d.BunsanChk[KindBoard]->click();
    d.OkBn->click();
    // The command is called directly, bypassing the disabled button. Two identical warnings
    // follow, one from OK and one from the save, and the file dialog is never opened.
    d.SaveDispersionFileAs(); // the button is disabled; the command refuses as well
    ASSERT_EQ(f.box.shown.size(), 2u);
    for (const ShownBox& b : f.box.shown) {
        EXPECT_EQ(b.text, "The combination of 'Type C' and 'Calculation using board refraction index' is not allowed");
        EXPECT_EQ(b.dlgtype, 48);
        EXPECT_EQ(b.title, "MIRA-LX");
    }
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(f.asked.empty());
    EXPECT_EQ(f.p.m.Config, DefaultConfig(f.p.ed));
}

TEST(RefSetDialog, SaveWritesTheCurveAsAReferenceFileAndAsksBeforeReplacing) {
    TempDir dir;
    Fixture f;
    f.p.m.Config.RefDispersion.DispersionPath = "preset.ref";
    RefSetDlg d(f.p, true);
    d.show();
    d.BunsanChk[KindFixed]->click();
    d.FixedTxt->setText("12.5");

    const std::string path = dir / "r.ref";
    f.paths = {path};
    d.SaveAsBn->click();
    ASSERT_EQ(f.asked.size(), 1u);
    EXPECT_TRUE(f.asked[0].save);
    EXPECT_EQ(f.asked[0].fileName, "preset.ref");
    EXPECT_EQ(f.asked[0].filter, "Reference file(*.ref)|*.ref|All files(*.*)|*.*|");
    EXPECT_TRUE(f.box.shown.empty());
    const std::string written = slurp(path);
    // The first 57 characters are the header line and its CR LF (41), then the value 12.5 in
    // exponent form, 14 characters plus CR LF.
    EXPECT_EQ(written.substr(0, 57), "MIRA-LX 380-780 Ver 3.21 Reference File\r\n1.25000000E+01\r\n");
    // 402 line ends: the header plus one value for each of the 401 wavelengths from 380 to 780 nm.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 402);
    // The label takes the saved path at once, but the configuration keeps its path until OK.
    EXPECT_EQ(d.BunsanFileLab->text().toStdString(), path);
    EXPECT_EQ(f.p.m.Config.RefDispersion.DispersionPath, "preset.ref"); // nothing stored before OK

    // Over an existing file: Cancel keeps it, OK replaces it.
    d.FixedTxt->setText("20");
    f.paths = {path};
    // Both Cancel and closing the replace question keep the old file; only AnswerOk lets the new
    // value, 20, overwrite it.
    f.box.answer(AnswerCancel);
    d.SaveAsBn->click();
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_TRUE(IsReplaceQuestion(f.box.shown[0]));
    EXPECT_EQ(slurp(path), written);
    f.paths = {path};
    f.box.answer(AnswerClosed);
    d.SaveAsBn->click();
    EXPECT_EQ(slurp(path), written);
    f.paths = {path};
    f.box.answer(AnswerOk);
    d.SaveAsBn->click();
    EXPECT_NE(slurp(path).find("\r\n2.00000000E+01\r\n"), std::string::npos);

    // A failed write is reported and the label keeps the last good file.
    f.box.shown.clear();
    // The folder "missing" does not exist, so the write fails: an error box (dlgtype 16) appears
    // and the label keeps the last file written.
    f.paths = {dir / "missing/x.ref"};
    d.SaveAsBn->click();
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].text, "An error occurred while creating the reference file");
    EXPECT_EQ(f.box.shown[0].dlgtype, 16);
    EXPECT_EQ(f.box.shown[0].title, "MIRA-LX Error");
    EXPECT_EQ(d.BunsanFileLab->text().toStdString(), path);

    // A write that stops part-way is reported the same way and keeps the file that was there.
    f.box.shown.clear();
    const std::string kept = slurp(path);
    d.FixedTxt->setText("30");
    f.paths = {path};
    {
        // FileSizeLimit holds writes to half the old file's size while it is in scope. The
        // scripted box still answers OK, so shown[0] is the replace question and shown[1] is the
        // write error. The old file keeps its bytes, and the folder holds that single file, so no
        // partial or temporary file remains.
        FileSizeLimit limit(kept.size() / 2);
        d.SaveAsBn->click(); // the replace question, answered OK, then the write
    }
    ASSERT_EQ(f.box.shown.size(), 2u);
    EXPECT_EQ(f.box.shown[1].text, "An error occurred while creating the reference file");
    EXPECT_EQ(slurp(path), kept);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), std::filesystem::directory_iterator()), 1)
        << "a temporary file was left behind";

    // A cancelled dialog does nothing.
    f.box.shown.clear();
    f.paths = {""};
    d.SaveAsBn->click();
    EXPECT_TRUE(f.box.shown.empty());
}

TEST(RefSetDialog, LoadTakesEitherFileAndReportsOneThatCannotBeRead) {
    TempDir dir;
    Fixture f;
    // An index file, read in reference mode.
    ASSERT_EQ(SaveDispersionFile(f.p, dir / "n.ind", false, filled(1.46)), FileOk);
    // Only two values after the header, too few for a full curve, so loading it fails.
    spit(dir / "short.ref", "MIRA-LX 380-780 Ver 3.21 Reference File\r\n1\r\n2\r\n");
    RefSetDlg d(f.p, true);
    d.show();
    d.BunsanChk[KindFile]->click();
    f.paths = {dir / "n.ind"};
    d.OpenBn->click();
    ASSERT_EQ(f.asked.size(), 1u);
    EXPECT_FALSE(f.asked[0].save);
    EXPECT_EQ(f.asked[0].fileName, "*.ref");
    EXPECT_EQ(f.asked[0].filter, "Reference file(*.ref)|*.ref|");
    EXPECT_TRUE(f.box.shown.empty());
    EXPECT_EQ(d.BunsanFileLab->text().toStdString(), dir / "n.ind");
    EXPECT_EQ(d.curve(), filled(1.46));

    f.paths = {dir / "short.ref"};
    d.OpenBn->click();
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].text, "An error occurred while loading the reference file");
    EXPECT_EQ(f.box.shown[0].dlgtype, 16);
    // A failed load leaves both the label and the loaded curve at the previous good file.
    EXPECT_EQ(d.BunsanFileLab->text().toStdString(), dir / "n.ind");

    // OK builds the curve from the file the label names.
    d.OkBn->click();
    EXPECT_EQ(d.tag, "OK");
    EXPECT_EQ(f.p.m.Config.RefDispersion.Kind, KindFile);
    EXPECT_EQ(f.p.m.Config.RefDispersion.DispersionPath, dir / "n.ind");
    EXPECT_EQ(f.p.m.RefSetCurve, filled(1.46));
}

TEST(RefSetDialog, BoardDataFileLoadsIntoTheFilmSetting) {
    TempDir dir;
    Fixture f;
    // A data file with a header, a column line and one row per wavelength from 380 to 780. Column
    // D1 holds 4 and D2 to D10 hold 0; the dialog turns this into 1.5 at the points checked.
    std::string csv = "MIRA-LX 380-780 Ver 3.21 Data File\r\nwave,D1,D2,D3,D4,D5,D6,D7,D8,D9,D10\r\n";
    for (int w = 380; w <= 780; ++w) {
        csv += NumberText(w) + ",4.000000000000000";
        for (int s = 2; s <= 10; ++s) csv += ",0";
        csv += "\r\n";
    }
    spit(dir / "board.csv", csv);
    spit(dir / "bad.csv", "MIRA-LX 380-780 Ver 3.21 Standard File\r\n");
    RefSetDlg d(f.p, false);
    d.show();
    d.BunsanChk[KindBoard]->click();
    f.paths = {dir / "board.csv"};
    d.OpenId->click();
    ASSERT_EQ(f.asked.size(), 1u);
    EXPECT_EQ(f.asked[0].filter, "Data file(*.csv,*.dat)|*.csv;*.dat|");
    EXPECT_EQ(d.IndexFileLab->text().toStdString(), dir / "board.csv");
    EXPECT_NEAR(d.curve()[0], 1.5, 1e-12);

    // A file of the wrong kind: the reader's own message, then the dialog's.
    f.paths = {dir / "bad.csv"};
    d.OpenId->click();
    // The board dialog is given the last chosen path as its file name. A file with the wrong
    // header brings two errors, the reader's and then the dialog's, and the label keeps the good
    // file.
    EXPECT_EQ(f.asked[1].fileName, dir / "board.csv"); // the shared dialog keeps the last name
    ASSERT_EQ(f.box.shown.size(), 2u);
    EXPECT_EQ(f.box.shown[0].text, "An error occurred while loading the data file");
    EXPECT_EQ(f.box.shown[1].text, "An error occurred while loading the refraction index file");
    EXPECT_EQ(d.IndexFileLab->text().toStdString(), dir / "board.csv");

    d.ThickTypeRad[0]->click();
    d.OkBn->click();
    EXPECT_EQ(d.tag, "OK");
    EXPECT_EQ(f.p.m.Config.FilmDispersion.BoardDataPath, dir / "board.csv");
    // Index 400 is 780 nm, the last point of the curve built from the board file when OK is
    // pressed.
    EXPECT_NEAR(f.p.m.RefSetCurve[400], 1.5, 1e-12);
}

TEST(RefSetDialog, FilesAtPathsTheConfigurationCannotRecordAreRefused) {
    TempDir dir;
    Fixture f;
    // File names the configuration cannot record. Each of the three file commands refuses them
    // with its own message: load, save and board load.
    const std::string ref = dir / "規格A.ref", board = dir / "基板.csv";
    ASSERT_EQ(SaveDispersionFile(f.p, ref, true, filled(2.5)), FileOk);
    spit(board, "MIRA-LX 380-780 Ver 3.21 Data File\r\n");
    RefSetDlg d(f.p, false);
    d.show();
    d.BunsanChk[KindFile]->click();
    const QString label = d.BunsanFileLab->text();
    f.paths = {ref};
    d.OpenBn->click();
    d.BunsanChk[KindFixed]->click();
    f.paths = {ref};
    d.SaveAsBn->click();
    d.BunsanChk[KindBoard]->click();
    f.paths = {board};
    d.OpenId->click();
    ASSERT_EQ(f.box.shown.size(), 3u);
    const RefSetDlgTexts& t = refSetDlgTexts(f.p.ed);
    ExpectPathRefused(f.box.shown[0], f.p.ed, t.loadIndexError, t.fileLabel, ref);
    ExpectPathRefused(f.box.shown[1], f.p.ed, t.createIndexError, t.fileLabel, ref);
    ExpectPathRefused(f.box.shown[2], f.p.ed, t.loadIndexError, t.fileLabel, board);
    EXPECT_EQ(d.BunsanFileLab->text(), label);
    EXPECT_EQ(d.IndexFileLab->text(), "");
    // The refused save did not touch the file, and neither label took the refused paths.
    EXPECT_EQ(slurp(ref), DispersionFileText(f.p.ed, true, filled(2.5)));
}
