/*
 * Estimates a film's thickness from the interference extrema of a slot's reflectance curve.
 * FindExtrema smooths the curve with a moving average and scans it for slope turns. It then moves
 * each extremum to the raw curve's maximum or minimum nearby. Methods A and B take two extrema of
 * one kind and count half-orders; C takes all peaks and valleys and counts quarter-orders, and all
 * three feed thicknessFormula. CalcThickness picks the method and empties result and table on
 * failure, while EvaluateThickness runs it for one slot, fills the result record and panel, and
 * reports failures.
 */
#include "measure/Thickness.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>

#include "editions/CommonTexts.h"
#include "editions/ThicknessTexts.h"
#include "measure/FileMessages.h"
#include "measure/Slots.h"
#include "textrules/NumberForms.h"

namespace mira {

namespace {

// The scan never stores an extremum below 401 nm nor at either end of the range.
int scanFirstWave(int startWave) { return std::max(401, startWave + 1); }

WaveValue pointOf(const Extremum& e) { return {e.Wave, e.Value}; }

// The interference condition between two extrema: k is the half (same kind)
// or the quarter (peak to valley) of an order, m the number of orders spanned.
int thicknessFormula(int startWave, int thickUnit, double k, double m, const ReflSpectrum& filmIndex,
                     ThicknessResult& out) {
    // Computes t = k·m·l1·l2 / den; unit 0 weighs each wavelength by the film index at the other,
    // n(l1)·l2 − n(l2)·l1, unit 1 uses l2 − l1 alone. Example, unit 1, k 0.5, m 1, l1 500, l2 600:
    // 0.5·500·600 / 100 = 1500.
    const double l1 = out.RangeStart.Wave;
    const double l2 = out.RangeEnd.Wave;
    double den = 0;
    if (thickUnit == 0) {
        // Extremum waves may be fractional, so floor takes the index at or below; an index outside
        // the curve fails instead of reading past it.
        const int ia = static_cast<int>(std::floor(l1)) - startWave;
        const int ib = static_cast<int>(std::floor(l2)) - startWave;
        if (ia < 0 || ia >= kReflPoints || ib < 0 || ib >= kReflPoints) return ThicknessCalcFailed;
        den = filmIndex[ia] * l2 - filmIndex[ib] * l1;
    } else if (thickUnit == 1) {
        den = l2 - l1;
    } else {
        return ThicknessCalcFailed;
    }
    if (den == 0 || !std::isfinite(den)) return ThicknessCalcFailed;
    const double t = k * m * l1 * l2 / den;
    if (!std::isfinite(t)) return ThicknessCalcFailed;
    out.Thickness = t;
    return ThicknessOk;
}

// Types A and B differ only in which two extrema of one kind they take.
int oneKindMethod(bool lastTwo, int startWave, int thickUnit, int kind, const ReflSpectrum& boardIndex,
                  const ReflSpectrum& spectrum, ReflSpectrum& filmIndex, ThicknessResult& out, ExtremaTable& table,
                  int halfWidth) {
    const int defaultMode = lastTwo ? FindValleys : FindPeaks;
    // For the board kind, peaks or valleys follow from the mean indices, whatever the method;
    // otherwise A searches valleys and B peaks.
    const int mode = kind == KindBoard ? ChoosePeakOrValley(boardIndex, spectrum) : defaultMode;
    const int n = FindExtrema(startWave, spectrum, mode, halfWidth, table);
    if (n == -1) return ThicknessTableFull;
    if (n < 2) return ThicknessTooFew;
    // A takes the last two extrema, one half-order apart; B takes the first and last, n − 1
    // half-orders apart. Example, B with peaks at 450, 520 and 610: range 450..610, m = 2.
    out.RangeStart = pointOf(table[lastTwo ? n - 2 : 0]);
    out.RangeEnd = pointOf(table[n - 1]);
    // The board kind recomputes the caller's filmIndex from the board index and the spectrum
    // before the formula reads it.
    if (kind == KindBoard && !BoardFilmIndex(boardIndex, spectrum, filmIndex)) return ThicknessCalcFailed;
    const double m = lastTwo ? 1 : n - 1;
    return thicknessFormula(startWave, thickUnit, 0.5, m, filmIndex, out);
}

} // namespace

double RoundHalfEvenWave(double v) {
    const double f = std::floor(v);
    const double diff = v - f;
    if (diff < 0.5) return f;
    if (diff > 0.5) return f + 1;
    // Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

void SmoothSpectrum(const ReflSpectrum& spectrum, int halfWidth, ReflSpectrum& smoothed) {
    ReflSpectrum out{};
    for (int i = 0; i < kReflPoints; ++i) {
        // The window shrinks at the ends instead of padding. Example, halfWidth 2 at i = 0: points
        // 0..2, divided by 3.
        const int lo = std::max(0, i - halfWidth);
        const int hi = std::min(kReflPoints - 1, i + halfWidth);
        double sum = 0;
        for (int v = lo; v <= hi; ++v) sum += spectrum[v];
        out[i] = sum / (hi - lo + 1);
    }
    smoothed = out;
}

int ScanExtrema(int startWave, const ReflSpectrum& smoothed, int mode, ExtremaTable& table) {
    const bool peaks = mode == FindPeaks || mode == FindBoth;
    const bool valleys = mode == FindValleys || mode == FindBoth;
    auto at = [&](int w) { return smoothed[w - startWave]; };
    table.clear();
    int count = 0; // zero steps in the current flat run
    auto store = [&](double wave, bool isPeak) {
        if (static_cast<int>(table.size()) >= kMaxExtrema) return false;
        table.push_back({wave, 0.0, isPeak});
        count = 0;
        return true;
    };
    const int first = scanFirstWave(startWave);
    // The scan reads one point either side of j, so j stops one short of the curve's end.
    const int last = startWave + kReflPoints - 2;
    // c is the slope into wavelength j and d the slope out of it; rising then falling stores a
    // peak at j, falling then rising a valley. After a flat run the extremum is placed count/2
    // before j.
    double c = at(first) - at(first - 1);
    for (int j = first; j <= last; ++j) {
        const double d = at(j + 1) - at(j);
        bool ok = true;
        if (c > 0) {
            if (d >= 0) count = 0;
            else if (peaks) ok = store(j, true);
        } else if (c == 0) {
            if (d > 0) {
                if (valleys) ok = store(j - count / 2.0, false);
            } else if (d == 0) {
                ++count;
            } else if (peaks) {
                ok = store(j - count / 2.0, true);
            }
        } else {
            if (d > 0) {
                if (valleys) ok = store(j, false);
            } else {
                count = 0;
            }
        }
        // A full table fails the whole scan with −1 and an emptied table instead of returning part
        // of one.
        if (!ok) {
            table.clear();
            return -1;
        }
        c = d;
    }
    return static_cast<int>(table.size());
}

int FindExtrema(int startWave, const ReflSpectrum& spectrum, int mode, int halfWidth, ExtremaTable& table) {
    ReflSpectrum smoothed{};
    SmoothSpectrum(spectrum, halfWidth, smoothed);
    const int n = ScanExtrema(startWave, smoothed, mode, table);
    if (n < 0) return n;
    // Refinement searches the raw curve, not the smoothed one, over the full smoothing width
    // around each extremum, so the stored waves and values are measured data.
    RefineExtrema(startWave, spectrum, 2 * halfWidth, table);
    return n;
}

void FindRangeMaxMin(int startWave, const ReflSpectrum& spectrum, int first, int last, WaveValue& minimum,
                     WaveValue& maximum) {
    auto at = [&](int w) { return spectrum[w - startWave]; };
    // Each later value equal to the running maximum or minimum moves its wave half a step on, and
    // a new strict one resets the count. Example: equal maxima at 500, 501 and 502 give 501.
    WaveValue mx{double(first), at(first)}, mn = mx;
    int maxTies = 0, minTies = 0;
    for (int v = first + 1; v <= last; ++v) {
        const double r = at(v);
        if (r > mx.Value) {
            mx = {double(v), r};
            maxTies = 0;
        } else if (r == mx.Value) {
            ++maxTies;
        }
        if (r < mn.Value) {
            mn = {double(v), r};
            minTies = 0;
        } else if (r == mn.Value) {
            ++minTies;
        }
    }
    mx.Wave += maxTies / 2.0;
    mn.Wave += minTies / 2.0;
    minimum = mn;
    maximum = mx;
}

void RefineExtrema(int startWave, const ReflSpectrum& spectrum, int width, ExtremaTable& table) {
    const int endWave = startWave + kReflPoints - 1;
    for (Extremum& e : table) {
        // The window is width nm wide, centred on the extremum, rounded half-to-even and clipped
        // to the curve. Example, wave 520.5 and width 10: 515.5 gives 516 and 525.5 gives 526.
        const int lo = std::max(startWave, static_cast<int>(RoundHalfEvenWave(e.Wave - width / 2.0)));
        const int hi = std::min(endWave, static_cast<int>(RoundHalfEvenWave(e.Wave + width / 2.0)));
        WaveValue mn, mx;
        FindRangeMaxMin(startWave, spectrum, lo, hi, mn, mx);
        const WaveValue& pick = e.IsPeak ? mx : mn;
        e.Wave = pick.Wave;
        e.Value = pick.Value;
    }
}

// Compares the mean board index with the mean reflectance turned into an index; a higher board
// index means valleys are searched.
int ChoosePeakOrValley(const ReflSpectrum& boardIndex, const ReflSpectrum& spectrum) {
    double sumBoard = 0, sumRefl = 0;
    for (int i = 0; i < kReflPoints; ++i) {
        sumBoard += boardIndex[i];
        sumRefl += spectrum[i];
    }
    const double mb = sumBoard / kReflPoints;
    const double nr = ReflectanceToIndexValue(sumRefl / kReflPoints);
    return mb > nr ? FindValleys : FindPeaks;
}

bool BoardFilmIndex(const ReflSpectrum& boardIndex, const ReflSpectrum& spectrum, ReflSpectrum& filmIndex) {
    ReflSpectrum scratch{};
    for (int i = 0; i < kReflPoints; ++i) {
        // Spectrum values are divided by 100 first. Each point becomes sqrt(nb·(1+√r)/(1−√r)); √r
        // = 1 would divide by zero and is refused, and any NaN or negative value fails the whole
        // curve, leaving filmIndex as it was. Example, r 0.04, nb 1.5: 1.5·1.2/0.8 = 2.25, index
        // 1.5.
        const double r = spectrum[i] / 100;
        if (!(r >= 0)) return false;
        const double root = std::sqrt(r);
        if (root == 1) return false;
        const double product = boardIndex[i] * (1 + root) / (1 - root);
        if (!std::isfinite(product) || product < 0) return false;
        scratch[i] = std::sqrt(product);
    }
    filmIndex = scratch;
    return true;
}

int ThicknessTypeA(int startWave, int thickUnit, int kind, const ReflSpectrum& boardIndex,
                   const ReflSpectrum& spectrum, ReflSpectrum& filmIndex, ThicknessResult& out, ExtremaTable& table,
                   int halfWidth) {
    return oneKindMethod(true, startWave, thickUnit, kind, boardIndex, spectrum, filmIndex, out, table, halfWidth);
}

int ThicknessTypeB(int startWave, int thickUnit, int kind, const ReflSpectrum& boardIndex,
                   const ReflSpectrum& spectrum, ReflSpectrum& filmIndex, ThicknessResult& out, ExtremaTable& table,
                   int halfWidth) {
    return oneKindMethod(false, startWave, thickUnit, kind, boardIndex, spectrum, filmIndex, out, table, halfWidth);
}

int ThicknessTypeC(int startWave, int thickUnit, const ReflSpectrum& spectrum, const ReflSpectrum& filmIndex,
                   ThicknessResult& out, ExtremaTable& table, int halfWidth) {
    const int n = FindExtrema(startWave, spectrum, FindBoth, halfWidth, table);
    if (n == -1) return ThicknessTableFull;
    if (n < 2) return ThicknessTooFew;
    out.RangeStart = pointOf(table[0]);
    out.RangeEnd = pointOf(table[n - 1]);
    // C counts every peak and valley, so n − 1 quarter-orders, and uses filmIndex as given
    // whatever the kind. Example, extrema at 450, 480 and 520: m = 2.
    return thicknessFormula(startWave, thickUnit, 0.25, n - 1, filmIndex, out);
}

int CalcThickness(int startWave, int thickType, int thickUnit, int kind, const ReflSpectrum& boardIndex,
                  const ReflSpectrum& spectrum, ReflSpectrum& filmIndex, ThicknessResult& out, ExtremaTable& table) {
    int status = ThicknessOk;
    switch (thickType) {
    case ThickTypeA:
        status = ThicknessTypeA(startWave, thickUnit, kind, boardIndex, spectrum, filmIndex, out, table,
                                kThickHalfWidth);
        break;
    case ThickTypeB:
        status = ThicknessTypeB(startWave, thickUnit, kind, boardIndex, spectrum, filmIndex, out, table,
                                kThickHalfWidth);
        break;
    case ThickTypeC:
        status = ThicknessTypeC(startWave, thickUnit, spectrum, filmIndex, out, table, kThickHalfWidth);
        break;
    default:
        return ThicknessBadType;
    }
    // A failure leaves an empty result and table, so no partial range reaches the caller; an
    // unknown method returns before this and leaves both as they were.
    if (status != ThicknessOk) {
        out = ThicknessResult{};
        table.clear();
    }
    return status;
}

namespace {
// The coating-index captions and values, shown only for the board kind.
void setIndexTexts(ThicknessPanelTexts& t, bool boardKind, const std::string& n1, const std::string& n2) {
    t.N1Caption = boardKind ? "n1\uFF1A" : "";
    t.N2Caption = boardKind ? "n2\uFF1A" : "";
    t.N1Data = boardKind ? n1 : "";
    t.N2Data = boardKind ? n2 : "";
}
} // namespace

std::string TrendUnitText(int thickUnit) { return thickUnit == ThickUnitOptical ? "[nd]" : "[nm]"; }

void ResetThicknessLabels(Program& p) {
    ThicknessPanelTexts& t = p.m.ThicknessPanel;
    const std::string zero = FixedForm(0, 0);
    t.Ram1 = zero;
    t.Ram2 = zero;
    t.Count = zero;
    t.Thickness = FixedForm(0, 1);
    t.Unit = TrendUnitText(p.m.Config.ThickUnit);
    setIndexTexts(t, p.m.Config.FilmDispersion.Kind == KindBoard, zero, zero);
    p.view().ShowThicknessPanel();
}

void ShowThicknessResult(Program& p, const WaveValue& rangeStart, const WaveValue& rangeEnd, double index1,
                         double index2, int count, double thickness, bool boardKind) {
    ThicknessPanelTexts& t = p.m.ThicknessPanel;
    t.Ram1 = FixedForm(rangeStart.Wave, 0);
    t.Ram2 = FixedForm(rangeEnd.Wave, 0);
    setIndexTexts(t, boardKind, FixedForm(index1, 3), FixedForm(index2, 3));
    t.Count = FixedForm(count, 0);
    t.Thickness = FixedForm(thickness, 1);
    t.Unit = TrendUnitText(p.m.Config.ThickUnit);
    p.view().ShowThicknessPanel();
}

int EvaluateThickness(Program& p, int slot) {
    const ThicknessTexts& texts = thicknessTexts(p.ed);
    const char* errorTitle = commonTexts(p.ed).errorTitle;
    DataModel& m = p.m;
    if (!m.Config.ThickEnabled) {
        p.msg.MsgCall(texts.disabled, kStyleError, errorTitle);
        return ThicknessNotRun;
    }
    if (!validSlot(slot)) return ThicknessNotRun;
    ThicknessResultRecord& res = m.ThicknessResult;
    try {
        // Copied so that the result record keeps the curve the thickness came from.
        const ReflSpectrum spectrum = m.SlotReflectance[slot];
        const int kind = m.Config.FilmDispersion.Kind;
        ThicknessResult r;
        const int status = CalcThickness(m.startWave(), m.Config.ThickType, m.Config.ThickUnit, kind, m.BoardIndex,
                                         spectrum, m.FilmIndex, r, m.Extrema);
        res.Status = status;
        if (status == ThicknessOk) {
            auto indexAt = [&](double wave) {
                // A negative index from reflIndex shows as 0.
                const int i = m.reflIndex(static_cast<int>(RoundHalfEvenWave(wave)));
                return i >= 0 ? m.FilmIndex[i] : 0.0;
            };
            res.Slot = slot;
            res.RangeStart = r.RangeStart;
            res.RangeEnd = r.RangeEnd;
            res.Index1 = indexAt(r.RangeStart.Wave);
            res.Index2 = indexAt(r.RangeEnd.Wave);
            // Count is the size of the whole extrema table, not the number of extrema between the
            // two range ends.
            res.Count = static_cast<int>(m.Extrema.size());
            res.Thickness = r.Thickness;
            res.Spectrum = spectrum;
            ResetThicknessLabels(p);
            p.view().Diverge();
            p.view().DrawThicknessMarks();
            ShowThicknessResult(p, res.RangeStart, res.RangeEnd, res.Index1, res.Index2, res.Count, res.Thickness,
                                kind == KindBoard);
            m.ThicknessData = r.Thickness;
            m.SlotThickness[slot] = r.Thickness;
            return status;
        }
        const char* text = status == ThicknessTooFew      ? texts.tooFew
                           : status == ThicknessTableFull ? texts.tooMany
                                                          : texts.calcError;
        // An unknown method left the table as it was, so its marks still stand.
        if (status != ThicknessBadType) res.Slot = 0;
        p.msg.MsgCall(text, kStyleError, errorTitle);
        m.ThicknessData = 0;
        m.SlotThickness[slot] = 0;
        return status;
    } catch (const std::exception& e) {
        // Only the status is recorded here; the slot's thickness and ThicknessData keep their
        // earlier values.
        const int err = dynamic_cast<const std::bad_alloc*>(&e) ? 7 : 51; // out of memory / internal error
        res.Status = ThicknessCalcFailed;
        ShowNumberedError(p.msg, p.ed, texts.calcError, err);
        return ThicknessCalcFailed;
    }
}

} // namespace mira
