// The film-thickness trend without a window: the axis, the history with its
// cursor, the window's commands and messages, the .thk file and the scale
// dialog's checks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "files/ThicknessFile.h"
#include "measure/Thickness.h"
#include "measure/ThicknessTrend.h"
#include "textrules/NumberReading.h"
#include "support/ReplaceQuestion.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestFiles.h"

using namespace mira;
using namespace mira::test;

namespace {

// The edition decides the range in the file header: in the Layout test 380 gives "MIRA-LX 380-780"
// and 440 gives "MIRA-LX 440-840". The Japanese edition switches every message text to Japanese.
const Edition& en380() { return editionFor(Language::English, 380); }
const Edition& ja380() { return editionFor(Language::Japanese, 380); }
const Edition& en440() { return editionFor(Language::English, 440); }

// Each value goes through TrendAddPoint, and every add is expected to succeed. A history holds at
// most 50 values, so 50 is the largest count this helper can build without a failed expectation.
ThicknessTrendRecord trendOf(std::vector<double> values) {
    ThicknessTrendRecord t;
    for (double v : values) EXPECT_TRUE(TrendAddPoint(t, v));
    return t;
}

// The history is numbered from 1: Value[0] is skipped and the values sit at 1..Count. With Count
// 50 the last value is Value[50], as the add-and-delete test checks.
std::vector<double> valuesOf(const ThicknessTrendRecord& t) {
    return {t.History.Value.begin() + 1, t.History.Value.begin() + 1 + t.History.Count};
}

// Messages go to the scripted box, so a test can read each shown text, style and title and can
// script the answer to a question. The backend is set before anything can show a message.
struct Fixture {
    explicit Fixture(const Edition& ed = en380()) : p(ed) {
        p.msg.setBackend(&box);
        InitDefaultsModel(p.m);
        SetConfigDefaults(p.m);
    }
    Program p;
    ScriptedMsgBox box;
    TempDir dir;
};

} // namespace

// The table case {3, 12, 9.5} has a largest value of 12, and the first table entry above it is 20.
// The top must be strictly above the value, so {20} gives 50 and {10000} gives 20000. {0.5} and
// {-7, -1} both give 2, not the table's first entry, 1.
TEST(TrendAxis, AutomaticTopIsTheFirstTableEntryAboveTheLargestValue) {
    struct Case {
        std::vector<double> values;
        double top;
    };
    const Case cases[] = {
        {{3, 12, 9.5}, 20},
        {{20}, 50},
        {{0.5}, 2},
        {{-7, -1}, 2},
        {{1999.9}, 2000},
        {{9999}, 10000},
        {{10000}, 20000},
        {{20000}, 100000},
        {{99999.9}, 100000},
        // Beyond the table the 1-2-5 steps go on: no value lies above the plot.
        {{100000}, 200000},
        {{150000, 3}, 200000},
        {{200000}, 500000},
        {{999999}, 1000000},
        {{1e6}, 2e6},
        {{4.2e12}, 5e12},
        {{1e308}, 0}, // only above it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.values));
        const TrendAxis a = TrendRescale(trendOf(c.values));
        // A top of 0 marks a case that is only checked for being finite and above its values. For
        // 1e308 the next 1-2-5 step, 2e308, lies beyond the range of a double.
        if (c.top != 0) {
            EXPECT_EQ(a.top, c.top);
        }
        EXPECT_TRUE(std::isfinite(a.top));
        EXPECT_EQ(a.bottom, 0);
        EXPECT_FALSE(a.refused);
        for (double v : c.values) EXPECT_GT(a.top, v);
    }
    // The fixed table runs from 1 to 100000; any larger top comes from the continued 1-2-5 steps.
    EXPECT_EQ(kTrendAxisTops.front(), 1);
    EXPECT_EQ(kTrendAxisTops.back(), 100000);
}

TEST(TrendAxis, FixedScaleAppliesWithoutValuesOrWithoutAutomaticScale) {
    ThicknessTrendRecord t;
    // With an empty history the axis is 1000..0 and is not refused, whatever the scale settings
    // hold.
    EXPECT_EQ(TrendRescale(t), (TrendAxis{1000, 0, false})) << "no values: the fixed axis, automatic or not";
    EXPECT_EQ(TrendAxisLabel(1000), "1000");
    EXPECT_EQ(TrendAxisLabel(0), "0");

    t = trendOf({3, 12});
    t.IsAutoYScale = false;
    t.MaxYScale = 500;
    t.MinYScale = 100;
    EXPECT_EQ(TrendRescale(t), (TrendAxis{500, 100, false}));

    // Settings that give no axis.
    t.MinYScale = 500;
    // A minimum equal to the maximum gives no usable axis, so the result is the refused axis
    // 10000..0 rather than the stored settings.
    EXPECT_EQ(TrendRescale(t), (TrendAxis{10000, 0, true}));
    Fixture f;
    f.p.m.ThicknessTrend = t;
    // RescaleTrend returns the same refused axis as TrendRescale, and it also shows one error
    // message with style 0.
    EXPECT_EQ(RescaleTrend(f.p), (TrendAxis{10000, 0, true}));
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].text, "An error occurred. The changes don't apply");
    EXPECT_EQ(f.box.shown[0].dlgtype, 0);
    EXPECT_EQ(f.box.shown[0].title, "MIRA-LX");
}

TEST(TrendHistory, AddDeleteAndTheCursor) {
    ThicknessTrendRecord t;
    // On an empty history any step leaves the cursor at 1, and deleting reports failure.
    EXPECT_EQ(TrendMoveCursor(t, 5), 1) << "empty: the cursor stays at 1";
    EXPECT_FALSE(TrendDeleteAtCursor(t));

    t = trendOf({10, 20, 30});
    EXPECT_EQ(TrendMoveCursor(t, 0), 1) << "adding leaves the cursor where it was";
    struct Step {
        int step, at;
    };
    // The cursor starts at 1 and stays within 1..Count (here Count is 3): +1 gives 2, +5 clamps to
    // 3, -1 gives 2, -100 clamps to 1, and the extreme steps 32767 and -32768 clamp the same way.
    for (Step s : {Step{1, 2}, Step{5, 3}, Step{-1, 2}, Step{-100, 1}, Step{0, 1}, Step{32767, 3},
                   Step{-32768, 1}})
        EXPECT_EQ(TrendMoveCursor(t, s.step), s.at) << s.step;

    // With the cursor at 2, deleting removes 20. The cursor stays at 2 and now stands on 30, which
    // is the last value.
    TrendMoveCursor(t, 1);
    ASSERT_TRUE(TrendDeleteAtCursor(t));
    EXPECT_EQ(valuesOf(t), (std::vector<double>{10, 30}));
    EXPECT_EQ(t.Cursor, 2);
    // Deleting the last value brings the cursor back onto the history.
    ASSERT_TRUE(TrendDeleteAtCursor(t));
    EXPECT_EQ(valuesOf(t), (std::vector<double>{10}));
    EXPECT_EQ(TrendMoveCursor(t, 0), 1);

    // When the history is full, the 51st add is refused and the count and stored values are
    // unchanged.
    t = trendOf(std::vector<double>(50, 7.5));
    EXPECT_FALSE(TrendAddPoint(t, 99));
    EXPECT_EQ(t.History.Count, 50);
    EXPECT_EQ(t.History.Value[50], 7.5);

    TrendMoveCursor(t, 10);
    // Clearing resets both the count and the cursor, so a later move starts again from 1.
    TrendClearAll(t);
    EXPECT_EQ(t.History.Count, 0);
    EXPECT_EQ(t.Cursor, 1);
}

TEST(TrendHistory, CursorRepeatAndInformationTexts) {
    ThicknessTrendRecord t = trendOf({1234.56, 7, -0.25});
    // The three texts are the count, the value at the cursor rounded to one decimal, and the
    // cursor position. Non-negative integers carry a leading blank. 1234.56 shows as "1234.6" and
    // -0.25 shows as "-0.3".
    EXPECT_EQ(TrendInfo(t), (TrendInfoTexts{" 3", "1234.6", " 1"}));
    // With only the second flag set, the cursor steps forward by one, and at 3 it stays at 3. With
    // only the first flag set, it steps back by one. With both flags or neither, it does not move.
    TrendCursorTick(t, false, true);
    EXPECT_EQ(t.Cursor, 2);
    TrendCursorTick(t, false, true);
    TrendCursorTick(t, false, true);
    EXPECT_EQ(t.Cursor, 3);
    EXPECT_EQ(TrendInfo(t), (TrendInfoTexts{" 3", "-0.3", " 3"}));
    TrendCursorTick(t, true, false);
    EXPECT_EQ(t.Cursor, 2);
    TrendCursorTick(t, true, true);
    EXPECT_EQ(t.Cursor, 2);
    TrendCursorTick(t, false, false);
    EXPECT_EQ(t.Cursor, 2);
    // An empty history shows a count of " 0" and "-" for both the value and the cursor. Unit 1
    // reads [nd] and unit 0 reads [nm].
    EXPECT_EQ(TrendInfo(ThicknessTrendRecord{}), (TrendInfoTexts{" 0", "-", "-"}));
    EXPECT_EQ(TrendUnitText(1), "[nd]");
    EXPECT_EQ(TrendUnitText(0), "[nm]");
}

TEST(TrendCommands, AddDeleteAndClearWithTheirMessages) {
    Fixture f;
    // When the thickness is disabled, nothing is added even though ThicknessData holds a value,
    // and a warning is shown instead.
    f.p.m.ThicknessData = 123.4;
    f.p.m.Config.ThickEnabled = false;
    EXPECT_FALSE(TrendAddCommand(f.p));
    EXPECT_EQ(f.p.m.ThicknessTrend.History.Count, 0);
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].text, "The film thickness isn't set");
    EXPECT_EQ(f.box.shown[0].dlgtype, 48);
    EXPECT_EQ(f.box.shown[0].title, "MIRA-LX Warning");

    f.p.m.Config.ThickEnabled = true;
    EXPECT_TRUE(TrendAddCommand(f.p));
    // A thickness of 0 is still added. The add command checks only that thickness is enabled and
    // that the history has room.
    f.p.m.ThicknessData = 0; // after a failed evaluation
    EXPECT_TRUE(TrendAddCommand(f.p));
    EXPECT_EQ(valuesOf(f.p.m.ThicknessTrend), (std::vector<double>{123.4, 0}));

    // A full history is refused with a message whose title has no "Warning", even though its style
    // is 48 like the disabled case.
    f.p.m.ThicknessTrend = trendOf(std::vector<double>(50, 1));
    f.box.shown.clear();
    EXPECT_FALSE(TrendAddCommand(f.p));
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].text, "The graph/data number is over maximum point");
    EXPECT_EQ(f.box.shown[0].dlgtype, 48);
    EXPECT_EQ(f.box.shown[0].title, "MIRA-LX");

    f.box.shown.clear();
    // The clear command asks first. Cancel keeps all 50 values; OK empties the history.
    f.box.answer(AnswerCancel);
    EXPECT_FALSE(TrendClearCommand(f.p));
    EXPECT_EQ(f.p.m.ThicknessTrend.History.Count, 50);
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].text, "Clear the measure data");
    EXPECT_EQ(f.box.shown[0].dlgtype, 33);
    EXPECT_EQ(f.box.shown[0].title, "MIRA-LX");
    f.box.answer(AnswerOk);
    EXPECT_TRUE(TrendClearCommand(f.p));
    EXPECT_EQ(f.p.m.ThicknessTrend.History.Count, 0);

    f.box.shown.clear();
    // After the clear, deleting finds no value and warns.
    EXPECT_FALSE(TrendDeleteCommand(f.p));
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].text, "There are no valid data");
    EXPECT_EQ(f.box.shown[0].dlgtype, 48);

    Fixture j(ja380());
    // The first add on the empty Japanese history shows nothing, so the only message is the one
    // for the full history. The Japanese text names the 50-point maximum, which the English text
    // does not.
    TrendAddValue(j.p, 1);
    j.p.m.ThicknessTrend = trendOf(std::vector<double>(50, 1));
    TrendAddValue(j.p, 1);
    ASSERT_EQ(j.box.shown.size(), 1u);
    EXPECT_EQ(j.box.shown[0].text, "ｸﾞﾗﾌ･ﾃﾞｰﾀ数が最大ﾃﾞｰﾀ数を越えました。\u3000(最大ﾃﾞｰﾀ数 50 ﾎﾟｲﾝﾄ)");
}

TEST(ThicknessFile, Layout) {
    ThicknessHistory h = trendOf({120.5, 0.25, -3, 1e16, 2.2702566}).History;
    h.UnitNm = true;
    // Each line ends in CRLF: the header, the count, the unit, then one value per line. Every line
    // holding a number ends in a blank, and non-negative numbers also start with one. A leading
    // zero is dropped (" .25") and large values use E notation (" 1E+16").
    EXPECT_EQ(ThicknessFileText(en380(), h), "MIRA-LX 380-780 Ver 3.21 Thickness File\r\n"
                                             " 5 \r\n"
                                             "[nm]\r\n"
                                             " 120.5 \r\n"
                                             " .25 \r\n"
                                             "-3 \r\n"
                                             " 1E+16 \r\n"
                                             " 2.2702566 \r\n");
    ThicknessHistory empty;
    // A default history writes [nd], so UnitNm false means [nd].
    EXPECT_EQ(ThicknessFileText(en440(), empty), "MIRA-LX 440-840 Ver 3.21 Thickness File\r\n 0 \r\n[nd]\r\n");
}

TEST(ThicknessFile, SaveAsAsksBeforeReplacingAndTakesTheUnitInForce) {
    Fixture f;
    std::vector<FileDialogRequest> asked;
    std::string chosen;
    // The seam reports a cancelled dialog while chosen is empty; otherwise it returns chosen as
    // the selected file.
    f.p.seams.fileDialog = [&](const FileDialogRequest& r) {
        asked.push_back(r);
        return FileDialogResult{chosen.empty(), chosen, 1};
    };
    f.p.m.ThicknessTrend = trendOf({10, 20, 30});
    // The first Save as sees the cancelled dialog, writes nothing and returns false. The request
    // asks to save a *.thk file with no starting name.
    EXPECT_FALSE(ThicknessSaveAsCommand(f.p));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].filter, "Data File (*.thk)|*.thk");
    EXPECT_EQ(asked[0].fileName, "");
    EXPECT_TRUE(asked[0].save);

    // Values added as physical thickness are written with the unit in force.
    chosen = f.dir / "t.thk";
    f.p.m.Config.ThickUnit = ThickUnitOptical;
    ASSERT_TRUE(ThicknessSaveAsCommand(f.p));
    // The file did not exist yet, so no replace question is shown. LastSavedPath then takes the
    // new name.
    EXPECT_TRUE(f.box.shown.empty());
    EXPECT_EQ(slurp(chosen), "MIRA-LX 380-780 Ver 3.21 Thickness File\r\n 3 \r\n[nd]\r\n 10 \r\n 20 \r\n 30 \r\n");
    EXPECT_EQ(f.p.m.ThicknessTrend.LastSavedPath, chosen);

    struct Case {
        int answer;
        bool replaced;
    };
    // Each pass first writes "previous" into the file, so a replace question is always asked. Only
    // OK lets the save overwrite the file; Cancel and closing the box leave it as it was.
    for (Case c : {Case{AnswerCancel, false}, Case{AnswerClosed, false}, Case{AnswerOk, true}}) {
        SCOPED_TRACE(c.answer);
        spit(chosen, "previous");
        f.box.shown.clear();
        f.box.answer(c.answer);
        f.p.m.Config.ThickUnit = ThickUnitPhysical;
        EXPECT_EQ(ThicknessSaveAsCommand(f.p), c.replaced);
        EXPECT_EQ(asked.back().fileName, chosen) << "the dialog starts at the last saved file";
        ASSERT_EQ(f.box.shown.size(), 1u);
        EXPECT_TRUE(IsReplaceQuestion(f.box.shown[0], Language::English, 1)) << "OK and Cancel, no icon";
        EXPECT_EQ(slurp(chosen) == "previous", !c.replaced);
    }
    // The last pass saved under ThickUnitPhysical, and that file carries [nm].
    EXPECT_NE(slurp(chosen).find("\r\n[nm]\r\n"), std::string::npos);

    // A file that cannot be written: the message, and the last path stays.
    f.box.shown.clear();
    // The folder does not exist, so the write fails with style 16. LastSavedPath still names the
    // last file that was saved.
    chosen = f.dir / "no-such-folder/t.thk";
    EXPECT_FALSE(ThicknessSaveAsCommand(f.p));
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].text, "An error occurred while writing the film thickness history file");
    EXPECT_EQ(f.box.shown[0].dlgtype, 16);
    EXPECT_EQ(f.box.shown[0].title, "MIRA-LX Error");
    EXPECT_EQ(f.p.m.ThicknessTrend.LastSavedPath, f.dir / "t.thk");
}

TEST(TrendScaleDialog, RangeChecks) {
    struct Case {
        const char* min;
        const char* max;
        bool accepted;
    };
    // A scale is accepted only when both bounds lie within 0..20000, the minimum is below the
    // maximum, and they are at least 100 apart. That is why 950..1000 is refused and 19900..20000
    // is accepted.
    const Case cases[] = {
        {"950", "1000", false}, // less than 100 apart
        {"0", "25000", false},
        {"0", "100", true},
        {"19900", "20000", true},
        {"0", "20000.5", false},
        {"-1", "500", false},
        {"200", "100", false},
        {"", "1E3", true},       // an empty box reads as 0
        {"1e2x", "3e2", true},   // the plain conversion stops at the first character it cannot take
        {"1E999", "20000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.min) + " .. " + c.max);
        // Each case gets a fresh fixture, so a refused case can be checked against the defaults: a
        // minimum of 0, a maximum of 1000 and automatic scale.
        Fixture f;
        f.p.m.ThicknessTrend.IsAutoYScale = true;
        EXPECT_EQ(AcceptTrendScale(f.p, false, c.min, c.max), c.accepted);
        const ThicknessTrendRecord& t = f.p.m.ThicknessTrend;
        // Accepted bounds are stored as PlainNumber reads them, and a call with false turns
        // automatic scale off.
        if (c.accepted) {
            EXPECT_TRUE(f.box.shown.empty());
            EXPECT_FALSE(t.IsAutoYScale);
            EXPECT_EQ(t.MinYScale, PlainNumber(c.min));
            EXPECT_EQ(t.MaxYScale, PlainNumber(c.max));
        } else {
            ASSERT_EQ(f.box.shown.size(), 1u);
            EXPECT_EQ(f.box.shown[0].text, "Please ente rscale setting between 0 and 20000");
            EXPECT_EQ(f.box.shown[0].dlgtype, 16);
            EXPECT_EQ(f.box.shown[0].title, "MIRA-LX Error");
            EXPECT_TRUE(t.IsAutoYScale);
            EXPECT_EQ(t.MinYScale, 0);
            EXPECT_EQ(t.MaxYScale, 1000);
        }
    }
    // The range counts under automatic scale too.
    Fixture f;
    // With true the range rules still apply: 0..50 is refused for being under 100 apart. An
    // accepted 0..5000 stores its maximum and leaves automatic scale on.
    EXPECT_FALSE(AcceptTrendScale(f.p, true, "0", "50"));
    EXPECT_TRUE(AcceptTrendScale(f.p, true, "0", "5000"));
    EXPECT_TRUE(f.p.m.ThicknessTrend.IsAutoYScale);
    EXPECT_EQ(f.p.m.ThicknessTrend.MaxYScale, 5000);
}
