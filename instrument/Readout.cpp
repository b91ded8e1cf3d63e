#include "instrument/Readout.h"

namespace mira {

namespace {

constexpr int kLastPosition = kDetectorPixels - 1;

// Neighbouring calibration lines: their spacings and the anchors the
// piecewise scale runs through.
constexpr double kGap380[5] = {31.177, 110.241, 150.469, 41.85, 25.118};
constexpr double kAnchor380[5] = {435.833, 435.833, 546.074, 696.543, 738.393};
constexpr double kGap440[4] = {150.469, 41.85, 25.118, 48.02};
constexpr double kAnchor440[4] = {696.543, 696.543, 738.393, 763.511};

// Bin o of the light spectrum is centred this far below the model's
// wavelength o: its readers add WavelengthShift (4 by default) to the
// wavelength they want.
constexpr int kBinsBelowModelNm = 4;

bool in_range(int q) { return q >= 0 && q <= kLastPosition; }

// Fills positions from..to with the line through `anchor` at `at` with slope `s`.
void fillRange(PixelWaves& waves, int from, int to, int at, double s, double anchor) {
    for (int q = from; q <= to; ++q) waves[q] = (q - at) * s + anchor;
}

// lines = number of calibration lines the model uses (Edition::calibLineCount).
bool scale(const std::array<int, 6>& c, int lines, const double* gap, const double* anchor, PixelWaves& waves) {
    for (int i = 0; i < lines; ++i)
        if (!in_range(c[i])) return false;
    for (int i = 1; i < lines; ++i)
        if (c[i] == c[i - 1]) return false;
    const int segments = lines - 1;
    double slope[5];
    for (int i = 0; i < segments; ++i) slope[i] = gap[i] / (c[i + 1] - c[i]);
    waves.fill(0.0);
    // The first segment's slope is extended down to position 0 through the
    // second line; the last segment is extended up to position 511. The first
    // range is written as slope times position plus its intercept: that form
    // rounds differently in the last bit, which can move a pixel across a bin edge.
    const double intercept = anchor[0] - c[1] * slope[0];
    for (int q = 0; q <= c[1]; ++q) waves[q] = q * slope[0] + intercept;
    for (int i = 1; i < segments; ++i) {
        const int to = (i == segments - 1) ? kLastPosition : c[i + 1];
        fillRange(waves, c[i], to, c[i], slope[i], anchor[i]);
    }
    return true;
}

} // namespace

bool PixelWavelengths(const std::array<int, 6>& calib, const Edition& ed, PixelWaves& waves) {
    // Positions 0 and 511 as the first and last line would mean the positions
    // are wavelengths already; no spectrum of this program is laid out that way.
    if (calib[0] == 0 && calib[5] == kLastPosition) return false;
    if (ed.model440()) return scale(calib, ed.calibLineCount, kGap440, kAnchor440, waves);
    return scale(calib, ed.calibLineCount, kGap380, kAnchor380, waves);
}

int LinesToWaves(h8::ReadoutBlocks& blocks, LightSpectrum& spectrum, const std::array<int, 6>& calib,
                 const Edition& ed) {
    std::array<std::int32_t, kDetectorPixels> pixel{};
    int filled = 0;
    for (const auto& b : blocks) filled += b.Filled ? 1 : 0;
    if (filled == 0) return kConversionFailed;

    bool saturated = false;
    for (int p = 0; p < kDetectorPixels; ++p) {
        std::int32_t sum = 0;
        for (const auto& b : blocks) {
            if (!b.Filled) continue;
            const int low = b.Values[2 * p] & 0xFF;
            const int high = b.Values[2 * p + 1] & 0x0F;
            sum += high * 256 + low;
        }
        // The detector sends its longest wavelength first.
        pixel[kLastPosition - p] = sum / filled;
        if (pixel[kLastPosition - p] >= kDetectorFullScale) saturated = true;
    }
    h8::EraseReadoutBlocks(blocks);

    PixelWaves waves;
    if (!PixelWavelengths(calib, ed, waves)) return kConversionFailed;

    const int firstBin = ed.startWave - kBinsBelowModelNm;
    for (int o = 0; o < kLightPoints; ++o) {
        const int c = firstBin + o;
        const double lo = c - 0.5;
        const double hi = c + 0.4;
        double sum = 0;
        int count = 0;
        for (int q = 0; q < kDetectorPixels; ++q) {
            if (waves[q] > lo && waves[q] < hi) {
                sum += pixel[q];
                ++count;
            }
        }
        spectrum[o] = count > 0 ? sum / count : 0.0;
    }
    return saturated ? MeasureSaturated : MeasureOk;
}

} // namespace mira
