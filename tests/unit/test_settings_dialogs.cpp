// The checks and stores behind the sampling, graph settings and
// test-information dialogs, without any window.
#include <gtest/gtest.h>

#include <functional>

#include "files/DataFiles.h"
#include "measure/Slots.h"
#include "settings/ConfigFiles.h"
#include "settings/GraphSettings.h"
#include "settings/SamplingSettings.h"
#include "settings/TestInfo.h"
#include "textrules/DateForms.h"
#include "textrules/FileError.h"
#include "support/Editions.h"
#include "support/RecordingView.h"
#include "support/ScriptedInstrument.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestFiles.h"

using namespace mira;
using namespace mira::test;

namespace {

// Editions by language and first wavelength; the messages below show the 380 edition's range as
// 380 to 780 and the 440 edition's as 440 to 840.
const Edition& en380() { return editionFor(Language::English, 380); }
const Edition& ja380() { return editionFor(Language::Japanese, 380); }
const Edition& en440() { return editionFor(Language::English, 440); }

// A program with its defaults, a scripted message box and a recording window.
struct Fixture {
    // The box is wired into the program's messages before the defaults are set. AverageCount is
    // pinned to 1, and the sampling test expects that 1 to be sent beside the time.
    explicit Fixture(const Edition& ed = en380()) : p(ed) {
        p.msg.setBackend(&box);
        InitDefaultsModel(p.m);
        SetConfigDefaults(p.m);
        p.m.Config.AverageCount = 1;
    }
    // p must stay declared before box and view: members are built in declaration order, and view
    // is built from p, so moving p below it would hand view an unbuilt program.
    Program p;
    ScriptedMsgBox box;
    RecordingView view{p};
};

// Entries that pass every rule, with every check switched on.
GraphSettings goodEntries(const Edition& ed) {
    // For the 380 edition these are wavelengths 400 to 760 (a span of 360), band 480 to 580, and
    // reflectance 10 to 40 in steps of 5 (6 steps). Every automatic flag is off so that every rule
    // applies.
    GraphSettings s;
    s.WaveFullScale = false;
    s.WaveMin = ed.startWave + 20;
    s.WaveMax = ed.endWave() - 20;
    s.WavePitch = 50;
    s.AverageMin = ed.startWave + 100;
    s.AverageMax = ed.startWave + 200;
    s.TextStep = 5;
    s.ReflAutoScale = false;
    s.ReflMax = 40;
    s.ReflMin = 10;
    s.ReflAutoInterval = false;
    s.ReflInterval = 5;
    return s;
}

// rule is the number of the first check that fails, counted in the checker's order; message is its
// exact text, or empty when accepted.
struct RuleCase {
    const char* what;
    std::function<void(GraphSettings&)> edit;
    int rule; // 0: accepted
    const char* message;
};

// Each case starts from fresh good entries and makes one edit, so the rule it trips is due only to
// that edit.
void expectRules(const Edition& ed, const std::vector<RuleCase>& cases) {
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        GraphSettings s = goodEntries(ed);
        c.edit(s);
        const GraphCheck r = CheckGraphSettings(ed, s);
        EXPECT_EQ(r.rule, c.rule);
        EXPECT_EQ(r.message, c.message);
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Graph settings: the checks in their order.

TEST(GraphSettingsCheck, EachRuleWithItsMessageAndItsBounds) {
    // The texts are compared exactly, so each must match the checker's wording character for
    // character, brackets included.
    const char* minOut = "Minimum wavelength is out of range 380<= range <= 780)";
    const char* maxOut = "Maximum wavelength is out of range 380<= range <= 780)";
    const char* avgOut = "Average wavelength is out of range 380<= range <= 780)";
    // 401 is 780 - 380 + 1; the 440 edition's 840 - 440 + 1 is also 401, which is why its span
    // message below is the same.
    const char* span = "Please enter wavelength range between 20 and 401";
    const char* pitch = "Please enter scale pitch between 5 and 1000";
    const char* band = "Please enter wavelength range between 1 and 401";
    const char* step = "Please enter step size between 1 and 100";
    const char* rmax = "Please enter maximum reflection rate between 0 and 100";
    const char* rmin = "Please enter minimum reflection rate between 0 and 100";
    const char* rspan = "Please enter reflection rate range";
    const char* interval = "Please enter scale interval under 100";
    // Worked bounds: the span is max minus min, so 380..400 passes and 380..399 fails rule 3, as
    // does 600..500 even though both ends are in range. The band needs a gap of at least 1. Grid
    // steps are (max - min) / interval: 4 / 0.04 = 100 passes, while 4 / 0.039 is about 102.6 and
    // fails rule 13. Interval 0 is caught by rule 12 before any division. Under automatic scale
    // the steps still come from the boxes: 50 / 0.1 = 500 fails.
    expectRules(en380(), {
        {"good entries", [](GraphSettings&) {}, 0, ""},
        {"min below", [](GraphSettings& s) { s.WaveMin = 379; }, 1, minOut},
        {"min above", [](GraphSettings& s) { s.WaveMin = 781; }, 1, minOut},
        {"max above", [](GraphSettings& s) { s.WaveMax = 781; }, 2, maxOut},
        {"max empty", [](GraphSettings& s) { s.WaveMax = 0; }, 2, maxOut},
        {"span 20", [](GraphSettings& s) { s.WaveMin = 380, s.WaveMax = 400; }, 0, ""},
        {"span 19", [](GraphSettings& s) { s.WaveMin = 380, s.WaveMax = 399; }, 3, span},
        {"max below min", [](GraphSettings& s) { s.WaveMin = 600, s.WaveMax = 500; }, 3, span},
        {"full scale skips 1 to 3", [](GraphSettings& s) { s.WaveFullScale = true, s.WaveMin = 0, s.WaveMax = 9999; }, 0, ""},
        {"pitch 5", [](GraphSettings& s) { s.WavePitch = 5; }, 0, ""},
        {"pitch 1000", [](GraphSettings& s) { s.WavePitch = 1000; }, 0, ""},
        {"pitch 4", [](GraphSettings& s) { s.WavePitch = 4; }, 4, pitch},
        {"pitch 1001", [](GraphSettings& s) { s.WavePitch = 1001; }, 4, pitch},
        {"band min below", [](GraphSettings& s) { s.AverageMin = 379; }, 5, avgOut},
        {"band min beyond 16 bits", [](GraphSettings& s) { s.AverageMin = 99999; }, 5, avgOut},
        {"band min negative", [](GraphSettings& s) { s.AverageMin = -5; }, 5, avgOut},
        {"band max above", [](GraphSettings& s) { s.AverageMax = 781; }, 6, avgOut},
        {"band 500..500", [](GraphSettings& s) { s.AverageMin = 500, s.AverageMax = 500; }, 7, band},
        {"band 500..501", [](GraphSettings& s) { s.AverageMin = 500, s.AverageMax = 501; }, 0, ""},
        {"step 0", [](GraphSettings& s) { s.TextStep = 0; }, 8, step},
        {"step 101", [](GraphSettings& s) { s.TextStep = 101; }, 8, step},
        {"step 100", [](GraphSettings& s) { s.TextStep = 100; }, 0, ""},
        {"refl max above", [](GraphSettings& s) { s.ReflMax = 100.5; }, 9, rmax},
        {"refl max below", [](GraphSettings& s) { s.ReflMax = 0.009, s.ReflMin = 0; }, 9, rmax},
        {"refl 0.01 over 0", [](GraphSettings& s) { s.ReflMax = 0.01, s.ReflMin = 0, s.ReflInterval = 0.001; }, 0, ""},
        {"refl min above", [](GraphSettings& s) { s.ReflMin = 100.5; }, 10, rmin},
        {"refl span small", [](GraphSettings& s) { s.ReflMax = 0.01, s.ReflMin = 0.005; }, 11, rspan},
        {"refl max below min", [](GraphSettings& s) { s.ReflMax = 10, s.ReflMin = 40; }, 11, rspan},
        {"automatic scale skips 9 to 11", [](GraphSettings& s) { s.ReflAutoScale = true, s.ReflMax = 99999, s.ReflMin = 0, s.ReflInterval = 999999; }, 0, ""},
        {"interval 0 before any division", [](GraphSettings& s) { s.ReflInterval = 0; }, 12, interval},
        {"100 grid steps", [](GraphSettings& s) { s.ReflMax = 4, s.ReflMin = 0, s.ReflInterval = 0.04; }, 0, ""},
        {"more than 100 steps", [](GraphSettings& s) { s.ReflMax = 4, s.ReflMin = 0, s.ReflInterval = 0.039; }, 13, interval},
        {"steps counted from the boxes under automatic scale",
         [](GraphSettings& s) { s.ReflAutoScale = true, s.ReflMax = 50, s.ReflMin = 0, s.ReflInterval = 0.1; }, 13, interval},
        {"automatic interval skips 12 and 13", [](GraphSettings& s) { s.ReflAutoInterval = true, s.ReflInterval = 0; }, 0, ""},
    });
}

TEST(GraphSettingsCheck, TheModelRangeAndTheLanguageOfTheMessages) {
    // The 440 edition shifts every wavelength bound by 60 but keeps the rule numbers.
    expectRules(en440(), {
        {"440 min 439", [](GraphSettings& s) { s.WaveMin = 439; }, 1, "Minimum wavelength is out of range 440<= range <= 840)"},
        {"440 full range", [](GraphSettings& s) { s.WaveMin = 440, s.WaveMax = 840; }, 0, ""},
        {"440 band min 439", [](GraphSettings& s) { s.AverageMin = 439; }, 5, "Average wavelength is out of range 440<= range <= 840)"},
        {"440 band 839..840", [](GraphSettings& s) { s.AverageMin = 839, s.AverageMax = 840; }, 0, ""},
        {"440 span 19", [](GraphSettings& s) { s.WaveMin = 800, s.WaveMax = 819; }, 3, "Please enter wavelength range between 20 and 401"},
    });
    // The Japanese edition keeps the rule numbers and changes only the texts. Min 39.995 under max
    // 40 leaves a difference of 0.005, below 0.01, so rule 11 fails.
    expectRules(ja380(), {
        {"ja min", [](GraphSettings& s) { s.WaveMin = 300; }, 1, "波長表示の最短波長値が設定範囲外です。 ( 380<= 設定値 <= 780)"},
        {"ja band max", [](GraphSettings& s) { s.AverageMax = 800; }, 6, "平均反射率の最長波長値が設定範囲外です。 ( 380<= 設定値 <= 780)"},
        {"ja refl span", [](GraphSettings& s) { s.ReflMin = 39.995; }, 11, "反射率の最大値・最小値の差が小さすぎます。 (設定値 ≧ 0.01)"},
    });
}

// Each press of OK reports only the first failing rule, so the four broken rules surface one press
// at a time, in rule order.
TEST(GraphSettingsOk, EveryPressShowsTheFirstFailingRuleAndARefusalStoresNothing) {
    Fixture f;
    f.p.m.SMinWave = 390;
    f.p.m.SMaxWave = 700;
    f.p.m.CursorToMinimum = false;
    // Snapshot taken before any press; every refused press is compared against it.
    const ConfigContents before = CurrentConfig(f.p.m);

    // Rules 1, 4, 8 and 12 broken at once; the user mends one per press.
    GraphSettings s = goodEntries(en380());
    s.WaveMin = 100;
    s.WavePitch = 2;
    s.TextStep = 0;
    s.ReflInterval = 0;
    // This true must never reach the model while the entries are refused; the model starts false.
    s.CursorToMinimum = true;
    const struct {
        std::function<void(GraphSettings&)> mend;
        const char* message; // nullptr: accepted
    } presses[] = {
        {[](GraphSettings&) {}, "Minimum wavelength is out of range 380<= range <= 780)"},
        {[](GraphSettings& s) { s.WaveMin = 400; }, "Please enter scale pitch between 5 and 1000"},
        {[](GraphSettings& s) { s.WavePitch = 20; }, "Please enter step size between 1 and 100"},
        {[](GraphSettings& s) { s.TextStep = 2; }, "Please enter scale interval under 100"},
        {[](GraphSettings& s) { s.ReflInterval = 2.5; }, nullptr},
    };
    // The mends accumulate on the same working copy, so each press fixes one more rule than the
    // press before.
    for (const auto& press : presses) {
        press.mend(s);
        // Cleared per press so that each press counts only its own boxes.
        f.box.shown.clear();
        const int result = AcceptGraphSettings(f.p, s);
        if (press.message) {
            // AcceptGraphSettings returns 1 on refusal and 0 on acceptance.
            EXPECT_EQ(result, 1);
            ASSERT_EQ(f.box.shown.size(), 1u);
            EXPECT_EQ(f.box.shown[0].text, press.message);
            // The refusal box's style and title are checked as exact values.
            EXPECT_EQ(f.box.shown[0].dlgtype, 16);
            EXPECT_EQ(f.box.shown[0].title, "Setting");
            // A refusal leaves the configuration, the user's range and the cursor flag exactly as
            // they were.
            const ConfigContents now = CurrentConfig(f.p.m);
            EXPECT_EQ(now.Config, before.Config);
            EXPECT_EQ(now.SMinWave, 390);
            EXPECT_EQ(now.SMaxWave, 700);
            EXPECT_FALSE(now.CursorToMinimum);
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(f.box.shown.empty());
        }
    }
    // Only the last press stores. SMinWave follows WaveMin (400) because full scale is off.
    EXPECT_EQ(f.p.m.Config.WaveMin, 400);
    EXPECT_EQ(f.p.m.Config.WavePitch, 20);
    EXPECT_EQ(f.p.m.Config.TextStep, 2);
    EXPECT_EQ(f.p.m.Config.ReflInterval, 2.5);
    EXPECT_EQ(f.p.m.SMinWave, 400);
    EXPECT_TRUE(f.p.m.CursorToMinimum);
    EXPECT_TRUE(f.box.shown.empty());

    // Japanese edition: pitch 0 trips rule 4, and both the text and the title come out in
    // Japanese.
    Fixture ja(ja380());
    GraphSettings bad = goodEntries(ja380());
    bad.WavePitch = 0;
    EXPECT_EQ(AcceptGraphSettings(ja.p, bad), 1);
    ASSERT_EQ(ja.box.shown.size(), 1u);
    EXPECT_EQ(ja.box.shown[0].text, "波長の目盛り間隔が設定範囲を越えています。 (5 ≦ 設定値 ≦ 1000)");
    EXPECT_EQ(ja.box.shown[0].title, "設定入力");
}

// Full scale stores the edition's whole range in Config, while SMinWave and SMaxWave keep exactly
// what the user typed, even 0.
TEST(GraphSettingsOk, StoresTheDisplayedRangeAndRemembersTheUsersOwn) {
    const struct {
        const Edition* ed;
        bool fullScale;
        double min, max;
        double configMin, configMax;
    } cases[] = {
        {&en380(), false, 400, 700, 400, 700},
        {&en380(), true, 400, 700, 380, 780},
        {&en380(), true, 0, 0, 380, 780}, // an emptied box is remembered as it is
        {&en440(), true, 500, 600, 440, 840},
        {&en440(), false, 500, 600, 500, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.ed->startWave) + (c.fullScale ? " full" : " own") + " " + std::to_string(c.min));
        Fixture f(*c.ed);
        // Starting from the model's own working copy means only the wave fields differ from what
        // is stored.
        GraphSettings s = GraphSettingsFromModel(f.p.m);
        s.WaveFullScale = c.fullScale;
        s.WaveMin = c.min;
        s.WaveMax = c.max;
        ASSERT_EQ(AcceptGraphSettings(f.p, s), 0);
        EXPECT_EQ(f.p.m.Config.WaveFullScale, c.fullScale);
        EXPECT_EQ(f.p.m.Config.WaveMin, c.configMin);
        EXPECT_EQ(f.p.m.Config.WaveMax, c.configMax);
        EXPECT_EQ(f.p.m.SMinWave, c.min);
        EXPECT_EQ(f.p.m.SMaxWave, c.max);
    }
}

// The working copy takes its wavelengths from the user's range (420 to 640), not from Config's 380
// to 780.
TEST(GraphSettingsOk, TheWorkingCopyStartsFromConfigAndTheUsersRange) {
    Fixture f;
    f.p.m.Config.WaveMin = 380;
    f.p.m.Config.WaveMax = 780;
    f.p.m.SMinWave = 420;
    f.p.m.SMaxWave = 640;
    f.p.m.Config.Illuminant = IlluminantD65;
    f.p.m.ShowCursor = false;
    // The illuminant comes across as the value the test compares, 4.
    const GraphSettings s = GraphSettingsFromModel(f.p.m);
    EXPECT_EQ(s.WaveMin, 420);
    EXPECT_EQ(s.WaveMax, 640);
    EXPECT_EQ(s.Illuminant, 4);
    EXPECT_FALSE(s.ShowCursor);
    // Accepting it unchanged changes nothing.
    const ConfigContents before = CurrentConfig(f.p.m);
    // Accepting the unchanged copy must leave Config equal: reading from the model and storing
    // back are inverses here.
    ASSERT_EQ(AcceptGraphSettings(f.p, s), 0);
    const ConfigContents after = CurrentConfig(f.p.m);
    EXPECT_EQ(after.Config, before.Config);
    EXPECT_EQ(after.SMinWave, 420);
    EXPECT_EQ(after.ShowCursor, false);
}

// A change of diagram, illuminant or observer against a non-empty stock asks one question. Only
// Yes empties the stock and accepts; No or a closed box refuses and stores nothing.
TEST(GraphSettingsOk, AStockOfAnotherFormatIsEmptiedOnlyOnYes) {
    const struct {
        const char* what;
        int stock;
        std::function<void(GraphSettings&)> change;
        int answer;     // -1: no question expected
        int result;
        int stockAfter;
    } cases[] = {
        {"another diagram, Yes", 5, [](GraphSettings& s) { s.DiagramXY = false; }, AnswerYes, 0, 0},
        {"another diagram, No", 5, [](GraphSettings& s) { s.DiagramXY = false; }, AnswerNo, 1, 5},
        {"box closed without an answer", 5, [](GraphSettings& s) { s.DiagramXY = false; }, AnswerClosed, 1, 5},
        {"another illuminant", 5, [](GraphSettings& s) { s.Illuminant = IlluminantC; }, AnswerYes, 0, 0},
        {"another observer", 5, [](GraphSettings& s) { s.Fov2Degree = false; }, AnswerNo, 1, 5},
        {"same format", 5, [](GraphSettings& s) { s.LabScale = LabScale10; }, -1, 0, 5},
        {"empty stock", 0, [](GraphSettings& s) { s.DiagramXY = false; }, -1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.p.m.StockCount = c.stock;
        f.p.m.StockFormat = {-1, IlluminantA, -1}; // xy diagram, illuminant A, 2 degrees
        f.p.m.StockPoints[1] = {0, 0.31, 0.32, 50};
        GraphSettings s = GraphSettingsFromModel(f.p.m);
        c.change(s);
        const ConfigRecord before = f.p.m.Config;
        // An answer is scripted only where the question is expected; elsewhere no box may appear
        // at all.
        if (c.answer >= 0) f.box.answer(c.answer);

        // A Lab scale change is no change of format, and an empty stock has nothing to clear, so
        // neither asks.
        EXPECT_EQ(AcceptGraphSettings(f.p, s), c.result);
        if (c.answer >= 0) {
            ASSERT_EQ(f.box.shown.size(), 1u);
            EXPECT_EQ(f.box.shown[0].text,
                      "The format is different form current display data. Do you clear current data?");
            EXPECT_EQ(f.box.shown[0].dlgtype, 4);
            EXPECT_EQ(f.box.shown[0].title, "MIRA-LX Message");
        } else {
            EXPECT_TRUE(f.box.shown.empty());
        }
        EXPECT_EQ(f.p.m.StockCount, c.stockAfter);
        // The stock count display is refreshed only when the count actually changed.
        EXPECT_EQ(f.view.called("ShowStockCount"), c.stock != c.stockAfter);
        // The points and the format they were gathered under stay.
        EXPECT_EQ(f.p.m.StockPoints[1][1], 0.31);
        EXPECT_EQ(f.p.m.StockFormat.DiagramXY, -1);
        // On refusal the whole Config record is unchanged; on acceptance the new diagram is
        // stored.
        if (c.result == 1)
            EXPECT_EQ(f.p.m.Config, before);
        else
            EXPECT_EQ(f.p.m.Config.DiagramXY, s.DiagramXY);
    }
}

// ---------------------------------------------------------------------------
// Graph settings: the boxes.

TEST(GraphSettingsBoxes, DisplayFormsAndWhatOkReadsBack) {
    // Reflectance boxes get a leading space, at least one decimal and at most four, rounded:
    // 12.34567 shows as 12.3457.
    EXPECT_EQ(ReflBoxForm(4), " 4.0");
    EXPECT_EQ(ReflBoxForm(0), " 0.0");
    EXPECT_EQ(ReflBoxForm(0.0025), " 0.0025");
    EXPECT_EQ(ReflBoxForm(12.34567), " 12.3457");
    EXPECT_EQ(ReflBoxForm(100), " 100.0");
    EXPECT_EQ(ReflBoxForm(1234.5), " 1234.5");
    // In these examples the last two arguments act as the fewest and most decimals: 45.12345 gives
    // 45.123 and 5 gives 5.0.
    EXPECT_EQ(DecimalForm(45.12345, 1, 3), "45.123");
    EXPECT_EQ(DecimalForm(5, 1, 3), "5.0");
    EXPECT_EQ(DecimalForm(0.05, 1, 3), "0.05");

    Fixture f;
    // The defaults as boxes: 380 to 780, pitch 100, reflectance 4.0 over 0.0 by 1.0, step 1, band
    // 380 to 780.
    const GraphBoxes b = GraphBoxTexts(GraphSettingsFromModel(f.p.m));
    EXPECT_EQ(b.Text2, " 380");
    EXPECT_EQ(b.Text3, " 780");
    EXPECT_EQ(b.Text4, " 100");
    EXPECT_EQ(b.Text5, " 4.0");
    EXPECT_EQ(b.Text6, " 0.0");
    EXPECT_EQ(b.Text7, " 1.0");
    EXPECT_EQ(b.Text8, " 1");
    EXPECT_EQ(b.txtMinAve, " 380");
    EXPECT_EQ(b.txtMaxAve, " 780");

    GraphSettings s;
    // The texts fill the boxes in declaration order, from Text2 to txtMaxAve.
    GraphBoxes typed{"", " 450", "25", "12.5", ".5", " 0.0025", "2.5", "400.5", "abc"};
    // An empty or unreadable box reads as 0, and leading blanks and a bare ".5" are accepted.
    ReadGraphBoxes(typed, s);
    EXPECT_EQ(s.WaveMin, 0); // an empty box is 0
    EXPECT_EQ(s.WaveMax, 450);
    EXPECT_EQ(s.WavePitch, 25);
    EXPECT_EQ(s.ReflMax, 12.5);
    EXPECT_EQ(s.ReflMin, 0.5);
    EXPECT_EQ(s.ReflInterval, 0.0025);
    // The integer boxes round halves to even: 2.5 gives 2 and 400.5 gives 400.
    EXPECT_EQ(s.TextStep, 2);     // rounded, halves to even
    EXPECT_EQ(s.AverageMin, 400); // likewise
    EXPECT_EQ(s.AverageMax, 0);
    // What the boxes show reads back as the same values.
    GraphSettings again = s;
    // The four decimals of the reflectance form keep 0.0025 intact across show and read.
    ReadGraphBoxes(GraphBoxTexts(s), again);
    EXPECT_EQ(again.ReflInterval, 0.0025);
    EXPECT_EQ(again.ReflMax, 12.5);
}

// Up is capped at 100, and down never goes below 1; from 150, down gives 149, so only up is capped
// at the top. Empty or 0 counts as 1 both ways.
TEST(GraphSettingsBoxes, TextStepArrows) {
    const struct {
        const char* text;
        int up, down;
    } cases[] = {{" 5", 6, 4}, {"150", 100, 149}, {"100", 100, 99}, {"1", 2, 1}, {"0", 1, 1}, {"", 1, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(TextStepUp(c.text), c.up) << c.text;
        EXPECT_EQ(TextStepDown(c.text), c.down) << c.text;
    }
}

// Whatever the dialog accepts, the program saves and the configuration
// reader takes back at the next start: the limits of every field, and the
// widest values the boxes hold where no check applies.
TEST(GraphSettingsOk, WhatTheDialogAcceptsReadsBackFromTheConfigurationFile) {
    // edit gets the edition's first and last wavelength, so the same limits fit every edition.
    struct Limit {
        const char* what;
        std::function<void(GraphSettings&, int lo, int hi)> edit;
    };
    // Lowest: a span of exactly 20, a band of 1, and 0.01 over 0 in steps of 0.001, which is 10
    // steps. Highest: a reflectance difference of 0.01 with interval 0.1. The widest interval,
    // 999999 over 100, is well under one step and passes. The finest, 0.1 / 0.0025, is 40 steps.
    const Limit limits[] = {
        {"lowest values", [](GraphSettings& s, int lo, int) {
             s.WaveMin = lo, s.WaveMax = lo + 20, s.WavePitch = 5, s.AverageMin = lo, s.AverageMax = lo + 1;
             s.TextStep = 1, s.ReflMax = 0.01, s.ReflMin = 0, s.ReflInterval = 0.001;
         }},
        {"highest values", [](GraphSettings& s, int, int hi) {
             s.WaveMin = hi - 20, s.WaveMax = hi, s.WavePitch = 1000, s.AverageMin = hi - 1, s.AverageMax = hi;
             s.TextStep = 100, s.ReflMax = 100, s.ReflMin = 99.99, s.ReflInterval = 0.1;
         }},
        {"widest interval", [](GraphSettings& s, int, int) {
             s.ReflMax = 100, s.ReflMin = 0, s.ReflInterval = 999999;
         }},
        {"finest interval over a fixed axis", [](GraphSettings& s, int, int) {
             s.ReflMax = 0.1, s.ReflMin = 0, s.ReflInterval = 0.0025;
         }},
        {"full scale with emptied boxes", [](GraphSettings& s, int, int) {
             // With full scale the wavelength checks are skipped, so whatever the boxes hold must
             // still survive the file.
             s.WaveFullScale = true, s.WaveMin = 0, s.WaveMax = 0;
         }},
        {"full scale with the widest boxes", [](GraphSettings& s, int, int) {
             s.WaveFullScale = true, s.WaveMin = 9999, s.WaveMax = 9999;
         }},
        {"automatic scale and interval with emptied boxes", [](GraphSettings& s, int, int) {
             s.ReflAutoScale = true, s.ReflAutoInterval = true, s.ReflMax = 0, s.ReflMin = 0, s.ReflInterval = 0;
         }},
        {"automatic scale and interval with the widest boxes", [](GraphSettings& s, int, int) {
             s.ReflAutoScale = true, s.ReflAutoInterval = true, s.ReflMax = 99999, s.ReflMin = 99999;
             s.ReflInterval = 999999;
         }},
        {"automatic interval over a fixed axis", [](GraphSettings& s, int, int) {
             s.ReflAutoInterval = true, s.ReflMax = 50, s.ReflMin = 0, s.ReflInterval = 0;
         }},
    };
    // Each edition in kEditions is run against every limit case.
    for (const Edition* ed : kEditions) {
        for (const Limit& l : limits) {
            SCOPED_TRACE(std::string(l.what) + " " + ed->rangeText + (ed->japanese() ? " ja" : " en"));
            Fixture f(*ed);
            GraphSettings s = goodEntries(*ed);
            s.CursorToMinimum = false;
            s.DiagramXY = false;
            s.Illuminant = IlluminantD65;
            s.LabScale = LabScale10;
            l.edit(s, ed->startWave, ed->endWave());
            // Both the check and the store are asserted to pass first, so a failure below belongs
            // to the file round trip.
            ASSERT_EQ(CheckGraphSettings(*ed, s).rule, 0);
            ASSERT_EQ(AcceptGraphSettings(f.p, s), 0);

            const ConfigContents saved = CurrentConfig(f.p.m);
            // read starts from a separate fixture's defaults rather than from saved, so the fields
            // the parser fills come from the text.
            ConfigContents read = CurrentConfig(Fixture(*ed).p.m);
            double version = 0;
            std::string header;
            ASSERT_EQ(ParseConfigText(*ed, ConfigFileText(*ed, saved), read, version, header), FileOk);
            // The writer must stamp version 3.21, and the reader reports back what it finds.
            EXPECT_EQ(version, 3.21);
            EXPECT_EQ(read.Config, saved.Config);
            EXPECT_EQ(read.SMinWave, saved.SMinWave);
            EXPECT_EQ(read.SMaxWave, saved.SMaxWave);
            EXPECT_EQ(read.CursorToMinimum, saved.CursorToMinimum);
            EXPECT_EQ(read.ShowCursor, saved.ShowCursor);
        }
    }
}

// ---------------------------------------------------------------------------
// Sampling.

TEST(SamplingCheck, TheRangeOfTheSamplingTimeAndThenTheCount) {
    // Time must lie in 30 to 10000 and the count in 1 to 16; the time is checked first.
    const char* timeMsg = "Please enter sample time between 30 and 10000";
    const char* countMsg = "Please enter average number of samples between 1 and 16";
    const struct {
        const char *time, *count;
        int rule;
        int sampleTime;
    } cases[] = {
        {" 3000", " 1", 0, 3000}, {"30", " 1", 0, 30},      {"10000", " 1", 0, 10000}, {"29", " 1", 1, 0},
        {"10001", " 1", 1, 0},    {"20000", " 1", 1, 0},    {"999999", " 1", 1, 0},    {"", " 1", 1, 0},
        {"  ", " 1", 1, 0},       {"12a", " 1", 1, 0},      {"-50", " 1", 1, 0},       {"3000", "0", 2, 0},
        {"3000", "17", 2, 0},     {"3000", " 16", 0, 3000}, {"5", "0", 1, 0}, // the time is checked first
    };
    // Empty, blank, non-digit and negative times all fail rule 1, while a leading blank before
    // digits is accepted. The case 5 / 0 fails rule 1, not 2, because the time is checked first.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.time + "' / '" + c.count + "'");
        const SamplingCheck r = CheckSampling(en380(), c.time, c.count);
        EXPECT_EQ(r.rule, c.rule);
        EXPECT_EQ(r.message, c.rule == 1 ? timeMsg : c.rule == 2 ? countMsg : "");
        // sampleTime is compared only when the entries are accepted.
        if (c.rule == 0) {
            EXPECT_EQ(r.sampleTime, c.sampleTime);
        }
    }
    EXPECT_EQ(CheckSampling(ja380(), "29", " 1").message, "ｻﾝﾌﾟﾘﾝｸﾞ時間が設定範囲を越えています。 (30 ≦ 設定値 ≦ 10000)");
    // The box form pads the time with a leading space.
    EXPECT_EQ(SamplingBoxText(3000), " 3000");
}

// SendSampling returns true only when a link exists and its status is 0; any other status,
// including kLinkBusy, or a missing link, shows one error box.
TEST(SamplingSend, SendsConfigOverTheLinkAndReportsAFailure) {
    const struct {
        int status;
        bool link;
        bool message;
    } cases[] = {{0, true, false}, {-3, true, true}, {kLinkBusy, true, true}, {0, false, true}};
    for (const auto& c : cases) {
        Fixture f;
        // Ownership of the link passes to p.instrument on reset; otherwise it is deleted here. The
        // raw pointer is read afterwards only in the linked case, while f still owns it.
        auto* link = new ScriptedInstrument;
        link->samplingStatus = c.status;
        if (c.link) f.p.instrument.reset(link);
        else delete link;
        f.p.m.Config.SampleTime = 2500;
        EXPECT_EQ(SendSampling(f.p), !c.message);
        if (c.link) {
            ASSERT_EQ(link->samplingCalls.size(), 1u);
            // One call carrying the configured time and the 1 from the fixture's AverageCount.
            EXPECT_EQ(link->samplingCalls[0], std::make_pair(2500, 1));
        }
        if (c.message) {
            ASSERT_EQ(f.box.shown.size(), 1u);
            EXPECT_EQ(f.box.shown[0].text, "An error occurred while sampling setting");
            EXPECT_EQ(f.box.shown[0].title, "MIRA-LX Error");
        } else {
            EXPECT_TRUE(f.box.shown.empty());
        }
        // A failed send leaves the stored sample time as it was.
        EXPECT_EQ(f.p.m.Config.SampleTime, 2500);
    }
}

// ---------------------------------------------------------------------------
// Test information.

TEST(TestInfoRows, ShownAndStoredBackUnchanged) {
    Fixture f;
    // A date with a fraction of a second, and a name longer than the box takes, must both survive
    // an unedited store.
    f.p.m.SlotInfo[2] = {"Film B", "spot 3", "dev 7", 45358.58691};   // a time with a fraction of a second
    f.p.m.SlotInfo[3] = {"A very long name", "", "", 45358};          // longer than the box takes
    const SlotArray<SlotInfoRecord> before = f.p.m.SlotInfo;
    const TestInfoRows rows = TestInfoFromModel(f.p.m);
    // An empty slot shows a generated test number, and its zero date shows as the time 0:00:00.
    EXPECT_EQ(rows[1].TestNo, "Data 1");
    EXPECT_EQ(rows[1].Notes1, "");
    EXPECT_EQ(rows[1].Date, "0:00:00");
    EXPECT_EQ(rows[2].Date, DateText(45358.58691));
    // The test pairs the whole day number 45358 with the text 2024/03/07; the date-only case below
    // uses the same pair.
    EXPECT_EQ(rows[3].Date, "2024/03/07");
    EXPECT_EQ(CheckTestInfo(en380(), f.p.m, rows).slot, 0);
    StoreTestInfo(f.p.m, rows);
    EXPECT_EQ(f.p.m.SlotInfo, before);
}

TEST(TestInfoRows, DatesTypedEmptiedOrUnreadable) {
    const struct {
        const char* text;
        bool ok;
        double date;
    } cases[] = {
        {"2024/03/07 14:05:09", true, 45358 + (14 * 3600 + 5 * 60 + 9) / 86400.0},
        {"2024/03/07", true, 45358},
        {"12:00:00", true, 0.5},
        {"", true, 0},
        {"   ", true, 0},
        {"yesterday", false, 0},
        {"2023/02/30", false, 0},
        {"0:00:00", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Fixture f;
        // Slot 4 starts at 45000.25, so an accepted empty text visibly replaces it with 0.
        f.p.m.SlotInfo[4].Date = 45000.25;
        TestInfoRows rows = TestInfoFromModel(f.p.m);
        rows[4].Date = c.text;
        rows[4].TestNo = "edited";
        const TestInfoCheck check = CheckTestInfo(en380(), f.p.m, rows);
        if (c.ok) {
            EXPECT_EQ(check.slot, 0);
            StoreTestInfo(f.p.m, rows);
            EXPECT_DOUBLE_EQ(f.p.m.SlotInfo[4].Date, c.date);
            EXPECT_EQ(f.p.m.SlotInfo[4].TestNo, "edited");
        } else {
            // A refusal names the row by its slot number and appends "Data" with that number and
            // the offending text to the message.
            EXPECT_EQ(check.slot, 4);
            EXPECT_EQ(check.message, std::string("Please enter the date as 2024/03/07 14:05:09 or leave it empty") +
                                         "\r\rData4:" + c.text);
        }
    }
}

namespace {
// Save as through a scripted file dialog into a scratch folder.
struct SaveFixture : Fixture {
    // Slot 1 is filled with 40 at every reflectance point, marked measured and selected, so there
    // is data to save. The dialog always answers film.csv with the CSV filter and counts how often
    // it is called.
    explicit SaveFixture(const Edition& ed = en380()) : Fixture(ed) {
        for (int i = 0; i < kReflPoints; ++i) p.m.SlotReflectance[1][i] = 40;
        p.m.SlotMeasured[1] = true;
        SelectSlot(p, 1);
        p.seams.fileDialog = [this](const FileDialogRequest&) {
            ++dialogs;
            return FileDialogResult{false, dir / "film.csv", FilterCsv};
        };
        // Cleared after setup, so the first recorded call comes from the command under test.
        view.calls.clear();
    }
    // The dialog lambda reads dir through this when it is called, not when it is built.
    TempDir dir;
    int dialogs = 0;
};
} // namespace

// The test information dialog comes first; only the CANCEL tag stops the save before the file
// dialog, and an empty tag saves like OK. A save writes both film.csv and filmAdd.csv.
TEST(SaveAsTestInformation, ShownFirstAndOnlyItsCancelStopsTheSave) {
    const struct {
        const char* tag;
        bool saved;
    } cases[] = {{"OK", true}, {"CANCEL", false}, {"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("tag '") + c.tag + "'");
        SaveFixture f;
        f.view.testInfoTag = c.tag;
        FILE_NAME_Click(f.p);
        ASSERT_FALSE(f.view.calls.empty());
        EXPECT_EQ(f.view.calls.front(), "EditTestInfo");
        EXPECT_EQ(f.dialogs, c.saved ? 1 : 0);
        EXPECT_EQ(fs::exists(f.dir / "film.csv"), c.saved);
        EXPECT_EQ(fs::exists(f.dir / "filmAdd.csv"), c.saved);
        // The slot name boxes are refilled whether or not the save went on.
        EXPECT_TRUE(f.view.called("ShowSlotNames")); // the name boxes are refilled either way
        EXPECT_TRUE(f.box.shown.empty());
    }
    // The 440-840 nm model keeps no test information.
    SaveFixture f(en440());
    f.view.testInfoTag = "CANCEL";
    FILE_NAME_Click(f.p);
    EXPECT_FALSE(f.view.called("EditTestInfo"));
    EXPECT_EQ(f.dialogs, 1);
    EXPECT_TRUE(fs::exists(f.dir / "film.csv"));
}
