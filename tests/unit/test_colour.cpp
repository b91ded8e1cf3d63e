/*
 * Checks the colour computation from the CIE tables to the values stored in a slot. CalcXYZ
 * weights a reflectance spectrum with an illuminant's power and an observer's colour matching
 * columns at 5 nm steps, normalised so that Y is 100 for a flat 100 %. ColorFromXYZ then turns XYZ
 * and a white point into L*, a*, b*, chroma, hue and xy under one of two threshold rules.
 * CalcColorValues runs both on a Program's slot and reports failures through its message backend,
 * which the fixtures point at a ScriptedMsgBox so each message lands in box.shown. Illuminants are
 * numbered 1..4 (A, B, C, D65) in CalcXYZ and the config, but 0..3 in WhitePoint and
 * IlluminantPower.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "measure/ColorValues.h"
#include "measure/Program.h"
#include "measure/Workflow.h"
#include "support/ScriptedInstrument.h"
#include "support/ScriptedMsgBox.h"

using namespace mira;
using mira::test::ScriptedMsgBox;

namespace {

ReflSpectrum flat(double r) {
    ReflSpectrum s;
    s.fill(r);
    return s;
}

// Reflectance over 380..780 built from the 5 nm samples; the points between
// samples carry a different value so that any use of them would show.
ReflSpectrum sampledOnly(double onGrid, double offGrid) {
    ReflSpectrum s;
    // Index i is the wavelength offset from the start in nm, so every fifth index is a 5 nm
    // sample.
    for (int i = 0; i < kReflPoints; ++i) s[i] = i % 5 == 0 ? onGrid : offGrid;
    return s;
}

class ColourSlot : public ::testing::Test {
protected:
    explicit ColourSlot(int startWave = 380, Language lang = Language::English)
        : p(editionFor(lang, startWave)) {
        // The backend is set before any calculation, so every error message is recorded in box
        // rather than shown.
        p.msg.setBackend(&box);
        p.m.Config.Illuminant = IlluminantD65;
        p.m.Config.Fov2Degree = true;
    }
    ScriptedMsgBox box;
    Program p;
};

} // namespace

// ---------------------------------------------------------------- tables

TEST(CieTables, HoldTheGeneratedRowsAt5nm) {
    const auto& t = CieTable();
    // Row i is 380 + 5i nm, which is why checks below find a row with (nm - 380) / 5.
    for (int i = 0; i < kCieRows; ++i) ASSERT_EQ(t[i].nm, 380 + 5 * i);
    struct Check {
        int nm;
        // A pointer to member lets one list check values in any column.
        double CieRow::*column;
        double value;
    };
    const Check checks[] = {
        {380, &CieRow::A, 9.80},     {560, &CieRow::A, 100.00},   {780, &CieRow::A, 241.68},
        {380, &CieRow::B, 22.40},    {560, &CieRow::B, 102.80},   {780, &CieRow::B, 87.00},
        {380, &CieRow::C, 33.00},    {560, &CieRow::C, 105.30},   {780, &CieRow::C, 59.10},
        {380, &CieRow::D65, 49.98},  {440, &CieRow::D65, 104.86}, {540, &CieRow::D65, 104.41},
        {545, &CieRow::D65, 104.23}, {780, &CieRow::D65, 63.38},  {555, &CieRow::x2, 0.512050},
        {555, &CieRow::y2, 1.0},     {555, &CieRow::z2, 0.005750}, {780, &CieRow::x2, 0.000042},
        {560, &CieRow::x10, 0.705224}, {560, &CieRow::y10, 0.997340}, {780, &CieRow::y10, 0.000013},
    };
    for (const Check& c : checks) EXPECT_EQ(t[(c.nm - 380) / 5].*c.column, c.value) << c.nm << " nm";
    for (const CieRow& r : t) {
        // z2 is zero from 650 nm and z10 from 560 nm to the end of the table.
        if (r.nm >= 650) {
            EXPECT_EQ(r.z2, 0.0) << r.nm;
        }
        if (r.nm >= 560) {
            EXPECT_EQ(r.z10, 0.0) << r.nm;
        }
    }
}

TEST(CieTables, WhiteOf2DegreeD65IntegratesToTheKnownValues) {
    // The tables give a white a little off the white point constant
    // (95.045, 108.892): the reason a flat 100 % shows a* and b* near, not at, 0.
    const Tristimulus w = CalcXYZ(flat(100), 4, true);
    EXPECT_NEAR(w.X, 95.043, 0.0005);
    EXPECT_NEAR(w.Y, 100.0, 1e-9);
    EXPECT_NEAR(w.Z, 108.878, 0.0006);
}

TEST(CieTables, IlluminantOutsideTheFourIsRefused) {
    for (int bad : {0, 5, -1}) {
        EXPECT_THROW(CalcXYZ(flat(50), bad, true), std::out_of_range) << bad;
        // bad - 1 gives -1, 4 and -2, which are out of WhitePoint's 0..3 range in the same way.
        EXPECT_THROW(WhitePoint(true, bad - 1), std::out_of_range) << bad;
    }
}

// ---------------------------------------------------------------- observers and illuminants

struct ViewingCase {
    int illuminant;
    bool fov2;
    double Xn, Zn;
};

std::string viewingName(const ::testing::TestParamInfo<ViewingCase>& info) {
    static const char* const names[] = {"A", "B", "C", "D65"};
    // Parameter illuminants 1..4 index names 0..3, giving names such as "D65_2deg".
    return std::string(names[info.param.illuminant - 1]) + (info.param.fov2 ? "_2deg" : "_10deg");
}

class EveryIlluminantAndObserver : public ColourSlot, public ::testing::WithParamInterface<ViewingCase> {};

TEST_P(EveryIlluminantAndObserver, WhiteMatchesItsWhitePoint) {
    const ViewingCase& c = GetParam();
    const Tristimulus wp = WhitePoint(c.fov2, c.illuminant - 1);
    // The white point constants are compared exactly. The integral below is only checked to within
    // 0.02.
    EXPECT_EQ(wp.X, c.Xn);
    EXPECT_EQ(wp.Y, 100.0);
    EXPECT_EQ(wp.Z, c.Zn);

    // The integral of the chosen columns lands within rounding of the chosen
    // white point; any other column would miss it by far more.
    const Tristimulus w = CalcXYZ(flat(100), c.illuminant, c.fov2);
    EXPECT_NEAR(w.X, c.Xn, 0.02);
    EXPECT_NEAR(w.Y, 100.0, 1e-9);
    EXPECT_NEAR(w.Z, c.Zn, 0.02);

    p.m.Config.Illuminant = IlluminantValue(c.illuminant);
    p.m.Config.Fov2Degree = c.fov2;
    p.m.SlotReflectance[3] = flat(100);
    ASSERT_TRUE(CalcColorValues(p, 3));
    const ColorRecord& r = p.m.SlotColor[3];
    EXPECT_NEAR(r.LuminousRefl, 100.0, 1e-9);
    EXPECT_NEAR(r.LStar, 100.0, 1e-9);
    // The integral sits slightly off the white point, so a flat 100 % gives a* and b* within 0.05
    // of zero, not exactly zero.
    EXPECT_NEAR(r.AStar, 0.0, 0.05);
    EXPECT_NEAR(r.BStar, 0.0, 0.05);
    EXPECT_NEAR(r.x, w.X / (w.X + w.Y + w.Z), 1e-12);
    // No message shown means the calculation raised no error.
    EXPECT_TRUE(box.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Tables, EveryIlluminantAndObserver,
                         ::testing::Values(ViewingCase{1, true, 109.851, 35.582}, ViewingCase{2, true, 99.095, 85.313},
                                           ViewingCase{3, true, 98.072, 118.225}, ViewingCase{4, true, 95.045, 108.892},
                                           ViewingCase{1, false, 111.146, 35.2}, ViewingCase{2, false, 99.194, 84.356},
                                           ViewingCase{3, false, 97.283, 116.143},
                                           ViewingCase{4, false, 94.811, 107.333}),
                         viewingName);

// ---------------------------------------------------------------- luminous reflectance and L*

TEST_F(ColourSlot, FlatReflectanceGivesItsOwnYAndTheMatchingLStar) {
    // 0.8856 % is t = 0.008856, exactly the threshold, which must take the linear form.
    for (double r : {100.0, 63.0, 12.5, 0.8856, 0.5, 0.0001}) {
        p.m.SlotReflectance[1] = flat(r);
        ASSERT_TRUE(CalcColorValues(p, 1)) << r;
        const ColorRecord& c = p.m.SlotColor[1];
        EXPECT_NEAR(c.LuminousRefl, r, 1e-12 * 100) << r;
        const double t = r / 100;
        const double L = t <= 0.008856 ? 903.29 * t : 116 * std::cbrt(t) - 16;
        EXPECT_NEAR(c.LStar, L, 1e-9) << r;
    }
}

TEST(LabBranches, ThresholdBelongsToTheLinearForm) {
    struct Case {
        double t, L, f;
    };
    const Case cases[] = {
        {0.008856, 7.99953624, 0.2068927064827586},          // at the threshold: linear
        {0.00886, 8.003204757229934, 0.20692417894163737},   // just above: cube root
        {0.0088559, 903.29 * 0.0088559, 7.787 * 0.0088559 + 16.0 / 116}, // just below
        {-0.01, -9.0329, 0.060061034482758624},              // negative reflectance: no cube root
        {0.0, 0.0, 16.0 / 116},
        {1.0, 100.0, 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(LStarOf(c.t), c.L, 1e-9) << c.t;
        EXPECT_NEAR(LabF(c.t), c.f, 1e-12) << c.t;
    }
}

TEST(LabBranches, EachRatioChoosesItsOwnFormExceptInThe440Model) {
    const Tristimulus white{100, 100, 100};
    struct Case {
        Tristimulus xyz;
        LabRule rule;
        double L, a, b;
    };
    const Case cases[] = {
        // tZ below the threshold, tX and tY above.
        {{50, 20, 0.5}, LabRule::PerRatio, 51.837211526538496, 104.44848917076327, 81.58750263196293},
        {{50, 20, 0.5}, LabRule::Joint, 180.658, 1168.05, 303.693},
        // All three above: both rules agree.
        {{50, 20, 30}, LabRule::PerRatio, 51.837211526538496, 104.44848917076327, -16.925880487919255},
        {{50, 20, 30}, LabRule::Joint, 51.837211526538496, 104.44848917076327, -16.925880487919255},
    };
    for (const Case& c : cases) {
        const auto r = ColorFromXYZ(c.xyz, white, c.rule);
        ASSERT_TRUE(r);
        EXPECT_NEAR(r->LStar, c.L, 1e-9);
        EXPECT_NEAR(r->AStar, c.a, 1e-9);
        EXPECT_NEAR(r->BStar, c.b, 1e-9);
        EXPECT_NEAR(r->x, c.xyz.X / (c.xyz.X + c.xyz.Y + c.xyz.Z), 1e-15);
        EXPECT_EQ(r->LuminousRefl, c.xyz.Y);
    }
    // The 380 nm model uses the per-ratio rule; the 440 nm model uses the joint one.
    EXPECT_EQ(LabRuleFor(editionFor(Language::English, 380)), LabRule::PerRatio);
    EXPECT_EQ(LabRuleFor(editionFor(Language::English, 440)), LabRule::Joint);
}

TEST_F(ColourSlot, YOfZeroWithColourElsewhereGivesLStarZero) {
    // Y = 0 with X and Z above zero still gives a result, with L* = 0 and y = 0 / (5 + 0 + 2) = 0.
    const auto r = ColorFromXYZ({5, 0, 2}, WhitePoint(true, 3), LabRule::PerRatio);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->LStar, 0.0);
    EXPECT_EQ(r->y, 0.0);
}

// ---------------------------------------------------------------- hue and chroma

TEST(Hue, QuadrantsAndAxes) {
    struct Case {
        double a, b, h;
    };
    const Case cases[] = {
        {1, 1, 45},   {-1, 1, 135}, {-1, -1, 225}, {1, -1, 315}, {2, 0, 0},   {-2, 0, 180},
        {0, 3, 90},   {0, -3, 270}, {0, 0, 0},     {1, -1e-9, 360}, {-1e-9, 1, 90},
    };
    for (const Case& c : cases) {
        const double h = HueAngle(c.a, c.b);
        EXPECT_NEAR(h, c.h, 1e-6) << c.a << ", " << c.b;
        EXPECT_GE(h, 0.0);
        EXPECT_LE(h, 360.0);
    }
}

TEST(Hue, DegreesUseTheFixedValueOfPi) {
    // 180 / 3.141592654 rather than 180 / pi: stored hues carry the difference.
    EXPECT_NEAR(HueAngle(1, 1), 44.99999999412422, 1e-12);
    EXPECT_NEAR(HueAngle(1, -1), 315.0000000058758, 1e-11);
}

TEST(Hue, ZeroAStarIsAValidColour) {
    // tX = tY = 1 exactly makes a* exactly 0.
    const Tristimulus white = WhitePoint(true, 3);
    struct Case {
        double zScale, hue;
    };
    // Z half the white's makes tZ < 1 and b* positive (90 degrees). Twice makes b* negative (270).
    // Equal makes a* = b* = 0, which gives hue 0.
    for (const Case& c : {Case{0.5, 90}, Case{2.0, 270}, Case{1.0, 0}}) {
        const auto r = ColorFromXYZ({white.X, 100, white.Z * c.zScale}, white, LabRule::PerRatio);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->AStar, 0.0);
        EXPECT_EQ(r->Hue, c.hue);
        EXPECT_EQ(r->Chroma, std::abs(r->BStar));
    }
}

// ---------------------------------------------------------------- the top of the range

class TopOfRange : public ::testing::TestWithParam<int> {};

TEST_P(TopOfRange, LastTwoSamplesAreTakenFrom10nmBelow) {
    // The parameter is the model's start wavelength, 380 or 440.
    Program p(editionFor(Language::English, GetParam()));
    p.m.Config.Illuminant = IlluminantD65;
    ScriptedMsgBox box;
    p.msg.setBackend(&box);

    p.m.SlotReflectance[1] = sampledOnly(40, 40);
    ASSERT_TRUE(CalcColorValues(p, 1));
    const ColorRecord base = p.m.SlotColor[1];

    // 775 and 780 nm (835 and 840 nm), and any point off the 5 nm grid, change nothing.
    ReflSpectrum s = sampledOnly(40, 90);
    // Indexes 395 and 400 are the 775 and 780 nm samples of the 380 model. Their value 90, like
    // all off-grid values, must leave the result bit-identical.
    s[395] = 90;
    s[400] = 90;
    p.m.SlotReflectance[2] = s;
    ASSERT_TRUE(CalcColorValues(p, 2));
    EXPECT_EQ(p.m.SlotColor[2], base);

    // 770 nm (830 nm) enters with the weights of three rows.
    s = sampledOnly(40, 40);
    // Index 390 is 770 nm for the 380 model, or 830 nm for the 440 model.
    s[390] = 90;
    const Tristimulus xyz0 = CalcXYZ(sampledOnly(40, 40), 4, true);
    const Tristimulus xyz1 = CalcXYZ(s, 4, true);
    double k = 0, w = 0;
    for (int i = 0; i < kCieRows; ++i) {
        k += ColorMatching(true, i).y * IlluminantPower(3, i);
        // Rows 78 to 80 are 770, 775 and 780 nm. Because the 770 sample stands in for the two
        // above it, its change is weighted by all three rows.
        if (i >= 78) w += ColorMatching(true, i).y * IlluminantPower(3, i);
    }
    // Raising one sample by 50 points adds 0.5 times its weight, scaled by the 100 / k
    // normalisation that makes a flat 100 % give Y = 100.
    EXPECT_NEAR(xyz1.Y - xyz0.Y, 0.5 * w * 100 / k, 1e-12);
    EXPECT_TRUE(box.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(BothModels, TopOfRange, ::testing::Values(380, 440));

TEST(Model440, SamplesFromItsOwnStartAndUsesTheJointTest) {
    // Dark below 530 nm of the 380 model: tZ falls under the threshold while
    // tX and tY stay above it, which is where the two models part.
    ReflSpectrum s{};
    // Index 150 is 530 nm in the 380 model. From there up the reflectance is 80; below it is 0.
    for (int i = 150; i < kReflPoints; ++i) s[i] = 80;
    Program p380(editionFor(Language::English, 380)), p440(editionFor(Language::English, 440));
    for (Program* p : {&p380, &p440}) {
        p->m.Config.Illuminant = IlluminantD65;
        p->m.SlotReflectance[7] = s;
        ASSERT_TRUE(CalcColorValues(*p, 7));
    }
    const ColorRecord& a = p380.m.SlotColor[7];
    const ColorRecord& b = p440.m.SlotColor[7];
    // Same samples by index, so the same X, Y, Z and chromaticity.
    EXPECT_EQ(a.LuminousRefl, b.LuminousRefl);
    EXPECT_EQ(a.x, b.x);
    EXPECT_NEAR(a.LuminousRefl / 100, 0.6099595285942773, 1e-9);
    EXPECT_NEAR(a.LStar, 116 * std::cbrt(a.LuminousRefl / 100) - 16, 1e-9);
    // tY is about 0.61, well above the threshold, yet the 440 model takes the linear L* because tZ
    // is below it and the joint rule applies.
    EXPECT_NEAR(b.LStar, 903.29 * b.LuminousRefl / 100, 1e-9);
}

// ---------------------------------------------------------------- results in the slot and failures

TEST_F(ColourSlot, StoresEveryFieldButTheAverage) {
    // The eighth field, AverageRefl, is 42.5. It must survive the calculation while every other
    // field is overwritten.
    p.m.SlotColor[4] = {1, 2, 3, 4, 5, 6, 7, 42.5, 9};
    ReflSpectrum s{};
    // The reflectance climbs from 20 % to 80 % toward the long wavelengths, which puts a* and b*
    // above 0 and the hue in the first quadrant.
    for (int i = 0; i < kReflPoints; ++i) s[i] = 20 + 60.0 * i / 400; // reddish ramp
    p.m.SlotReflectance[4] = s;
    ASSERT_TRUE(CalcColorValues(p, 4));
    ColorRecord expect = *ColorFromXYZ(CalcXYZ(s, 4, true), WhitePoint(true, 3), LabRule::PerRatio);
    expect.AverageRefl = 42.5;
    EXPECT_EQ(p.m.SlotColor[4], expect);
    EXPECT_GT(expect.AStar, 0);
    EXPECT_GT(expect.BStar, 0);
    EXPECT_GT(expect.Hue, 0);
    EXPECT_LT(expect.Hue, 90);
    EXPECT_TRUE(box.shown.empty());
}

struct FailureCase {
    Language lang;
    const char* text;
    const char* title;
};

class ColourFailures : public ::testing::TestWithParam<FailureCase> {
protected:
    // GetParam is usable in a parameterised fixture's constructor, so the language chooses the
    // edition before anything runs.
    ColourFailures() : p(editionFor(GetParam().lang, 380)) {
        p.msg.setBackend(&box);
        p.m.Config.Illuminant = IlluminantD65;
    }
    void expectOneError() {
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].text, GetParam().text);
        // 16 is the dialog type every failure here must use.
        EXPECT_EQ(box.shown[0].dlgtype, 16);
        EXPECT_EQ(box.shown[0].title, GetParam().title);
        // Clearing lets the next loop iteration count its own single message.
        box.shown.clear();
    }
    ScriptedMsgBox box;
    Program p;
    // Non-zero values in every field, so both a cleared slot and an untouched one can be told
    // apart from it.
    const ColorRecord earlier{55, -3, 7, 0.3, 0.32, 7.6, 113, 12.5, 23};
};

TEST_P(ColourFailures, CurveWithoutChromaticityClearsTheSlotsColourValues) {
    // Zero at every 5 nm sample, even with values between them.
    for (const ReflSpectrum& s : {flat(0), sampledOnly(0, 30)}) {
        p.m.SlotColor[6] = earlier;
        p.m.SlotReflectance[6] = s;
        EXPECT_FALSE(CalcColorValues(p, 6));
        expectOneError();
        ColorRecord cleared{};
        cleared.AverageRefl = earlier.AverageRefl;
        // Every colour value is zeroed except the average reflectance, which stays as it was.
        EXPECT_EQ(p.m.SlotColor[6], cleared);
    }
}

TEST_P(ColourFailures, IlluminantOutOfRangeChangesNothing) {
    p.m.SlotReflectance[6] = flat(50);
    for (int bad : {0, 5}) {
        p.m.Config.Illuminant = IlluminantValue(bad);
        p.m.SlotColor[6] = earlier;
        EXPECT_FALSE(CalcColorValues(p, 6));
        expectOneError();
        // Unlike a failed curve, a bad illuminant leaves the slot exactly as it was.
        EXPECT_EQ(p.m.SlotColor[6], earlier);
    }
}

TEST_P(ColourFailures, SlotOutsideTheTenIsRefused) {
    // Only slots 1..10 exist, so 0 and 11 are refused with the same error.
    for (int bad : {0, 11}) {
        EXPECT_FALSE(CalcColorValues(p, bad));
        expectOneError();
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothLanguages, ColourFailures,
    ::testing::Values(FailureCase{Language::English, "An error occurred while calculating chromaticity", "MIRA-LX Error"},
                      FailureCase{Language::Japanese, "色度座標計算でｴﾗｰが発生しました。", "MIRA-LX ｴﾗｰ"}),
    [](const auto& info) { return std::string(info.param.lang == Language::English ? "English" : "Japanese"); });

TEST(MeasuredSlot, CarriesItsColourValues) {
    // Dark 100, reference 1100 on a 50 % reference: a sample reading of 600 is 25 %.
    Program p(editionFor(Language::English, 380));
    InitDefaultsModel(p.m);
    SetConfigDefaults(p.m);
    ScriptedMsgBox box;
    p.msg.setBackend(&box);
    auto& link = mira::test::UseScriptedInstrument(p);
    // The three readings are queued in the order the clicks and the measurement consume them. (600
    // - 100) / (1100 - 100) * 50 = 25 %.
    for (double level : {100.0, 1100.0, 600.0}) link.then({0, mira::test::FlatSpectrum(level), {}, false});
    // A fixed clock keeps any time-stamped step deterministic.
    p.seams.now = [] { return 45000.0; };
    p.m.ReferenceReflectance.fill(50);
    p.m.Config.Illuminant = IlluminantC;
    p.m.Config.Fov2Degree = false;

    Command1_Click(p);
    Command2_Click(p);
    MeasureByButton(p, 8);
    ASSERT_TRUE(p.m.SlotMeasured[8]);
    const ColorRecord& c = p.m.SlotColor[8];
    EXPECT_NEAR(c.LuminousRefl, 25, 1e-9);
    EXPECT_NEAR(c.LStar, 116 * std::cbrt(0.25) - 16, 1e-9);
    // Illuminant 3 (C) with the 10 degree observer matches the configuration set above.
    const Tristimulus w = CalcXYZ(flat(100), 3, false);
    EXPECT_NEAR(c.x, w.X / (w.X + w.Y + w.Z), 1e-12);
    EXPECT_TRUE(box.shown.empty());
}

// ---------------------------------------------------------------- colour difference

TEST(DeltaE, DistanceInLabAndItsDisplayForm) {
    // The first three fields are L*, a* and b*, the only ones DeltaEab uses.
    const ColorRecord s{50, 10, -20, 0.3, 0.3, 0, 0, 5, 18};
    EXPECT_EQ(FormatDeltaE(DeltaEab(s, s)), "0.000000");
    struct Case {
        double dL, da, db;
        const char* text;
    };
    const Case cases[] = {
        {3, 4, 0, "5.000000"},  {0, -6, 8, "10.000000"}, {1.0 / 3, 0, 0, "0.333333"},
        {0, 0, -2.0 / 3, "0.666667"}, {123.4567891, 0, 0, "123.456789"}, {1e-7, 0, 0, "0.000000"},
    };
    for (const Case& c : cases) {
        ColorRecord other = s;
        other.LStar += c.dL;
        other.AStar += c.da;
        other.BStar += c.db;
        other.x = 0.9; // only L*, a*, b* count
        EXPECT_EQ(FormatDeltaE(DeltaEab(s, other)), c.text);
        // The distance is the same in both directions.
        EXPECT_EQ(DeltaEab(s, other), DeltaEab(other, s));
    }
}
