#pragma once
// The printed text report, built as plain text with no window and no
// printer: TAB between fields, CR LF at the end of every line. The print
// sequence sends these texts to the print job.
#include <string>

#include "measure/DataModel.h"

namespace mira {

// The first line of a text-only report and the empty line under it:
// TAB "MIRA-LX" TAB "TITLE:" title TAB "PERSON:" person " " TAB date.
std::string ReportHeaderText(const Edition& ed, const std::string& title, const std::string& person,
                             const std::string& date);

// The block of one slot: its number, its colour values (the average
// reflectance alone without colour functions), the film thickness when
// thickness is on, and its reflectance table (41 rows of 1 nm or 5 rows of
// 10 nm, each row continuing every 41 or 50 nm up to WaveMax).
// Wavelengths outside the spectrum are never read: a row that would start
// past the spectrum's end is left out and a row stops at it.
void AppendSlotText(std::string& report, const DataModel& m, int slot, bool step10);
std::string SlotText(const DataModel& m, int slot, bool step10);

// The light table printed under the light page: 51 rows of 1 nm from
// WaveMin, each continuing every 51 nm up to WaveMax, the sample light read
// WavelengthShift nm higher. Readings past the light spectrum's end are left
// out the same way as in the reflectance table.
std::string PrintLightTableText(const DataModel& m);

} // namespace mira
