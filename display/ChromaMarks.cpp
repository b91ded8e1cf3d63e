/*
 * Turns the data model into plain drawing and text values. These cover the spectral locus, built
 * once from the CIE table, the standard's chroma and hue limits as circles, rays and ring sectors,
 * arcs cut into polyline points, and the chromaticity panel's captions and a slot's values.
 * ChromaDiagram consumes them.
 */
#include "display/ChromaMarks.h"

#include <algorithm>
#include <cmath>

#include "measure/ColorValues.h"
#include "textrules/NumberForms.h"

namespace mira {

namespace {

// The marks turn degrees into radians with the pi the hue angle itself is
// computed with.
double radians(double deg) { return deg * kHuePi / 180.0; }

// For example, 0.17411 becomes 0.1741.
double fourDecimals(double v) { return std::round(v * 10000.0) / 10000.0; }

// "##0.0##": one to three decimals, at least one digit before the point.
std::string upToThreeDecimals(double v) {
    // For example, "12.500" becomes "12.5", and "3.000" keeps one decimal, "3.0".
    std::string s = FixedForm(v, 3);
    const size_t point = s.find('.');
    if (point == std::string::npos) return s;
    while (s.size() > point + 2 && s.back() == '0') s.pop_back();
    return s;
}

ChromaMark circle(double radius, WinColor color) {
    ChromaMark m;
    m.kind = ChromaMark::Circle;
    m.color = color;
    // The absolute value lets a negative limit still draw a ring.
    m.radius = std::abs(radius);
    return m;
}

// A segment along the direction deg, from distance from to distance to. For example, 90 degrees
// from 0 to 20 runs from the origin up to b* 20.
ChromaMark ray(double deg, double from, double to, WinColor color) {
    const double c = std::cos(radians(deg)), s = std::sin(radians(deg));
    ChromaMark m;
    m.kind = ChromaMark::Line;
    m.color = color;
    m.x1 = from * c;
    m.y1 = from * s;
    m.x2 = to * c;
    m.y2 = to * s;
    return m;
}

ChromaMark arc(double radius, const HueSector& sector) {
    ChromaMark m;
    m.kind = ChromaMark::Arc;
    m.color = kMarkYellow;
    m.radius = std::abs(radius);
    m.startDeg = sector.startDeg;
    m.sweepDeg = sector.sweepDeg;
    return m;
}

} // namespace

std::optional<HueSector> HuePassSector(const JudgeRange& hue) {
    // The same test as the judgement's, so that a limit that is not a number
    // falls on the same side. Hues lie in 0..360, where 360 points where 0 does.
    const double min = hue.Min, max = hue.Max;
    // A limit that is not a number makes this false, so the range goes to the wrap-around branch,
    // whose tests are also false for it.
    if (max - min >= 0) {
        const double lo = std::max(min, 0.0), hi = std::min(max, 360.0);
        // For example, Min 370 and Max 380 give lo 370 and hi 360, so no hue passes.
        if (!(lo <= hi)) return std::nullopt;
        return HueSector{lo, hi - lo};
    }
    // Through 0 degrees: Min..360 together with 0..Max.
    const bool upper = min <= 360, lower = max >= 0;
    if (upper && lower) return HueSector{min, 360 - min + max};
    if (upper) return HueSector{std::max(min, 0.0), 360 - std::max(min, 0.0)};
    // For example, Min 400 and Max 10 leave only the lower part, which gives the sector {0, 10}.
    if (lower) return HueSector{0, std::min(max, 360.0)};
    return std::nullopt;
}

const std::vector<ChromaPoint>& SpectralLocus() {
    // Built on the first call only. The loop stops at the first row past 700 nm, so it relies on
    // the table's ascending order.
    static const std::vector<ChromaPoint> locus = [] {
        std::vector<ChromaPoint> pts;
        for (const CieRow& r : CieTable()) {
            if (r.nm > 700) break;
            const double sum = r.x2 + r.y2 + r.z2;
            pts.push_back({fourDecimals(r.x2 / sum), fourDecimals(r.y2 / sum)});
        }
        return pts;
    }();
    return locus;
}

std::vector<ChromaMark> ChromaStandardMarks(const StandardRecord& standard, const StandardLine& chroma,
                                            const StandardLine& hue, int labScale) {
    // For an unknown scale S is 0, so the hue rays have zero length.
    const double S = LabHalfRange(labScale);
    const JudgeRange& c = standard.Chroma;
    const JudgeRange& h = standard.Hue;
    std::vector<ChromaMark> marks;
    if (c.Use && !h.Use) {
        marks.push_back(circle(c.Min, kMarkYellow));
        marks.push_back(circle(c.Max, kMarkYellow));
    } else if (h.Use && !c.Use) {
        marks.push_back(ray(h.Min, 0, S, kMarkYellow));
        marks.push_back(ray(h.Max, 0, S, kMarkYellow));
    } else if (h.Use && c.Use) {
        if (const std::optional<HueSector> sector = HuePassSector(h)) {
            // Absolute values, as circle() uses, so both chroma limits draw as rings.
            const double inner = std::abs(c.Min), outer = std::abs(c.Max);
            marks.push_back(arc(inner, *sector));
            marks.push_back(ray(sector->startDeg, inner, outer, kMarkYellow));
            marks.push_back(ray(sector->startDeg + sector->sweepDeg, inner, outer, kMarkYellow));
            marks.push_back(arc(outer, *sector));
        }
    }
    // The blue lines depend only on Show, not on whether the standard's limits are in use.
    if (chroma.Show) marks.push_back(circle(chroma.Value, kMarkBlue));
    if (hue.Show) marks.push_back(ray(hue.Value, 0, S, kMarkBlue));
    return marks;
}

std::vector<ChromaPoint> ArcPoints(const ChromaMark& arc, double maxStepDeg) {
    // For example, a sweep of 20 with steps of 1 gives 20 steps and 21 points. A sweep of 0 still
    // gives one step, which is two equal points. The step's 1e-3 floor keeps the division finite.
    const int steps = std::max(1, int(std::ceil(arc.sweepDeg / std::max(maxStepDeg, 1e-3))));
    std::vector<ChromaPoint> pts;
    pts.reserve(size_t(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const double a = radians(arc.startDeg + arc.sweepDeg * i / steps);
        pts.push_back({arc.radius * std::cos(a), arc.radius * std::sin(a)});
    }
    return pts;
}

ChromaLabelTexts ChromaLabelTextsOf(const ConfigRecord& config) {
    ChromaLabelTexts t;
    t.xy = config.DiagramXY;
    if (t.xy) {
        t.first = "x :";
        t.second = "y :";
        t.third = "Y :";
    } else {
        t.first = "a :";
        t.second = "b :";
        t.third = "L :";
    }
    // For an unknown LabScale every edge mark reads "0".
    const int S = LabHalfRange(config.LabScale);
    t.labLeft = std::to_string(-S);
    t.labUnder = std::to_string(-S);
    t.labRight = std::to_string(S);
    t.observer = config.Fov2Degree ? "2" : "10";
    static const char* const kIlluminants[] = {"A", "B", "C", "D65"};
    // Only a known illuminant indexes the table; otherwise the text stays empty.
    if (IsKnownIlluminant(config.Illuminant))
        t.illuminant = kIlluminants[IlluminantIndex(config.Illuminant)];
    return t;
}

ChromaPoint SlotChromaPoint(const DataModel& m, int slot) {
    // at() throws std::out_of_range for a slot outside SlotColor.
    const ColorRecord& c = m.SlotColor.at(size_t(slot));
    return m.Config.DiagramXY ? ChromaPoint{c.x, c.y} : ChromaPoint{c.AStar, c.BStar};
}

SlotChromaTexts SlotChromaTextsOf(const DataModel& m, int slot) {
    const ColorRecord& c = m.SlotColor.at(size_t(slot));
    const ChromaPoint pt = SlotChromaPoint(m, slot);
    SlotChromaTexts t;
    t.first = FixedForm(pt.x, 4);
    t.second = FixedForm(pt.y, 4);
    // Y on the xy diagram, L* on the plane, two decimals.
    t.third = FixedForm(m.Config.DiagramXY ? c.LuminousRefl : c.LStar, 2);
    t.chroma = FixedForm(c.Chroma, 3);
    t.hue = FixedForm(c.Hue, 3);
    t.average = upToThreeDecimals(c.AverageRefl);
    t.luminous = upToThreeDecimals(c.LuminousRefl);
    // The count is passed to NumberText as a long long.
    t.stock = NumberText(static_cast<long long>(m.StockCount));
    return t;
}

} // namespace mira
