#pragma once
// CIE colour values of a reflectance curve and the colour difference of two
// slots. The spectral tables are the 5 nm CIE tables compiled in from
// cie-5nm.csv; the white points are fixed constants, deliberately not the
// integrals of those tables.
#include <array>
#include <optional>
#include <string>

#include "measure/Program.h"

namespace mira {

constexpr int kCieRows = 81;              // 380, 385, ..., 780 nm
constexpr double kLabThreshold = 0.008856; // cube root strictly above, linear at and below

// Hue angles, and the diagrams' marks drawn at them, use pi as 3.141592654,
// the value the instrument's Windows program computes with, so that a hue
// agrees to the last digit with the additional-data files and printouts of
// that program.
constexpr double kHuePi = 3.141592654;

// One row of the tables: relative power of illuminants A, B, C, D65 and the
// 2 degree and 10 degree colour-matching functions.
struct CieRow {
    double nm, A, B, C, D65, x2, y2, z2, x10, y10, z10;
};
const std::array<CieRow, kCieRows>& CieTable();

struct ColorMatch {
    double x, y, z;
};
// illumIndex 0..3 = A, B, C, D65 (IlluminantIndex of Config.Illuminant); throws std::out_of_range outside.
double IlluminantPower(int illumIndex, int row);
ColorMatch ColorMatching(bool fov2, int row);

struct Tristimulus {
    double X = 0, Y = 0, Z = 0;
};

// (Xn, 100, Zn) of the observer and illuminant (illumIndex 0..3 = A, B, C, D65);
// throws std::out_of_range for any other index. Also tints the a*b* plane.
Tristimulus WhitePoint(bool fov2, int illumIndex);

// X, Y, Z of a reflectance curve in percent under illuminant 1..4 (A, B, C,
// D65) and the 2 degree (fov2) or 10 degree observer, normalised so that a
// 100 % white gives Y = 100. The curve is sampled every 5 nm from its first
// point, so the 440-840 nm model reads 440, 445, ..., 840 against the same
// rows as 380..780. The detector is unreliable at the top of the range: the
// last two samples are replaced by the one 10 nm below. Throws
// std::out_of_range for an illuminant outside 1..4.
Tristimulus CalcXYZ(const ReflSpectrum& refl, int illuminant, bool fov2);

// How L*, a*, b* choose between cube root and linear form: each ratio on its
// own, or the 440-840 nm model's single test over all three ratios.
enum class LabRule { PerRatio, Joint };
LabRule LabRuleFor(const Edition& ed);

double LStarOf(double tY);
double LabF(double t);
// Hue angle in degrees, 0..360; a* = 0 gives 90 (b* > 0), 270 (b* < 0) or 0.
double HueAngle(double aStar, double bStar);

// x, y, LuminousRefl, L*, a*, b*, Hue and Chroma from X, Y, Z (AverageRefl
// stays 0). Empty when X + Y + Z is 0 or not finite: no chromaticity exists.
std::optional<ColorRecord> ColorFromXYZ(const Tristimulus& xyz, const Tristimulus& white, LabRule rule);

// Computes the colour values of a slot from its reflectance (L*, a*, b*, x, y,
// C*, h, luminous reflectance) into SlotColor; AverageRefl is left alone.
// On failure shows the error message and returns false: an illuminant out of
// range changes nothing, a curve without chromaticity sets the values to 0.
bool CalcColorValues(Program& p, int slot);

// Delta E*ab between two colour records and its display form "0.000000".
double DeltaEab(const ColorRecord& standard, const ColorRecord& sample);
std::string FormatDeltaE(double dE);

} // namespace mira
