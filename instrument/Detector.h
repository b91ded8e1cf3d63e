#pragma once
// The detector's size and count limits. The links test their read-outs
// against them and the windows that plot the light draw with them, so both
// read the numbers from here.

namespace mira {

constexpr int kDetectorPixels = 512;

// The detector delivers 12-bit counts, 0..4095. The serial link averages
// them; a pixel that still reads the top count was saturated in every block.
constexpr int kDetectorFullScale = 4095;

// The GPIB read-out forms its counts as high byte x 255 + low byte, so the
// same 12 bits top out at 4080: a value from there on is saturated. The light
// plot marks this level with its saturation line.
constexpr int kDetectorSaturation = 4080;

// The top of the light plot: 10 % above the saturation level, so the
// saturation line and counts up to full scale stay in sight.
constexpr int kLightPlotTop = kDetectorSaturation * 11 / 10; // 4488

} // namespace mira
