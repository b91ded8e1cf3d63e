// Standard files: layout, reading and writing, the version gate, failures,
// and shut-down's offer to save a standard that has no file.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "editions/StandardTexts.h"
#include "measure/Judge.h"
#include "measure/Program.h"
#include "startup/Startup.h"
#include "settings/StandardFile.h"
#include "textrules/CodePage.h"
#include "textrules/NumberForms.h"
#include "support/CodePagePaths.h"
#include "support/RecordingView.h"
#include "support/ReplaceQuestion.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestFiles.h"
#include "support/TextLines.h"

using namespace mira;
using namespace mira::test;
namespace fs = std::filesystem;

namespace {

// Editions the tests switch between: the 380 model in English and in Japanese, and the 440 model,
// whose files carry a "440-840" header instead of "380-780".
const Edition& en380() { return editionFor(Language::English, 380); }
const Edition& ja380() { return editionFor(Language::Japanese, 380); }
const Edition& en440() { return editionFor(Language::English, 440); }

// The hand-written standard with some of its lines replaced (1-based).
std::string editedLens(const std::vector<std::pair<int, std::string>>& edits) {
    // Edits are 1-based, hence the minus one. For example {1, header} replaces ls[0], the header
    // line. An edit numbered beyond the file makes .at throw, so the test fails instead of writing
    // past the end.
    std::vector<std::string> ls = LinesAsRead(slurp(data("handmade/lens.std")));
    for (const auto& [line, text] : edits) ls.at(size_t(line) - 1) = text;
    // Rejoined with CR LF between lines, the ending the round-trip test shows the saved files
    // share with lens.std.
    return JoinCrLf(ls);
}

// p is declared before view because members are built in declaration order and view is constructed
// from p. Each test case takes a fresh Fixture so that messages and files from one case never
// reach the next.
struct Fixture {
    Program p;
    ScriptedMsgBox box;
    TempDir dir;
    RecordingView view{p};
    // Every message goes to box, whose shown list the tests inspect. StartDir is set after the two
    // default routines, so nothing they set can replace it.
    explicit Fixture(const Edition& ed = en380()) : p(ed) {
        p.msg.setBackend(&box);
        InitDefaultsModel(p.m);
        SetConfigDefaults(p.m);
        p.m.StartDir = dir.path.string();
    }
    std::string path(const std::string& name) const { return dir / name; }
    // load and save pass the three parts of the standard in force, the record and its separate
    // chroma and hue values, so a test checks all three together.
    bool load(const std::string& path) {
        return LoadStandardFile(p, path, p.m.Standard, p.m.ChromaStandard, p.m.HueStandard);
    }
    bool save(const std::string& path) {
        return SaveStandardFile(p, path, p.m.Standard, p.m.ChromaStandard, p.m.HueStandard);
    }
};

// What lens.std holds.
StandardContents lensContents() {
    // lens.std's values. JudgeRange here is {use, max, min}, and Wavelength adds the peak flag
    // last. Wave[4] has no enabled condition yet is still kept. Hue's max of 30 below its min of
    // 330 is a band through 0 degrees, and HueStandard is negative.
    StandardContents c;
    StandardRecord& s = c.Standard;
    s.RefUse = true;
    s.Wave[1] = 450, s.Cond[1] = {true, 4, 2};
    s.Wave[2] = 550, s.Cond[2] = {true, 3.5, 1.25};
    s.Wave[3] = 650, s.Cond[3] = {true, 6, .5};
    s.Wave[4] = 700;
    s.Average = {true, 3.2, 1.1};
    s.Luminous = {false, 2, 1};
    s.Wavelength = {true, 600, 480, 1};
    s.Chroma = {true, 12.5, 0};
    s.Hue = {true, 30, 330};
    c.ChromaStandard = {true, 8};
    c.HueStandard = {false, -45.5};
    return c;
}

// A standard that is not cleared, to see that a failed read leaves it alone.
StandardContents inForce() {
    // It differs from both a cleared standard and lensContents, so after a failed read any
    // overwrite shows in the comparison.
    StandardContents c;
    c.Standard.RefUse = true;
    c.Standard.Wave[1] = 500;
    c.Standard.Cond[1] = {true, 9, 1};
    c.ChromaStandard = {true, 3};
    return c;
}

} // namespace

// Two passes: the locale in force before, then a comma-decimal locale. lens.std holds fractions
// such as 3.5 and 1.25, so reading and writing them must not depend on the decimal separator.
// GTEST_SKIP ends the test only after the first pass has run.
TEST(StandardFile, RoundTripsByteForByteInAnyLocale) {
    for (bool comma : {false, true}) {
        CommaLocale loc;
        // The first pass puts back the locale CommaLocale replaced. The second keeps the comma
        // locale, or skips when it could not be set.
        if (!comma) std::setlocale(LC_ALL, loc.old.c_str());
        else if (!loc.ok) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
        // Both languages must read the same file and write the same bytes, so the file's text does
        // not follow the edition's language.
        for (const Edition* ed : {&en380(), &ja380()}) {
            Fixture f(*ed);
            ASSERT_TRUE(f.load(data("handmade/lens.std")));
            EXPECT_EQ((StandardContents{f.p.m.Standard, f.p.m.ChromaStandard, f.p.m.HueStandard}), lensContents());
            ASSERT_TRUE(f.save(f.path("out.std")));
            // The saved file must equal the hand-written one byte for byte, including its spacing
            // and line ends.
            EXPECT_EQ(slurp(f.path("out.std")), slurp(data("handmade/lens.std")));
            EXPECT_TRUE(f.box.shown.empty());
        }
    }
}

TEST(StandardFile, LayoutOfAClearedAndOfASetStandard) {
    Fixture f(en440());
    ASSERT_TRUE(f.save(f.path("clear.std")));
    const std::vector<std::string> clear = LinesAsRead(slurp(f.path("clear.std")));
    ASSERT_EQ(clear.size(), 62u);
    EXPECT_EQ(clear[0], "MIRA-LX 440-840 Ver 3.21 Standard File");
    for (size_t i = 1; i < clear.size(); ++i) {
        const bool isBool = i == 1 || (i >= 2 && i <= 41 && (i - 2) % 4 == 0) || i == 42 || i == 45 || i == 48 ||
                            i == 52 || i == 55 || i == 58 || i == 60;
        EXPECT_EQ(clear[i], isBool ? "#FALSE#" : i == 49 ? "0" : " 0 ") << "line " << i + 1;
    }

    // Condition 1 enabled at 550 nm with 5 % and 2 %; a peak is written "1".
    f.p.m.Standard.Cond[1] = {true, 5, 2};
    f.p.m.Standard.Wave[1] = 550;
    // The peak flag is the field written without blanks, at index 49.
    f.p.m.Standard.Wavelength.IsPeak = 1;
    ASSERT_TRUE(f.save(f.path("set.std")));
    const std::vector<std::string> set = LinesAsRead(slurp(f.path("set.std")));
    EXPECT_EQ((std::vector<std::string>(set.begin() + 2, set.begin() + 6)),
              (std::vector<std::string>{"#TRUE#", " 550 ", " 5 ", " 2 "}));
    EXPECT_EQ(set[49], "1");
}

// Only the header decides. Case does not matter, and 3.00 and 3.21 are read while 2.99 is refused.
// Another file kind (Data, Environment) or the other model's wavelength range is also refused.
TEST(StandardFile, VersionGate) {
    const struct {
        const Edition* ed;
        const char* header;
        bool read;
    } cases[] = {
        {&en380(), "MIRA-LX 380-780 Ver 3.21 Standard File", true},
        {&en380(), "MIRA-LX 380-780 Ver 3.00 Standard File", true},
        {&en380(), "mira-lx 380-780 ver 3.21 standard file", true},
        {&en380(), "MIRA-LX 380-780 Ver 2.99 Standard File", false},
        {&en380(), "MIRA for Windows ver 1.10 Standard File", false},
        {&en380(), "MIRA-LX 380-780 Ver 3.21 Data File", false},
        {&en380(), "MIRA-LX 380-780 Ver 3.21 Environment File", false},
        {&en380(), "MIRA-LX 440-840 Ver 3.21 Standard File", false},
        {&en440(), "MIRA-LX 440-840 Ver 3.21 Standard File", true},
        {&en440(), "MIRA-LX 380-780 Ver 3.21 Standard File", false},
    };
    // Each case starts from the inForce standard and writes lens.std with only its header
    // replaced, so a refusal can come from nothing but the header.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        Fixture f(*c.ed);
        const StandardContents before = inForce();
        f.p.m.Standard = before.Standard;
        f.p.m.ChromaStandard = before.ChromaStandard;
        const std::string path = f.path("a.std");
        spit(path, editedLens({{1, c.header}}));
        EXPECT_EQ(f.load(path), c.read);
        if (c.read) {
            // An accepted header yields lens.std's record and no message.
            EXPECT_EQ(f.p.m.Standard, lensContents().Standard);
            EXPECT_TRUE(f.box.shown.empty());
            continue;
        }
        // A refused file changes nothing in force and shows exactly one box: the file name, two
        // CRs, then the reason.
        EXPECT_EQ(f.p.m.Standard, before.Standard);
        EXPECT_EQ(f.p.m.ChromaStandard, before.ChromaStandard);
        ASSERT_EQ(f.box.shown.size(), 1u);
        EXPECT_EQ(f.box.shown[0].text, "Standard filename:" + path + "\r\rThis file format is not currently supported");
        EXPECT_EQ(f.box.shown[0].dlgtype, 0);
        EXPECT_EQ(f.box.shown[0].title, "MIRA-LX");
    }

    // The Japanese edition's refusal of the oldest header is checked on its own text, under the
    // same title as in English.
    Fixture ja(ja380());
    spit(ja.path("old.std"), editedLens({{1, "MIRA for Windows ver 1.10 Standard File"}}));
    EXPECT_FALSE(ja.load(ja.path("old.std")));
    ASSERT_EQ(ja.box.shown.size(), 1u);
    EXPECT_EQ(ja.box.shown[0].text, "規格ﾌｧｲﾙ名:" + ja.path("old.std") + "\r\rVer1.10以前の規格ﾌｧｲﾙは読み込めません。");
    EXPECT_EQ(ja.box.shown[0].title, "MIRA-LX");
}

TEST(StandardFile, FailedReadLeavesTheStandardInForce) {
    // Kept to the first 30 lines, the file ends midway through the ten conditions.
    std::vector<std::string> shortFile = LinesAsRead(slurp(data("handmade/lens.std")));
    shortFile.resize(30);
    const struct {
        const char* name;
        bool exists;
        std::string text;
        int err;
    } cases[] = {
        {"no such file", false, "", 53},
        {"empty file", true, "", 62},
        {"cut short", true, JoinCrLf(shortFile), 62},
        {"a wavelength that is no number", true, editedLens({{8, "abc"}}), 13},
        {"a Boolean that is no Boolean", true, editedLens({{7, "#MAYBE#"}}), 13},
        {"a wavelength beyond the 16-bit field", true, editedLens({{4, " 40000 "}}), 6},
        {"a peak flag beyond the 16-bit field", true, editedLens({{50, "-32769"}}), 6},
        {"the last value is no number", true, editedLens({{62, "x"}}), 13},
    };
    // Every failure returns false, leaves all three parts exactly as they were, and shows one box
    // (dlgtype 16) with an error number. The cases share numbers: a missing file is one, an empty
    // or short file another, a non-number or non-Boolean a third, and a value outside the 16-bit
    // range a fourth.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        const StandardContents before = inForce();
        f.p.m.Standard = before.Standard;
        f.p.m.ChromaStandard = before.ChromaStandard;
        f.p.m.HueStandard = before.HueStandard;
        const std::string path = f.path("bad.std");
        // "no such file" writes nothing, so the load meets a missing path.
        if (c.exists) spit(path, c.text);
        EXPECT_FALSE(f.load(path));
        EXPECT_EQ((StandardContents{f.p.m.Standard, f.p.m.ChromaStandard, f.p.m.HueStandard}), before);
        ASSERT_EQ(f.box.shown.size(), 1u);
        EXPECT_EQ(f.box.shown[0].text, "An error occurred while loading the standard file(" + NumberText(c.err) +
                                           ")\r\rStandard filename:" + path + "\r\rThe standard file isn't set");
        EXPECT_EQ(f.box.shown[0].dlgtype, 16);
        EXPECT_EQ(f.box.shown[0].title, "MIRA-LX Error");
    }
}

TEST(StandardFile, WavelengthsOutsideTheSpectrumReadAndJudge) {
    // An edited file may hold any 16-bit wavelength: it is read, and the
    // judgement neither reads outside the curve nor stops.
    for (const char* wave : {"-5 ", " 900 ", " 32767 ", "-32768 "}) {
        SCOPED_TRACE(wave);
        Fixture f;
        spit(f.path("odd.std"), editedLens({{8, wave}, {12, " 32767 "}}));
        ASSERT_TRUE(f.load(f.path("odd.std")));
        EXPECT_EQ(f.p.m.Standard.Wave[3], 32767);
        ReflSpectrum refl{};
        refl.fill(3);
        // The spectrum is indexed from 380 nm, so index 120 is 500 nm. Raising it to 4 above a
        // flat 3 puts the peak inside 480..600.
        refl[500 - 380] = 4; // the peak the standard asks for at 480..600 nm
        ColorRecord color;
        color.AverageRefl = 2;
        color.Chroma = 5;
        color.Hue = 350;
        // Condition 1 at 450 nm sees 3 within 2..4, so the reflectance panel's Ng comes from the
        // conditions whose wavelengths lie off the curve. Average 2 lies in 1.1..3.2, chroma 5 in
        // 0..12.5, and hue 350 in the band 330 through 30.
        JudgeSlot(f.p, refl, color, f.p.m.Standard);
        EXPECT_EQ(f.p.m.JudgePanels[PanelReflectance].Verdict, JudgeVerdict::Ng);
        EXPECT_EQ(f.p.m.JudgePanels[PanelAverage].Verdict, JudgeVerdict::Ok);
        EXPECT_EQ(f.p.m.JudgePanels[PanelWavelength].Verdict, JudgeVerdict::Ok);
        // Luminous is switched off in lens.std, so its panel stays untouched.
        EXPECT_EQ(f.p.m.JudgePanels[PanelLuminous], JudgePanel{});
        EXPECT_EQ(f.p.m.JudgePanels[PanelChroma].Verdict, JudgeVerdict::Ok);
        EXPECT_EQ(f.p.m.JudgePanels[PanelHue].Verdict, JudgeVerdict::Ok);
    }
}

TEST(StandardFile, FailedSaveKeepsThePreviousFile) {
    Fixture f;
    // A folder where the file should go, and a folder that does not exist.
    fs::create_directory(f.path("taken.std"));
    // The failed write must not remove or replace the folder standing at the target name.
    EXPECT_FALSE(f.save(f.path("taken.std")));
    EXPECT_TRUE(fs::is_directory(f.path("taken.std")));
    EXPECT_FALSE(f.save(f.path("nowhere/a.std")));
    // Both failures show a box. Only the second, the missing folder, is checked for its text.
    ASSERT_EQ(f.box.shown.size(), 2u);
    EXPECT_EQ(f.box.shown[1].text, "An error occurred while creating the standard file( 76)\r\rStandard filename:" +
                                       f.path("nowhere/a.std") + "\r\rThe standard file isn't set");
    EXPECT_EQ(f.box.shown[1].dlgtype, 16);
    EXPECT_EQ(f.box.shown[1].title, "MIRA-LX Error");

    Fixture ja(ja380());
    EXPECT_FALSE(ja.save(ja.path("nowhere/a.std")));
    ASSERT_EQ(ja.box.shown.size(), 1u);
    EXPECT_EQ(ja.box.shown[0].text, "規格ﾌｧｲﾙの書き込みでエラーが発生しました。( 76)\r\r規格ﾌｧｲﾙ名:" +
                                        ja.path("nowhere/a.std") + "\r\r規格は設定されません。");
    EXPECT_EQ(ja.box.shown[0].title, "MIRA-LX ｴﾗｰ");
}

// A file the user may not write, in a folder where he may not create one:
// each save fails with the permission error and leaves the folder as it
// was. Root may create files anywhere, so the saves run as an ordinary user.
TEST(StandardFile, FailedSaveWithoutWriteRightsKeepsTheFolderAsItWas) {
    // keep.std becomes read-only and the folder r-x, so one save would replace a file and the
    // other would create one.
    Fixture f;
    const std::string kept = f.path("keep.std"), fresh = f.path("new.std");
    spit(kept, "old\r\n");
    ASSERT_EQ(::chmod(kept.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(f.dir.path.c_str(), 0555), 0);
    // 1: refused with the permission error's message; 0: another message; -1: saved.
    auto save = [&f](const std::string& path) {
        return [&f, path] {
            // (Without root the child is this process, and the boxes add up.)
            const size_t before = f.box.shown.size();
            if (f.save(path)) return -1;
            return int(f.box.shown.size() == before + 1 &&
                       f.box.shown.back().text == "An error occurred while creating the standard file( 70)\r\r"
                                                  "Standard filename:" + path + "\r\rThe standard file isn't set" &&
                       f.box.shown.back().dlgtype == 16);
        };
    };
    // -2 stays when a run never happened.
    int keptResult = -2, freshResult = -2;
    const bool ran = RunUnprivileged(save(kept), keptResult) && RunUnprivileged(save(fresh), freshResult);
    // Write rights come back before any skip or assertion, so the temporary folder can still be
    // removed.
    ASSERT_EQ(::chmod(f.dir.path.c_str(), 0700), 0);
    if (!ran) GTEST_SKIP() << "running as root without the right to become an ordinary user";
    EXPECT_EQ(keptResult, 1);
    EXPECT_EQ(freshResult, 1);
    EXPECT_EQ(slurp(kept), "old\r\n");
    EXPECT_FALSE(fs::exists(fresh));
    // Exactly one entry, keep.std, means neither save left a file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(f.dir.path), fs::directory_iterator()), 1) << "no temporary left";
}

// ---------------------------------------------------------------- shut-down

TEST(StandardFile, ShutDownOffersToSaveOnlyAJudgedStandardWithoutFile) {
    // The prompt appears only when judging, when no standard file is named and when the operator
    // agreed to save the configuration. Answers are queued in the order the boxes appear.
    enum class Dialog { Cancel, Good, Bad };
    const struct {
        const char* name;
        bool judging;
        const char* standardPath;
        int configAnswer;
        int standardAnswer;
        std::vector<Dialog> dialog; // the save dialog's answers in turn
        bool asked;
        bool saved; // the standard file was written and became the path
    } cases[] = {
        {"judging, no file, saved", true, "", AnswerYes, AnswerOk, {Dialog::Good}, true, true},
        {"judging, no file, declined", true, "", AnswerYes, AnswerCancel, {Dialog::Good}, true, false},
        {"judging, no file, box closed", true, "", AnswerYes, AnswerClosed, {Dialog::Good}, true, false},
        {"judging, no file, dialog cancelled", true, "", AnswerYes, AnswerOk, {Dialog::Cancel}, true, false},
        // A write that fails brings the dialog back on its name.
        {"judging, no file, save fails, then cancelled", true, "", AnswerYes, AnswerOk, {Dialog::Bad, Dialog::Cancel},
         true, false},
        {"judging, no file, save fails, then saved", true, "", AnswerYes, AnswerOk, {Dialog::Bad, Dialog::Good}, true,
         true},
        {"judging with a file", true, "/std/lens.std", AnswerYes, AnswerOk, {Dialog::Good}, false, false},
        {"not judging", false, "", AnswerYes, AnswerOk, {Dialog::Good}, false, false},
        {"configuration not saved", true, "", AnswerNo, AnswerOk, {Dialog::Good}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.p.m.Standard = lensContents().Standard;
        // Headings shown with an empty record mean nothing is being judged.
        ShowJudgeHeadings(f.p, c.judging ? f.p.m.Standard : StandardRecord{});
        f.p.m.Config.StandardPath = c.standardPath;
        std::vector<FileDialogRequest> dialogs;
        const std::string chosen = f.path("new.std"), bad = f.path("nowhere/new.std");
        // Scripted dialogs answer in turn, and any call beyond the script cancels. Bad names a
        // missing folder, so the write fails and the dialog returns on that name.
        f.p.seams.fileDialog = [&](const FileDialogRequest& r) {
            dialogs.push_back(r);
            const Dialog d = dialogs.size() <= c.dialog.size() ? c.dialog[dialogs.size() - 1] : Dialog::Cancel;
            return FileDialogResult{d == Dialog::Cancel, d == Dialog::Cancel ? "" : d == Dialog::Bad ? bad : chosen, 1};
        };
        f.box.answer(c.configAnswer);
        f.box.answer(c.standardAnswer);
        ASSERT_TRUE(FormUnload(f.p));

        const std::vector<ShownBox>& shown = f.box.shown;
        ASSERT_GE(shown.size(), 1u);
        if (!c.asked) {
            // When not asked, only the configuration box appears, with no dialog and the path
            // unchanged.
            EXPECT_EQ(shown.size(), 1u);
            EXPECT_TRUE(dialogs.empty());
            EXPECT_EQ(f.p.m.Config.StandardPath, c.standardPath);
            continue;
        }
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[1].text, "Save changes to the standard file?");
        EXPECT_EQ(shown[1].dlgtype, 33);
        EXPECT_EQ(shown[1].title, "MIRA-LX Message");
        if (c.standardAnswer == AnswerOk) {
            ASSERT_EQ(dialogs.size(), c.dialog.size());
            EXPECT_TRUE(dialogs[0].save);
            EXPECT_EQ(dialogs[0].filter, "Standard File (*.std)|*.std");
            EXPECT_EQ(dialogs[0].fileName, "");
            if (dialogs.size() > 1) {
                EXPECT_EQ(dialogs[1].fileName, bad) << "again on the name that failed";
            }
        } else {
            EXPECT_TRUE(dialogs.empty());
        }
        EXPECT_EQ(f.p.m.Config.StandardPath, c.saved ? chosen : "");
        EXPECT_EQ(fs::exists(chosen), c.saved);
        // Every case scripts at least one dialog, so front() is defined.
        const bool failed = c.dialog.front() == Dialog::Bad;
        if (c.saved) {
            // The file holds the judged record with empty chroma and hue values, written in the
            // 380 English layout.
            EXPECT_EQ(slurp(chosen), StandardFileText(en380(), StandardContents{lensContents().Standard, {}, {}}));
            EXPECT_EQ(shown.size(), failed ? 3u : 2u);
        }
        if (failed) {
            ASSERT_EQ(shown.size(), 3u);
            EXPECT_EQ(shown[2].text.rfind("An error occurred while creating the standard file( 76)", 0), 0u);
        }
        // The configuration written after it names the standard file, if any.
        const std::vector<std::string> env = LinesAsRead(slurp(f.p.m.ConfigPath));
        ASSERT_GE(env.size(), 20u);
        EXPECT_EQ(env[19], c.saved ? chosen : "");
    }
}

// The standard saved at shut-down asks before it replaces a file, as every
// other save does; Cancel brings the save dialog back on that name (".std"
// added to a name without an extension, tests/unit/test_save_names.cpp).
TEST(StandardFile, ShutDownAsksBeforeReplacing) {
    const struct {
        const char* what;
        const Edition* ed;
        std::vector<std::string> typed; // in turn; "" cancels the dialog
        std::vector<int> replaceAnswers;
        const char* savedAs; // "": nothing saved
    } cases[] = {
        {"a new name", &en380(), {"new.std"}, {}, "new.std"},
        {"a file there, OK", &en380(), {"kept.std"}, {AnswerOk}, "kept.std"},
        {"a file there, typed without an extension", &ja380(), {"kept"}, {AnswerOk}, "kept.std"},
        {"a file there, Cancel, then another name", &en380(), {"kept.std", "other"}, {AnswerCancel}, "other.std"},
        {"a file there, box closed, then cancelled", &ja380(), {"kept", ""}, {AnswerClosed}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f(*c.ed);
        f.p.m.Standard = lensContents().Standard;
        ShowJudgeHeadings(f.p, f.p.m.Standard);
        spit(f.path("kept.std"), "keep me\r\n");
        std::vector<FileDialogRequest> dialogs;
        f.p.seams.fileDialog = [&](const FileDialogRequest& r) {
            dialogs.push_back(r);
            const std::string name = dialogs.size() <= c.typed.size() ? c.typed[dialogs.size() - 1] : "";
            return FileDialogResult{name.empty(), name.empty() ? "" : f.path(name), 1};
        };
        f.box.answer(AnswerYes); // save the configuration
        f.box.answer(AnswerOk);  // save the standard
        for (int a : c.replaceAnswers) f.box.answer(a);
        ASSERT_TRUE(FormUnload(f.p));

        ASSERT_EQ(dialogs.size(), c.typed.size());
        // The configuration box and the standard box, then one replace question per answer given.
        ASSERT_EQ(f.box.shown.size(), 2 + c.replaceAnswers.size());
        for (size_t i = 2; i < f.box.shown.size(); ++i) EXPECT_TRUE(IsReplaceQuestion(f.box.shown[i], c.ed->lang));
        if (dialogs.size() > 1) {
            EXPECT_EQ(dialogs[1].fileName, f.path("kept.std")) << "again on the name kept";
        }
        const bool saved = *c.savedAs != 0;
        EXPECT_EQ(f.p.m.Config.StandardPath, saved ? f.path(c.savedAs) : "");
        // kept.std keeps its text unless it is the saved target.
        EXPECT_EQ(slurp(f.path("kept.std")) == "keep me\r\n", std::string(c.savedAs) != "kept.std");
        if (saved) {
            EXPECT_EQ(slurp(f.path(c.savedAs)), StandardFileText(*c.ed, {lensContents().Standard, {}, {}}));
        }
        // No bare, extension-less file is ever written.
        for (const char* bare : {"new", "kept", "other"}) EXPECT_FALSE(fs::exists(f.path(bare))) << bare;
    }
}

TEST(StandardFile, ShutDownPromptInJapanese) {
    Fixture f(ja380());
    StandardRecord s;
    // A hue criterion in use is enough for the standard to count as judged.
    s.Hue.Use = true;
    ShowJudgeHeadings(f.p, s);
    f.box.answer(AnswerYes);
    // Cancel declines the save, so no dialog opens and only the two boxes appear.
    f.box.answer(AnswerCancel);
    ASSERT_TRUE(FormUnload(f.p));
    ASSERT_EQ(f.box.shown.size(), 2u);
    EXPECT_EQ(f.box.shown[1].text, "規格ﾌｧｲﾙがｾｰﾌﾞされていません。ｾｰﾌﾞしますか。");
    EXPECT_EQ(f.box.shown[1].title, "MIRA-LX ﾒｯｾｰｼﾞ");
}

TEST(StandardFile, ShutDownRefusesAPathTheConfigurationCannotRecordAndAsksAgain) {
    // Each case pairs a path with an edition. A refused path is one the configuration, written in
    // the edition's code page, cannot record.
    for (const CodePagePathCase& c : kCodePagePathCases) {
        // After a refusal the operator either chooses another name or cancels.
        for (bool thenCancel : {false, true}) {
            // Cancelling after a refusal applies only to refused paths.
            if (!c.refused && thenCancel) continue;
            SCOPED_TRACE(CaseName(c) + (thenCancel ? ", then cancelled" : ""));
            Fixture f(*c.ed);
            f.p.m.Standard = lensContents().Standard;
            ShowJudgeHeadings(f.p, f.p.m.Standard);
            const std::string chosen = f.path(std::string(c.stem) + ".std"), other = f.path("other.std");
            std::vector<std::string> answers{chosen, thenCancel ? "" : other};
            std::vector<FileDialogRequest> dialogs;
            f.p.seams.fileDialog = [&](const FileDialogRequest& r) {
                dialogs.push_back(r);
                const std::string path = dialogs.size() <= answers.size() ? answers[dialogs.size() - 1] : "";
                return FileDialogResult{path.empty(), path, 1};
            };
            f.box.answer(AnswerYes);
            f.box.answer(AnswerOk);
            ASSERT_TRUE(FormUnload(f.p));

            const std::string expected = !c.refused ? chosen : thenCancel ? "" : other;
            EXPECT_EQ(f.p.m.Config.StandardPath, expected);
            // The configuration is converted from the edition's code page to UTF-8 before its path
            // line is compared.
            EXPECT_EQ(LinesAsRead(ToUtf8(slurp(f.p.m.ConfigPath), c.ed->codePage)).at(19), expected)
                << "the configuration names it";
            // A refused path is never created. The refusal comes before the write.
            EXPECT_EQ(fs::exists(chosen), !c.refused);
            EXPECT_EQ(fs::exists(other), c.refused && !thenCancel);
            if (!c.refused) {
                EXPECT_EQ(dialogs.size(), 1u);
                EXPECT_EQ(f.box.shown.size(), 2u);
                continue;
            }
            // The refusal, then the dialog once more on the refused name.
            ASSERT_EQ(f.box.shown.size(), 3u);
            const StandardTexts& t = standardTexts(*c.ed);
            ExpectPathRefused(f.box.shown[2], *c.ed, t.saveError, t.standardFilename, chosen, c.reason);
            ASSERT_EQ(dialogs.size(), 2u);
            EXPECT_EQ(dialogs[1].fileName, chosen);
            EXPECT_TRUE(dialogs[1].save);
        }
    }
}
