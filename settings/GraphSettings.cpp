/*
 * Turns the model's display configuration into the graph dialog's working copy and its box texts,
 * reads edited boxes back into the copy, checks it and stores it. A dialog starts with
 * GraphSettingsFromModel and GraphBoxTexts. Its OK runs ReadGraphBoxes and then
 * AcceptGraphSettings. AcceptGraphSettings calls CheckGraphSettings, then StockQuestionNeeded, and
 * calls StoreGraphSettings only when both let the copy through. The checks return at the first
 * broken rule, so the rule numbers follow the order of the code. The number forms at the end shape
 * the reflectance boxes and drive the text step's arrows.
 */
#include "settings/GraphSettings.h"

#include <algorithm>
#include <cmath>

#include "editions/CommonTexts.h"
#include "editions/SettingsDialogTexts.h"
#include "settings/GraphLimits.h"
#include "textrules/NumberForms.h"
#include "textrules/NumberReading.h"

namespace mira {

namespace lim = graph_limits;

namespace {

// The 16-bit bounds are doubles so that std::clamp compares them with the rounded double values
// directly.
constexpr double kInt16Min = -32768;
constexpr double kInt16Max = 32767;

// A rounded box value as the 16-bit field holds it. Only the boxes under
// "Full scale" reach here unchecked, and their four digits always fit.
int toInt16(double v) { return static_cast<int>(std::clamp(std::nearbyint(v), kInt16Min, kInt16Max)); }

// Booleans compare with the stock's format as the integers -1 and 0.
int asInteger(bool b) { return b ? -1 : 0; }

// Written so that a value that is not a number fails as well.
bool within(double v, double lo, double hi) { return v >= lo && v <= hi; }

// The message of a range rule is the rule's text, the low bound, rangeWord, the high bound and
// closeBracket, built from lo 380 and hi 780 for instance.
std::string boundsMessage(const SettingsDialogTexts& t, const char* text, int lo, int hi) {
    return std::string(text) + NumberText(lo) + t.rangeWord + NumberText(hi) + t.closeBracket;
}

} // namespace

GraphSettings GraphSettingsFromModel(const DataModel& m) {
    const ConfigRecord& k = m.Config;
    GraphSettings s;
    s.ReflAutoScale = k.ReflAutoScale;
    s.ReflMin = k.ReflMin;
    s.ReflMax = k.ReflMax;
    s.ReflInterval = k.ReflInterval;
    s.ReflAutoInterval = k.ReflAutoInterval;
    s.WaveFullScale = k.WaveFullScale;
    // The range comes from SMinWave/SMaxWave and not from Config.WaveMin/WaveMax, which hold the
    // model's full range while full scale is on (see StoreGraphSettings).
    s.WaveMin = m.SMinWave;
    s.WaveMax = m.SMaxWave;
    s.WavePitch = k.WavePitch;
    s.TextStep = k.TextStep;
    s.ShowReference = k.ShowReference;
    s.DiagramXY = k.DiagramXY;
    s.Illuminant = k.Illuminant;
    s.Fov2Degree = k.Fov2Degree;
    s.LabScale = k.LabScale;
    s.AverageMin = k.AverageMin;
    s.AverageMax = k.AverageMax;
    s.CursorToMinimum = m.CursorToMinimum;
    s.ShowCursor = m.ShowCursor;
    return s;
}

GraphBoxes GraphBoxTexts(const GraphSettings& s) {
    GraphBoxes b;
    b.Text2 = NumberText(s.WaveMin);
    b.Text3 = NumberText(s.WaveMax);
    b.Text4 = NumberText(s.WavePitch);
    // Text5 holds the maximum and Text6 the minimum, in that order.
    b.Text5 = ReflBoxForm(s.ReflMax);
    b.Text6 = ReflBoxForm(s.ReflMin);
    b.Text7 = ReflBoxForm(s.ReflInterval);
    b.Text8 = NumberText(s.TextStep);
    b.txtMinAve = NumberText(s.AverageMin);
    b.txtMaxAve = NumberText(s.AverageMax);
    return b;
}

// Only the text step and the averages are rounded here, so a text step box of "2.6" is checked as
// 3. The wavelengths, pitch and reflectances stay as PlainNumber read them.
void ReadGraphBoxes(const GraphBoxes& b, GraphSettings& s) {
    s.WaveMin = PlainNumber(b.Text2);
    s.WaveMax = PlainNumber(b.Text3);
    s.WavePitch = PlainNumber(b.Text4);
    s.ReflMax = PlainNumber(b.Text5);
    s.ReflMin = PlainNumber(b.Text6);
    s.ReflInterval = PlainNumber(b.Text7);
    s.TextStep = std::nearbyint(PlainNumber(b.Text8));
    s.AverageMin = std::nearbyint(PlainNumber(b.txtMinAve));
    s.AverageMax = std::nearbyint(PlainNumber(b.txtMaxAve));
}

// The wavelength and averaging bounds both use the edition's own range, lo..hi. Every rule is
// written as the negation of an accepting test, so a NaN from an unreadable box fails it.
GraphCheck CheckGraphSettings(const Edition& ed, const GraphSettings& s) {
    const SettingsDialogTexts& t = settingsDialogTexts(ed);
    const int lo = ed.startWave, hi = ed.endWave();
    auto fail = [](int rule, std::string message) { return GraphCheck{rule, std::move(message)}; };

    if (!s.WaveFullScale) {
        if (!within(s.WaveMin, lo, hi)) return fail(1, boundsMessage(t, t.minWaveOut, lo, hi));
        if (!within(s.WaveMax, lo, hi)) return fail(2, boundsMessage(t, t.maxWaveOut, lo, hi));
        // With a minimum of 380 and a maximum of 395 the span is 15, which is less than 20, so
        // rule 3 fails.
        if (!(s.WaveMax - s.WaveMin >= lim::kWaveSpanMin)) return fail(3, t.waveSpan);
    }
    // The pitch and the averaging band are checked even under full scale.
    if (!within(s.WavePitch, lim::kPitchMin, lim::kPitchMax)) return fail(4, t.pitch);
    if (!within(s.AverageMin, lo, hi)) return fail(5, boundsMessage(t, t.averageMinOut, lo, hi));
    if (!within(s.AverageMax, lo, hi)) return fail(6, boundsMessage(t, t.averageMaxOut, lo, hi));
    // The averages were rounded when read, so a span of at least 1 means that AverageMax lies
    // above AverageMin.
    if (!(s.AverageMax - s.AverageMin >= lim::kAverageSpanMin)) return fail(7, t.averageSpan);
    if (!within(s.TextStep, lim::kTextStepMin, lim::kTextStepMax)) return fail(8, t.textStep);
    if (!s.ReflAutoScale) {
        if (!within(s.ReflMax, lim::kReflMaxLow, lim::kReflHigh)) return fail(9, t.reflMax);
        if (!within(s.ReflMin, lim::kReflMinLow, lim::kReflHigh)) return fail(10, t.reflMin);
        if (!(s.ReflMax - s.ReflMin >= lim::kReflSpanMin)) return fail(11, t.reflSpan);
    }
    if (!s.ReflAutoInterval) {
        // The interval is checked before it divides anything.
        if (!(s.ReflInterval >= lim::kIntervalMin)) return fail(12, t.interval);
        // The boxes' axis values count even under automatic scaling: the
        // disabled boxes still show the last axis.
        if (!((s.ReflMax - s.ReflMin) / s.ReflInterval <= lim::kGridLinesMax)) return fail(13, t.interval);
    }
    // A default GraphCheck means rule 0 and no message.
    return {};
}

// The copy's booleans are compared in the stock format's integer form. An empty stock never asks.
bool StockQuestionNeeded(const DataModel& m, const GraphSettings& s) {
    const StockFormatRecord& f = m.StockFormat;
    return m.StockCount > 0 && (asInteger(s.DiagramXY) != f.DiagramXY || s.Illuminant != f.Illuminant ||
                                asInteger(s.Fov2Degree) != f.Fov2Degree);
}

// Only checked values should come here. The whole-number fields are narrowed with toInt16, while
// the doubles go into Config as they are.
void StoreGraphSettings(DataModel& m, const GraphSettings& s) {
    ConfigRecord& k = m.Config;
    k.ReflAutoScale = s.ReflAutoScale;
    k.ReflMin = s.ReflMin;
    k.ReflMax = s.ReflMax;
    k.ReflInterval = s.ReflInterval;
    k.ReflAutoInterval = s.ReflAutoInterval;
    k.WaveFullScale = s.WaveFullScale;
    k.AverageMin = toInt16(s.AverageMin);
    k.AverageMax = toInt16(s.AverageMax);
    // The user's range is remembered also under full scale, which displays the whole model range.
    m.SMinWave = toInt16(s.WaveMin);
    m.SMaxWave = toInt16(s.WaveMax);
    // Under full scale Config gets the model's range, whatever the boxes held.
    k.WaveMin = s.WaveFullScale ? m.startWave() : s.WaveMin;
    k.WaveMax = s.WaveFullScale ? m.endWave() : s.WaveMax;
    k.WavePitch = s.WavePitch;
    k.TextStep = toInt16(s.TextStep);
    k.ShowReference = s.ShowReference;
    k.DiagramXY = s.DiagramXY;
    k.Illuminant = s.Illuminant;
    k.Fov2Degree = s.Fov2Degree;
    k.LabScale = s.LabScale;
    m.CursorToMinimum = s.CursorToMinimum;
    m.ShowCursor = s.ShowCursor;
}

// A failed check shows a single error message and returns 1 before anything is stored.
int AcceptGraphSettings(Program& p, const GraphSettings& s) {
    const SettingsDialogTexts& t = settingsDialogTexts(p.ed);
    const GraphCheck check = CheckGraphSettings(p.ed, s);
    if (check.rule != 0) {
        p.msg.MsgCall(check.message, kStyleError, t.settingTitle);
        return 1;
    }
    if (StockQuestionNeeded(p.m, s)) {
        p.msg.MsgCall(t.stockQuestion, MsgYesNo, commonTexts(p.ed).messageTitle);
        // Only an explicit Yes empties the stock; a box closed without an
        // answer keeps the points and the dialog open, as No does.
        if (p.msg.MsgRtrns != AnswerYes) return 1;
        // The points and their format stay; ticking "Addition" takes the format afresh.
        p.m.StockCount = 0;
        p.view().ShowStockCount();
    }
    StoreGraphSettings(p.m, s);
    return 0;
}

// The value is formatted at maxDecimals, then trailing zeros are trimmed down to minDecimals
// places. For example, (4, 1, 4) gives "4.0000", which is trimmed to "4.0", and (0.0025, 1, 4)
// stays "0.0025". Non-finite values and maxDecimals <= minDecimals return FixedForm's text
// unchanged.
std::string DecimalForm(double v, int minDecimals, int maxDecimals) {
    std::string s = FixedForm(v, maxDecimals);
    if (!std::isfinite(v) || maxDecimals <= minDecimals) return s;
    const size_t point = s.find('.');
    if (point == std::string::npos) return s;
    const size_t keep = point + 1 + static_cast<size_t>(std::max(minDecimals, 0));
    while (s.size() > keep && s.back() == '0') s.pop_back();
    // Only with minDecimals <= 0 can the trimming reach the point: (2, 0, 3) goes from "2.000" to
    // "2." and then to "2".
    if (s.back() == '.') s.pop_back();
    return s;
}

// The leading blank is part of the box text that GraphBoxTexts sets.
std::string ReflBoxForm(double v) { return " " + DecimalForm(v, 1, 4); }

// The low end is clamped only to keep the cast in int range. For example, "100" becomes 101 and is
// clamped to 100, while "-5" becomes -4.
int TextStepUp(const std::string& text) {
    const double v = std::nearbyint(PlainNumber(text) + 1);
    return static_cast<int>(std::clamp(v, kInt16Min, double(lim::kTextStepMax)));
}

// For example, " 0" becomes -1 and is clamped to 1, while "7" gives 6.
int TextStepDown(const std::string& text) {
    const double v = std::nearbyint(PlainNumber(text) - 1);
    return static_cast<int>(std::clamp(v, double(lim::kTextStepMin), kInt16Max));
}

} // namespace mira
