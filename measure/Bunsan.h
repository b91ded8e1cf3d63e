#pragma once
// The dispersion formulas: refractive-index and reflectance curves from
// Schott's or Sellmeier's coefficients, and the conversions between index and
// reflectance. The curve of a whole dispersion setting, which may also come
// from a file, is files/DispersionCurves.h.
//
// Every curve holds 401 values, one per nanometre from the edition's first
// wavelength. The formulas take the wavelength in micrometres.
#include <array>
#include <string>

#include "measure/Program.h"

namespace mira {

// One value of a formula at wavelength lambdaUm (micrometres); false where
// the formula has no real, finite value.
bool SchottValue(const std::array<double, 6>& a, double lambdaUm, double& n);
bool SellmeierValue(const std::array<double, 3>& a, const std::array<double, 3>& b, double lambdaUm, double& n);

// Whole curves over the edition's 401 wavelengths from startWave on. Each
// answers false when any value cannot be computed; the target is then left
// untouched. values and result may be the same array.
bool SchottIndex(int startWave, const std::array<double, 6>& coefficients, ReflSpectrum& result);
bool SellmeierIndex(int startWave, const std::array<double, 3>& a, const std::array<double, 3>& b,
                    ReflSpectrum& result);
bool IndexToReflectance(const ReflSpectrum& values, ReflSpectrum& result);
bool ReflectanceToIndex(const ReflSpectrum& values, ReflSpectrum& result);

// The refractive index whose normal-incidence reflectance is R percent;
// 399 where R has none (R negative, R = 100, not a number).
constexpr double kNoIndex = 399.0;
void ReflectanceToIndexValue(double R, double& N);
double ReflectanceToIndexValue(double R);

} // namespace mira
