/*
 * Tests the dispersion curves: the Sellmeier and Schott formulas against catalogue indices of one
 * glass, their evaluation over a curve that starts at the edition's first wavelength, and the
 * conversions between refractive index and percent reflectance in both directions. GetBunsanArray
 * is then checked as the entry that picks a curve by the record's Kind. Every failing call must
 * return its status and leave the caller's curve exactly as it was. The failure tests route
 * messages into a ScriptedMsgBox, so the number of boxes each case shows can be asserted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "files/DispersionCurves.h"
#include "measure/Bunsan.h"
#include "measure/DataModel.h"
#include "support/ScriptedMsgBox.h"

using namespace mira;

namespace {

// The English edition starting at 380, so point i of a curve is 380 + i nm.
const Edition& en380() { return editionFor(Language::English, 380); }

// N-BK7 from the glass maker's catalogue, in both formula forms.
const std::array<double, 3> kBk7SellmeierA{1.03961212, 0.231792344, 1.01046945};
// The B terms are in um^2 because the formulas take the wavelength in micrometres (g.lambdaUm); B
// = 0.25 therefore puts a pole at 0.5 um.
const std::array<double, 3> kBk7SellmeierB{0.00600069867, 0.0200179144, 103.560653};
// Schott form, as spelled out further down: n^2 = A0 + A1 L^2 + A2 L^-2 + A3 L^-4 + A4 L^-6 + A5
// L^-8.
const std::array<double, 6> kBk7Schott{2.2718929, -1.0108077e-2, 1.0592509e-2,
                                       2.0816965e-4, -7.6472538e-6, 4.9240991e-7};

// Catalogue indices of N-BK7 at the Fraunhofer lines (five decimals).
struct GlassLine {
    // Name of the spectral line, used only in the failure trace.
    const char* line;
    // Wavelength in micrometres, the unit the single-value formulas take.
    double lambdaUm;
    // Catalogue index, rounded to five decimals, which is why the checks allow 1e-4.
    double n;
};
const GlassLine kBk7Lines[] = {
    {"g", 0.4358343, 1.52668}, {"F", 0.4861327, 1.52238}, {"e", 0.5460740, 1.51872},
    {"d", 0.5875618, 1.51680}, {"C", 0.6562725, 1.51432},
};

// A curve with every point set to v; failure tests fill with 7 or -7, so any write by a refusing
// call shows as a changed point.
ReflSpectrum filled(double v) {
    ReflSpectrum c;
    c.fill(v);
    return c;
}

} // namespace

TEST(DispersionFormulas, SellmeierAndSchottMatchCatalogueGlass) {
    for (const GlassLine& g : kBk7Lines) {
        SCOPED_TRACE(g.line);
        double n = 0;
        ASSERT_TRUE(SellmeierValue(kBk7SellmeierA, kBk7SellmeierB, g.lambdaUm, n));
        EXPECT_NEAR(n, g.n, 1e-4);
        ASSERT_TRUE(SchottValue(kBk7Schott, g.lambdaUm, n));
        EXPECT_NEAR(n, g.n, 1e-4);
    }
    // The whole curve is taken at whole nanometres: 588 nm is within 1e-4 of n_d.
    ReflSpectrum sell{}, schott{};
    // Both curve forms start at 380, so index 588 - 380 = 208 is 588 nm, the whole nanometre
    // nearest the d line at 0.5876 um.
    ASSERT_TRUE(SellmeierIndex(380, kBk7SellmeierA, kBk7SellmeierB, sell));
    ASSERT_TRUE(SchottIndex(380, kBk7Schott, schott));
    EXPECT_NEAR(sell[588 - 380], 1.5168, 1e-4);
    // The two forms agree to 1e-5 at every point, so a slip in either one shows at some
    // wavelength.
    for (int i = 0; i < kReflPoints; ++i) ASSERT_NEAR(sell[i], schott[i], 1e-5) << 380 + i << " nm";
    // Normal dispersion: the index falls with the wavelength.
    for (int i = 1; i < kReflPoints; ++i) ASSERT_LT(sell[i], sell[i - 1]);
}

// The start wavelength shifts the whole curve: for 440, c[0] is the formula at 0.44 um and c[400]
// at 0.84 um.
TEST(DispersionFormulas, CurvesFollowTheEditionsWavelengths) {
    for (int start : {380, 440}) {
        ReflSpectrum c{};
        ASSERT_TRUE(SellmeierIndex(start, kBk7SellmeierA, kBk7SellmeierB, c));
        double first = 0, last = 0;
        SellmeierValue(kBk7SellmeierA, kBk7SellmeierB, start / 1000.0, first);
        SellmeierValue(kBk7SellmeierA, kBk7SellmeierB, (start + 400) / 1000.0, last);
        // Exact equality: each curve point must be the single-value formula itself, not a close
        // approximation.
        EXPECT_DOUBLE_EQ(c[0], first);
        EXPECT_DOUBLE_EQ(c[400], last);
    }
}

TEST(DispersionFormulas, FormulaWithoutValueFailsAndLeavesTheTargetAlone) {
    // B1 = 0.25 um^2 is the square of 500 nm: a division by zero there.
    std::array<double, 3> b = kBk7SellmeierB;
    // With B1 = 0.25, L^2 - B1 is zero at L = 0.5, which is point 120 of a curve that starts at
    // 380.
    b[0] = 0.25;
    ReflSpectrum c = filled(7);
    EXPECT_FALSE(SellmeierIndex(380, kBk7SellmeierA, b, c));
    EXPECT_EQ(c, filled(7));
    // A negative n^2.
    EXPECT_FALSE(SchottIndex(380, {-3, 0, 0, 0, 0, 0}, c));
    EXPECT_EQ(c, filled(7));
    // n = -1 has no reflectance.
    ReflSpectrum idx = filled(1.5);
    // A single bad point at index 100 is enough for the whole curve to be refused.
    idx[100] = -1;
    EXPECT_FALSE(IndexToReflectance(idx, c));
    EXPECT_EQ(c, filled(7));
}

TEST(DispersionFormulas, EvaluatedInTheOrderTheFormulasAreWritten) {
    // Curves are compared with stored reference and index files to the last
    // digit, so the rounding of every step counts: powers of L taken one by
    // one, the reflectance ratio squared before it is scaled to percent.
    const DispersionRecord rec = DefaultDispersion(1.2);
    // Both the default record's Schott terms and the catalogue terms must reproduce the reference
    // expression bit for bit.
    for (const std::array<double, 6>& a : {rec.Schott, kBk7Schott}) {
        ReflSpectrum schott{}, refl{};
        ASSERT_TRUE(SchottIndex(380, a, schott));
        ASSERT_TRUE(IndexToReflectance(schott, refl));
        for (int i = 0; i < kReflPoints; ++i) {
            const double L = (380 + i) / 1000.0;
            const double n = std::sqrt(a[0] + a[1] * std::pow(L, 2) + a[2] * std::pow(L, -2) +
                                       a[3] * std::pow(L, -4) + a[4] * std::pow(L, -6) + a[5] * std::pow(L, -8));
            ASSERT_EQ(schott[i], n) << 380 + i << " nm";
            // Reflectance is 100 * ((1 - n) / (n + 1))^2; for n = 1.5 that is 100 * 0.04 = 4.
            ASSERT_EQ(refl[i], 100 * std::pow((1 - n) / (n + 1), 2)) << 380 + i << " nm";
        }
    }
    ReflSpectrum sell{};
    // The Sellmeier check runs from 440, so L starts at 0.44.
    ASSERT_TRUE(SellmeierIndex(440, rec.SellmeierA, rec.SellmeierB, sell));
    for (int i = 0; i < kReflPoints; ++i) {
        const double L = (440 + i) / 1000.0, L2 = std::pow(L, 2);
        const double n2 = 1 + rec.SellmeierA[0] * L2 / (L2 - rec.SellmeierB[0]) +
                          rec.SellmeierA[1] * L2 / (L2 - rec.SellmeierB[1]) +
                          rec.SellmeierA[2] * L2 / (L2 - rec.SellmeierB[2]);
        ASSERT_EQ(sell[i], std::sqrt(n2)) << 440 + i << " nm";
    }
}

TEST(IndexReflectance, KnownPointsBothWays) {
    struct Case {
        double n, r;
    };
    // Exact pairs: n = 2 gives 100 * (1/3)^2 = 100/9, n = 3 gives 100 * (1/2)^2 = 25, and n = 4
    // gives 100 * (3/5)^2 = 36.
    const Case cases[] = {{1.0, 0.0}, {1.5, 4.0}, {2.0, 100.0 / 9}, {3.0, 25.0}, {4.0, 36.0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.n);
        ReflSpectrum r{}, back{};
        ASSERT_TRUE(IndexToReflectance(filled(k.n), r));
        // Every point is equal, so index 200 stands for any point.
        EXPECT_NEAR(r[200], k.r, 1e-12);
        ASSERT_TRUE(ReflectanceToIndex(r, back));
        EXPECT_NEAR(back[200], k.n, 1e-12);
        EXPECT_NEAR(ReflectanceToIndexValue(k.r), k.n, 1e-12);
    }
    // In place: values and result are one array.
    ReflSpectrum c = filled(1.5);
    // The input and output may be the same array.
    ASSERT_TRUE(IndexToReflectance(c, c));
    EXPECT_NEAR(c[0], 4.0, 1e-12);
}

TEST(IndexReflectance, ReflectanceWithoutIndexGives399) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Exactly 100 %, any negative value, however small, and NaN all return 399.
    for (double r : {100.0, -1.0, -1e-9, nan}) EXPECT_EQ(ReflectanceToIndexValue(r), 399.0) << r;
    double n = 0;
    // The two-argument overload writes its result to n: 4 % gives 1.5.
    ReflectanceToIndexValue(4, n);
    EXPECT_DOUBLE_EQ(n, 1.5);
    // Above 100 % the formula still has a value: a negative index, not 399.
    EXPECT_LT(ReflectanceToIndexValue(150), 0);
    // The curve form refuses where the single value gives 399.
    ReflSpectrum c = filled(3), out = filled(7);
    // One point at 100 % refuses the whole curve, and out keeps its 7s.
    c[5] = 100;
    EXPECT_FALSE(ReflectanceToIndex(c, out));
    EXPECT_EQ(out, filled(7));
}

// Every case uses DefaultDispersion(4.0): the fixed kind returns 4.0 unconverted, while the
// formula kinds give an index or its reflectance, e.g. 1.5337 gives 100 * (0.5337 / 2.5337)^2 ≈
// 4.437.
TEST(GetBunsanArray, FormulaKindsAndFixedValue) {
    Program p(en380());
    const ReflSpectrum before = filled(-7);
    struct Case {
        const char* what;
        int kind;
        bool asReflectance;
        double at380, at780;
        double tol;
    };
    const Case cases[] = {
        {"fixed as index", KindFixed, false, 4.0, 4.0, 0},
        {"fixed as reflectance is not converted", KindFixed, true, 4.0, 4.0, 0},
        {"Schott index", KindSchott, false, 1.5337, 1.5112, 1e-3},
        {"Schott reflectance", KindSchott, true, 4.4371, 4.1437, 1e-3},
        {"Sellmeier index", KindSellmeier, false, 1.5333, 1.5107, 1e-3},
        {"Sellmeier reflectance", KindSellmeier, true, 4.4313, 4.1378, 1e-3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        DispersionRecord rec = DefaultDispersion(4.0);
        rec.Kind = k.kind;
        ReflSpectrum c = before;
        ASSERT_EQ(GetBunsanArray(p, k.asReflectance, rec, c), DispersionOk);
        EXPECT_NEAR(c[0], k.at380, k.tol);
        EXPECT_NEAR(c[400], k.at780, k.tol);
    }
}

// Each cause has its own status; only a Kind outside the known range shows a box, once per call.
TEST(GetBunsanArray, FailuresLeaveTheCurveUnchanged) {
    Program p(en380());
    test::ScriptedMsgBox box;
    p.msg.setBackend(&box);
    struct Case {
        const char* what;
        DispersionRecord rec;
        int status;
        size_t boxes;
    };
    DispersionRecord pole = DefaultDispersion(1.2);
    pole.SellmeierB[0] = 0.25;
    DispersionRecord negative = DefaultDispersion(1.2);
    negative.Kind = KindSchott;
    negative.Schott = {-1, 0, 0, 0, 0, 0};
    DispersionRecord noFile = DefaultDispersion(1.2);
    noFile.Kind = KindFile;
    noFile.DispersionPath = "/nonexistent/x.ind";
    DispersionRecord noBoard = DefaultDispersion(1.2);
    noBoard.Kind = KindBoard;
    noBoard.BoardDataPath = "/nonexistent/x.csv";
    DispersionRecord badKind = DefaultDispersion(1.2);
    // Kind 5 lies outside 0..4.
    badKind.Kind = 5;
    const Case cases[] = {
        {"Sellmeier pole at 500 nm", pole, DispersionFormulaFailed, 0},
        {"Schott square root of a negative", negative, DispersionFormulaFailed, 0},
        {"missing index file", noFile, DispersionFileNotLoaded, 0},
        {"missing board file", noBoard, DispersionBoardNotLoaded, 0},
        {"kind outside 0..4", badKind, DispersionFormulaFailed, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Cleared for each case, so the count covers only that case's two calls.
        box.shown.clear();
        for (bool asRefl : {false, true}) {
            ReflSpectrum c = filled(-7);
            EXPECT_EQ(GetBunsanArray(p, asRefl, k.rec, c), k.status);
            EXPECT_EQ(c, filled(-7));
        }
        // Each case makes two calls, one for each asRefl value, so boxes per call times two.
        ASSERT_EQ(box.shown.size(), 2 * k.boxes);
        if (k.boxes) {
            // The first box's text, title and dialog type 0 are checked as fixed strings.
            EXPECT_EQ(box.shown[0].text, "Erroro GetBunsanArray(Bunsan)");
            EXPECT_EQ(box.shown[0].title, "MIRA-LX");
            EXPECT_EQ(box.shown[0].dlgtype, 0);
        }
    }
}
