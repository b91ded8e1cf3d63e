#pragma once
// An instrument link for tests: every exposure takes the next scripted step
// (status, spectrum to deliver, something to do while "waiting"); with an
// empty script it delivers `fallback`. Records every call.
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "measure/InstrumentLink.h"

namespace mira {
struct Program;
}

namespace mira::test {

struct ScriptedExposure {
    int status = 0;                           // MeasureStatus returned
    std::optional<LightSpectrum> spectrum;    // written into the target when set
    std::function<void()> during;             // runs while the link is busy
    bool throwInstead = false;                // throws std::runtime_error instead of returning
};

// A spectrum with the same value at every point.
LightSpectrum FlatSpectrum(double value);

class ScriptedInstrument : public InstrumentLink {
public:
    int init() override;
    int setSampling(int sampleTimeMs, int averageCount) override;
    int measure(int setflg, LightSpectrum& spectrum) override;
    bool busy() const override { return busy_; }
    void close() override { ++closeCalls; }

    ScriptedInstrument& then(ScriptedExposure e) {
        script.push_back(std::move(e));
        return *this;
    }

    std::deque<ScriptedExposure> script;
    ScriptedExposure fallback;   // used once the script is empty
    int initStatus = 0;
    int samplingStatus = 0;

    std::vector<int> measureCalls;  // setflg of every exposure, in order
    int initCalls = 0;
    std::vector<std::pair<int, int>> samplingCalls; // (sample time, average count)
    int closeCalls = 0;

private:
    bool busy_ = false;
};

// Makes a scripted instrument the program's link and gives it back, to
// script and to read.
ScriptedInstrument& UseScriptedInstrument(Program& p);

} // namespace mira::test
