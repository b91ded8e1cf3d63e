#pragma once
// The detector read-out of the serial link turned into a 1 nm light spectrum:
// the blocks averaged pixel by pixel, each detector position given a
// wavelength through the calibration-lamp lines, and the positions averaged
// into 1 nm bins.
#include <array>

#include "editions/Edition.h"
#include "instrument/Detector.h"
#include "instrument/H8Protocol.h"
#include "measure/DataModel.h"

namespace mira {

using PixelWaves = std::array<double, kDetectorPixels>;

// Conversion statuses besides 0 (converted) and MeasureSaturated (1).
constexpr int kConversionFailed = -7;

// The wavelength of each detector position (position q holds pixel 511 - q)
// for the calibration-line positions `calib` and the edition's wavelength
// model. False when the calibration cannot be used: equal neighbouring
// positions, a position outside 0..511, or the first position at 0 together
// with the sixth at 511.
bool PixelWavelengths(const std::array<int, 6>& calib, const Edition& ed, PixelWaves& waves);

// Averages the filled blocks, converts them into `spectrum` (index 0 = the bin
// centred at the edition's startWave - 4 nm) and erases the blocks. Returns 0,
// 1 when an averaged pixel reads kDetectorFullScale (the spectrum is written
// all the same), or -7 when there is no filled block or the calibration
// cannot be used; on -7 `spectrum` is left as it was.
int LinesToWaves(h8::ReadoutBlocks& blocks, LightSpectrum& spectrum, const std::array<int, 6>& calib,
                 const Edition& ed);

} // namespace mira
