#include "measure/Bunsan.h"

#include <cmath>

namespace mira {

namespace {

// A square root that refuses negative and non-finite radicands.
bool checkedSqrt(double v, double& out) {
    if (!std::isfinite(v) || v < 0) return false;
    out = std::sqrt(v);
    return true;
}

bool checkedDiv(double num, double den, double& out) {
    if (den == 0) return false;
    out = num / den;
    return std::isfinite(out);
}

// Fills a curve from a per-wavelength function; the target is written only
// when every value could be computed.
template <typename F> bool fillCurve(int startWave, ReflSpectrum& result, F valueAt) {
    ReflSpectrum scratch{};
    for (int i = 0; i < kReflPoints; ++i) {
        const double lambdaUm = (startWave + i) / 1000.0;
        if (!valueAt(lambdaUm, scratch[i])) return false;
    }
    result = scratch;
    return true;
}

template <typename F> bool mapCurve(const ReflSpectrum& values, ReflSpectrum& result, F convert) {
    ReflSpectrum scratch{};
    for (int i = 0; i < kReflPoints; ++i)
        if (!convert(values[i], scratch[i])) return false;
    result = scratch;
    return true;
}

bool indexToReflectanceValue(double n, double& r) {
    double ratio = 0;
    if (!checkedDiv(1 - n, n + 1, ratio)) return false;
    // Square first, then scale: the other order rounds differently in the last digit.
    r = 100 * (ratio * ratio);
    return std::isfinite(r);
}

bool reflectanceToIndexChecked(double r, double& n) {
    double root = 0;
    if (!checkedSqrt(r / 100, root)) return false;
    return checkedDiv(1 + root, 1 - root, n);
}

} // namespace

bool SchottValue(const std::array<double, 6>& a, double lambdaUm, double& n) {
    if (lambdaUm == 0) return false;
    // Each power on its own, as the formula is written: products of 1/L^2
    // round differently in the last digit.
    const double L = lambdaUm;
    const double n2 = a[0] + a[1] * std::pow(L, 2) + a[2] * std::pow(L, -2) + a[3] * std::pow(L, -4) +
                      a[4] * std::pow(L, -6) + a[5] * std::pow(L, -8);
    return checkedSqrt(n2, n);
}

bool SellmeierValue(const std::array<double, 3>& a, const std::array<double, 3>& b, double lambdaUm, double& n) {
    const double l2 = lambdaUm * lambdaUm;
    double n2 = 1;
    for (int k = 0; k < 3; ++k) {
        double term = 0;
        if (!checkedDiv(a[k] * l2, l2 - b[k], term)) return false;
        n2 += term;
    }
    return checkedSqrt(n2, n);
}

bool SchottIndex(int startWave, const std::array<double, 6>& coefficients, ReflSpectrum& result) {
    return fillCurve(startWave, result,
                     [&](double l, double& n) { return SchottValue(coefficients, l, n); });
}

bool SellmeierIndex(int startWave, const std::array<double, 3>& a, const std::array<double, 3>& b,
                    ReflSpectrum& result) {
    return fillCurve(startWave, result, [&](double l, double& n) { return SellmeierValue(a, b, l, n); });
}

bool IndexToReflectance(const ReflSpectrum& values, ReflSpectrum& result) {
    return mapCurve(values, result, indexToReflectanceValue);
}

bool ReflectanceToIndex(const ReflSpectrum& values, ReflSpectrum& result) {
    return mapCurve(values, result, reflectanceToIndexChecked);
}

void ReflectanceToIndexValue(double R, double& N) {
    if (!reflectanceToIndexChecked(R, N)) N = kNoIndex;
}

double ReflectanceToIndexValue(double R) {
    double n = 0;
    ReflectanceToIndexValue(R, n);
    return n;
}

} // namespace mira
