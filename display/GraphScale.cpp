#include "display/GraphScale.h"

#include <algorithm>
#include <cmath>

#include "display/TextTables.h"
#include "measure/Bunsan.h"

namespace mira {

namespace {
// Vertical grid lines beyond this many are more than any picture has pixels.
constexpr double kMaxVerticalLines = 10000;

double reciprocal(double w) { return w > 0 ? 1.0 / w : 0.0; }

bool isReflectanceGraph(DisplayModeValue gra) { return gra == ModeReflGraph || gra == ModeReciprocal; }
} // namespace

double GraphRound(double v) { return std::nearbyint(v); }

double GraphIndexValue(double r) { return ReflectanceToIndexValue(r); }

int ChooseAutoScale(const DataModel& m) {
    const ConfigRecord& c = m.Config;
    double highest = -1;
    bool any = false;
    // The displayed range, cut to the spectrum (nothing for a range that is not a number).
    const RowRange range = TableRowRange(m);
    for (int s = 1; s <= kSlots; ++s) {
        if (!m.SlotMeasured[s]) continue;
        any = true;
        const ReflSpectrum& r = m.SlotReflectance[s];
        for (int w = range.first; w <= range.last; ++w) highest = std::max(highest, r[size_t(m.reflIndex(w))]);
    }
    for (int k = 1; k <= 13; ++k) {
        const bool fits = any ? m.ReflScaleMax[k] > highest : c.ReflMax <= m.ReflScaleMax[k];
        if (fits) return k;
    }
    return 13;
}

IndexAxis IndexAxisFor(double reflMin, double reflMax) {
    auto wholeTenths = [](double n) {
        // n * 10 rounded, then integer division by 10; the index is never negative
        // except for reflectances above 100 %, which truncate toward zero.
        return std::trunc(GraphRound(n * 10) / 10);
    };
    return {wholeTenths(GraphIndexValue(reflMin)), wholeTenths(GraphIndexValue(reflMax)) + 1};
}

void StoreAutomaticAxis(DataModel& m, DisplayModeValue gra) {
    if (!isReflectanceGraph(gra)) return;
    ConfigRecord& c = m.Config;
    if (c.ReflAutoScale) {
        const int k = ChooseAutoScale(m);
        c.ReflMax = m.ReflScaleMax[k];
        c.ReflMin = 0;
        if (c.ReflAutoInterval) c.ReflInterval = m.ReflScaleStep[k];
    } else if (c.ReflAutoInterval) {
        c.ReflInterval = (c.ReflMax - c.ReflMin) / 5;
    }
}

PlotScale ComputeScale(const DataModel& m, DisplayModeValue gra) {
    const ConfigRecord& c = m.Config;
    double top, bottom;
    if (gra == ModeIndexGraph) {
        const IndexAxis a = IndexAxisFor(c.ReflMin, c.ReflMax);
        top = a.bottom + (a.top - a.bottom) * kGraphHeadroom;
        bottom = a.bottom;
    } else {
        top = c.ReflMin + (c.ReflMax - c.ReflMin) * kGraphHeadroom;
        bottom = c.ReflMin;
    }
    if (gra == ModeReciprocal) return {reciprocal(c.WaveMax), top, reciprocal(c.WaveMin), bottom};
    return {c.WaveMin, top, c.WaveMax, bottom};
}

GridPlan PlanGrid(const DataModel& m, DisplayModeValue gra) {
    const ConfigRecord& c = m.Config;
    GridPlan g;
    const bool recip = gra == ModeReciprocal;
    auto xOf = [recip](double w) { return recip ? reciprocal(w) : w; };

    // Vertical extent.
    IndexAxis ia{0, 0};
    if (gra == ModeIndexGraph) {
        ia = IndexAxisFor(c.ReflMin, c.ReflMax);
        g.extentBottom = ia.bottom;
        g.extentTop = ia.bottom + (ia.top - ia.bottom) * kGraphHeadroom;
    } else {
        g.extentBottom = c.ReflMin;
        g.extentTop = kGraphHeadroom * c.ReflMax;
    }

    // Vertical lines and the tick list: multiples of the pitch, and of the
    // label step for a tick. Only the multiples are visited.
    const double pitch = GraphRound(c.WavePitch);
    const double labelStep = (c.WaveMax - c.WaveMin > 100) ? 100 : pitch;
    const double lo = GraphRound(c.WaveMin), hi = GraphRound(c.WaveMax);
    if (pitch >= 1 && std::isfinite(lo) && std::isfinite(hi) && lo <= hi) {
        const double first = std::ceil(lo / pitch) * pitch;
        const double count = std::floor((hi - first) / pitch) + 1;
        if (count > 0 && count <= kMaxVerticalLines) {
            for (int i = 0; i < int(count); ++i) {
                const double w = first + i * pitch;
                g.verticalX.push_back(xOf(w));
                if (labelStep >= 1 && std::fmod(w, labelStep) == 0 && int(g.ticks.size()) < kMaxTicks)
                    g.ticks.push_back(int(w));
            }
        }
    }

    // Labels of the wavelength axis. An entry of the tick list that was never
    // filled reads 0, which places its label far out of sight.
    auto tick = [&g](long i) { return (i >= 0 && i < long(g.ticks.size())) ? g.ticks[size_t(i)] : 0; };
    auto under = [&](long i) { return TickLabel{numtext::Short(tick(i)), TickPlace::Wave, double(tick(i))}; };
    if (recip) {
        g.tickLabels[0] = {"1/" + numtext::Plain(c.WaveMax), TickPlace::LeftEdge, 0};
        for (int i = 1; i <= 3; ++i) g.tickLabels[size_t(i)] = {"", TickPlace::Unmoved, 0};
        g.tickLabels[4] = {"1/" + numtext::Plain(c.WaveMin), TickPlace::RightEdge, 0};
    } else if (g.ticks.size() <= 1) {
        g.tickLabels[0] = under(0);
        g.tickLabels[1] = {numtext::Short(c.WaveMin), TickPlace::LeftEdge, 0};
        g.tickLabels[2] = {numtext::Short(c.WaveMax), TickPlace::RightEdge, 0};
        g.tickLabels[3] = under(3);
        g.tickLabels[4] = under(4);
    } else {
        const long k = std::max<long>(1, long(GraphRound(double(g.ticks.size()) / 5)));
        for (long i = 0; i < 5; ++i) g.tickLabels[size_t(i)] = under(i * k);
    }

    // Horizontal lines and the value-axis labels.
    if (gra == ModeIndexGraph) {
        const double step = (ia.top - ia.bottom) / 5;
        for (int i = 1; i <= 5; ++i) g.horizontalY.push_back(ia.bottom + i * step);
        g.hLeft = c.WaveMin;
        g.hRight = c.WaveMax;
        g.setsValueLabels = true;
        g.topLabel = numtext::Short(ia.top);
        g.bottomLabel = numtext::Short(ia.bottom);
    } else if (isReflectanceGraph(gra)) {
        const double span = c.ReflMax - c.ReflMin;
        // An interval that never advances, or more lines than a grid holds, draws none.
        if (c.ReflInterval > 0 && std::isfinite(span) && span / c.ReflInterval < kMaxGridLines) {
            // Bounded too: far from zero an interval below the values' precision never moves y.
            for (int i = 0; i < kMaxGridLines; ++i) {
                const double y = c.ReflMin + i * c.ReflInterval;
                if (y > c.ReflMax) break;
                g.horizontalY.push_back(y);
            }
        }
        g.hLeft = xOf(c.WaveMin);
        g.hRight = xOf(c.WaveMax);
        g.setsValueLabels = true;
        g.topLabel = numtext::Short(c.ReflMax);
        g.bottomLabel = numtext::Short(c.ReflMin);
    }
    return g;
}

} // namespace mira
