#include "measure/Judge.h"

#include <algorithm>

namespace mira {

int FindMaxMinIndex(const DataModel& m, const ReflSpectrum& data, int start, int end, int flag) {
    start = std::max(start, m.startWave());
    end = std::min(end, m.endWave());
    int best = start;
    for (int w = start; w <= end; ++w) {
        const double v = data[w - m.startWave()];
        const double b = data[best - m.startWave()];
        if (flag != 0 ? v > b : v < b) best = w;
    }
    return best;
}

// Judgement and the chromaticity stock are not built yet.
void JudgeSlot(Program&, const ReflSpectrum&, const ColorRecord&, const StandardRecord&) {}
void ShowJudgeHeadings(Program&, const StandardRecord&) {}
void AddToStock(Program&, int) {}

bool JudgementEnabled(const Program& p) { return !p.m.JudgePanels[1].empty(); }

} // namespace mira
