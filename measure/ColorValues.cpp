/*
 * Turns a slot's reflectance curve into CIE colour values. CalcXYZ weights the curve by an
 * illuminant's power and the observer's colour-matching functions, both read row by row from the
 * compiled table. ColorFromXYZ turns the result into chromaticity, L*a*b*, chroma and hue against
 * a fixed white point. CalcColorValues runs these steps in order for one slot and writes the
 * result into SlotColor. Any failure ends in the same error message.
 */
#include "measure/ColorValues.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "editions/ColourTexts.h"
#include "editions/CommonTexts.h"
#include "measure/Slots.h"

namespace mira {

namespace {

// Row i of the table holds the values at 380 + 5i nm.
constexpr std::array<CieRow, kCieRows> kCie{{
#include "CieTables.inc"
}};

constexpr double kLinearOffset = 16.0 / 116.0;

struct WhiteEntry {
    double Xn, Zn;
};
// Indexed by illumIndex (0 = A .. 3 = D65); WhitePoint adds Y = 100 between the two stored values.
constexpr WhiteEntry kWhite2[4] = {{109.851, 35.582}, {99.095, 85.313}, {98.072, 118.225}, {95.045, 108.892}};
constexpr WhiteEntry kWhite10[4] = {{111.146, 35.2}, {99.194, 84.356}, {97.283, 116.143}, {94.811, 107.333}};

void checkIllumIndex(int illumIndex) {
    if (illumIndex < 0 || illumIndex > 3) throw std::out_of_range("illuminant index");
}

double linear(double t) { return 7.787 * t + kLinearOffset; }
double cubeRoot(double t) { return std::pow(t, 1.0 / 3.0); }

} // namespace

const std::array<CieRow, kCieRows>& CieTable() { return kCie; }

double IlluminantPower(int illumIndex, int row) {
    checkIllumIndex(illumIndex);
    const CieRow& r = kCie.at(row);
    switch (illumIndex) {
    case 0: return r.A;
    case 1: return r.B;
    case 2: return r.C;
    default: return r.D65;
    }
}

ColorMatch ColorMatching(bool fov2, int row) {
    const CieRow& r = kCie.at(row);
    return fov2 ? ColorMatch{r.x2, r.y2, r.z2} : ColorMatch{r.x10, r.y10, r.z10};
}

Tristimulus WhitePoint(bool fov2, int illumIndex) {
    checkIllumIndex(illumIndex);
    const WhiteEntry& w = fov2 ? kWhite2[illumIndex] : kWhite10[illumIndex];
    return {w.Xn, 100.0, w.Zn};
}

Tristimulus CalcXYZ(const ReflSpectrum& refl, int illuminant, bool fov2) {
    // The enum holds any int, so an unknown number reaches the check below.
    const int illumIndex = IlluminantIndex(static_cast<IlluminantValue>(illuminant));
    checkIllumIndex(illumIndex);
    constexpr int kLastTrusted = 78; // 770 nm (830 nm in the 440-840 nm model)
    double X = 0, Y = 0, Z = 0, k = 0;
    for (int i = 0; i < kCieRows; ++i) {
        // Row i reads curve index 5i, so rows 0..78 take indices 0..390. Rows 79 and 80 both reuse
        // index 390, the 770 nm point in the 380-780 nm model.
        const double R = refl[5 * std::min(i, kLastTrusted)] / 100.0;
        const double S = IlluminantPower(illumIndex, i);
        const ColorMatch cmf = ColorMatching(fov2, i);
        k += cmf.y * S;
        X += cmf.x * (S * R);
        Y += cmf.y * (S * R);
        Z += cmf.z * (S * R);
    }
    // k is the illuminant's luminance sum, so a curve at 100 % everywhere gives R = 1 at each row,
    // Y = k, and Y * norm = 100.
    const double norm = 100.0 / k;
    return {X * norm, Y * norm, Z * norm};
}

LabRule LabRuleFor(const Edition& ed) { return ed.model440() ? LabRule::Joint : LabRule::PerRatio; }

double LStarOf(double tY) { return tY <= kLabThreshold ? 903.29 * tY : 116.0 * cubeRoot(tY) - 16.0; }

double LabF(double t) { return t > kLabThreshold ? cubeRoot(t) : linear(t); }

double HueAngle(double aStar, double bStar) {
    if (aStar == 0) return bStar > 0 ? 90.0 : (bStar < 0 ? 270.0 : 0.0);
    double h = std::atan(bStar / aStar) * 180.0 / kHuePi;
    // atan only spans -90..90 degrees. For example, a* = -1, b* = 1 gives -45 + 180 = 135, and a*
    // = 1, b* = -1 gives -45 + 360 = 315.
    if (aStar < 0)
        h += 180.0;
    else if (bStar < 0)
        h += 360.0;
    return h;
}

std::optional<ColorRecord> ColorFromXYZ(const Tristimulus& xyz, const Tristimulus& white, LabRule rule) {
    const double s = xyz.X + xyz.Y + xyz.Z;
    // The sum divides x and y below, so a zero or non-finite sum would make them meaningless.
    if (s == 0 || !std::isfinite(s)) return std::nullopt;
    ColorRecord c;
    c.x = xyz.X / s;
    c.y = xyz.Y / s;
    c.LuminousRefl = xyz.Y;
    const double tX = xyz.X / white.X, tY = xyz.Y / white.Y, tZ = xyz.Z / white.Z;
    // PerRatio picks cube root or linear form for each ratio separately. Joint uses cube roots
    // only when all three ratios exceed the threshold; otherwise all three take the linear form,
    // even those above it.
    if (rule == LabRule::PerRatio) {
        c.LStar = LStarOf(tY);
        c.AStar = 500.0 * (LabF(tX) - LabF(tY));
        c.BStar = 200.0 * (LabF(tY) - LabF(tZ));
    } else if (tX > kLabThreshold && tY > kLabThreshold && tZ > kLabThreshold) {
        c.LStar = 116.0 * cubeRoot(tY) - 16.0;
        c.AStar = 500.0 * (cubeRoot(tX) - cubeRoot(tY));
        c.BStar = 200.0 * (cubeRoot(tY) - cubeRoot(tZ));
    } else {
        c.LStar = 903.29 * tY;
        c.AStar = 500.0 * (linear(tX) - linear(tY));
        c.BStar = 200.0 * (linear(tY) - linear(tZ));
    }
    c.Hue = HueAngle(c.AStar, c.BStar);
    c.Chroma = std::sqrt(c.AStar * c.AStar + c.BStar * c.BStar);
    return c;
}

bool CalcColorValues(Program& p, int slot) {
    // Every failure path returns through this lambda, so each one shows the same message and
    // returns false.
    auto fail = [&p] {
        p.msg.MsgCall(colourTexts(p.ed).calcError, kStyleError, commonTexts(p.ed).errorTitle);
        return false;
    };
    if (!validSlot(slot)) return fail();
    const ConfigRecord& cfg = p.m.Config;
    Tristimulus white, xyz;
    try {
        // Both lookups run before SlotColor is touched, so an illuminant outside 1..4 throws here
        // and leaves the slot's values unchanged.
        white = WhitePoint(cfg.Fov2Degree, IlluminantIndex(cfg.Illuminant));
        xyz = CalcXYZ(p.m.SlotReflectance[slot], cfg.Illuminant, cfg.Fov2Degree);
    } catch (const std::out_of_range&) {
        return fail();
    }
    ColorRecord& out = p.m.SlotColor[slot];
    // The whole record is replaced below, so AverageRefl is saved here and put back afterwards.
    const double average = out.AverageRefl;
    const std::optional<ColorRecord> c = ColorFromXYZ(xyz, white, LabRuleFor(p.ed));
    // A curve without chromaticity must not leave an earlier measurement's
    // values standing as if they belonged to this one.
    out = c.value_or(ColorRecord{});
    out.AverageRefl = average;
    return c ? true : fail();
}

double DeltaEab(const ColorRecord& standard, const ColorRecord& sample) {
    const double dL = standard.LStar - sample.LStar;
    const double da = standard.AStar - sample.AStar;
    const double db = standard.BStar - sample.BStar;
    return std::sqrt(dL * dL + da * da + db * db);
}

std::string FormatDeltaE(double dE) {
    char buf[64];
    // Fixed notation with six decimals, for example 1.5 becomes "1.500000".
    const auto r = std::to_chars(buf, buf + sizeof buf, dE, std::chars_format::fixed, 6);
    return std::string(buf, r.ptr);
}

} // namespace mira
