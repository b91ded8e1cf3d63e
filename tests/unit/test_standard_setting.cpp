/*
 * These tests cover the standard dialog's model. Records are turned into a text form
 * (StandardFormFromRecords), the text is parsed back into a candidate (BuildStandardCandidate),
 * and the candidate is checked group by group (CheckStandardRules), whose fault is worded by
 * StandardFaultMessage. Parsing stops on the first box, in dialog order, that holds no number. The
 * rule check reports the last group that fails. SortConditions orders the conditions,
 * AfterStandardSetting redraws the view, and SaveStandardAs and LoadStandardFrom refuse any path
 * the configuration cannot record before calling the file routines.
 */
#include <gtest/gtest.h>

#include <functional>

#include "editions/StandardTexts.h"
#include "settings/StandardFile.h"
#include "settings/StandardSetting.h"
#include "support/CodePagePaths.h"
#include "support/RecordingView.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestFiles.h"

using namespace mira;
using namespace mira::test;

namespace {

const Edition& en380() { return editionFor(Language::English, 380); }
const Edition& en440() { return editionFor(Language::English, 440); }

// The form of a cleared standard: every box "0", nothing ticked.
StandardForm clearedForm(const Edition& ed = en380()) { return StandardFormFromRecords(ed, {}, {}, {}); }

// The default min 1 and max 5 form a valid band, so a case changes only the wavelength unless it
// passes limits.
void setCondition(StandardForm& f, int i, bool use, const std::string& wave, const std::string& min = "1",
                  const std::string& max = "5") {
    f.condUse[size_t(i)] = use;
    f.wave[size_t(i)] = wave;
    f.min[size_t(i)] = min;
    f.max[size_t(i)] = max;
}

// The message OK would show for the form ("" when it is accepted).
std::string verdict(const StandardForm& f, const Edition& ed = en380()) {
    StandardCandidate c;
    if (!BuildStandardCandidate(ed, f, c)) return "not a number";
    return StandardFaultMessage(ed, CheckStandardRules(ed, c.std));
}

} // namespace

TEST(StandardForm, ShowsTheRecordsAsPlainNumbersAndTicks) {
    StandardRecord s;
    s.RefUse = true;
    s.Wave[1] = 500;
    s.Cond[1] = {true, 10.5, 0.5};
    s.Wave[2] = 600;
    s.Cond[2] = {false, -0.25, 0};
    s.Average = {true, 12, 3};
    s.Wavelength = {true, 700, 400, -1};
    s.Luminous = {false, 1e-5, 0};
    s.Hue = {true, 10, 350};
    const StandardLine chroma{true, 20}, hue{false, 45.5};

    // Numbers appear as plain text: 1e-5 as "1E-05", -0.25 as "-0.25". The peak flag of -1 ticks
    // the box like any non-zero value.
    const StandardForm f = StandardFormFromRecords(en380(), s, chroma, hue);
    EXPECT_TRUE(f.refUse);
    EXPECT_TRUE(f.condUse[1]);
    EXPECT_FALSE(f.condUse[2]);
    EXPECT_EQ(f.wave[1], "500");
    EXPECT_EQ(f.max[1], "10.5");
    EXPECT_EQ(f.min[1], "0.5");
    EXPECT_EQ(f.max[2], "-0.25");
    EXPECT_EQ(f.wave[3], "0");
    EXPECT_EQ(f.wavelength.max, "700");
    EXPECT_TRUE(f.peak); // any value but 0 is the peak
    EXPECT_EQ(f.luminous.max, "1E-05");
    EXPECT_EQ(f.hue.min, "350");
    EXPECT_TRUE(f.chromaShow);
    EXPECT_EQ(f.chromaValue, "20");
    EXPECT_EQ(f.hueValue, "45.5");

    // The 440-840 nm model has no colour criteria to show.
    const StandardForm g = StandardFormFromRecords(en440(), s, chroma, hue);
    EXPECT_EQ(g.wave[1], "500");
    EXPECT_EQ(g.hue.min, "");
    EXPECT_FALSE(g.chromaShow);
    EXPECT_EQ(g.chromaValue, "");
}

// A box without a number refuses the form, and the first such box in the
// dialog's order is the one the operator is led to.
TEST(StandardCandidate, EveryBoxMustHoldANumber) {
    using B = StandardBox;
    // A field of None means the form parses. Otherwise it names the box the operator is led to.
    struct Case {
        const char* what;
        std::function<void(StandardForm&)> edit;
        StandardBox wrong; // field None: every box holds a number
    };
    // The order is conditions by number and, within one, wavelength, then min, then max. The bands
    // come next, chroma before hue, then the two values. Every box is parsed even for an unused
    // condition. Blanks around a number, a sign and an exponent are accepted. An empty box, a lone
    // point, two numbers, a thousands separator or a line end are refused. Wavelengths stop at
    // 32767, while band values have no such limit.
    const Case cases[] = {
        {"cleared", [](StandardForm&) {}, {}},
        {"blanks, sign, exponent", [](StandardForm& f) { f.max[4] = " +2.5e1 "; f.hue.min = "-.5"; }, {}},
        {"empty box of an unused condition", [](StandardForm& f) { f.min[10] = ""; }, {B::Min, 10}},
        {"blank box", [](StandardForm& f) { f.average.max = "  "; }, {B::AverageMax}},
        {"letters", [](StandardForm& f) { f.luminous.max = "5a"; }, {B::LuminousMax}},
        {"lone point", [](StandardForm& f) { f.chromaValue = "."; }, {B::ChromaValue}},
        {"two numbers", [](StandardForm& f) { f.wavelength.min = "1 2"; }, {B::WavelengthMin}},
        {"wave beyond 16 bits", [](StandardForm& f) { f.wave[2] = "1e9"; }, {B::Wave, 2}},
        {"wave 32768", [](StandardForm& f) { f.wave[2] = "32768"; }, {B::Wave, 2}},
        {"wave 32767", [](StandardForm& f) { f.wave[2] = "32767"; }, {}},
        {"large band value", [](StandardForm& f) { f.max[2] = "1e9"; }, {}},
        {"thousands separator", [](StandardForm& f) { f.chroma.max = "1,000"; }, {B::ChromaMax}},
        {"a pasted line end", [](StandardForm& f) { f.max[1] = "12.5\r\n"; }, {B::Max, 1}},
        {"several: a condition before a later one",
         [](StandardForm& f) {
             f.min[3] = "x";
             f.max[2] = "x";
         },
         {B::Max, 2}},
        {"several: wavelength, minimum, maximum",
         [](StandardForm& f) {
             f.max[3] = "x";
             f.min[3] = "x";
             f.wave[3] = "x";
         },
         {B::Wave, 3}},
        {"several: the conditions before the bands",
         [](StandardForm& f) {
             f.average.min = "x";
             f.max[10] = "x";
         },
         {B::Max, 10}},
        {"several: the bands before the values",
         [](StandardForm& f) {
             f.hueValue = "x";
             f.hue.max = "x";
             f.chroma.min = "x";
         },
         {B::ChromaMin}},
    };
    for (const Case& c : cases) {
        StandardForm f = clearedForm();
        c.edit(f);
        StandardCandidate cand;
        StandardBox wrong;
        // It returns true exactly when no box is wrong, and wrong stays None then.
        EXPECT_EQ(BuildStandardCandidate(en380(), f, cand, &wrong), c.wrong.field == B::None) << c.what;
        EXPECT_EQ(wrong.field, c.wrong.field) << c.what;
        EXPECT_EQ(wrong.condition, c.wrong.condition) << c.what;
    }
}

TEST(StandardCandidate, BuiltFromTheBoxesWhole) {
    StandardForm f = clearedForm();
    f.refUse = true;
    // The form's bands are {use, min, max}, while the record's JudgeRange is {use, max, min}.
    // Hence Cond[1] becomes {true, 2, 1}.
    setCondition(f, 1, true, "500.5", "1", "2");
    setCondition(f, 2, false, "501.5", "-3", "4.25");
    f.wavelength = {true, "400", "700"};
    f.peak = true;
    f.luminous = {false, "2", "8"};
    f.chromaShow = true;
    f.chromaValue = "12";
    f.hueValue = "30";
    StandardCandidate c;
    ASSERT_TRUE(BuildStandardCandidate(en380(), f, c));
    EXPECT_TRUE(c.std.RefUse);
    // Wavelengths round half to even: 500.5 becomes 500 and 501.5 becomes 502.
    EXPECT_EQ(c.std.Wave[1], 500); // halves to even
    EXPECT_EQ(c.std.Wave[2], 502);
    EXPECT_EQ(c.std.Cond[1], (JudgeRange{true, 2, 1}));
    EXPECT_EQ(c.std.Cond[2], (JudgeRange{false, 4.25, -3}));
    EXPECT_EQ(c.std.Wavelength.IsPeak, 1);
    EXPECT_EQ(c.std.Luminous, (JudgeRange{false, 8, 2}));
    EXPECT_EQ(c.chroma, (StandardLine{true, 12}));
    EXPECT_EQ(c.hue, (StandardLine{false, 30}));

    // The 440-840 nm model reads no colour box: they may hold anything and
    // the colour criteria are stored as zero.
    StandardForm g = clearedForm(en440());
    g.chroma = {true, "x", ""};
    g.chromaShow = true;
    g.peak = false;
    ASSERT_TRUE(BuildStandardCandidate(en440(), g, c));
    EXPECT_EQ(c.std.Chroma, JudgeRange{});
    EXPECT_EQ(c.chroma, StandardLine{});
    EXPECT_EQ(c.std.Wavelength.IsPeak, 0);
}

TEST(StandardRules, EachGroupAndItsProblems) {
    struct Case {
        const char* what;
        std::function<void(StandardForm&)> edit;
        const char* message;
    };
    // On the 380 model a condition's wavelength must lie in 380..780, both ends included. Only
    // enabled conditions are checked, and none at all with reflectance off. Equal limits pass.
    // Duplicates count only among enabled conditions. The luminous band is checked even when off,
    // unlike the average. A hue band may run through 0 but not beyond 360, and the two standard
    // values are not checked.
    const Case cases[] = {
        {"cleared standard", [](StandardForm&) {}, ""},
        {"condition below the range", [](StandardForm& f) { f.refUse = true; setCondition(f, 2, true, "379"); },
         "Standard\u3000of reflectanceOut of wavelength range error"},
        {"condition at both ends", [](StandardForm& f) {
             f.refUse = true; setCondition(f, 1, true, "380"); setCondition(f, 2, true, "780"); }, ""},
        {"condition above the range", [](StandardForm& f) { f.refUse = true; setCondition(f, 1, true, "781"); },
         "Standard\u3000of reflectanceOut of wavelength range error"},
        {"condition negative", [](StandardForm& f) { f.refUse = true; setCondition(f, 1, true, "500", "-1", "5"); },
         "Standard\u3000of reflectanceNegative number error"},
        {"condition turned over", [](StandardForm& f) { f.refUse = true; setCondition(f, 1, true, "500", "6", "5"); },
         "Standard\u3000of reflectanceTurn over maximum and minimum error"},
        {"condition with equal limits", [](StandardForm& f) { f.refUse = true; setCondition(f, 1, true, "500", "5", "5"); },
         ""},
        {"disabled condition untested", [](StandardForm& f) { f.refUse = true; setCondition(f, 1, false, "10", "9", "-1"); },
         ""},
        {"reflectance off", [](StandardForm& f) { setCondition(f, 1, true, "10", "9", "-1"); }, ""},
        {"same wavelength", [](StandardForm& f) {
             f.refUse = true; setCondition(f, 1, true, "500"); setCondition(f, 4, true, "500"); },
         "Standard\u3000of reflectanceSame wavelength error"},
        {"same wavelength, one disabled", [](StandardForm& f) {
             f.refUse = true; setCondition(f, 1, true, "500"); setCondition(f, 4, false, "500"); }, ""},
        {"average negative", [](StandardForm& f) { f.average = {true, "-1", "5"}; },
         "Standard of average reflectanceNegative number error"},
        {"average turned over", [](StandardForm& f) { f.average = {true, "5", "4"}; },
         "Standard of average reflectanceTurn over maximum and minimum error"},
        {"average off", [](StandardForm& f) { f.average = {false, "5", "-4"}; }, ""},
        {"wavelength band outside", [](StandardForm& f) { f.wavelength = {true, "379", "500"}; },
         "Standard of wavelengthOut of wavelength range error"},
        {"wavelength band turned over", [](StandardForm& f) { f.wavelength = {true, "600", "500"}; },
         "Standard of wavelengthTurn over maximum and minimum error"},
        {"luminous negative while off", [](StandardForm& f) { f.luminous = {false, "-1", "5"}; },
         "Standard of luminous reflectanceNegative number error"},
        {"luminous turned over while off", [](StandardForm& f) { f.luminous = {false, "6", "5"}; },
         "Standard of luminous reflectanceTurn over maximum and minimum error"},
        // Chroma tests the order of its limits before their sign.
        {"chroma turned over and negative", [](StandardForm& f) { f.chroma = {true, "-1", "-2"}; },
         "Standard of chromaTurn over maximum and minimum error"},
        {"chroma negative", [](StandardForm& f) { f.chroma = {true, "-2", "1"}; },
         "Standard of chromaNegative number error"},
        {"hue through 0 degrees", [](StandardForm& f) { f.hue = {true, "350", "10"}; }, ""},
        {"hue above 360", [](StandardForm& f) { f.hue = {true, "0", "361"}; },
         "Standard of hueOut of range error<Range:0deg-360deg>"},
        {"hue negative", [](StandardForm& f) { f.hue = {true, "-1", "361"}; }, "Standard of hueNegative number error"},
        {"standard values have no range", [](StandardForm& f) { f.chromaValue = "-50"; f.hueValue = "999"; }, ""},
    };
    // Each case edits a fresh cleared form, so only its own edit can fail.
    for (const Case& c : cases) {
        StandardForm f = clearedForm();
        c.edit(f);
        EXPECT_EQ(verdict(f), c.message) << c.what;
    }
}

// The groups are checked in turn and each failure replaces the last, so the message names the
// latest failing group.
TEST(StandardRules, TheLastFailingGroupWins) {
    StandardForm f = clearedForm();
    f.refUse = true;
    setCondition(f, 2, true, "300");
    f.average = {true, "5", "4"};
    EXPECT_EQ(verdict(f), "Standard of average reflectanceTurn over maximum and minimum error");
    // Every later group overrides the earlier ones, down to the hue.
    f.wavelength = {true, "600", "500"};
    EXPECT_EQ(verdict(f), "Standard of wavelengthTurn over maximum and minimum error");
    f.luminous = {false, "-1", "0"};
    EXPECT_EQ(verdict(f), "Standard of luminous reflectanceNegative number error");
    f.chroma = {true, "3", "2"};
    EXPECT_EQ(verdict(f), "Standard of chromaTurn over maximum and minimum error");
    f.hue = {true, "0", "400"};
    EXPECT_EQ(verdict(f), "Standard of hueOut of range error<Range:0deg-360deg>");

    StandardCandidate c;
    ASSERT_TRUE(BuildStandardCandidate(en380(), f, c));
    // The fault itself is a group and problem pair, and the message is built from it.
    EXPECT_EQ(CheckStandardRules(en380(), c.std), (StandardFault{StandardGroup::Hue, StandardProblem::OutOfRange}));
}

// The condition scan stops at the first condition outside the range, so duplicates are looked for
// only among the conditions before it.
TEST(StandardRules, DuplicatesAmongTheConditionsTheScanPassed) {
    StandardForm f = clearedForm();
    f.refUse = true;
    // The scan stops at condition 2; the second 500 nm lies beyond it.
    setCondition(f, 1, true, "500");
    setCondition(f, 2, true, "300");
    setCondition(f, 3, true, "500");
    // Condition 2 fails first. The repeated 500 at condition 3 lies beyond the scan.
    EXPECT_EQ(verdict(f), "Standard\u3000of reflectanceOut of wavelength range error");
    // Both 500 nm conditions before the failing one: the duplicate group is later and wins.
    setCondition(f, 2, true, "500");
    setCondition(f, 3, true, "300");
    // Conditions 1 and 2 share 500 before condition 3 fails. The duplicate group comes later and
    // wins.
    EXPECT_EQ(verdict(f), "Standard\u3000of reflectanceSame wavelength error");
}

TEST(StandardRules, TheShorterModelChecksFourGroupsOverItsOwnRange) {
    // The 440 model's range is 440..840, both ends included.
    StandardForm f = clearedForm(en440());
    f.refUse = true;
    setCondition(f, 1, true, "840");
    setCondition(f, 2, true, "440");
    EXPECT_EQ(verdict(f, en440()), "");
    setCondition(f, 2, true, "439");
    EXPECT_EQ(verdict(f, en440()), "Standard\u3000of reflectanceOut of wavelength range error");
    setCondition(f, 2, true, "500");
    f.wavelength = {true, "450", "841"};
    EXPECT_EQ(verdict(f, en440()), "Standard of wavelengthOut of wavelength range error");
    f.wavelength = {true, "440", "840"};
    EXPECT_EQ(verdict(f, en440()), "");
    // No colour groups, not even the luminous band.
    StandardRecord s;
    s.Luminous = {false, 1, -1};
    s.Chroma = {true, 1, 2};
    s.Hue = {true, 400, -1};
    EXPECT_EQ(CheckStandardRules(en440(), s), StandardFault{});
    EXPECT_EQ(CheckStandardRules(en380(), s).group, StandardGroup::Hue);
}

TEST(StandardRules, JapaneseMessagesJoinSubjectAndProblem) {
    const Edition& ja = editionFor(Language::Japanese, 380);
    StandardForm f = clearedForm(ja);
    f.refUse = true;
    setCondition(f, 1, true, "500");
    setCondition(f, 2, true, "500");
    // The subject and the problem are joined with no separator.
    EXPECT_EQ(verdict(f, ja), "反射率規格同一波長指定エラー");
    f.hue = {true, "0", "361"};
    EXPECT_EQ(verdict(f, ja), "色相角規格範囲外エラー<範囲:0°-360°>");
}

TEST(SortConditions, EnabledByWavelengthThenTheDisabledInTheirOrder) {
    StandardRecord s;
    s.RefUse = true;
    // Min is set to the condition's index, so each entry's origin can be traced after sorting.
    auto cond = [&s](int i, bool use, int wave, double max) {
        s.Wave[size_t(i)] = wave;
        s.Cond[size_t(i)] = {use, max, double(i)};
    };
    // Enabled conditions come first, ascending by wavelength: 500 (from 3), then 600 (from 1). The
    // disabled 450 follows. Disabled entries keep their order, so 4..10 stay in place.
    cond(1, true, 600, 11);
    cond(2, false, 450, 12);
    cond(3, true, 500, 13);
    for (int i = 4; i <= 10; ++i) cond(i, false, 0, 0);
    StandardRecord sorted = s;
    SortConditions(sorted);
    EXPECT_EQ(sorted.Wave[1], 500);
    EXPECT_EQ(sorted.Cond[1], (JudgeRange{true, 13, 3}));
    EXPECT_EQ(sorted.Wave[2], 600);
    EXPECT_EQ(sorted.Cond[2], (JudgeRange{true, 11, 1}));
    EXPECT_EQ(sorted.Wave[3], 450);
    EXPECT_EQ(sorted.Cond[3], (JudgeRange{false, 12, 2}));
    for (int i = 4; i <= 10; ++i) EXPECT_EQ(sorted.Cond[size_t(i)].Min, i);

    // Ten enabled, some equal: ascending, equal wavelengths in their entered order.
    const int waves[] = {700, 400, 550, 400, 780, 380, 550, 600, 400, 381};
    // The sort is stable: the three 400s keep the entered order 2, 4, 9, and the two 550s keep 3,
    // 7.
    for (int i = 1; i <= 10; ++i) cond(i, true, waves[i - 1], 0);
    sorted = s;
    SortConditions(sorted);
    const int expectWave[] = {380, 381, 400, 400, 400, 550, 550, 600, 700, 780};
    const int expectFrom[] = {6, 10, 2, 4, 9, 3, 7, 8, 1, 5};
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(sorted.Wave[size_t(i)], expectWave[i - 1]) << i;
        EXPECT_EQ(sorted.Cond[size_t(i)].Min, expectFrom[i - 1]) << i;
    }

    // Reflectance judgement off: stored as entered.
    s.RefUse = false;
    sorted = s;
    SortConditions(sorted);
    EXPECT_EQ(sorted, s);
}

TEST(AfterStandardDialog, JudgementRedrawAndDiagram) {
    for (const Edition* ed : {&en380(), &en440()}) {
        Program p(*ed);
        RecordingView view(p);
        // No slot is selected, so nothing is judged. The headings come first, then the redraw, and
        // the chroma diagram is drawn only on editions with colour.
        AfterStandardSetting(p);
        // The headings first, then the redraw (no slot is selected: nothing is judged).
        std::vector<std::string> expected{"ShowJudgePanels", "Diverge"};
        if (ed->hasColour) expected.push_back("DrawChromaDiagram");
        EXPECT_EQ(view.calls, expected) << ed->startWave;
    }
}

// The dialog's Save and Load of a chosen path, through the real file routines
// counted on their way.
TEST(StandardDialogFiles, PathsTheConfigurationCannotRecordAreRefusedBeforeAnyFileIsTouched) {
    for (const CodePagePathCase& c : kCodePagePathCases) {
        for (bool save : {true, false}) {
            SCOPED_TRACE(CaseName(c) + (save ? ", saved" : ", loaded"));
            // The standard in force (550 nm) differs from the file and the boxes (620 nm), so the
            // result shows which one was adopted.
            Program p(*c.ed);
            ScriptedMsgBox box;
            p.msg.setBackend(&box);
            TempDir dir;
            const std::string path = dir / (std::string(c.stem) + ".std");
            p.m.Config.StandardPath = "old.std";
            // In force: condition 1 at 550 nm. In the boxes and in the file: 620 nm.
            p.m.Standard.Wave[1] = 550;
            StandardForm f = clearedForm(*c.ed);
            f.wave[1] = "620";
            StandardContents onFile;
            onFile.Standard.Wave[1] = 620;
            if (!save) {
                // A load needs the file on disk first. 0 is WriteStandardFile's success result.
                ASSERT_EQ(WriteStandardFile(*c.ed, path, onFile), 0);
            }
            const std::string fileBefore = save ? "" : slurp(path);

            int reads = 0, writes = 0;
            StandardFileAccess files = StandardFiles();
            // real is copied before the members are replaced, so each wrapper counts its call and
            // then calls the original routine, not itself.
            const StandardFileAccess real = files;
            files.load = [&](Program& q, const std::string& at, StandardRecord& s, StandardLine& ch, StandardLine& h) {
                ++reads;
                return real.load(q, at, s, ch, h);
            };
            files.save = [&](Program& q, const std::string& at, const StandardRecord& s, const StandardLine& ch,
                             const StandardLine& h) {
                ++writes;
                return real.save(q, at, s, ch, h);
            };
            const bool done = save ? SaveStandardAs(p, files, f, path) : LoadStandardFrom(p, files, path);

            // A refused path calls neither routine. An accepted one calls exactly one.
            EXPECT_EQ(done, !c.refused);
            EXPECT_EQ(reads + writes, c.refused ? 0 : 1);
            if (!c.refused) {
                EXPECT_TRUE(box.shown.empty());
                // On success the 620 nm standard is in force, its path is recorded, and the file
                // holds exactly that standard's text.
                EXPECT_EQ(p.m.Standard.Wave[1], 620);
                EXPECT_EQ(p.m.Config.StandardPath, path);
                EXPECT_EQ(slurp(path), StandardFileText(*c.ed, onFile));
                continue;
            }
            // On refusal the standard in force and the recorded path stay as they were. A save
            // creates no file, and a load leaves the file's text unchanged.
            EXPECT_EQ(p.m.Standard.Wave[1], 550);
            EXPECT_EQ(p.m.Config.StandardPath, "old.std");
            EXPECT_EQ(fs::exists(path), !save);
            if (!save) {
                EXPECT_EQ(slurp(path), fileBefore);
            }
            ASSERT_EQ(box.shown.size(), 1u);
            const StandardTexts& t = standardTexts(*c.ed);
            ExpectPathRefused(box.shown[0], *c.ed, save ? t.saveError : t.loadError, t.standardFilename, path,
                              c.reason);
        }
    }
}
