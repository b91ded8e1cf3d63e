#include "display/TextTables.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "measure/Slots.h"
#include "textrules/NumberForms.h"

namespace mira {

namespace {
constexpr const char* kTab = "\t";
constexpr const char* kCrLf = "\r\n";
constexpr const char* kNoValue = "       "; // seven blanks: a slot that holds no measurement
} // namespace

namespace numtext {

std::string Short(double v) {
    if (v == 0) return "0"; // also folds -0
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    std::string s(buf, r.ptr);
    std::replace(s.begin(), s.end(), 'e', 'E');
    return s;
}

std::string Plain(double v) {
    std::string s = Short(v);
    return v >= 0 ? " " + s : s;
}

// Rounded like every other pattern the program shows or writes: from the
// value's 15-digit decimal, halves away from zero (4.1235 gives 4.124).
std::string Fixed3(double v) {
    if (!std::isfinite(v)) return Short(v);
    return FixedForm(v, 3);
}

} // namespace numtext

RowRange TableRowRange(const DataModel& m) {
    const double lo = std::nearbyint(m.Config.WaveMin), hi = std::nearbyint(m.Config.WaveMax);
    // Rows never read outside the spectrum, whatever a configuration file holds.
    const double first = std::max<double>(lo, m.startWave());
    const double last = std::min<double>(hi, m.endWave());
    if (!(first <= last)) return {1, 0};
    return {int(first), int(last)};
}

std::string ReflectanceTableText(const DataModel& m, int selected) {
    if (!validSlot(selected)) return {};
    std::string text;
    for (int n = 1; n <= kSlots; ++n) text += kTab + std::string("DATA") + NumberText(n);
    text += kCrLf;
    const int step = m.Config.TextStep;
    if (step < 1) return text; // a step that never advances writes no rows
    const RowRange rows = TableRowRange(m);
    text.reserve(text.size() + (rows.last - rows.first + 1) / step * 90);
    for (long w = rows.first; w <= rows.last; w += step) {
        text += NumberText(static_cast<long long>(w));
        const int i = m.reflIndex(int(w));
        for (int s = 1; s <= kSlots; ++s) {
            text += kTab;
            text += m.SlotMeasured[s] ? numtext::Fixed3(m.SlotReflectance[s][i]) : kNoValue;
        }
        text += kCrLf;
    }
    return text;
}

std::string LightTableText(const DataModel& m) {
    std::string text;
    const int step = m.Config.TextStep;
    if (step < 1) return text;
    const RowRange rows = TableRowRange(m);
    for (long w = rows.first; w <= rows.last; w += step) {
        text += NumberText(static_cast<long long>(w));
        text += kTab;
        const long i = w - m.startWave() + m.WavelengthShift;
        text += (i >= 0 && i < kLightPoints) ? numtext::Fixed3(m.Light.Sample[i]) : kNoValue;
        text += kCrLf;
    }
    return text;
}

} // namespace mira
