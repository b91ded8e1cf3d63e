/*
 * Keeps up to kMaxTrendPoints thickness values in the record's 1-based Value array (slot 0
 * unused), a cursor and the plot's vertical axis. The plain functions change only the record; the
 * Program-taking commands wrap them with warnings or a confirmation through p.msg and answer
 * whether the history changed. Cursor is written only by TrendMoveCursor, which clamps it into
 * 1..Count.
 */
#include "measure/ThicknessTrend.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "editions/CommonTexts.h"
#include "editions/TrendTexts.h"
#include "textrules/NumberForms.h"

namespace mira {

const std::array<double, 15> kTrendAxisTops = {1,    2,    5,    10,    20,    50,    100,   200,
                                               500,  1000, 2000, 5000, 10000, 20000, 100000};

namespace {
// The first 1-2-5 step above m, from 200000 on; m is at least 100000 and finite.
double topAbove(double m) {
    // Example: m = 600000 tries 200000 and 500000, then takes 1000000.
    double decade = 100000;
    for (;;) {
        for (double f : {2.0, 5.0, 10.0}) {
            const double top = decade * f;
            if (top > m) return top;
        }
        decade *= 10;
        // Once the next decade would overflow, the largest double is answered instead.
        if (!std::isfinite(decade * 10)) return std::numeric_limits<double>::max();
    }
}
} // namespace

TrendAxis TrendRescale(const ThicknessTrendRecord& t) {
    const ThicknessHistory& h = t.History;
    TrendAxis a;
    if (t.IsAutoYScale && h.Count > 0) {
        const int n = std::min(h.Count, kMaxTrendPoints);
        // Values live at 1..Count, so the search skips slot 0.
        const double m = *std::max_element(h.Value.begin() + 1, h.Value.begin() + 1 + n);
        a.top = kTrendAxisTops[0];
        a.bottom = 0;
        bool found = false;
        // The scan starts at entry 1: a largest value of 0.5 gives a top of 2, and 37 gives 50.
        for (size_t i = 1; i < kTrendAxisTops.size() && !found; ++i) {
            if (kTrendAxisTops[i] > m) {
                a.top = kTrendAxisTops[i];
                found = true;
            }
        }
        // Beyond the table the steps go on, so that the largest value is never
        // left above the plot.
        if (!found && std::isfinite(m)) a.top = topAbove(m);
    } else {
        a.top = t.MaxYScale;
        a.bottom = t.MinYScale;
    }
    // The negated test also catches NaN settings, which compare false.
    if (!(a.bottom < a.top)) {
        a.top = 10000;
        a.bottom = 0;
        a.refused = true;
    }
    return a;
}

bool TrendAddPoint(ThicknessTrendRecord& t, double thick) {
    ThicknessHistory& h = t.History;
    if (h.Count >= kMaxTrendPoints) return false;
    // Counting first and then writing at Count keeps the values 1-based.
    ++h.Count;
    h.Value[size_t(h.Count)] = thick;
    return true;
}

int TrendMoveCursor(ThicknessTrendRecord& t, int step) {
    const int n = std::min(t.History.Count, kMaxTrendPoints);
    if (n <= 0) {
        t.Cursor = 1;
        return t.Cursor;
    }
    // The sum is taken in long long so that a large step cannot overflow int; cursor 3 with step
    // -5 clamps to 1.
    const long long at = static_cast<long long>(t.Cursor) + step;
    t.Cursor = static_cast<int>(std::clamp<long long>(at, 1, n));
    return t.Cursor;
}

bool TrendDeleteAtCursor(ThicknessTrendRecord& t) {
    // The zero step pulls the cursor into 1..Count before it is used as the index to delete.
    const int k = TrendMoveCursor(t, 0);
    ThicknessHistory& h = t.History;
    if (h.Count <= 0 || k < 1 || k > h.Count) return false;
    for (int i = k; i < h.Count; ++i) h.Value[size_t(i)] = h.Value[size_t(i) + 1];
    --h.Count;
    return true;
}

void TrendClearAll(ThicknessTrendRecord& t) {
    t.History.Count = 0;
    // With Count 0 the zero step sets the cursor to 1.
    TrendMoveCursor(t, 0);
}

void TrendCursorTick(ThicknessTrendRecord& t, bool leftHeld, bool rightHeld) {
    if (leftHeld) TrendMoveCursor(t, -1);
    if (rightHeld) TrendMoveCursor(t, +1);
    // The final zero step keeps the cursor in range even when neither button is held.
    TrendMoveCursor(t, 0);
}

TrendInfoTexts TrendInfo(const ThicknessTrendRecord& t) {
    const ThicknessHistory& h = t.History;
    TrendInfoTexts i;
    i.points = NumberText(h.Count);
    if (h.Count <= 0) {
        i.thickness = "-";
        i.index = "-";
    } else {
        // A copy is clamped because deleting the last value leaves the cursor one past Count.
        const int k = std::clamp(t.Cursor, 1, std::min(h.Count, kMaxTrendPoints));
        i.thickness = FixedForm(h.Value[size_t(k)], 1);
        i.index = NumberText(k);
    }
    return i;
}

std::string TrendAxisLabel(double v) { return FixedForm(v, 0); }

bool TrendAddValue(Program& p, double thick) {
    if (TrendAddPoint(p.m.ThicknessTrend, thick)) return true;
    const TrendTexts& t = trendTexts(p.ed);
    p.msg.MsgCall(t.overMaximum, kStyleWarning, t.plainTitle);
    return false;
}

bool TrendAddCommand(Program& p) {
    if (!p.m.Config.ThickEnabled) {
        p.msg.MsgCall(trendTexts(p.ed).notSet, kStyleWarning, commonTexts(p.ed).warningTitle);
        return false;
    }
    return TrendAddValue(p, p.m.ThicknessData);
}

bool TrendDeleteCommand(Program& p) {
    if (TrendDeleteAtCursor(p.m.ThicknessTrend)) return true;
    const TrendTexts& t = trendTexts(p.ed);
    p.msg.MsgCall(t.noValidData, kStyleWarning, t.plainTitle);
    return false;
}

bool TrendClearCommand(Program& p) {
    const TrendTexts& t = trendTexts(p.ed);
    p.msg.MsgCall(t.clearQuestion, kStyleOkCancelQuestion, t.plainTitle);
    // MsgRtrns holds the answer that MsgCall has just set.
    if (p.msg.MsgRtrns != AnswerOk) return false;
    TrendClearAll(p.m.ThicknessTrend);
    return true;
}

TrendAxis RescaleTrend(Program& p) {
    const TrendAxis a = TrendRescale(p.m.ThicknessTrend);
    if (a.refused) {
        const TrendTexts& t = trendTexts(p.ed);
        // The fall-back axis of 0 to 10000 is still returned after the message.
        p.msg.MsgCall(t.scaleError, MsgOk, t.plainTitle);
    }
    return a;
}

} // namespace mira
