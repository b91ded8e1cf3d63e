// Axis scaling and grid planning of the graph views.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "display/GraphScale.h"

using namespace mira;

namespace {

// An English-edition model with the model and configuration defaults applied. The tests rely on
// these defaults for the 380..780 wavelength range and a ReflMax of 4 unless they set their own.
struct Model {
    DataModel m{editionFor(Language::English, 380)};
    Model() {
        InitDefaultsModel(m);
        SetConfigDefaults(m);
    }
    // Slot s flat at `level`, with an optional peak at one wavelength.
    void measure(int s, double level, int peakWave = 0, double peak = 0) {
        m.SlotMeasured[s] = true;
        m.SlotReflectance[s].fill(level);
        // reflIndex turns the wavelength into an index of the reflectance array; a peakWave of 0
        // leaves the slot flat.
        if (peakWave) m.SlotReflectance[s][m.reflIndex(peakWave)] = peak;
    }
};

// One row gives the highest reflectance shown, ReflMax before the call, the expected preset index
// k and the ReflMax that StoreAutomaticAxis writes.
struct AutoCase {
    const char* what;
    std::optional<double> highest; // none: no slot measured
    double reflMaxBefore;
    int k;
    double reflMaxAfter; // what the redraw writes back
};

class ChooseAutoScaleTable : public ::testing::TestWithParam<AutoCase> {};

TEST_P(ChooseAutoScaleTable, PicksThePreset) {
    const AutoCase& c = GetParam();
    Model f;
    f.m.Config.ReflMax = c.reflMaxBefore;
    // Slot 4 is 0.001 everywhere except the peak at 555, so the peak is the highest value the
    // chooser sees.
    if (c.highest) f.measure(4, 0.001, 555, *c.highest);
    EXPECT_EQ(ChooseAutoScale(f.m), c.k) << c.what;
    EXPECT_DOUBLE_EQ(f.m.Config.ReflMax, c.reflMaxBefore) << c.what; // the choice alone writes nothing
    StoreAutomaticAxis(f.m, ModeReflGraph);
    EXPECT_DOUBLE_EQ(f.m.Config.ReflMax, c.reflMaxAfter) << c.what;
}

// With data, k is the first preset strictly above the highest value: 5.0 gives 10 and 0.01 gives
// 0.02. Without data, ReflMax itself is matched and a preset equal to it is kept, so 5 stays 5.
// Anything at or above 100 takes the largest preset, index 13.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseAutoScaleTable,
    ::testing::Values(AutoCase{"4.2 % fits under 5", 4.2, 4.0, 9, 5},
                      AutoCase{"exactly 5 % needs the next preset", 5.0, 4.0, 10, 10},
                      AutoCase{"exactly 0.5 % gives 1", 0.5, 4.0, 7, 1},
                      AutoCase{"0.009 % gives the smallest preset", 0.009, 4.0, 1, 0.01},
                      AutoCase{"exactly 0.01 % skips the smallest", 0.01, 4.0, 2, 0.02},
                      AutoCase{"99.9 % gives 100", 99.9, 4.0, 13, 100},
                      AutoCase{"100 % has no preset above it: the largest", 100.0, 4.0, 13, 100},
                      AutoCase{"150 % likewise", 150.0, 7.0, 13, 100},
                      AutoCase{"no data keeps the default 4 within 5", std::nullopt, 4.0, 9, 5},
                      AutoCase{"no data, 7 left in the configuration", std::nullopt, 7.0, 10, 10},
                      AutoCase{"no data, a preset itself is kept", std::nullopt, 5.0, 9, 5},
                      AutoCase{"no data above every preset: the largest", std::nullopt, 120.0, 13, 100}));

TEST(ChooseAutoScale, OnlyTheDisplayedRangeCounts) {
    Model f;
    // Slot 2 is 3 % with a 60 % peak at 700 nm, so the result depends on whether 700 is in range.
    // 400..600 gives 5 (k 9), and 400..700, with WaveMax included, gives 100 (k 13).
    f.measure(2, 3.0, 700, 60.0);
    f.m.Config.WaveMin = 400;
    f.m.Config.WaveMax = 600;
    EXPECT_EQ(ChooseAutoScale(f.m), 9);
    f.m.Config.WaveMax = 700;
    EXPECT_EQ(ChooseAutoScale(f.m), 13);
    StoreAutomaticAxis(f.m, ModeReflGraph);
    EXPECT_EQ(f.m.Config.ReflMax, 100);
}

TEST(ChooseAutoScale, RangeOutsideTheSpectrumReadsNothingBeyondIt) {
    struct Case {
        double wmin, wmax;
        int k; // a range with no wavelength leaves Highest at -1: the smallest preset
    } cases[] = {{-1000, 5000, 9}, {NAN, 780, 1}, {380, NAN, 1}, {1e12, 2e12, 1}, {-2e12, -1e12, 1}};
    for (const Case& c : cases) {
        Model f;
        f.measure(1, 2.0);
        f.m.Config.WaveMin = c.wmin;
        f.m.Config.WaveMax = c.wmax;
        EXPECT_EQ(ChooseAutoScale(f.m), c.k) << c.wmin << ".." << c.wmax;
    }
}

TEST(StoreAutomaticAxis, WritesTheAutomaticAxisBackAndTopIsTenPercentAbove) {
    Model f;
    f.measure(1, 0.5);
    f.m.Config.ReflMin = 3;
    f.m.Config.ReflInterval = 7;
    // Level 0.5 picks preset 1 (k 7). The automatic axis then resets ReflMin 3 to 0 and, with the
    // interval automatic, writes 1 / 5 = 0.2 over ReflInterval 7.
    StoreAutomaticAxis(f.m, ModeReflGraph);
    const PlotScale s = ComputeScale(f.m, ModeReflGraph);
    EXPECT_EQ(f.m.Config.ReflMax, 1);
    EXPECT_EQ(f.m.Config.ReflMin, 0);
    EXPECT_EQ(f.m.Config.ReflInterval, 0.2);
    // Top is the maximum plus 10 % of the 0..1 span: 1 + 0.1 = 1.1.
    EXPECT_DOUBLE_EQ(s.top, 1.1);
    EXPECT_EQ(s.bottom, 0);
    EXPECT_EQ(s.left, 380);
    EXPECT_EQ(s.right, 780);

    // With the interval fixed, the 0.3 set by hand survives the rewrite while ReflMax still
    // follows the 100 % data, giving a top of 110.
    f.m.Config.ReflAutoInterval = false;
    f.m.Config.ReflInterval = 0.3;
    f.measure(1, 100.0);
    StoreAutomaticAxis(f.m, ModeReciprocal);
    const PlotScale full = ComputeScale(f.m, ModeReciprocal);
    EXPECT_EQ(f.m.Config.ReflMax, 100);
    EXPECT_EQ(f.m.Config.ReflInterval, 0.3);
    EXPECT_DOUBLE_EQ(full.top, 110);
    EXPECT_DOUBLE_EQ(full.left, 1.0 / 780); // long wavelengths on the left
    EXPECT_DOUBLE_EQ(full.right, 1.0 / 380);
}

TEST(ComputeScale, ManualAxisAndIndexGraphUseTheValuesAsTheyStand) {
    Model f;
    f.measure(1, 40.0);
    f.m.Config.ReflAutoScale = false;
    f.m.Config.ReflMin = 2;
    f.m.Config.ReflMax = 4;
    PlotScale s = ComputeScale(f.m, ModeReflGraph);
    // On a manual scale the top is ReflMax plus 10 % of the 2..4 span, 4 + 0.2 = 4.2, even though
    // the data at 40 lies far above it.
    EXPECT_DOUBLE_EQ(s.top, 4.2);
    EXPECT_EQ(s.bottom, 2);

    f.m.Config.ReflAutoScale = true; // not consulted by the index graph
    f.m.Config.ReflMin = 0;
    f.m.Config.ReflMax = 5;
    // The index graph takes its axis from IndexAxisFor on 0 and 5, giving 1..2, and adds 10 % of
    // that span: 2 + 0.1 = 2.1. ReflMax stays 5 because no automatic choice runs.
    s = ComputeScale(f.m, ModeIndexGraph);
    EXPECT_EQ(f.m.Config.ReflMax, 5);
    EXPECT_EQ(s.bottom, 1);
    EXPECT_DOUBLE_EQ(s.top, 2.1);
}

TEST(IndexAxis, WholeNumbersAfterRoundingToOneDecimal) {
    struct Case {
        double rmin, rmax, bottom, top;
    } cases[] = {
        {0, 5, 1, 2},    // n(0) = 1, n(5) = 1.576
        {4, 4, 1, 2},    // n(4) = 1.5
        {30, 60, 3, 8},  // n(30) = 3.42, n(60) = 7.87
        {18, 19, 2, 3},  // n(18) = 2.47 -> 2.5 -> 2, n(19) = 2.55 -> 2.5 -> 2
        {-1, 100, 399, 400},
    };
    // In the 4..4 row both ends give n = 1.5, yet the axis is 1..2, so equal ends still yield a
    // one-unit axis.
    for (const Case& c : cases) {
        const IndexAxis a = IndexAxisFor(c.rmin, c.rmax);
        EXPECT_EQ(a.bottom, c.bottom) << c.rmin;
        EXPECT_EQ(a.top, c.top) << c.rmax;
    }
}

// ---- Grid ----------------------------------------------------------------

struct LabelExpect {
    const char* text;
    TickPlace place;
    double wave;
};

struct GridCase {
    const char* what;
    DisplayModeValue gra;
    double waveMin, waveMax, pitch;
    std::vector<double> vertical;
    std::vector<int> ticks;
    // Unused label entries are expected to read "0", placed at wavelength 0.
    std::array<LabelExpect, 5> labels;
};

class GridTable : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridTable, LinesTicksAndLabels) {
    const GridCase& c = GetParam();
    Model f;
    f.m.Config.WaveMin = c.waveMin;
    f.m.Config.WaveMax = c.waveMax;
    f.m.Config.WavePitch = c.pitch;
    const GridPlan g = PlanGrid(f.m, c.gra);
    ASSERT_EQ(g.verticalX.size(), c.vertical.size()) << c.what;
    for (size_t i = 0; i < c.vertical.size(); ++i) EXPECT_DOUBLE_EQ(g.verticalX[i], c.vertical[i]) << c.what;
    EXPECT_EQ(g.ticks, c.ticks) << c.what;
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(g.tickLabels[i].text, c.labels[i].text) << c.what << " label " << i;
        EXPECT_EQ(g.tickLabels[i].place, c.labels[i].place) << c.what << " label " << i;
        // Only labels placed at a wavelength carry one, so edge and unmoved labels leave wave
        // unchecked.
        if (c.labels[i].place == TickPlace::Wave) {
            EXPECT_EQ(g.tickLabels[i].wave, c.labels[i].wave) << c.what;
        }
    }
}

constexpr auto W = TickPlace::Wave;
constexpr auto L = TickPlace::LeftEdge;
constexpr auto R = TickPlace::RightEdge;
constexpr auto U = TickPlace::Unmoved;

// Builds from, from + step and so on up to to inclusive by repeated addition; every step used here
// is a whole number, so the sum stays exact.
std::vector<double> seq(double from, double to, double step) {
    std::vector<double> v;
    for (double x = from; x <= to; x += step) v.push_back(x);
    return v;
}

// Pitch 30 draws lines at multiples of 30 from 390 but a tick only at 600. With one tick or none,
// the range ends get edge labels. Pitch 150.5 rounds to 150, giving lines at 450, 600 and 750.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridTable,
    ::testing::Values(
        GridCase{"pitch 100 over the full range", ModeReflGraph, 380, 780, 100, {400, 500, 600, 700},
                 {400, 500, 600, 700},
                 {{{"400", W, 400}, {"500", W, 500}, {"600", W, 600}, {"700", W, 700}, {"0", W, 0}}}},
        GridCase{"pitch 30: one tick, the ends labelled at the edges", ModeReflGraph, 380, 780, 30,
                 seq(390, 780, 30), {600},
                 {{{"600", W, 600}, {"380", L, 0}, {"780", R, 0}, {"0", W, 0}, {"0", W, 0}}}},
        GridCase{"narrow range labels every other tick", ModeReflGraph, 500, 580, 10, seq(500, 580, 10),
                 {500, 510, 520, 530, 540, 550, 560, 570, 580},
                 {{{"500", W, 500}, {"520", W, 520}, {"540", W, 540}, {"560", W, 560}, {"580", W, 580}}}},
        GridCase{"no tick at all", ModeReflGraph, 410, 490, 200, {},
                 {}, {{{"0", W, 0}, {"410", L, 0}, {"490", R, 0}, {"0", W, 0}, {"0", W, 0}}}},
        GridCase{"pitch rounds half to even", ModeIndexGraph, 380, 780, 150.5, {450, 600, 750}, {600},
                 {{{"600", W, 600}, {"380", L, 0}, {"780", R, 0}, {"0", W, 0}, {"0", W, 0}}}},
        GridCase{"reciprocal view labels only the ends", ModeReciprocal, 380, 780, 100,
                 {1.0 / 400, 1.0 / 500, 1.0 / 600, 1.0 / 700}, {400, 500, 600, 700},
                 {{{"1/ 780", L, 0}, {"", U, 0}, {"", U, 0}, {"", U, 0}, {"1/ 380", R, 0}}}},
        GridCase{"a zero pitch draws no vertical line", ModeReflGraph, 380, 780, 0, {}, {},
                 {{{"0", W, 0}, {"380", L, 0}, {"780", R, 0}, {"0", W, 0}, {"0", W, 0}}}},
        GridCase{"a negative pitch likewise", ModeReflGraph, 380, 780, -100, {}, {},
                 {{{"0", W, 0}, {"380", L, 0}, {"780", R, 0}, {"0", W, 0}, {"0", W, 0}}}},
        GridCase{"more ticks than the list holds stop at 51", ModeReflGraph, 380, 480, 1, seq(380, 480, 1),
                 [] {
                     // These 51 entries, 380..430, are the most the tick list holds, while all 101
                     // vertical lines from 380 to 480 are still drawn.
                     std::vector<int> t;
                     for (int w = 380; w <= 430; ++w) t.push_back(w);
                     return t;
                 }(),
                 {{{"380", W, 380}, {"390", W, 390}, {"400", W, 400}, {"410", W, 410}, {"420", W, 420}}}}));

TEST(Grid, HorizontalLinesOfTheAutomaticAxis) {
    Model f;
    f.measure(1, 4.2);
    // 4.2 % picks ReflMax 5 with interval 5 / 5 = 1, giving lines at 0..5 and an extent of 5 * 1.1
    // = 5.5.
    StoreAutomaticAxis(f.m, ModeReflGraph);
    const GridPlan g = PlanGrid(f.m, ModeReflGraph);
    EXPECT_EQ(g.horizontalY, (std::vector<double>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(g.extentBottom, 0);
    EXPECT_DOUBLE_EQ(g.extentTop, 5.5);
    EXPECT_EQ(g.topLabel, "5");
    EXPECT_EQ(g.bottomLabel, "0");
    EXPECT_EQ(g.hLeft, 380);
    EXPECT_EQ(g.hRight, 780);
}

TEST(Grid, ManualScaleWithAutomaticIntervalStoresFiveSteps) {
    Model f;
    f.m.Config.ReflAutoScale = false;
    f.m.Config.ReflMin = 2;
    f.m.Config.ReflMax = 4;
    StoreAutomaticAxis(f.m, ModeReflGraph);
    const GridPlan g = PlanGrid(f.m, ModeReflGraph);
    EXPECT_DOUBLE_EQ(f.m.Config.ReflInterval, 0.4);
    ASSERT_EQ(g.horizontalY.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(g.horizontalY[size_t(i)], 2 + 0.4 * i, 1e-12);
    // 4.4 is 4 * 1.1, whereas the plot top adds 10 % of the 2..4 span to 4.
    EXPECT_DOUBLE_EQ(g.extentTop, 4.4); // the vertical lines reach above the plot top of 4.2
    EXPECT_EQ(g.topLabel, "4");
    EXPECT_EQ(g.bottomLabel, "2");
}

TEST(Grid, IndexGraphHasFiveLinesAboveTheBottom) {
    Model f;
    f.m.Config.ReflMin = 0;
    f.m.Config.ReflMax = 5;
    // ReflMin 0 and ReflMax 5 give the index axis 1..2. Lines fall every 0.2 from 1.2 to 2.0, and
    // the bottom itself gets none.
    const GridPlan g = PlanGrid(f.m, ModeIndexGraph);
    ASSERT_EQ(g.horizontalY.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(g.horizontalY[size_t(i)], 1.2 + 0.2 * i, 1e-12);
    EXPECT_EQ(g.extentBottom, 1);
    EXPECT_DOUBLE_EQ(g.extentTop, 2.1);
    EXPECT_EQ(g.topLabel, "2");
    EXPECT_EQ(g.bottomLabel, "1");
}

TEST(Grid, ReciprocalHorizontalLinesSpanTheReciprocalRange) {
    Model f;
    const GridPlan g = PlanGrid(f.m, ModeReciprocal);
    // The ends are the reciprocals of the default WaveMin and WaveMax.
    EXPECT_DOUBLE_EQ(g.hLeft, 1.0 / 380);
    EXPECT_DOUBLE_EQ(g.hRight, 1.0 / 780);
}

TEST(Grid, LightGraphSetsNoValueLabelsAndNoHorizontalLines) {
    Model f;
    // The light graph still plans its vertical lines, four with the defaults, but has no value
    // axis.
    const GridPlan g = PlanGrid(f.m, ModeLightGraph);
    EXPECT_FALSE(g.setsValueLabels);
    EXPECT_TRUE(g.horizontalY.empty());
    EXPECT_EQ(g.verticalX.size(), 4u);
}

TEST(Grid, IntervalsThatCannotBeDrawnLeaveTheHorizontalLinesOut) {
    struct Case {
        const char* what;
        bool autoScale, autoInterval;
        double rmin, rmax, interval;
    } cases[] = {
        {"zero interval", false, false, 0, 5, 0},
        {"negative interval", false, false, 0, 5, -1},
        {"equal ends with automatic interval", false, true, 3, 3, 1},
        {"too many lines for the counter", false, false, 0, 100, 0.001},
        {"fixed interval small against the automatic maximum", true, false, 0, 4, 1e-6},
        {"infinite maximum", false, false, 0, INFINITY, 1},
        {"not a number", false, false, NAN, 5, 1},
    };
    for (const Case& c : cases) {
        Model f;
        // Slot 1 at 60 % matters only to the automatic-scale row. There it raises ReflMax to 100,
        // so an interval of 1e-6 would need about 1e8 lines; the 0.001 row would need 100001.
        f.measure(1, 60);
        f.m.Config.ReflAutoScale = c.autoScale;
        f.m.Config.ReflAutoInterval = c.autoInterval;
        f.m.Config.ReflMin = c.rmin;
        f.m.Config.ReflMax = c.rmax;
        f.m.Config.ReflInterval = c.interval;
        // StoreAutomaticAxis runs first so that the automatic rows see the values a redraw would
        // have written.
        StoreAutomaticAxis(f.m, ModeReflGraph);
        const GridPlan g = PlanGrid(f.m, ModeReflGraph);
        EXPECT_TRUE(g.horizontalY.empty()) << c.what;
    }
    // Far from zero an interval below the values' precision never moves y: bounded all the same.
    {
        Model f;
        f.m.Config.ReflAutoScale = false;
        f.m.Config.ReflAutoInterval = false;
        f.m.Config.ReflMin = 1e20;
        f.m.Config.ReflMax = 1e20;
        f.m.Config.ReflInterval = 1;
        // 1e20 + 1 rounds back to 1e20, so stepping y by the interval would never advance, yet the
        // count must still stop at kMaxGridLines.
        EXPECT_LE(PlanGrid(f.m, ModeReflGraph).horizontalY.size(), size_t(kMaxGridLines));
    }
    // Just under the counter's limit is still drawn.
    Model f;
    f.m.Config.ReflAutoScale = false;
    f.m.Config.ReflAutoInterval = false;
    f.m.Config.ReflMin = 0;
    f.m.Config.ReflMax = 2000;
    f.m.Config.ReflInterval = 0.0625;
    // (2000 - 0) / 0.0625 = 32000 steps, and with the first line that makes 32001. 0.0625 is exact
    // in binary, so rounding cannot shift the count.
    EXPECT_EQ(PlanGrid(f.m, ModeReflGraph).horizontalY.size(), 32001u);
}

TEST(Grid, DegenerateRangesNeverHang) {
    struct Case {
        double wmin, wmax, pitch;
    } cases[] = {{500, 500, 100}, {600, 500, 100}, {0, 1e12, 1}, {-1e300, 1e300, 5}, {NAN, 780, 100}};
    for (const Case& c : cases) {
        Model f;
        f.m.Config.WaveMin = c.wmin;
        f.m.Config.WaveMax = c.wmax;
        f.m.Config.WavePitch = c.pitch;
        for (DisplayModeValue gra : {ModeReflGraph, ModeIndexGraph, ModeLightGraph, ModeReciprocal}) {
            const GridPlan g = PlanGrid(f.m, gra);
            EXPECT_LE(g.ticks.size(), size_t(kMaxTicks));
            EXPECT_LE(g.verticalX.size(), 10000u);
        }
    }
}

} // namespace
