#include "settings/SamplingSettings.h"

#include <cmath>

#include "editions/CommonTexts.h"
#include "editions/SettingsDialogTexts.h"
#include "textrules/Ascii.h"
#include "textrules/NumberForms.h"
#include "textrules/NumberReading.h"

namespace mira {

namespace {

// A whole number written with digits only, blanks around it allowed. False
// for an empty text or anything else; a value too long to matter reads as
// out of range.
bool digitsValue(const std::string& text, long long& out) {
    const std::string_view digits = TrimBlanks(text);
    if (digits.empty()) return false;
    long long v = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return false;
        if (v < 1000000000) v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

} // namespace

SamplingCheck CheckSampling(const Edition& ed, const std::string& timeText, const std::string& countText) {
    const SettingsDialogTexts& t = settingsDialogTexts(ed);
    SamplingCheck c;
    // The count box is filled by the dialog and never shown; read it leniently.
    const double count = std::nearbyint(PlainNumber(countText));
    long long time = 0;
    if (!digitsValue(timeText, time) || time < kSampleTimeMin || time > kSampleTimeMax) {
        c.rule = 1;
        c.message = t.sampleTimeRange;
        return c;
    }
    if (!(count >= kAverageCountMin && count <= kAverageCountMax)) {
        c.rule = 2;
        c.message = t.averageCountRange;
        return c;
    }
    c.sampleTime = static_cast<int>(time);
    c.averageCount = static_cast<int>(count);
    return c;
}

std::string SamplingBoxText(int value) { return NumberText(value); }

bool SendSampling(Program& p) {
    const int status =
        p.instrument ? p.instrument->setSampling(p.m.Config.SampleTime, p.m.Config.AverageCount) : -1;
    if (status == 0) return true;
    p.msg.MsgCall(settingsDialogTexts(p.ed).samplingFailed, MsgOk, commonTexts(p.ed).errorTitle);
    return false;
}

} // namespace mira
