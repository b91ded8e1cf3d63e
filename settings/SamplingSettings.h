#pragma once
// The sampling dialog's checks and the sending of the sampling set-up over
// the link in use.
#include <string>

#include "measure/Program.h"

namespace mira {

constexpr int kSampleTimeMin = 30;    // ms
constexpr int kSampleTimeMax = 10000; // ms
constexpr int kAverageCountMin = 1;
constexpr int kAverageCountMax = 16;

// The first rule the two boxes break: 1 the sampling time (not a number, or
// outside 30..10000), 2 the averaging count (outside 1..16); 0 when both are
// good, with the values read. The message belongs to the failing rule.
struct SamplingCheck {
    int rule = 0;
    std::string message;
    int sampleTime = 0;
    int averageCount = 0;
};
SamplingCheck CheckSampling(const Edition& ed, const std::string& timeText, const std::string& countText);

// The box text of a value: the number text (" 3000").
std::string SamplingBoxText(int value);

// Sends Config's sampling time and averaging count to the instrument; a link
// that did not take them gets the sampling error message. True when sent.
bool SendSampling(Program& p);

} // namespace mira
