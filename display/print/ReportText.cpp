/*
 * Builds the report's text blocks as plain strings: the header line, one slot's colour values and
 * reflectance table, and the light table. Every number goes through fixed, and both tables start
 * at WaveMin rounded by wholeStart, so a WaveMin out of range or NaN yields no table. A table runs
 * down one column of rows and across in continuations a fixed span apart, each stopping at WaveMax
 * or at the last wavelength that has a reading.
 */
#include "display/print/ReportText.h"

#include <cmath>

#include "display/TextTables.h"
#include "editions/PrintTexts.h"
#include "measure/Slots.h"
#include "textrules/NumberForms.h"

namespace mira {

namespace {
constexpr const char* kTab = "\t";
constexpr const char* kCrLf = "\r\n";
constexpr const char* kNoValue = "       "; // a wavelength in front of the spectrum (only from a damaged setting)

// "##0.0" / "##0.000" / "###0.00": at least one digit before the point.
std::string fixed(double v, int decimals) {
    // NaN and infinity skip FixedForm and take numtext::Short's form instead.
    if (!std::isfinite(v)) return numtext::Short(v);
    return FixedForm(v, decimals);
}

// WaveMin as the whole number the tables start from; false for a value no
// table can start from.
bool wholeStart(double waveMin, int& start) {
    // Rounds to the nearest whole number (379.6 gives 380); the range test also rejects NaN, since
    // every comparison with NaN is false, and keeps int(w) and the row sums well inside int.
    const double w = std::nearbyint(waveMin);
    if (!(w >= -100000 && w <= 100000)) return false;
    start = int(w);
    return true;
}
} // namespace

// Ends with two CR LF, which make the empty line under the header; the labels come from the
// edition's printTexts and the product word is fixed.
std::string ReportHeaderText(const Edition& ed, const std::string& title, const std::string& person,
                             const std::string& date) {
    const PrintTexts& t = printTexts(ed);
    std::string s;
    s += kTab;
    s += "MIRA-LX";
    s += kTab;
    s += t.reportTitle;
    s += ":" + title + kTab + t.reportPerson + ":" + person + " " + kTab + date + kCrLf + kCrLf;
    return s;
}

void AppendSlotText(std::string& out, const DataModel& m, int s, bool step10) {
    // An invalid slot appends nothing, so the report passed in stays as it was.
    if (!validSlot(s)) return;
    const PrintTexts& t = printTexts(*m.edition);
    const ColorRecord& c = m.SlotColor[s];

    out += kTab;
    out += "Data" + NumberText(s) + kCrLf;

    out += kTab;
    out += m.SlotInfo[s].TestNo + ":" + "  " + t.averageRefl + ":" + fixed(c.AverageRefl, 3) + "  ";
    // An edition without colour functions ends this line after the average reflectance.
    if (m.edition->hasColour) {
        out += t.luminousRefl;
        out += ":" + fixed(c.LuminousRefl, 3) + "  ";
        // DiagramXY picks chromaticity x, y with luminous reflectance as Y; otherwise CIELAB a*,
        // b*, L*.
        if (m.Config.DiagramXY)
            out += "x:" + fixed(c.x, 3) + " y:" + fixed(c.y, 3) + " Y:" + fixed(c.LuminousRefl, 3) + " ";
        else
            out += "a*:" + fixed(c.AStar, 3) + " b*:" + fixed(c.BStar, 3) + " L*:" + fixed(c.LStar, 3) + " ";
        out += t.chroma;
        out += ":" + fixed(c.Chroma, 3) + " " + t.hue + ":" + fixed(c.Hue, 3);
    }
    out += kCrLf;

    if (m.Config.ThickEnabled) {
        out += kTab;
        out += t.filmThickness;
        out += ":" + fixed(m.SlotThickness[s], 1) + kCrLf;
    }

    // The rows cover exactly span nm, so the continuations tile the range: with step10 and WaveMin
    // 380 the rows are 380..420 by 10, continuing at +50, +100; otherwise 380..420 by 1,
    // continuing at +41, +82.
    const int step = step10 ? 10 : 1;
    const int span = step10 ? 50 : 41; // rows x step
    int first = 0;
    // With no usable start the block ends after the colour lines, with no table.
    if (!wholeStart(m.Config.WaveMin, first)) return;
    const double waveMax = m.Config.WaveMax;
    const int specEnd = m.endWave();
    const auto& refl = m.SlotReflectance[s];
    // A negative index from reflIndex prints blank padding instead of reading refl.
    auto value = [&](int w) {
        const int i = m.reflIndex(w);
        return i < 0 ? std::string(kNoValue) : fixed(refl[size_t(i)], 3);
    };
    for (int row = first; row <= first + span - 1; row += step) {
        // Rows only rise, so the first row past endWave ends the table.
        if (row > specEnd) break;
        out += kTab + NumberText(row) + ": " + value(row) + "  ";
        for (int k = 1; k <= 10; ++k) {
            const int w = row + k * span;
            // For example WaveMin 380, WaveMax 780, 1 nm steps: row 380 prints 380, 421, ..., 749,
            // and 790 stops it.
            if (w > waveMax || w > specEnd) break;
            out += NumberText(w) + ": " + value(w) + "   ";
        }
        out += kCrLf;
    }
}

// Returns one slot's block on its own; empty for an invalid slot.
std::string SlotText(const DataModel& m, int slot, bool step10) {
    std::string s;
    AppendSlotText(s, m, slot, step10);
    return s;
}

std::string PrintLightTableText(const DataModel& m) {
    std::string out;
    int first = 0;
    if (!wholeStart(m.Config.WaveMin, first)) return out;
    const double waveMax = m.Config.WaveMax;
    // Index of the light reading for wavelength w, or -1 outside the spectrum.
    auto index = [&](int w) {
        // Readings are indexed from startWave plus WavelengthShift, in long to keep the sum from
        // overflowing; with startWave 380 and shift 2, wavelength 380 reads Sample[2].
        const long i = long(w) - m.startWave() + m.WavelengthShift;
        return (i >= 0 && i < kLightPoints) ? int(i) : -1;
    };
    auto value = [&](int w) {
        const int i = index(w);
        return i < 0 ? std::string(kNoValue) : fixed(m.Light.Sample[size_t(i)], 2);
    };
    // The highest wavelength with a reading, from index kLightPoints - 1 solved for w; later
    // wavelengths are left out, not printed blank.
    const long lastReadable = long(kLightPoints) - 1 + m.startWave() - m.WavelengthShift;
    // 51 rows, each with up to eight continuations 51 nm apart, so the table reaches at most first
    // + 458.
    for (int row = first; row <= first + 50; ++row) {
        if (row > lastReadable) break;
        out += kTab + NumberText(row) + " " + value(row) + "  ";
        for (int j = 1; j <= 8; ++j) {
            const int w = row + 51 * j;
            if (w > waveMax || w > lastReadable) break;
            out += NumberText(w) + " " + value(w) + "   ";
        }
        out += kCrLf;
    }
    return out;
}

} // namespace mira
