#pragma once
// The film-thickness trend: up to 50 thickness results in the order they were
// added, a cursor on one of them and the vertical axis they are plotted on.
// Plain operations on the model's ThicknessTrendRecord; the trend window
// calls them and shows the result.
#include <array>
#include <string>

#include "measure/Program.h"

namespace mira {

// Tops of the automatic axis, entry 0 (1) being the fall-back when no
// larger entry is found.
extern const std::array<double, 15> kTrendAxisTops;

struct TrendAxis {
    double top = 1000;
    double bottom = 0;
    // The settings gave no axis (bottom not below top); the axis then runs
    // from 0 to 10000 and the window says the changes do not apply.
    bool refused = false;
    bool operator==(const TrendAxis&) const = default;
};

// The vertical axis for the history: automatic (bottom 0, top the first
// table entry above the largest value, continued 1-2-5 beyond 100000 so that
// every finite value lies inside) while there are values and automatic
// scaling is on, else the fixed scale of the settings.
TrendAxis TrendRescale(const ThicknessTrendRecord& t);

// Appends a value; false (nothing changes) when 50 are held already.
bool TrendAddPoint(ThicknessTrendRecord& t, double thick);

// Moves the cursor by `step` within 1..Count (to 1 while the history is
// empty) and answers where it is.
int TrendMoveCursor(ThicknessTrendRecord& t, int step);

// Deletes the value at the cursor, the later ones moving down by one;
// false (nothing changes) when there is no value there.
bool TrendDeleteAtCursor(ThicknessTrendRecord& t);

// Forgets every value; the cursor goes back to 1.
void TrendClearAll(ThicknessTrendRecord& t);

// One step of the cursor buttons' repeat: left held moves back, right held
// forwards (both: back and forth, staying put).
void TrendCursorTick(ThicknessTrendRecord& t, bool leftHeld, bool rightHeld);

// The window's information texts: the number of values (" 3"), the value at
// the cursor ("###0.0") and the cursor index (" 2"); "-" for both while empty.
struct TrendInfoTexts {
    std::string points, thickness, index;
    bool operator==(const TrendInfoTexts&) const = default;
};
TrendInfoTexts TrendInfo(const ThicknessTrendRecord& t);

// An axis end as its label shows it ("##0").
std::string TrendAxisLabel(double v);

// The window's commands on the program's trend, with their messages. Each
// answers whether the history changed (the window then redraws).
// Appends a value, or says that 50 are held already.
bool TrendAddValue(Program& p, double thick);
// "Add": the last evaluation's ThicknessData, when thickness measurement is
// enabled.
bool TrendAddCommand(Program& p);
// "Delete": the value at the cursor.
bool TrendDeleteCommand(Program& p);
// "Clear all", after the operator's OK.
bool TrendClearCommand(Program& p);
// The axis for the history; shows the message when the settings give none.
TrendAxis RescaleTrend(Program& p);

} // namespace mira
