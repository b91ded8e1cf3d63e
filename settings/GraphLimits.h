#pragma once
// What the graph settings dialog lets into Config, field by field: the bounds
// its OK checks and the widest value each of its boxes can hold when a check
// does not apply (a field under "Full scale" or "Automatic scale" is stored
// as the box shows it). The configuration reader must accept every one of
// these, so that whatever the dialog stored and the program saved reads back
// at the next start; the reader may accept more (older files, other writers).
namespace mira::graph_limits {

// Displayed wavelength range: the model's own range (380..780 or 440..840),
// at least this many nanometres wide. Checked only with full scale off.
constexpr int kWaveSpanMin = 20;
// Grid pitch of the wavelength axis, nm; always checked.
constexpr double kPitchMin = 5;
constexpr double kPitchMax = 1000;
// Averaging band: inside the model's range and at least this wide; always checked.
constexpr int kAverageSpanMin = 1;
// Step of the reflectance text view, nm; always checked.
constexpr int kTextStepMin = 1;
constexpr int kTextStepMax = 100;
// Fixed reflectance axis, %; checked only with automatic scaling off.
constexpr double kReflMaxLow = 0.01;
constexpr double kReflHigh = 100;
constexpr double kReflMinLow = 0;
constexpr double kReflSpanMin = 0.00999999999;
// Fixed grid interval, %; checked only with the automatic interval off.
constexpr double kIntervalMin = 0.001;
// Grid lines of a fixed interval over the axis (max - min) / interval.
constexpr double kGridLinesMax = 100;

// How many characters each box takes, so the widest unchecked values:
// wavelengths 4 digits (0..9999), pitch 5 digits, reflectances 5 characters
// of digits and a point (0..99999), interval 6 (0..999999), text step 4
// digits. The averaging boxes take any 5 characters but are always checked.
constexpr int kWaveChars = 4;
constexpr int kPitchChars = 5;
constexpr int kReflChars = 5;
constexpr int kIntervalChars = 6;
constexpr int kTextStepChars = 4;
constexpr int kAverageChars = 5;
constexpr double kWaveBoxMax = 9999;
constexpr double kReflBoxMax = 99999;
constexpr double kIntervalBoxMax = 999999;

} // namespace mira::graph_limits
