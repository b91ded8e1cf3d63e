#pragma once
// What the chromaticity diagrams draw over their tint and what the panel's
// texts read, as plain values: the spectral locus, the standard's chroma and
// hue marks, the panel's captions and the colour values of a slot. Nothing
// here needs a window.
#include <optional>
#include <string>
#include <vector>

#include "display/ChromaTint.h"
#include "measure/DataModel.h"

namespace mira {

struct ChromaPoint {
    double x = 0, y = 0;
};

// The CIE 1931 2 degree chromaticity of the spectrum at 380, 385, ..., 700 nm
// (65 points), four decimals as published, computed from the colour tables.
// The xy frame joins them and closes the outline from 700 nm back to 380 nm.
const std::vector<ChromaPoint>& SpectralLocus();

constexpr WinColor kMarkYellow = WinRgb(255, 255, 0);
constexpr WinColor kMarkBlue = WinRgb(0, 0, 255);

// One mark of the standard in a*b* coordinates about the origin.
struct ChromaMark {
    enum Kind { Circle, Line, Arc } kind = Line;
    WinColor color = kMarkYellow;
    double radius = 0;             // Circle, Arc
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // Line
    double startDeg = 0;           // Arc: from this angle ...
    double sweepDeg = 0;           // ... counter-clockwise through this many degrees (0..360)
};

// The hues the hue judgement passes, as directions: one sector counter-
// clockwise from startDeg through sweepDeg degrees (0: a single direction,
// 360: every hue). A range whose maximum is below its minimum passes
// Min..360 and 0..Max, so Min 350 / Max 10 is 20 degrees through 0 and
// Min 360 / Max 0 the single direction 0. Limits beyond 0..360 (a file
// written by hand) pass only what lies inside; nullopt when no hue passes.
struct HueSector {
    double startDeg = 0, sweepDeg = 0;
};
std::optional<HueSector> HuePassSector(const JudgeRange& hue);

// The marks of the standard in drawing order: the chroma limits as circles,
// the hue limits as lines of length S (LabHalfRange, 0 outside 0..2), both
// together as the ring sector between them over exactly the hues the hue
// judgement passes (HuePassSector: a maximum below the minimum spans 0
// degrees, equal limits draw the sector as a single ray), nothing when it
// passes none; then the chroma and hue lines of the standard in blue.
std::vector<ChromaMark> ChromaStandardMarks(const StandardRecord& standard, const StandardLine& chroma,
                                            const StandardLine& hue, int labScale);

// Points along an arc mark, from its start to its end, no further apart than
// maxStepDeg degrees.
std::vector<ChromaPoint> ArcPoints(const ChromaMark& arc, double maxStepDeg);

// The chromaticity panel's captions for the diagram kind, observer and
// illuminant in Config.
struct ChromaLabelTexts {
    bool xy = true;                        // xy marks shown, a*b* marks hidden (else the reverse)
    std::string first, second, third;      // "x :", "y :", "Y :" or "a :", "b :", "L :"
    std::string labLeft, labUnder, labRight; // a*b* marks: -S, -S, S ("0" for an unknown LabScale)
    std::string observer;                  // "2" or "10"
    std::string illuminant;                // "A", "B", "C", "D65"; empty: keep what is shown
};
ChromaLabelTexts ChromaLabelTextsOf(const ConfigRecord& config);

// The values the panel shows for a slot.
struct SlotChromaTexts {
    std::string first, second;  // x, y or a*, b*: "0.0000"
    std::string third;          // Y or L*: "##0.00"
    std::string chroma, hue;    // "##0.000"
    std::string average, luminous; // "##0.0##"
    std::string stock;          // StockCount, plain with its leading blank
};
SlotChromaTexts SlotChromaTextsOf(const DataModel& m, int slot);

// Where a slot's marker sits: (x, y) in the xy diagram, (a*, b*) on the plane.
ChromaPoint SlotChromaPoint(const DataModel& m, int slot);

} // namespace mira
