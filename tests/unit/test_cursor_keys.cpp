// The wavelength cursor's steps, the repeat timer's schedule and the key table.
#include <gtest/gtest.h>

#include "display/CursorKeys.h"

using namespace mira;

namespace {
// Builds a model of the English 380 edition with the display mode, the configured wavelength range
// and the cursor set. The edition is looked up once, held by the static reference, and every model
// is built from it.
DataModel model(DisplayModeValue mode, double waveMin, double waveMax, int cursor) {
    static const Edition& ed = editionFor(Language::English, 380);
    DataModel m(ed);
    m.DisplayMode = mode;
    m.Config.WaveMin = waveMin;
    m.Config.WaveMax = waveMax;
    m.CursorWave = cursor;
    return m;
}
} // namespace

TEST(StepCursor, StepsAndHoldsAtTheEndItMovesToward) {
    const struct {
        const char* what;
        DisplayModeValue mode;
        double waveMin, waveMax;
        int from, step;
        int expectedWave, expectedStep;
    } cases[] = {
        {"+1", ModeReflGraph, 380, 780, 500, 1, 501, 1},
        {"-10", ModeReflGraph, 380, 780, 500, -10, 490, -10},
        {"Ctrl+Right at 775 stops at the maximum", ModeReflGraph, 380, 780, 775, 10, 780, 10},
        {"-10 at 385 stops at the minimum", ModeReflGraph, 380, 780, 385, -10, 380, -10},
        {"the end is rounded half to even", ModeReflGraph, 380.5, 600.5, 600, 10, 600, 10},
        {"outside a narrowed range, moving away from it", ModeReflGraph, 500, 600, 450, -1, 500, -1},
        {"outside a narrowed range, moving toward it", ModeReflGraph, 500, 600, 450, 1, 451, 1},
        {"reciprocal view: +1 lowers the wavelength", ModeReciprocal, 380, 780, 500, 1, 499, -1},
        {"reciprocal view: +1 stops at the minimum", ModeReciprocal, 380, 780, 380, 1, 380, -1},
        {"reciprocal view: -10 raises it to the maximum", ModeReciprocal, 380, 780, 775, -10, 780, 10},
        {"light graph steps as the reflectance graph", ModeLightGraph, 380, 780, 500, -1, 499, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DataModel m = model(c.mode, c.waveMin, c.waveMax, c.from);
        StepCursor(m, c.step);
        EXPECT_EQ(m.CursorWave, c.expectedWave);
        EXPECT_EQ(m.CursorStep, c.expectedStep);
    }
}

// RepeatCursor takes its step from CursorStep rather than from a parameter, so each row stores the
// step first. Unlike StepCursor, it pulls a cursor outside a narrowed range back at the first tick
// in either direction: 451 with +1 gives 500, and 700 with -1 gives 600.
TEST(RepeatCursor, HoldsTheCursorInsideTheRangeAtEveryTick) {
    const struct {
        int from, step;
        double waveMin, waveMax;
        int expected;
    } cases[] = {
        {500, 1, 380, 780, 501}, {780, 1, 380, 780, 780}, {385, -10, 380, 780, 380},
        // A cursor left outside a narrowed range comes back at the first tick.
        {451, 1, 500, 600, 500}, {700, -1, 500, 600, 600},
    };
    for (const auto& c : cases) {
        DataModel m = model(ModeReflGraph, c.waveMin, c.waveMax, c.from);
        m.CursorStep = c.step;
        RepeatCursor(m);
        EXPECT_EQ(m.CursorWave, c.expected) << c.from << " step " << c.step;
    }
}

// The delay before tick n is RepeatInterval(n - 1), whose argument is the number of ticks already
// done. Arguments 0 to 3 give 200 ms and 4 or more give 70 ms, so the times add up to 200, 400,
// 600, 800, then 870, 940 and 1010.
TEST(RepeatInterval, TwoHundredMillisecondsForFourTicksThenSeventy) {
    // The button goes down at 0 and steps at once; the ticks come at 200, 400,
    // 600 and 800 ms, then every 70 ms.
    int at = 0;
    std::vector<int> times;
    int interval = RepeatInterval(0);
    for (int ticks = 1; ticks <= 7; ++ticks) {
        at += interval;
        times.push_back(at);
        interval = RepeatInterval(ticks);
    }
    EXPECT_EQ(times, (std::vector<int>{200, 400, 600, 800, 870, 940, 1010}));
}

// `alt` comes last with a default, so most rows leave it out, and an expected {} is a
// value-initialized KeyAction, meaning the key does nothing. Function keys count from kKeyF1: the
// first ten give Measure 1 to 10 with any modifiers, Alt included, the eleventh gives Background
// and the twelfth Reference. The arrows move by 1 with Shift alone and by 10 with Ctrl alone, in
// the arrow's direction.
TEST(ActionForKey, OnlyExactlyShiftOrExactlyCtrlMovesTheCursor) {
    const struct {
        int key;
        bool shift, ctrl;
        KeyAction expected;
        bool alt = false;
    } cases[] = {
        {kKeyLeft, true, false, {KeyAction::Cursor, -1}},
        {kKeyLeft, false, true, {KeyAction::Cursor, -10}},
        {kKeyRight, true, false, {KeyAction::Cursor, 1}},
        {kKeyRight, false, true, {KeyAction::Cursor, 10}},
        {kKeyRight, true, true, {}},
        {kKeyLeft, false, false, {}},
        {kKeyRight, true, false, {}, true},  // Shift+Alt
        {kKeyLeft, false, true, {}, true},   // Ctrl+Alt
        {kKeyF1 + 2, false, false, {KeyAction::Measure, 3}, true},
        {kKeyF1, false, false, {KeyAction::Measure, 1}},
        {kKeyF1 + 4, true, true, {KeyAction::Measure, 5}},
        {kKeyF1 + 9, false, true, {KeyAction::Measure, 10}},
        {kKeyF1 + 10, true, false, {KeyAction::Background, 0}},
        {kKeyF1 + 11, false, false, {KeyAction::Reference, 0}},
        {38, true, false, {}}, // Up
        {65, false, true, {}}, // A
    };
    // The streamed key and flags name the failing row, because the table has no description
    // column.
    for (const auto& c : cases)
        EXPECT_EQ(ActionForKey(c.key, c.shift, c.ctrl, c.alt), c.expected) << c.key << " " << c.shift << c.ctrl << c.alt;
}
