/*
 * Tests a thin-film thickness measurement that reads interference extrema from a reflectance
 * spectrum. Spectra come from three sources: an exact single-layer film model, piecewise-linear
 * polylines, and integer zigzags. They are fed to the low-level steps (SmoothSpectrum,
 * ScanExtrema, RefineExtrema, RoundHalfEvenWave, FindExtrema, BoardFilmIndex, ChoosePeakOrValley)
 * and to CalcThickness, which turns the chosen extrema and the coating index into a thickness. The
 * last group drives EvaluateThickness on a Program whose message box and view are recorders, to
 * check what a slot evaluation stores, clears and shows. Every failing call is expected to clear
 * its outputs, with one exception: an unknown method type.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "measure/Thickness.h"
#include "textrules/NumberForms.h"
#include "support/RecordingView.h"
#include "support/ScriptedMsgBox.h"

using namespace mira;

namespace {

// Constant spectrum, used for the coating and board index arrays whenever the index does not vary
// with wavelength.
ReflSpectrum filled(double v) {
    ReflSpectrum c;
    c.fill(v);
    return c;
}

// Reflectance in percent of a non-absorbing film (index nf, thickness d nm)
// on a non-absorbing substrate (index ns) in air, at normal incidence.
ReflSpectrum filmSpectrum(int startWave, double nf, double ns, double d) {
    ReflSpectrum r{};
    // Fresnel amplitude coefficients at the air/film and film/substrate faces. For nf 2.0 on 1.52
    // these are -1/3 and about 0.136.
    const double r01 = (1 - nf) / (1 + nf);
    const double r12 = (nf - ns) / (nf + ns);
    for (int i = 0; i < kReflPoints; ++i) {
        // Phase thickness 2 pi n d / lambda. Sample i is taken at startWave + i nm, so every
        // sample sits on a whole nanometre.
        const double delta = 2 * std::numbers::pi * nf * d / (startWave + i);
        const std::complex<double> e = std::polar(1.0, -2 * delta);
        // Airy sum of the multiply reflected waves. std::norm turns the amplitude into intensity,
        // and the factor 100 gives percent.
        const std::complex<double> amp = (r01 + r12 * e) / (1.0 + r01 * r12 * e);
        r[i] = 100 * std::norm(amp);
    }
    return r;
}

// The film's extrema lie where n d is a whole number of quarter waves,
// lambda = 4 n d / j; odd j are peaks when the film raises the reflectance.
std::vector<Extremum> exactExtrema(int startWave, double nf, double ns, double d) {
    // Reflectance at a quarter-wave thickness against that of the bare substrate. For nf 2.0:
    // 0.202 > 0.043, so odd j are peaks. For nf 1.38: 0.013 < 0.043, so odd j are valleys.
    const double quarter = std::pow((ns - nf * nf) / (ns + nf * nf), 2);
    const double bare = std::pow((1 - ns) / (1 + ns), 2);
    const bool oddArePeaks = quarter > bare;
    std::vector<Extremum> out;
    // Ends of the range the scan can report: 401 to 779 for a 380 start, 441 to 839 for a 440
    // start, matching the scan-end test below.
    const double first = std::max(401, startWave + 1), last = startWave + 399;
    for (int j = 1; j < 1000; ++j) {
        const double w = 4 * nf * d / j;
        // An extremum within 4 nm of a scan end may or may not be found, which would make the
        // expected count ambiguous; each case's d must avoid this.
        EXPECT_FALSE(std::abs(w - first) < 4 || std::abs(w - last) < 4)
            << "choose d so that no extremum sits at a scan end: " << w;
        if (w < first || w > last) continue;
        // Value is left 0 because the test only compares it against the spectrum itself.
        out.push_back({w, 0, (j % 2 == 1) == oddArePeaks});
    }
    // A rising j gives falling wavelengths, so the list is reversed into the ascending order the
    // table uses. For nf 2.0, d 1020: 4nd = 8160, and j = 11..20 gives 741.8 down to 408 nm.
    std::reverse(out.begin(), out.end());
    return out;
}

// First-order bound of the thickness error when both wavelengths may be off by dw.
double toleranceFor(double t, double l1, double l2, double dw) {
    // Thickness from two extrema goes as l1 l2 / (l2 - l1). Differentiating gives this relative
    // bound. Example: t 1020, l1 408, l2 741.8, dw 0.6 gives about 6 nm.
    return std::abs(t) * dw * (1 / l1 + 1 / l2 + 2 / (l2 - l1));
}

// Piecewise-linear spectrum through (wavelength, value) nodes.
ReflSpectrum polyline(int startWave, const std::vector<std::pair<int, double>>& nodes) {
    ReflSpectrum r{};
    // Linearly fills each span between consecutive nodes, which must ascend and lie within the
    // range. Samples outside the first and last node stay 0.
    for (size_t k = 1; k < nodes.size(); ++k) {
        const auto [w0, v0] = nodes[k - 1];
        const auto [w1, v1] = nodes[k];
        for (int w = w0; w <= w1; ++w) r[w - startWave] = v0 + (v1 - v0) * (w - w0) / double(w1 - w0);
    }
    return r;
}

// Integer zigzag: valleys (6) and peaks (20) taking turns 7 nm apart from a
// valley at 405 nm on, `count` extrema in all, monotone before and after them.
ReflSpectrum zigzag(int count) {
    ReflSpectrum r{};
    // Offset of the last extremum from 405. An odd count leaves an even index last, which is a
    // valley, since extremum 0 is a valley.
    const int lastK = 7 * (count - 1);
    const bool lastIsPeak = (count - 1) % 2 == 1;
    for (int w = 380; w <= 780; ++w) {
        const int k = w - 405;
        double v = 0;
        // Left of 405 the value climbs going left, so 405 is a valley. After the last extremum the
        // curve keeps moving away from it, so no further extremum appears.
        if (k < 0) v = 6 - 2 * k;
        else if (k > lastK) v = lastIsPeak ? 20 - 2 * (k - lastK) : 6 + 2 * (k - lastK);
        else v = k % 14 <= 7 ? 6 + 2 * (k % 14) : 20 - 2 * (k % 14 - 7);
        // Example: zigzag(51) has lastK 350, last extremum a valley at 755, valleys at k = 0, 14,
        // .., 350 (26 of them) and 25 peaks.
        r[w - 380] = v;
    }
    return r;
}

// One parametrised film. unit 0 asks for physical thickness d, any other unit for optical
// thickness nf d. name labels the case in output and in the test name.
struct FilmCase {
    const char* name;
    int startWave;
    int type;
    int unit;
    double nf, ns, d;
};

void PrintTo(const FilmCase& c, std::ostream* os) { *os << c.name; }

class SyntheticFilm : public ::testing::TestWithParam<FilmCase> {};

} // namespace

TEST_P(SyntheticFilm, ThicknessWithinWhatItsExtremaAllow) {
    const FilmCase& c = GetParam();
    const ReflSpectrum spectrum = filmSpectrum(c.startWave, c.nf, c.ns, c.d);
    // filmIndex is a separate copy because CalcThickness takes it by reference; under KindFixed it
    // must come back equal to film.
    const ReflSpectrum film = filled(c.nf);
    ReflSpectrum filmIndex = film;
    ThicknessResult r;
    ExtremaTable table;
    ASSERT_EQ(CalcThickness(c.startWave, c.type, c.unit, KindFixed, filled(c.ns), spectrum, filmIndex, r, table),
              ThicknessOk);
    EXPECT_EQ(filmIndex, film);

    // The method's kind of extremum: Type A valleys, Type B peaks, Type C both.
    std::vector<Extremum> expected;
    for (const Extremum& e : exactExtrema(c.startWave, c.nf, c.ns, c.d))
        if (c.type == ThickTypeC || e.IsPeak == (c.type == ThickTypeB)) expected.push_back(e);
    ASSERT_EQ(table.size(), expected.size());
    const double dw = 0.6; // whole-nanometre samples: the nearest lies within half a nanometre
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_NEAR(table[i].Wave, expected[i].Wave, dw) << i;
        EXPECT_EQ(table[i].IsPeak, expected[i].IsPeak) << i;
        // Value must be the raw sample at the refined wave truncated to a whole nanometre. The
        // next check requires the wave to be a multiple of half a nanometre.
        EXPECT_EQ(table[i].Value, spectrum[int(table[i].Wave) - c.startWave]) << i;
        EXPECT_EQ(2 * table[i].Wave, std::round(2 * table[i].Wave));
    }
    const size_t n = expected.size();
    // Type A spans its last two valleys; Types B and C span from the first selected extremum to
    // the last.
    const Extremum& first = c.type == ThickTypeA ? expected[n - 2] : expected[0];
    const Extremum& last = expected[n - 1];
    EXPECT_NEAR(r.RangeStart.Wave, first.Wave, dw);
    EXPECT_NEAR(r.RangeEnd.Wave, last.Wave, dw);
    // The expected thickness is physical (d) for unit 0 and optical (nf d) otherwise, with the
    // tolerance derived from the two range wavelengths.
    const double truth = c.unit == 0 ? c.d : c.nf * c.d;
    EXPECT_NEAR(r.Thickness, truth, toleranceFor(truth, first.Wave, last.Wave, dw));
}

// The d values are picked so exactExtrema finds no extremum near a scan end. The cases cover high
// (2.0) and low (1.38) index films on 1.52, each type, both units, and the 440 nm start.
INSTANTIATE_TEST_SUITE_P(
    Types, SyntheticFilm,
    ::testing::Values(FilmCase{"A_high_physical", 380, ThickTypeA, 0, 2.0, 1.52, 1020},
                      FilmCase{"A_high_optical", 380, ThickTypeA, 1, 2.0, 1.52, 1020},
                      FilmCase{"A_low_physical", 380, ThickTypeA, 0, 1.38, 1.52, 1500},
                      FilmCase{"B_high_physical", 380, ThickTypeB, 0, 2.0, 1.52, 1020},
                      FilmCase{"B_low_optical", 380, ThickTypeB, 1, 1.38, 1.52, 1500},
                      FilmCase{"B_thick_physical", 380, ThickTypeB, 0, 1.6, 1.52, 2850},
                      FilmCase{"C_high_physical", 380, ThickTypeC, 0, 2.0, 1.52, 1020},
                      FilmCase{"C_low_optical", 380, ThickTypeC, 1, 1.38, 1.52, 1500},
                      FilmCase{"A_440_model", 440, ThickTypeA, 0, 2.0, 1.52, 1020},
                      FilmCase{"C_440_model", 440, ThickTypeC, 0, 2.0, 1.52, 1020}),
    [](const auto& info) { return std::string(info.param.name); });

// Under KindBoard the coating index is derived from the board index and the spectrum. The kind of
// extremum follows the film, not the method type: peaks for a high-index film, valleys for a
// low-index one.
TEST(BoardKind, DerivesTheCoatingIndexFromTheBoard) {
    struct Case {
        const char* what;
        int type;
        double nf, d;
        bool peaks;
    };
    const Case cases[] = {
        {"high index, Type A", ThickTypeA, 2.0, 1020, true},
        {"high index, Type B", ThickTypeB, 2.0, 1020, true},
        {"low index, Type A", ThickTypeA, 1.38, 1500, false},
        {"low index, Type B", ThickTypeB, 1.38, 1500, false},
    };
    const double ns = 1.52;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReflSpectrum spectrum = filmSpectrum(380, c.nf, ns, c.d);
        EXPECT_EQ(ChoosePeakOrValley(filled(ns), spectrum), c.peaks ? FindPeaks : FindValleys);
        // 9 is far from any index the derivation gives, so matching nf at the extrema proves the
        // array was rewritten.
        ReflSpectrum filmIndex = filled(9);
        ThicknessResult r;
        ExtremaTable table;
        ASSERT_EQ(CalcThickness(380, c.type, 0, KindBoard, filled(ns), spectrum, filmIndex, r, table), ThicknessOk);
        for (const Extremum& e : table) EXPECT_EQ(e.IsPeak, c.peaks);
        // At the quarter-wave extrema the derived index is the film's own.
        EXPECT_NEAR(filmIndex[int(r.RangeStart.Wave) - 380], c.nf, 1e-3);
        EXPECT_NEAR(filmIndex[int(r.RangeEnd.Wave) - 380], c.nf, 1e-3);
        // The bound is widened by 1 % because the derived index, not an exact one, now enters the
        // formula.
        EXPECT_NEAR(r.Thickness, c.d, 1.01 * toleranceFor(c.d, r.RangeStart.Wave, r.RangeEnd.Wave, 0.6));
    }
}

TEST(BoardKind, FailedDerivationKeepsTheCoatingIndex) {
    // Setting the first sample to 100 % makes the whole derivation fail, so nothing partial may
    // remain.
    ReflSpectrum spectrum = filmSpectrum(380, 2.0, 1.52, 1020);
    spectrum[0] = 100; // no index for 100 %
    for (int type : {ThickTypeA, ThickTypeB}) {
        ReflSpectrum filmIndex = filled(1.7);
        // Outputs start non-zero so that their clearing on failure is visible.
        ThicknessResult r{{500, 1}, {600, 2}, 33};
        ExtremaTable table{{1, 2, true}};
        EXPECT_EQ(CalcThickness(380, type, 0, KindBoard, filled(1.52), spectrum, filmIndex, r, table),
                  ThicknessCalcFailed);
        EXPECT_EQ(filmIndex, filled(1.7));
        EXPECT_TRUE(table.empty());
        EXPECT_EQ(r.Thickness, 0);
        EXPECT_EQ(r.RangeStart.Wave, 0);
        EXPECT_EQ(r.RangeEnd.Value, 0);
    }
    // A negative board index under the root fails the same way.
    ReflSpectrum filmIndex = filled(1.7);
    // BoardFilmIndex reports failure by returning false and leaves the output array unchanged.
    EXPECT_FALSE(BoardFilmIndex(filled(-1.5), filmSpectrum(380, 2.0, 1.52, 1020), filmIndex));
    EXPECT_EQ(filmIndex, filled(1.7));
}

// Type C under KindBoard keeps the given index and still alternates valley and peak in its table.
TEST(BoardKind, TypeCTakesTheCoatingIndexAsItStands) {
    const ReflSpectrum spectrum = filmSpectrum(380, 2.0, 1.52, 1020);
    ReflSpectrum filmIndex = filled(2.0);
    ThicknessResult r;
    ExtremaTable table;
    ASSERT_EQ(CalcThickness(380, ThickTypeC, 0, KindBoard, filled(1.52), spectrum, filmIndex, r, table),
              ThicknessOk);
    EXPECT_EQ(filmIndex, filled(2.0));
    EXPECT_FALSE(table.front().IsPeak == table[1].IsPeak);
}

// The extrema sit exactly on polyline nodes, so the thickness is exact. Formula: d = (dj / 4) l1
// l2 / (n1 l2 - n2 l1), where dj counts extremum steps across the range.
TEST(KnownExtrema, ConstantIndexFormulas) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, double>> nodes;
        int type, unit;
        double thickness;
    };
    const std::vector<std::pair<int, double>> valleys500and600{{380, 30}, {500, 10}, {550, 20}, {600, 10}, {780, 30}};
    const Case cases[] = {
        {"A valleys 500/600 physical", valleys500and600, ThickTypeA, 0, 1000},
        {"A valleys 500/600 optical", valleys500and600, ThickTypeA, 1, 1500},
        {"B peaks 500/550/600", {{380, 0}, {500, 20}, {525, 10}, {550, 20}, {575, 10}, {600, 20}, {780, 0}},
         ThickTypeB, 0, 2000},
        {"B two peaks is Type A's formula", {{380, 0}, {500, 20}, {550, 10}, {600, 20}, {780, 0}}, ThickTypeB, 0,
         1000},
        {"C valley/peak/valley", valleys500and600, ThickTypeC, 0, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReflSpectrum filmIndex = filled(1.5);
        ThicknessResult r;
        ExtremaTable table;
        ASSERT_EQ(CalcThickness(380, c.type, c.unit, KindFixed, filled(1.52), polyline(380, c.nodes), filmIndex, r,
                                table),
                  ThicknessOk);
        // Example: valleys at 500 and 600 (dj 2) with n 1.5 give 0.5 * 300000 / 150 = 1000;
        // optical is 1.5 * 1000. Peaks 500..600 (dj 4) give 2000.
        EXPECT_DOUBLE_EQ(r.Thickness, c.thickness);
    }
}

TEST(KnownExtrema, PhysicalFormulaReadsTheIndexAtTheWholeNanometre) {
    // Raw minima two nanometres wide refine to 500.5 and 601.5 nm; the
    // coating index is read at 500 and 601 nm, not rounded to 602.
    const ReflSpectrum spectrum =
        polyline(380, {{380, 30}, {500, 10}, {501, 10}, {550, 20}, {601, 10}, {602, 10}, {780, 30}});
    // A ramped index, 1.5 + i / 1000, gives different values at 601 and 602 nm, so reading at the
    // wrong nanometre would change the thickness.
    ReflSpectrum filmIndex{};
    for (int i = 0; i < kReflPoints; ++i) filmIndex[i] = 1.5 + i / 1000.0;
    const ReflSpectrum before = filmIndex;
    ThicknessResult r;
    ExtremaTable table;
    ASSERT_EQ(CalcThickness(380, ThickTypeC, 0, KindFixed, filled(1.52), spectrum, filmIndex, r, table),
              ThicknessOk);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(r.RangeStart.Wave, 500.5);
    EXPECT_EQ(r.RangeEnd.Wave, 601.5);
    EXPECT_DOUBLE_EQ(r.Thickness,
                     0.25 * 2 * 500.5 * 601.5 / (before[500 - 380] * 601.5 - before[601 - 380] * 500.5));
    EXPECT_EQ(filmIndex, before);
}

TEST(KnownExtrema, FailuresClearTheResults) {
    const ReflSpectrum singleValley = polyline(380, {{380, 30}, {600, 10}, {780, 30}});
    const ReflSpectrum rising = polyline(380, {{380, 0}, {780, 40}});
    const ReflSpectrum twoValleys = polyline(380, {{380, 30}, {500, 10}, {550, 20}, {600, 10}, {780, 30}});
    struct Case {
        const char* what;
        ReflSpectrum spectrum;
        int type, unit;
        ReflSpectrum filmIndex;
        int status;
    };
    // Each status is distinct: fewer than two usable extrema, more than fifty, and a calculation
    // that cannot proceed (unit 2, or a zero coating index).
    const Case cases[] = {
        {"one valley, Type A", singleValley, ThickTypeA, 0, filled(1.5), ThicknessTooFew},
        {"one valley and no peak, Type C", singleValley, ThickTypeC, 0, filled(1.5), ThicknessTooFew},
        {"no extremum, Type B", rising, ThickTypeB, 0, filled(1.5), ThicknessTooFew},
        {"51 extrema", zigzag(51), ThickTypeC, 0, filled(1.5), ThicknessTableFull},
        {"unit 2 with Type A", twoValleys, ThickTypeA, 2, filled(1.5), ThicknessCalcFailed},
        {"unit 2 with Type C", twoValleys, ThickTypeC, 2, filled(1.5), ThicknessCalcFailed},
        {"coating index never set", twoValleys, ThickTypeA, 0, filled(0), ThicknessCalcFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReflSpectrum filmIndex = c.filmIndex;
        // Every output is pre-filled so that each one's clearing can be checked.
        ThicknessResult r{{1, 2}, {3, 4}, 5};
        ExtremaTable table{{1, 2, true}};
        EXPECT_EQ(CalcThickness(380, c.type, c.unit, KindFixed, filled(1.52), c.spectrum, filmIndex, r, table),
                  c.status);
        EXPECT_TRUE(table.empty());
        EXPECT_EQ(r.Thickness, 0);
        EXPECT_EQ(r.RangeStart.Wave, 0);
        EXPECT_EQ(r.RangeStart.Value, 0);
        EXPECT_EQ(r.RangeEnd.Wave, 0);
        EXPECT_EQ(filmIndex, c.filmIndex);
    }
}

TEST(KnownExtrema, UnknownTypeTouchesNothing) {
    ReflSpectrum filmIndex = filled(1.5);
    ThicknessResult r{{1, 2}, {3, 4}, 5};
    ExtremaTable table{{1, 2, true}};
    // Type 3 is rejected before anything is cleared, unlike every other failure.
    EXPECT_EQ(CalcThickness(380, 3, 0, KindFixed, filled(1.52), zigzag(5), filmIndex, r, table), ThicknessBadType);
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(r.Thickness, 5);
    EXPECT_EQ(r.RangeEnd.Value, 4);
}

TEST(KnownExtrema, FiftyExtremaFitTheTableFiftyOneDoNot) {
    ExtremaTable table;
    // zigzag(50) places extrema at whole nanometres 405 + 7 k, starting with a valley, so
    // positions and kinds are exact. 51 extrema overflow: the result is -1 with an empty table.
    EXPECT_EQ(FindExtrema(380, zigzag(50), FindBoth, kThickHalfWidth, table), 50);
    ASSERT_EQ(table.size(), 50u);
    for (int k = 0; k < 50; ++k) {
        EXPECT_EQ(table[k].Wave, 405 + 7 * k);
        EXPECT_EQ(table[k].IsPeak, k % 2 == 1);
    }
    EXPECT_EQ(FindExtrema(380, zigzag(51), FindBoth, kThickHalfWidth, table), -1);
    EXPECT_TRUE(table.empty());
    // Of one kind only, 51 alternating extrema are 26 valleys.
    EXPECT_EQ(FindExtrema(380, zigzag(51), FindValleys, kThickHalfWidth, table), 26);
}

TEST(ExtremumScan, FlatRunsGiveHalfNanometres) {
    // Smoothed curves built around 500 nm: a slope, a flat run, a slope.
    auto shape = [](int into, int flatFrom, int flatTo, int outOf) {
        ReflSpectrum s{};
        for (int w = 380; w <= 780; ++w) {
            double v = 0;
            // into and outOf set the slopes before and after the flat run at 100; rising into it
            // and falling out of it makes a top.
            if (w < flatFrom) v = into * (w - flatFrom);
            else if (w > flatTo) v = outOf * (w - flatTo);
            s[w - 380] = 100 + v;
        }
        return s;
    };
    struct Case {
        const char* what;
        ReflSpectrum s;
        int mode;
        std::vector<Extremum> expected;
    };
    const Case cases[] = {
        {"three equal at a top", shape(1, 500, 502, -1), FindBoth, {{501.5, 0, true}}},
        {"two equal at a top", shape(1, 500, 501, -1), FindBoth, {{501, 0, true}}},
        {"four equal at a bottom", shape(-1, 500, 503, 1), FindBoth, {{502, 0, false}}},
        {"single point top", shape(1, 500, 500, -1), FindBoth, {{500, 0, true}}},
        {"flat step on a rising flank", shape(1, 500, 502, 1), FindValleys, {{501.5, 0, false}}},
        {"flat step on a rising flank, peaks only", shape(1, 500, 502, 1), FindPeaks, {}},
        {"flat step on a falling flank", shape(-1, 500, 502, -1), FindBoth, {{501.5, 0, true}}},
        {"top wanted as a valley only", shape(1, 500, 502, -1), FindValleys, {}},
        {"unknown mode finds nothing", shape(1, 500, 502, -1), 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExtremaTable table;
        ASSERT_EQ(ScanExtrema(380, c.s, c.mode, table), int(c.expected.size()));
        for (size_t i = 0; i < table.size(); ++i) {
            EXPECT_EQ(table[i].Wave, c.expected[i].Wave);
            EXPECT_EQ(table[i].IsPeak, c.expected[i].IsPeak);
        }
    }
}

TEST(ExtremumScan, NeverStoresAtTheEndsOfTheRange) {
    // Valleys at 400 and 780 and a peak at 779.5 are outside the scan; 401 is its first point.
    struct Case {
        const char* what;
        int start, valleyAt;
        int found;
    };
    const Case cases[] = {
        {"valley at 400", 380, 400, 0}, {"valley at 401", 380, 401, 1}, {"valley at 779", 380, 779, 1},
        {"valley at 780", 380, 780, 0}, {"440 model at 441", 440, 441, 1}, {"440 model at 440", 440, 440, 0},
        {"440 model at 839", 440, 839, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReflSpectrum s{};
        // A V with its minimum exactly at valleyAt, so a found valley is reported on that whole
        // nanometre.
        for (int i = 0; i < kReflPoints; ++i) s[i] = std::abs(c.start + i - c.valleyAt);
        ExtremaTable table;
        ASSERT_EQ(ScanExtrema(c.start, s, FindBoth, table), c.found);
        if (c.found) {
            EXPECT_EQ(table[0].Wave, c.valleyAt);
        }
    }
}

TEST(ExtremumScan, SmoothingMeansElevenPointsCutAtTheEnds) {
    ReflSpectrum r{};
    for (int i = 0; i < kReflPoints; ++i) r[i] = i * i;
    ReflSpectrum s{};
    // Each point is the mean of the samples within 5 either side, divided by how many fall inside
    // the range: 6 at index 0 and at index 400, 11 in the middle.
    SmoothSpectrum(r, 5, s);
    EXPECT_DOUBLE_EQ(s[0], (0 + 1 + 4 + 9 + 16 + 25) / 6.0);
    double sum = 0;
    for (int v = 95; v <= 105; ++v) sum += v * v;
    EXPECT_DOUBLE_EQ(s[100], sum / 11);
    EXPECT_DOUBLE_EQ(s[400], (395.0 * 395 + 396 * 396 + 397 * 397 + 398 * 398 + 399 * 399 + 400 * 400) / 6);
}

TEST(Refinement, MovesToTheRawExtremumInsideTheWindow) {
    struct Case {
        const char* what;
        Extremum scanned;
        std::vector<std::pair<int, double>> raw; // (wave, value) over a flat 50
        double wave, value;
    };
    const Case cases[] = {
        {"valley at 402 whose raw minimum is at 398", {402, 0, false}, {{398, 10}}, 398, 10},
        {"half-nm window rounds half to even: 496 is inside", {501.5, 0, true}, {{496, 70}, {495, 90}}, 496, 70},
        {"half-nm window rounds half to even: 507 is outside", {501.5, 0, true}, {{506, 60}, {507, 90}}, 506, 60},
        {"window cut at the range end", {778, 0, true}, {{780, 70}}, 780, 70},
        {"equal raw maxima side by side", {501, 0, true}, {{501, 70}, {502, 70}}, 501.5, 70},
        {"equal raw maxima apart", {501, 0, true}, {{499, 70}, {503, 70}}, 499.5, 70},
        {"three equal minima", {600, 0, false}, {{598, 5}, {600, 5}, {601, 5}}, 599, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReflSpectrum r = filled(50);
        // A flat 50 raw spectrum, with the listed samples overriding it, is searched around the
        // scanned wave for a raw extremum of the same kind.
        for (auto [w, v] : c.raw) r[w - 380] = v;
        ExtremaTable table{c.scanned};
        RefineExtrema(380, r, 2 * kThickHalfWidth, table);
        EXPECT_EQ(table[0].Wave, c.wave);
        EXPECT_EQ(table[0].Value, c.value);
    }
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    const std::pair<double, double> cases[] = {{500.5, 500}, {501.5, 502}, {496.5, 496}, {506.5, 506},
                                               {500.4, 500}, {500.6, 501}, {397, 397}};
    for (auto [in, out] : cases) EXPECT_EQ(RoundHalfEvenWave(in), out) << in;
}

// --- The evaluation of a slot, without a window --------------------------------------------------

namespace {
struct EvalFixture : ::testing::Test {
    // English edition starting at 380 nm. Messages go to a recording box and view calls are
    // logged. SetUp gives a fixed-index Type A physical setup matching filmSpectrum(380, 2.0,
    // 1.52, 1020).
    Program p{editionFor(Language::English, 380)};
    test::ScriptedMsgBox box;
    test::RecordingView view{p};
    void SetUp() override {
        p.msg.setBackend(&box);
        p.m.Config.ThickEnabled = true;
        p.m.Config.ThickType = ThickTypeA;
        p.m.Config.ThickUnit = ThickUnitPhysical;
        p.m.Config.FilmDispersion.Kind = KindFixed;
        p.m.FilmIndex = filled(2.0);
        p.m.BoardIndex = filled(1.52);
    }
};
} // namespace

// On success the thickness is stored both as the current value and in the slot's own entry, and
// the result is tied to the slot.
TEST_F(EvalFixture, SuccessStoresTheResultAndLeavesTheSlotAlone) {
    p.m.SlotReflectance[3] = filmSpectrum(380, 2.0, 1.52, 1020);
    const ReflSpectrum before = p.m.SlotReflectance[3];
    EvaluateThickness(p, 3);
    EXPECT_TRUE(box.shown.empty());
    EXPECT_NEAR(p.m.ThicknessData, 1020, 25);
    EXPECT_EQ(p.m.SlotThickness[3], p.m.ThicknessData);
    EXPECT_EQ(p.m.SlotReflectance[3], before);
    EXPECT_EQ(p.m.Extrema.size(), 5u); // valleys at 8160/j nm for j = 12, 14, .., 20
    EXPECT_EQ(p.m.ThicknessResult.Slot, 3);
}

// Each failure shows exactly one error box (type 16) with the edition's title and zeros both
// thickness values. Only an unknown type keeps the old extrema, and with them the result's slot.
TEST_F(EvalFixture, FailuresShowTheirMessageAndZeroTheResult) {
    struct Case {
        const char* what;
        ReflSpectrum spectrum;
        int type;
        const char* text;
        size_t extremaAfter;
    };
    const Case cases[] = {
        {"too few", polyline(380, {{380, 30}, {600, 10}, {780, 30}}), ThickTypeA,
         "An error occurred in the film thickness calculation becuase less than two points exist", 0},
        {"too many", zigzag(51), ThickTypeC,
         "Number of peaks detected exceeds the maximum number or detections allowed (The maximum number of "
         "peaks:50)",
         0},
        {"type outside 0..2 keeps the table", zigzag(5), 3, "An error occurred while calculating the film thickness",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Message, view logs and outputs are reset or pre-filled on each pass so that each case is
        // judged alone.
        box.shown.clear();
        p.m.SlotReflectance[2] = c.spectrum;
        p.m.Config.ThickType = ThickTypeValue(c.type);
        p.m.ThicknessData = 77;
        p.m.SlotThickness[2] = 77;
        p.m.Extrema = {{1, 2, true}};
        p.m.ThicknessResult.Slot = 2;
        view.calls.clear();
        const int status = EvaluateThickness(p, 2);
        EXPECT_EQ(p.m.ThicknessResult.Status, status);
        EXPECT_NE(status, ThicknessOk);
        // Nothing left to mark, except after an unknown method, which kept the table.
        EXPECT_EQ(p.m.ThicknessResult.Slot, c.extremaAfter ? 2 : 0);
        // The panel and the graph keep what they showed.
        EXPECT_FALSE(view.called("ShowThicknessPanel"));
        EXPECT_FALSE(view.called("Diverge"));
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].text, c.text);
        EXPECT_EQ(box.shown[0].title, "MIRA-LX Error");
        EXPECT_EQ(box.shown[0].dlgtype, 16);
        EXPECT_EQ(p.m.ThicknessData, 0);
        EXPECT_EQ(p.m.SlotThickness[2], 0);
        EXPECT_EQ(p.m.Extrema.size(), c.extremaAfter);
    }
}

TEST_F(EvalFixture, DisabledOrNoSlotChangesNothing) {
    p.m.SlotReflectance[1] = filmSpectrum(380, 2.0, 1.52, 1020);
    p.m.ThicknessData = 5;
    // Slots 0, -1 and 11 are refused silently before any setting is checked.
    for (int slot : {0, -1, 11}) EXPECT_EQ(EvaluateThickness(p, slot), ThicknessNotRun);
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(p.m.ThicknessData, 5);

    p.m.Config.ThickEnabled = false;
    // With thickness disabled, one message is shown and the view is never called, while the
    // current thickness keeps its old value.
    EXPECT_EQ(EvaluateThickness(p, 1), ThicknessNotRun);
    EXPECT_TRUE(view.calls.empty());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, "The film thickness setting is invalid");
    EXPECT_EQ(box.shown[0].dlgtype, 16);
    EXPECT_EQ(p.m.ThicknessData, 5);
    EXPECT_EQ(p.m.SlotThickness[1], 0);
    EXPECT_TRUE(p.m.Extrema.empty());
}

TEST_F(EvalFixture, BoardKindRewritesTheCoatingIndex) {
    // A coating index of 9 must be replaced by the index derived from the board, which at the
    // extrema is near the film's 2.0. The panel shows the second index with three decimals.
    p.m.Config.FilmDispersion.Kind = KindBoard;
    p.m.FilmIndex = filled(9);
    p.m.SlotReflectance[4] = filmSpectrum(380, 2.0, 1.52, 1020);
    EvaluateThickness(p, 4);
    EXPECT_TRUE(box.shown.empty());
    EXPECT_NEAR(p.m.ThicknessData, 1020, 25);
    EXPECT_NEAR(p.m.FilmIndex[int(p.m.Extrema.back().Wave) - 380], 2.0, 1e-3);
    EXPECT_NEAR(p.m.ThicknessResult.Index2, 2.0, 1e-3);
    EXPECT_EQ(view.thicknessPanel.N1Caption, "n1\uFF1A");
    EXPECT_EQ(view.thicknessPanel.N2Data, FixedForm(p.m.ThicknessResult.Index2, 3));
}

// Japanese edition starting at 440 nm. The disabled-setting message comes first, then the
// too-few-extrema message for the empty slot, with the edition's own error title.
TEST(EvaluateThicknessJapanese, MessagesInTheJapaneseEdition) {
    Program p(editionFor(Language::Japanese, 440));
    test::ScriptedMsgBox box;
    p.msg.setBackend(&box);
    EvaluateThickness(p, 1);
    p.m.Config.ThickEnabled = true;
    p.m.FilmIndex = filled(1.5);
    EvaluateThickness(p, 1); // an empty slot has no extrema
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[0].text, "膜厚測定設定が有効ではありません。");
    EXPECT_EQ(box.shown[1].text, "検出ピーク数が２個以下で膜厚計算にｴﾗｰが発生しました。");
    EXPECT_EQ(box.shown[1].title, "MIRA-LX ｴﾗｰ");
}
