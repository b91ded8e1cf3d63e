#pragma once
// The detector read-out of the serial link turned into a 1 nm light spectrum:
// the blocks averaged pixel by pixel, each detector position given a
// wavelength through the calibration-lamp lines, and the positions averaged
// into 1 nm bins.
#include <array>

#include "instrument/H8Protocol.h"
#include "measure/DataModel.h"

namespace mira {

constexpr int kDetectorPixels = 512;
using PixelWaves = std::array<double, kDetectorPixels>;

// Conversion statuses besides 0 (converted) and MeasureSaturated (1).
constexpr int kConversionFailed = -7;

// The wavelength of each detector position (position q holds pixel 511 - q)
// for the calibration-line positions `calib` and the model that starts at
// `startWave` (380, or 440 and above for the 440-840 nm model). False when the
// calibration cannot be used: equal neighbouring positions, a position outside
// 0..511, or the first position at 0 together with the sixth at 511.
bool PixelWavelengths(const std::array<int, 6>& calib, int startWave, PixelWaves& waves);

// Averages the filled blocks, converts them into `spectrum` (index 0 = the bin
// centred at startWave - 4 nm) and erases the blocks. Returns 0, 1 when an
// averaged pixel exceeds 4094 (the spectrum is written all the same), or -7
// when there is no filled block or the calibration cannot be used; on -7
// `spectrum` is left as it was.
int LinesToWaves(h8::ReadoutBlocks& blocks, LightSpectrum& spectrum, const std::array<int, 6>& calib,
                 int startWave);

} // namespace mira
