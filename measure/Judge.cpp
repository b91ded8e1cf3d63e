/*
 * Judges one measurement against a standard's limits and fills the data model's judgement panels.
 * A panel is judged only when JudgementOn finds it enabled. JudgeHeadings builds the headings, and
 * JudgeResults builds each panel's OK/NG words and verdict. JudgeSlot and ShowJudgeHeadings write
 * these into the model before asking the view to show them. AddToStock appends a slot's colour
 * coordinates to the stock.
 */
#include "measure/Judge.h"

#include <algorithm>

#include "editions/CommonTexts.h"
#include "editions/JudgeTexts.h"
#include "measure/Slots.h"

namespace mira {

namespace {

// Band i runs from Wave[i] to Wave[i+1] under Cond[i] and Cond[i+1], so the loop reads indices up
// to kBands + 1.
constexpr int kBands = 9; // between conditions 1..10

struct PanelWords {
    const char* word;
    const char* heading;
    const char* ok;
    const char* ng;
};

// Any panel outside the five named cases, PanelHue among them, takes the hue words.
PanelWords wordsOf(const JudgeTexts& t, int panel) {
    switch (panel) {
    case PanelReflectance: return {t.reflectance, kJudgeHeading, kJudgeOk, kJudgeNg};
    case PanelAverage: return {t.average, kJudgeHeading, kJudgeOk, kJudgeNg};
    case PanelLuminous: return {t.luminous, kJudgeHeading, kJudgeOk, kJudgeNg};
    case PanelWavelength: return {t.wavelength, kJudgeHeading, kJudgeOk, kJudgeNg};
    case PanelChroma: return {t.chroma, kChromaHeading, kChromaOk, kChromaNg};
    default: return {t.hue, kHueHeading, kHueOk, kHueNg};
    }
}

// Example with Min 350 and Max 20: 355 passes the first half, 10 passes the second, and 180 fails
// both.
bool judgeHue(const JudgeRange& h, double hue) {
    if (h.Max - h.Min >= 0) return InRange(h.Min, h.Max, hue);
    // Max below Min: a range through 0 degrees.
    return InRange(h.Min, 360, hue) || InRange(0, h.Max, hue);
}

bool judgePanel(int panel, int startWave, const ReflSpectrum& refl, const ColorRecord& color,
                const StandardRecord& std) {
    switch (panel) {
    case PanelReflectance: return JudgeReflectance(startWave, refl, std);
    case PanelAverage: return InRange(std.Average.Min, std.Average.Max, color.AverageRefl);
    case PanelLuminous: return InRange(std.Luminous.Min, std.Luminous.Max, color.LuminousRefl);
    case PanelWavelength: {
        // The value judged is the wavelength of the peak (IsPeak nonzero) or trough over the whole
        // measured range, not a reflectance.
        const int w = FindMaxMinIndex(startWave, refl, startWave, startWave + kReflPoints - 1, std.Wavelength.IsPeak);
        return InRange(std.Wavelength.Min, std.Wavelength.Max, w);
    }
    case PanelChroma: return InRange(std.Chroma.Min, std.Chroma.Max, color.Chroma);
    default: return judgeHue(std.Hue, color.Hue);
    }
}

} // namespace

bool InRange(double min, double max, double value) { return value >= min && value <= max; }

// Evaluates the straight line through (w1,l1) and (w2,l2) at w; a zero-width or reversed pair
// gives 0. Example: 400, 500, 10, 20 at 450 gives slope 0.1 and 45 + (10 - 40) = 15.
double Interpolate(int w1, int w2, double l1, double l2, int w) {
    if (w2 - w1 <= 0) return 0;
    if (w == w1) return l1;
    if (w == w2) return l2;
    const double slope = (l2 - l1) / (w2 - w1);
    return slope * w + (l1 - slope * w1);
}

// If start still exceeds end after clipping, the loop does not run and the clipped start is
// returned unread.
int FindMaxMinIndex(int startWave, const ReflSpectrum& data, int start, int end, int flag) {
    const int endWave = startWave + kReflPoints - 1;
    start = std::max(start, startWave);
    end = std::min(end, endWave);
    int best = start;
    for (int w = start; w <= end; ++w) {
        const double v = data[size_t(w - startWave)];
        const double b = data[size_t(best - startWave)];
        if (flag != 0 ? v > b : v < b) best = w;
    }
    return best;
}

int FindMaxMinIndex(const DataModel& m, const ReflSpectrum& data, int start, int end, int flag) {
    return FindMaxMinIndex(m.startWave(), data, start, end, flag);
}

bool JudgementOn(const StandardRecord& std, int panel) {
    switch (panel) {
    case PanelReflectance: return std.RefUse && std.Cond[1].Use;
    case PanelAverage: return std.Average.Use;
    case PanelLuminous: return std.Luminous.Use;
    case PanelWavelength: return std.Wavelength.Use;
    case PanelChroma: return std.Chroma.Use;
    case PanelHue: return std.Hue.Use;
    default: return false;
    }
}

bool JudgeReflectance(int startWave, const ReflSpectrum& refl, const StandardRecord& std) {
    const int endWave = startWave + kReflPoints - 1;
    auto value = [&](int w) { return refl[size_t(w - startWave)]; };
    // With only the first condition in use, this is a single-point check at Wave[1]; a point
    // outside the measured range fails.
    if (!std.Cond[2].Use) {
        const int w = std.Wave[1];
        return w >= startWave && w <= endWave && InRange(std.Cond[1].Min, std.Cond[1].Max, value(w));
    }
    bool ok = true;
    for (int i = 1; i <= kBands; ++i) {
        // A band is judged only when its upper-end condition is in use; bands after a skipped one
        // are still judged.
        if (!std.Cond[i + 1].Use) continue;
        const int w1 = std.Wave[i], w2 = std.Wave[i + 1];
        if (w2 < w1) continue; // a descending pair holds no band
        // A band that reaches past the measured range cannot be confirmed there.
        if (w1 < startWave || w2 > endWave) ok = false;
        // Only the overlap with the measured range is checked point by point, against limits
        // interpolated between the band's two conditions.
        const int first = std::max(w1, startWave), last = std::min(w2, endWave);
        for (int w = first; w <= last; ++w) {
            const double upper = Interpolate(w1, w2, std.Cond[i].Max, std.Cond[i + 1].Max, w);
            const double lower = Interpolate(w1, w2, std.Cond[i].Min, std.Cond[i + 1].Min, w);
            ok = InRange(lower, upper, value(w)) && ok;
        }
    }
    return ok;
}

JudgePanelSet JudgeHeadings(const Edition& ed, const StandardRecord& std) {
    const JudgeTexts& t = judgeTexts(ed);
    JudgePanelSet panels{};
    bool any = false;
    for (int i = PanelReflectance; i <= PanelHue; ++i) {
        if (!JudgementOn(std, i)) continue;
        const PanelWords w = wordsOf(t, i);
        panels[size_t(i)].Text = std::string(w.word) + w.heading;
        any = true;
    }
    // Written only when some panel is on, so an empty judgement heading is what JudgementEnabled
    // reads as "nothing judged".
    if (any) panels[PanelJudgement].Text = std::string(t.judgement) + kJudgeHeading;
    return panels;
}

JudgePanelSet JudgeResults(const Edition& ed, const ReflSpectrum& refl, const ColorRecord& color,
                           const StandardRecord& std) {
    const JudgeTexts& t = judgeTexts(ed);
    JudgePanelSet panels{};
    for (int i = PanelReflectance; i <= PanelHue; ++i) {
        if (!JudgementOn(std, i)) continue;
        const PanelWords w = wordsOf(t, i);
        const bool ok = judgePanel(i, ed.startWave, refl, color, std);
        panels[size_t(i)] = {std::string(w.word) + (ok ? w.ok : w.ng), ok ? JudgeVerdict::Ok : JudgeVerdict::Ng};
    }
    return panels;
}

void JudgeSlot(Program& p, const ReflSpectrum& refl, const ColorRecord& color, const StandardRecord& std) {
    const JudgePanelSet results = JudgeResults(p.ed, refl, color, std);
    // Copies only the panels Reflectance through Hue and leaves the other entries of JudgePanels
    // as they were.
    for (int i = PanelReflectance; i <= PanelHue; ++i) p.m.JudgePanels[size_t(i)] = results[size_t(i)];
    p.view().ShowJudgePanels();
}

void ShowJudgeHeadings(Program& p, const StandardRecord& std) {
    p.m.JudgePanels = JudgeHeadings(p.ed, std);
    p.view().ShowJudgePanels();
}

void AddToStock(Program& p, int slot) {
    DataModel& m = p.m;
    if (!m.StockAddition || !validSlot(slot)) return;
    const JudgeTexts& t = judgeTexts(p.ed);
    const char* title = commonTexts(p.ed).messageTitle;
    // The count is raised before the point is written, so points occupy indices 1..kMaxStock and
    // index 0 is never written.
    if (m.StockCount >= kMaxStock) {
        p.msg.MsgCall(t.stockFull, MsgOk, title);
        return;
    }
    ++m.StockCount;
    const ColorRecord& c = m.SlotColor[slot];
    std::array<double, 4>& point = m.StockPoints[size_t(m.StockCount)];
    // Elements 1..3 hold x, y and luminous reflectance for the xy diagram, or a*, b* and L*
    // otherwise.
    if (m.Config.DiagramXY) {
        point[1] = c.x;
        point[2] = c.y;
        point[3] = c.LuminousRefl;
    } else {
        point[1] = c.AStar;
        point[2] = c.BStar;
        point[3] = c.LStar;
    }
    if (m.StockCount == kMaxStock) p.msg.MsgCall(t.stockReached, MsgOk, title);
    p.view().ShowStockCount();
}

bool JudgementEnabled(const Program& p) { return !p.m.JudgePanels[PanelJudgement].Text.empty(); }

} // namespace mira
