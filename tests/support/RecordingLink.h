#pragma once
// An instrument link for tests: answers init() with a chosen status and
// records what start-up and the commands send to it.
#include <utility>
#include <vector>

#include "measure/InstrumentLink.h"

namespace mira::test {

class RecordingLink : public InstrumentLink {
public:
    explicit RecordingLink(int initStatus = 0) : initStatus_(initStatus) {}
    int init() override {
        ++inits;
        return initStatus_;
    }
    int setSampling(int sampleTimeMs, int averageCount) override {
        sampling.emplace_back(sampleTimeMs, averageCount);
        return 0;
    }
    int measure(int, LightSpectrum&) override { return -1; }
    void close() override { ++closes; }

    int inits = 0;
    int closes = 0;
    std::vector<std::pair<int, int>> sampling;

private:
    int initStatus_;
};

} // namespace mira::test
