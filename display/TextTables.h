#pragma once
// The reflectance and light text tables and the number texts the views show.
// Pure functions over the data model: no window is needed to build them.
#include <string>

#include "measure/DataModel.h"

namespace mira {

namespace numtext {
// A number as text with a leading blank when it is not negative (" 2.5",
// "-5"). Integers go through NumberText, which writes them the same way.
std::string Plain(double v);
// The shortest text that shows the value, no blank ("380", "0.05", "2.5").
std::string Short(double v);
// At least one digit before the point and exactly three after it ("4.123", "100.000", "0.050").
std::string Fixed3(double v);
} // namespace numtext

// Reflectance table of the ten slots: a header naming the slot positions, then
// one row per displayed wavelength in steps of TextStep; unmeasured slots are
// seven blanks. Empty when no slot is selected (selected == 0). TAB between
// columns, CR LF after every line.
std::string ReflectanceTableText(const DataModel& m, int selected);
// Light table: one row per displayed wavelength with the sample light count.
std::string LightTableText(const DataModel& m);

// The rows' wavelength range: WaveMin and WaveMax rounded (halves to even)
// and kept inside the model's spectrum. first > last when there is none.
struct RowRange {
    int first;
    int last;
};
RowRange TableRowRange(const DataModel& m);

} // namespace mira
