#pragma once
// Axis scaling and grid planning of the graph views. ComputeScale and
// PlanGrid are pure: they take the axis from Config as it stands. A redraw
// first writes the automatic parts of the reflectance axis back into Config
// (StoreAutomaticAxis), so that the configuration file keeps the axis last
// shown. The drawing in Graph.cpp only carries the plans out.
#include <array>
#include <string>
#include <vector>

#include "measure/DataModel.h"

namespace mira {

// Rounding to a whole number with halves to even (500.5 -> 500, 501.5 -> 502).
double GraphRound(double v);

// The headroom of the value axes: the picture reaches 1.1 times the axis's
// span above its bottom, and the grid's vertical lines and the standard's
// wavelength limits 1.1 times its maximum, so that a curve at the top of the
// axis stays clear of the picture's edge.
constexpr double kGraphHeadroom = 1.1;

// Refractive index belonging to a reflectance R in percent; 399 where R has none
// (the dispersion module's conversion).
double GraphIndexValue(double reflectance);

// Picks the preset axis maximum (index 1..13 into ReflScaleMax) for the
// measured slots over the displayed range: the first preset strictly above the
// highest value. With no slot measured, the smallest preset that holds the
// current ReflMax. 13 when no preset fits. Changes nothing: StoreAutomaticAxis
// writes the answer back.
int ChooseAutoScale(const DataModel& m);

// The write-back of a redraw of graph gra, before it scales its picture.
// The reflectance graphs (views 0 and 6) under automatic scaling write
// ReflMax (the preset ChooseAutoScale picks, the largest when none fits),
// ReflMin 0 and, under an automatic interval, the preset's step as
// ReflInterval; under a manual scale with an automatic interval they write
// ReflInterval = (ReflMax - ReflMin) / 5. Every other graph writes nothing:
// the index graph and the light graph show Config as it stands.
void StoreAutomaticAxis(DataModel& m, DisplayModeValue gra);

// Whole-number ends of the refractive-index axis: bottom is the whole part of
// n(ReflMin), top the next whole number above the whole part of n(ReflMax),
// both taken after rounding to one decimal.
struct IndexAxis {
    double bottom;
    double top;
};
IndexAxis IndexAxisFor(double reflMin, double reflMax);

// World scale of a graph picture: x at the left and right edges, y at the top
// and bottom edges (top > bottom, values grow upwards).
struct PlotScale {
    double left, top, right, bottom;
};
// The scale of graph gra over Config's axis as it stands: the reflectance
// axis, or for the index graph the whole indices around it, each with its
// headroom.
PlotScale ComputeScale(const DataModel& m, DisplayModeValue gra);

// Where a wavelength-axis label goes.
enum class TickPlace {
    Wave,      // centred under a wavelength (a tick of 0 lies far out of sight)
    LeftEdge,  // centred on the picture's left edge
    RightEdge, // centred on the picture's right edge
    Unmoved,   // position left as it is
};
struct TickLabel {
    std::string text;
    TickPlace place = TickPlace::Unmoved;
    double wave = 0;
};

constexpr int kMaxTicks = 51;         // entries 0..50 of the tick list
constexpr int kMaxGridLines = 32767;  // the most horizontal lines one grid draws

struct GridPlan {
    // Vertical dotted lines at these x (wavelength, or 1/wavelength in view 6),
    // from extentBottom to extentTop.
    std::vector<double> verticalX;
    double extentBottom = 0, extentTop = 0;
    // Wavelengths that are multiples of both the pitch and the label step.
    std::vector<int> ticks;
    // Label11, Label12, Label13, Label14, Label21 in this order.
    std::array<TickLabel, 5> tickLabels;
    // Horizontal dotted lines at these y, from hLeft to hRight.
    std::vector<double> horizontalY;
    double hLeft = 0, hRight = 0;
    // The value-axis labels Label15 (top) and Label16 (bottom) when the grid sets them.
    bool setsValueLabels = false;
    std::string topLabel, bottomLabel;
};
// Plans the grid of graph gra over Config as it stands. Settings that cannot
// be drawn (a pitch, label step or interval that is not positive, more lines
// than a grid can hold) leave those lines out; the tick list stops at its 51
// entries.
GridPlan PlanGrid(const DataModel& m, DisplayModeValue gra);

} // namespace mira
