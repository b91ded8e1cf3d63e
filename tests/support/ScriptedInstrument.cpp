/*
 * Each call is recorded before it answers; an exposure takes the script's front step or, with an
 * empty script, a copy of fallback.
 */
#include "support/ScriptedInstrument.h"

#include <memory>
#include <stdexcept>

#include "measure/Program.h"

namespace mira::test {

LightSpectrum FlatSpectrum(double value) {
    LightSpectrum s;
    s.fill(value);
    return s;
}

int ScriptedInstrument::init() {
    ++initCalls;
    return initStatus;
}

int ScriptedInstrument::setSampling(int sampleTimeMs, int averageCount) {
    samplingCalls.emplace_back(sampleTimeMs, averageCount);
    return samplingStatus;
}

int ScriptedInstrument::measure(int setflg, LightSpectrum& spectrum) {
    measureCalls.push_back(setflg);
    ScriptedExposure step = fallback;
    if (!script.empty()) {
        step = std::move(script.front());
        script.pop_front();
    }
    // Marks the link busy while the step's action runs and clears it in the destructor, even when
    // the action or throwInstead throws.
    struct Busy {
        bool& b;
        explicit Busy(bool& flag) : b(flag) { b = true; }
        ~Busy() { b = false; }
    } busy(busy_);
    if (step.during) step.during();
    // Written before the throw, so a throwing step still changes the target.
    if (step.spectrum) spectrum = *step.spectrum;
    if (step.throwInstead) throw std::runtime_error("scripted link fault");
    return step.status;
}

// The program takes ownership; the returned reference is valid only while p.instrument still holds
// this link.
ScriptedInstrument& UseScriptedInstrument(Program& p) {
    auto link = std::make_unique<ScriptedInstrument>();
    ScriptedInstrument& kept = *link;
    p.instrument = std::move(link);
    return kept;
}

} // namespace mira::test
