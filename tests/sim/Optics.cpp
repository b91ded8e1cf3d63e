/*
 * Models the spectra of the simulated instruments: a Sellmeier index with normal-incidence Fresnel
 * reflectance for bare glass, a dispersive film index with the single-layer interference
 * reflectance of film on glass, and a lamp (Planck law at kLampKelvin times a Gaussian detector
 * response) scaled to peak 1. LightCounts multiplies that lamp by kGain, the exposure time
 * relative to 3000 ms and a reflectance, while DarkCounts gives a pixel-dependent level that rises
 * with exposure time.
 */
#include "sim/Optics.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace mira::sim::optics {

namespace {
constexpr double kPi = 3.14159265358979323846;
// Counts above the dark level per unit reflectance at the lamp's peak, for a 3000 ms exposure.
constexpr double kGain = 40000.0;
constexpr double kLampKelvin = 3100.0;

double planck(double nm) {
    const double l = nm * 1e-9;
    const double c2 = 1.438777e-2; // m K
    // Only relative values matter here: the first radiation constant is left out because Lamp
    // divides by lampPeak.
    return 1.0 / (std::pow(l, 5) * (std::exp(c2 / (l * kLampKelvin)) - 1.0));
}

// Halogen lamp through the optics onto a silicon detector.
double rawLamp(double nm) {
    const double response = std::exp(-0.5 * std::pow((nm - 640.0) / 190.0, 2));
    return planck(nm) * response;
}

double lampPeak() {
    // Found once, on first use, by scanning 300 to 1000 nm in 0.5 nm steps.
    static const double peak = [] {
        double m = 0;
        for (double nm = 300; nm <= 1000; nm += 0.5) m = std::max(m, rawLamp(nm));
        return m;
    }();
    return peak;
}
} // namespace

double GlassIndex(double nm) {
    const double a[3] = {1.1515019, 0.118583612, 1.26301359};
    const double b[3] = {0.010598413, -0.011822519, 129.617662};
    const double l2 = (nm / 1000.0) * (nm / 1000.0);
    double n2 = 1.0;
    for (int k = 0; k < 3; ++k) n2 += a[k] * l2 / (l2 - b[k]);
    return std::sqrt(n2);
}

double GlassReflectance(double nm) {
    const double n = GlassIndex(nm);
    return std::pow((n - 1.0) / (n + 1.0), 2);
}

double FilmIndex(double nm) {
    const double l = nm / 1000.0;
    return 1.62 + 0.009 / (l * l);
}

double FilmReflectance(double nm, double thicknessNm) {
    const double n1 = FilmIndex(nm);
    const double n2 = GlassIndex(nm);
    const double r01 = (1.0 - n1) / (1.0 + n1);
    const double r12 = (n1 - n2) / (n1 + n2);
    // Phase thickness of the film: with n1 1.65 and 600 nm of film, at 550 nm this gives 2π·1.8,
    // about 11.3 rad.
    const double delta = 2.0 * kPi * n1 * thicknessNm / nm;
    const std::complex<double> phase = std::polar(1.0, -2.0 * delta);
    // Airy sum of the air–film and film–glass reflections, where the round trip through the film
    // adds 2·delta of phase.
    const std::complex<double> r = (r01 + r12 * phase) / (1.0 + r01 * r12 * phase);
    return std::norm(r);
}

double Lamp(double nm) { return rawLamp(nm) / lampPeak(); }

double DarkCounts(int pixel, int sampleTimeMs) {
    return 180.0 + 12.0 * sampleTimeMs / 3000.0 + 3.0 * std::sin(0.37 * pixel) + 2.0 * std::cos(0.11 * pixel);
}

double LightCounts(double nm, double reflectance, int sampleTimeMs) {
    return kGain * sampleTimeMs / 3000.0 * Lamp(nm) * reflectance;
}

} // namespace mira::sim::optics
